/*
 * Keeps each control property in a portable field and forwards it through a ws::set_ call only
 * while a native control exists (handle_ is set); without one, the value waits for CreateNative,
 * which passes it all at once. Sizes, positions and font heights are stored at the 96-DPI design
 * resolution and scaled by the parent form's PPI on each trip down. Moving to another form first
 * reads back and destroys the native control, then relinks the control to the new form.
 */
#include "vcl/controls.h"

#include "vcl/forms.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    // The form stops listing the control before its native control goes; ReadBack is not called,
    // since the portable object is going too.
    if (parent_) parent_->RemoveControl(this);
    if (handle_) ws::destroy(handle_);
}

void TControl::SetParent(TForm* parent)
{
    if (parent == parent_) return;
    // The native control lives in the old form's window, so it must go while the old link still
    // holds; DestroyHandle reads back what the user typed first.
    DestroyHandle();
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (!parent_) return;
    // A control that follows its form's font takes the new form's font before InsertControl, so
    // that a native control made for it at once carries that font.
    if (parent_font_) font_ = parent_->Font();
    parent_->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    ws::Rect bounds{left, top, width, height};
    // Equal bounds cost no native call; this also ends the repeat that the single-edge setters
    // below would otherwise cause.
    if (bounds == bounds_) return;
    bounds_ = bounds;
    if (handle_) ws::set_bounds(handle_, ScaledBounds());
}

int TControl::CurrentPPI() const
{
    return parent_ ? parent_->CurrentPPI() : vcl::kDesignDpi;
}

ws::Rect TControl::ScaledBounds() const
{
    int left = ScaleValue(bounds_.left), top = ScaleValue(bounds_.top);
    // Each edge is scaled and the size is the difference of the edges. At 144 DPI, left 10 and
    // width 30 give left 15 and right MulDiv(40) = 60, so width 45; a neighbour at left 40 then
    // starts at 60, exactly where this one ends.
    return {left, top, ScaleValue(bounds_.left + bounds_.width) - left, ScaleValue(bounds_.top + bounds_.height) - top};
}

void TControl::SetLeft(int left)
{
    // Reads the current rectangle through the virtual BoundsRect and changes one edge, so every
    // single-edge change goes through SetBounds and its early return.
    auto r = BoundsRect();
    SetBounds(left, r.top, r.width, r.height);
}

void TControl::SetTop(int top)
{
    auto r = BoundsRect();
    SetBounds(r.left, top, r.width, r.height);
}

void TControl::SetWidth(int width)
{
    auto r = BoundsRect();
    SetBounds(r.left, r.top, width, r.height);
}

void TControl::SetHeight(int height)
{
    auto r = BoundsRect();
    SetBounds(r.left, r.top, r.width, height);
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    if (handle_) ws::set_visible(handle_, visible_);
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (handle_) ws::set_enabled(handle_, enabled_);
}

void TControl::SetFont(const TFont& font)
{
    // The control stops following its form even when the font is equal, so a later font change on
    // the form no longer reaches it.
    parent_font_ = false;
    if (font == font_) return;
    font_ = font;
    if (handle_) ws::set_font(handle_, font_.Native(CurrentPPI()));
    FontChanged();
}

void TControl::SetParentFont(bool parent_font)
{
    parent_font_ = parent_font;
    // Turning ParentFont on takes the form's present font at once, through the same path the form
    // uses when its own font changes.
    if (parent_font_ && parent_) ParentFontChanged(parent_->Font());
}

void TControl::ParentFontChanged(const TFont& font)
{
    // TForm calls this when its font changes; a control with its own font, or one already drawn in
    // that font, is left alone.
    if (!parent_font_ || font == font_) return;
    font_ = font;
    if (handle_) ws::set_font(handle_, font_.Native(CurrentPPI()));
    FontChanged();
}

bool TControl::CanFocus() const
{
    // Both the control and its form must be visible and enabled, and only kinds whose TabStop is
    // true qualify.
    return TabStop() && visible_ && enabled_ && parent_ && parent_->Visible() && parent_->Enabled();
}

void TControl::SetFocus()
{
    if (handle_) ws::set_focus(handle_);
}

void TControl::KeyPress(char32_t& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TControl::CreateNative(ws::Kind kind, std::string text)
{
    // parent_ must be set here, since its Handle is passed as the form; every property goes into
    // ControlStart at the form's present PPI.
    handle_ = ws::create_control(this, parent_->Handle(), kind,
                                 {ScaledBounds(), font_.Native(CurrentPPI()), std::move(text), visible_, enabled_});
}

void TControl::DestroyHandle()
{
    if (!handle_) return;
    // Reading back before destruction keeps the user's changes in the portable fields, so a native
    // control made later shows them again.
    ReadBack();
    ws::destroy(handle_);
    handle_ = {};
}

void TControl::ScaleChanged()
{
    // Without a native control there is nothing to rescale: CreateNative scales everything when it
    // runs.
    if (!handle_) return;
    ws::set_bounds(handle_, ScaledBounds());
    ws::set_font(handle_, font_.Native(CurrentPPI()));
}
