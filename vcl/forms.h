#pragma once
// Forms, the application object and the command line.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
#include "vcl/menus.h"

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// What a form publishes to its form description: the fields its
// components bind to and the methods its events bind to, by name.
struct PublishedField {
    std::string_view name;
    std::function<bool(TComponent*)> bind;  // false: the component has the wrong class
};
struct PublishedMethod {
    std::string_view name;
    TNotifyEvent notify;       // set for an OnClick-style handler
    TKeyPressEvent key_press;  // set for an OnKeyPress-style handler
};
struct PublishedTable {
    std::string_view class_name;
    std::vector<PublishedField> fields;
    std::vector<PublishedMethod> methods;
};

template <class T>
PublishedField Field(std::string_view name, T*& slot)
{
    return {name, [&slot](TComponent* component) {
                auto* typed = dynamic_cast<T*>(component);
                slot = typed;
                return typed != nullptr;
            }};
}

template <class F>
PublishedMethod Method(std::string_view name, F* form, void (F::*method)(TObject*))
{
    return {name, [form, method](TObject* sender) { (form->*method)(sender); }, {}};
}

template <class F>
PublishedMethod Method(std::string_view name, F* form, void (F::*method)(TObject*, char32_t&))
{
    return {name, {}, [form, method](TObject* sender, char32_t& key) { (form->*method)(sender, key); }};
}

class TForm : public TControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The client area is the outer size less the frame, caption and menu.
    // Like every size of a form, these are at 96 DPI: at another DPI the
    // client area is this one scaled, and the frame is the monitor's own.
    // None of them needs the window.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormBorderStyle BorderStyle() const { return border_style_; }
    void SetBorderStyle(TFormBorderStyle style) { border_style_ = style; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    bool HorzScrollBarVisible() const { return horz_scroll_bar_; }
    void SetHorzScrollBarVisible(bool visible) { horz_scroll_bar_ = visible; }
    bool VertScrollBarVisible() const { return vert_scroll_bar_; }
    void SetVertScrollBarVisible(bool visible) { vert_scroll_bar_ = visible; }

    // Left and top are on the desktop, in its pixels; width and height are
    // at 96 DPI.
    ws::Rect BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    // The outer rectangle as the desktop has it, in its pixels.
    ws::Rect PixelBounds() const;
    // The DPI of the monitor the form was created on, or last moved to.
    int CurrentPPI() const override { return ppi_; }
    // The form has come to a monitor of another DPI, its window already
    // where the system put it; `before` is the window's outer size at the
    // old DPI. A size the user gave the window stays as the system scaled
    // it, and Width and Height follow it; else the form keeps its client
    // area's design size. Everything else is scaled again.
    void ChangeDpi(ws::Size before);
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Hides the form; a modal form ends its modal showing with mrCancel,
    // and closing the main form ends the application.
    void Close();
    // Shows the form and waits until it closes or gets a modal result;
    // however it ends, the form is hidden and modal no longer. A form
    // already shown (or being shown modally) throws EInvalidOperation.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modal_result_; }
    void SetModalResult(TModalResult result) { modal_result_ = result; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    // The form's own window (a form has no control handle).
    ws::Form Handle() const { return window_; }
    void CreateHandle() override;
    void HandleNeeded();
    // Enter clicks the focused button, else the default button; Esc the
    // cancel button.
    bool DialogKey(char32_t key);
    // The control that has the keyboard focus, or null.
    TControl* ActiveControl() const;
    // Moves the focus to the next control in tab order that can take it,
    // whether or not the window's edge cuts it off; after the last, the first.
    void SelectNext(bool backwards);
    // An arrow key the focused control does not take moves the focus along
    // the tab order (Left and Up: back); false when the control takes it.
    bool ArrowKey(bool backwards);

    // The class name, fields and methods the form description may name.
    virtual PublishedTable Published();

    TNotifyEvent OnShow;

protected:
    // Reads the layout, captions, fonts and bindings of the form.
    void ReadDescription(std::string_view description);
    void FontChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateControl(TControl* control);
    // The frame, caption and menu bar at 96 DPI.
    ws::Size DesignFrame() const;
    void CentreOnDesktop();
    // The outer rectangle to give the native window for design bounds.
    ws::Rect ToPixels(ws::Rect bounds) const;
    // Sets the window's outer rectangle, in its pixels, and remembers the size.
    void GiveBounds(ws::Rect pixels);
    // Takes the window's DPI: the window keeps its size, or gets the design
    // size at that DPI; the font and every control are scaled again.
    void Rescale(bool keep_size);
    void FocusFirstControl();
    // The controls Tab stops at, in tab order.
    std::vector<TControl*> TabStops() const;

    std::string caption_;
    TPosition position_ = poDesigned;
    TFormBorderStyle border_style_ = bsSizeable;
    TColor color_ = clBtnFace;
    TMainMenu* menu_ = nullptr;
    bool horz_scroll_bar_ = true;
    bool vert_scroll_bar_ = true;
    bool shown_before_ = false;
    bool modal_ = false;
    TModalResult modal_result_ = mrNone;
    std::vector<TControl*> controls_;
    ws::Form window_;
    int ppi_ = vcl::kDesignDpi;
    // The outer size the form last gave its window; none while the window
    // keeps a size the user gave it.
    std::optional<ws::Size> set_size_;
};

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    // Finalizes: the forms of a program whose main returns without the run
    // are freed too, while the backend is still there, whatever order the
    // statics go in.
    ~TApplication() override;

    void Initialize();
    // What the desktop and the program's dialogs call the program: the
    // title it sets; until then, as the VCL has it, the name of the
    // executable (ParamStr(0) without its directory and extension).
    std::string Title() const;
    // Frees every form the application owns, then what the backend keeps
    // for the run (ws::finalize): what the run ends with. Initialize may follow.
    void Finalize();
    void SetTitle(std::string title);
    // The font message dialogs draw in (the VCL's Screen->MessageFont): the
    // program sets the one its system would give; a plain TFont until then.
    const TFont& MessageFont() const { return message_font_; }
    void SetMessageFont(const TFont& font) { message_font_ = font; }
    // Creates a form owned by the application; the first becomes the main
    // form, whichever form's window is made first.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!main_form_) SetMainForm(reference);
    }
    TForm* MainForm() const { return main_form_; }
    // Shows the main form and dispatches events until it closes; then
    // finalizes: the forms are freed while the backend is still there.
    void Run();
    // Frees every form the application owns.
    void DestroyForms() { DestroyComponents(); }
    // What an exception from an event handler comes to: its message in the
    // program's message dialog; the program goes on.
    void ShowException(const std::exception& error);
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void SetMainForm(TForm* form);

    std::string title_;
    TFont message_font_;
    TForm* main_form_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;

// The command-line argument `index`; 0 is the program, "" past the last.
std::string ParamStr(int index);
int ParamCount();
