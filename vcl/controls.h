#pragma once
// Fonts and the base of every visible control.

#include <stdexcept>
#include <string>

#include "vcl/classes.h"
#include "vcl/muldiv.h"
#include "vcl/ws.h"

class TForm;

// A call the object cannot take in its present state.
struct EInvalidOperation : std::logic_error {
    using std::logic_error::logic_error;
};

inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SHIFTJIS_CHARSET = 128;

using TColor = unsigned;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;

struct TFont {
    std::string Name = "Tahoma";
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    int Height = -11;  // negative: character height in pixels
    bool Bold = false; // Style [fsBold]

    // As the native side draws it at `dpi`: the height scaled.
    ws::Font Native(int dpi = vcl::kDesignDpi) const { return {Name, vcl::MulDiv(Height, dpi, vcl::kDesignDpi), Bold, Charset}; }
    friend bool operator==(const TFont&, const TFont&) = default;
};

// A control keeps every property itself and forwards it to its native
// control once that exists; the form creates the native controls when it is
// first shown, or at once for a control put on it later. Sizes, positions and font heights are kept in 96-DPI design
// pixels and scaled to the form's DPI on their way to the native control.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TForm* Parent() const { return parent_; }
    // A control that leaves its form leaves its native control too, keeping
    // what the user changed there, as the VCL does; one put on a form whose
    // window exists gets its native control at once.
    void SetParent(TForm* parent);

    virtual ws::Rect BoundsRect() const { return bounds_; }
    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const { return BoundsRect().width; }
    int Height() const { return BoundsRect().height; }
    // Does nothing when the bounds are already these.
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const TFont& Font() const { return font_; }
    // Gives the control a font of its own (ParentFont False).
    void SetFont(const TFont& font);
    bool ParentFont() const { return parent_font_; }
    void SetParentFont(bool parent_font);

    int TabOrder() const { return tab_order_; }
    void SetTabOrder(int tab_order) { tab_order_ = tab_order; }
    // A control the user can tab to: an edit, combo box, button or grid.
    virtual bool TabStop() const { return false; }
    bool CanFocus() const;
    void SetFocus();
    // The control uses the arrow keys itself (a caret, an item, a row); a
    // button does not, and its form moves the focus with them instead.
    virtual bool TakesArrowKeys() const { return true; }

    // The DPI the control is drawn at: its form's.
    virtual int CurrentPPI() const;
    // A design size in the pixels the control is drawn in.
    int ScaleValue(int value) const { return vcl::MulDiv(value, CurrentPPI(), vcl::kDesignDpi); }

    ws::Control Handle() const { return handle_; }
    // Creates the native control in the parent form's window and replays
    // every property into it.
    virtual void CreateHandle() = 0;

    // A typed character, before the native control takes it (0: dropped).
    virtual void KeyPress(char32_t& Key);
    // The user changed the control's text natively.
    virtual void UserChanged() {}

    TKeyPressEvent OnKeyPress;

protected:
    // The native control, made with this control's rectangle, font, state and `text`.
    void CreateNative(ws::Kind kind, std::string text = {});
    // Reads back into the portable fields what the user can change natively,
    // just before the native control goes.
    virtual void ReadBack() {}
    void DestroyHandle();
    virtual void FontChanged() {}
    // The form's DPI has changed: every size and the font go again.
    virtual void ScaleChanged();
    ws::Control handle_;

private:
    friend class TForm;
    void ParentFontChanged(const TFont& font);
    // The bounds scaled as the VCL scales them: each edge on its own, so
    // that controls side by side stay side by side.
    ws::Rect ScaledBounds() const;

    TForm* parent_ = nullptr;
    ws::Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    bool parent_font_ = true;
    int tab_order_ = -1;
};
