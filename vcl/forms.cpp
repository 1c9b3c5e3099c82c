#include "vcl/forms.h"

#include <algorithm>

#include "vcl/dfm.h"
#include "vcl/dialogs.h"
#include "vcl/stdctrls.h"

TForm::TForm(TComponent* AOwner) : TControl(AOwner)
{
    TControl::SetVisible(false);
}

TForm::~TForm()
{
    // The controls first: their native controls live in this window. As in
    // the VCL, the form frees the controls on it that others own, too.
    DestroyComponents();
    while (!controls_.empty()) delete controls_.back();
    if (window_) {
        ws::destroy(window_);
        window_ = {};
    }
}

void TForm::SetCaption(std::string caption)
{
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (window_) ws::set_text(window_, caption_);
}

// The user may have moved or sized the window: its place is read back.
ws::Rect TForm::BoundsRect() const
{
    if (!window_) return TControl::BoundsRect();
    ws::Rect pixels = ws::get_bounds(window_);
    if (ppi_ == vcl::kDesignDpi) return pixels;
    ws::Size frame = ws::frame_size(window_), design_frame = DesignFrame();
    return {pixels.left, pixels.top,
            vcl::MulDiv(pixels.width - frame.width, vcl::kDesignDpi, ppi_) + design_frame.width,
            vcl::MulDiv(pixels.height - frame.height, vcl::kDesignDpi, ppi_) + design_frame.height};
}

ws::Rect TForm::PixelBounds() const
{
    return window_ ? ws::get_bounds(window_) : TControl::BoundsRect();
}

// The client area is scaled, not the outer size: the frame, caption and
// menu bar at another DPI are the monitor's own and need not grow in step.
ws::Rect TForm::ToPixels(ws::Rect bounds) const
{
    if (ppi_ == vcl::kDesignDpi) return bounds;
    ws::Size frame = ws::frame_size(window_), design_frame = DesignFrame();
    return {bounds.left, bounds.top, ScaleValue(bounds.width - design_frame.width) + frame.width,
            ScaleValue(bounds.height - design_frame.height) + frame.height};
}

// A width or height that stays is left to the pixel as the window has it:
// scaled back and forth, a size the user gave could come out a pixel off,
// and moving the window would make it the program's.
void TForm::SetBounds(int left, int top, int width, int height)
{
    ws::Rect bounds{left, top, width, height}, now = BoundsRect();
    if (bounds == now) return;
    TControl::SetBounds(left, top, width, height);
    if (!window_) return;
    ws::Rect pixels = ToPixels(bounds), had = ws::get_bounds(window_);
    if (width == now.width) pixels.width = had.width;
    if (height == now.height) pixels.height = had.height;
    if (width == now.width && height == now.height)
        ws::set_bounds(window_, pixels);
    else
        GiveBounds(pixels);
}

void TForm::GiveBounds(ws::Rect pixels)
{
    ws::set_bounds(window_, pixels);
    set_size_ = ws::Size{pixels.width, pixels.height};
}

// The window had another size than the one last set: the user gave it
// that, and it stays as the system has scaled it, as in the VCL. A window
// left at the size set keeps that size at the new DPI, so that it comes
// back to the very same one on a monitor of the old DPI.
void TForm::ChangeDpi(ws::Size before)
{
    if (ws::dpi(window_) == ppi_) return;
    Rescale(!set_size_ || before != *set_size_);
}

// Where the system has put the window stays.
void TForm::Rescale(bool keep_size)
{
    ppi_ = ws::dpi(window_);
    ws::set_font(window_, Font().Native(ppi_));
    if (keep_size) {
        // The design size is the window's from now on: code that reads or
        // sets it, and the next DPI, go from what the user sees.
        ws::Rect design = BoundsRect();
        TControl::SetBounds(design.left, design.top, design.width, design.height);
        set_size_.reset();
    } else {
        ws::Rect design = TControl::BoundsRect(), pixels = ws::get_bounds(window_);
        GiveBounds(ToPixels({pixels.left, pixels.top, design.width, design.height}));
    }
    for (TControl* control : controls_) control->ScaleChanged();
}

void TForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    FreeNotification(menu);
}

void TForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == menu_) menu_ = nullptr;
}

void TForm::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;
    TControl::SetEnabled(enabled);
    if (window_) ws::set_enabled(window_, enabled);
}

ws::Size TForm::DesignFrame() const
{
    return ws::design_frame_size(border_style_ == bsDialog, menu_ && !menu_->Items()->Items().empty());
}

int TForm::ClientWidth() const
{
    return Width() - DesignFrame().width;
}

int TForm::ClientHeight() const
{
    return Height() - DesignFrame().height;
}

void TForm::SetClientWidth(int width)
{
    SetWidth(width + DesignFrame().width);
}

void TForm::SetClientHeight(int height)
{
    SetHeight(height + DesignFrame().height);
}

void TForm::FontChanged()
{
    if (window_) ws::set_font(window_, Font().Native(ppi_));
    for (TControl* control : controls_) control->ParentFontChanged(Font());
}

// As in the VCL, a control put on a form whose window exists gets its
// native control at once, named by the labels that name it.
void TForm::InsertControl(TControl* control)
{
    controls_.push_back(control);
    if (!window_) return;
    CreateControl(control);
    for (TControl* other : controls_)
        if (auto* label = dynamic_cast<TLabel*>(other); label && label->FocusControl() &&
                                                        (label == control || label->FocusControl() == control))
            ws::set_label_for(label->Handle(), label->FocusControl()->Handle());
}

void TForm::CreateControl(TControl* control)
{
    control->CreateHandle();
    if (control->Visible()) ws::set_visible(control->Handle(), true);
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
}

void TForm::HandleNeeded()
{
    if (!window_) CreateHandle();
}

// Focusable controls are created in tab order, which is also the order Tab
// moves in; each label just before the control it names, the other labels
// last.
void TForm::CreateHandle()
{
    window_ = ws::create_form(
        this, {border_style_ == bsDialog, menu_ && !menu_->Items()->Items().empty(), caption_, TControl::BoundsRect()});
    if (Application->MainForm() == this) ws::set_main_form(window_);
    // The menu first: a backend may make the window with its menu bar whole.
    if (menu_)
        for (TMenuItem* item : menu_->Items()->Items()) item->CreateHandle(window_);
    ppi_ = ws::dpi(window_);
    ws::set_font(window_, Font().Native(ppi_));
    // After the menu: the frame it is measured with includes the menu bar.
    GiveBounds(ToPixels(TControl::BoundsRect()));

    std::vector<TControl*> focusable;
    for (TControl* control : controls_)
        if (control->TabStop()) focusable.push_back(control);
    std::ranges::stable_sort(focusable, {}, &TControl::TabOrder);

    std::vector<TControl*> order;
    auto labels_of = [&](TControl* target) {
        for (TControl* control : controls_)
            if (auto* label = dynamic_cast<TLabel*>(control); label && label->FocusControl() == target)
                order.push_back(label);
    };
    for (TControl* control : focusable) {
        labels_of(control);
        order.push_back(control);
    }
    for (TControl* control : controls_)
        if (std::ranges::find(order, control) == order.end()) order.push_back(control);

    for (TControl* control : order) CreateControl(control);
    // Every control exists now, so each label can name its own.
    for (TControl* control : controls_)
        if (auto* label = dynamic_cast<TLabel*>(control); label && label->FocusControl())
            ws::set_label_for(label->Handle(), label->FocusControl()->Handle());
}

void TForm::SetVisible(bool visible)
{
    if (!visible) {
        if (!Visible()) return;
        TControl::SetVisible(false);
        ws::set_visible(window_, false);
        return;
    }
    if (Visible()) return;
    // A form shown for the first time gets its window after OnShow, where
    // OnShow and centring have put it, its controls as OnShow has left
    // them: nothing is moved or set again before it is seen.
    if (OnShow) OnShow(this);
    bool centre = !shown_before_ && (position_ == poDesktopCenter || position_ == poScreenCenter);
    shown_before_ = true;
    if (centre) CentreOnDesktop();
    int centred_at = ppi_;
    HandleNeeded();
    // Where it is placed may be a monitor of another DPI than the one the
    // window was made on: it takes that DPI's size before it is seen.
    if (ws::dpi(window_) != ppi_) Rescale(false);
    if (centre && ppi_ != centred_at) CentreOnDesktop();
    TControl::SetVisible(true);
    ws::set_visible(window_, true);
    FocusFirstControl();
}

// Uses the size that OnShow has just set.
void TForm::CentreOnDesktop()
{
    ws::Rect desktop = ws::desktop();
    ws::Rect r = PixelBounds();
    SetBounds(desktop.left + std::max(0, (desktop.width - r.width) / 2),
              desktop.top + std::max(0, (desktop.height - r.height) / 2), Width(), Height());
}

std::vector<TControl*> TForm::TabStops() const
{
    std::vector<TControl*> stops;
    for (TControl* control : controls_)
        if (control->CanFocus()) stops.push_back(control);
    std::ranges::stable_sort(stops, {}, &TControl::TabOrder);
    return stops;
}

void TForm::FocusFirstControl()
{
    auto stops = TabStops();
    if (!stops.empty()) stops.front()->SetFocus();
}

TControl* TForm::ActiveControl() const
{
    if (!window_) return nullptr;
    ws::Control focus = ws::get_focus(window_);
    auto it = std::ranges::find_if(controls_, [&](TControl* c) { return focus && c->Handle() == focus; });
    return it == controls_.end() ? nullptr : *it;
}

// As the VCL does: from the active control to the next tab stop; with none
// active, the first (or, backwards, the last).
void TForm::SelectNext(bool backwards)
{
    auto stops = TabStops();
    if (stops.empty()) return;
    auto count = static_cast<int>(stops.size());
    auto at = std::ranges::find(stops, ActiveControl());
    int next = at == stops.end() ? (backwards ? count - 1 : 0)
                                 : (static_cast<int>(at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
    stops[next]->SetFocus();
}

// As the VCL form does with an arrow key that reaches it as a dialog key:
// never by where the controls stand on the screen.
bool TForm::ArrowKey(bool backwards)
{
    TControl* active = ActiveControl();
    if (!active || active->TakesArrowKeys()) return false;
    SelectNext(backwards);
    return true;
}

void TForm::Close()
{
    if (modal_) {
        modal_result_ = mrCancel;
        return;
    }
    Hide();
    if (Application->MainForm() == this) Application->Terminate();
}

TModalResult TForm::ShowModal()
{
    if (modal_ || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    modal_result_ = mrNone;
    // OnShow or the loop may throw: the form must not stay modal, or shown.
    struct EndModal {
        TForm* form;
        ~EndModal()
        {
            form->Hide();
            if (form->window_) ws::set_modal(form->window_, false);
            form->modal_ = false;
        }
    } end_modal{this};
    // Modal before it is shown: a window manager reads the state at the
    // first map, and OnShow runs with the other windows already disabled.
    HandleNeeded();
    ws::set_modal(window_, true);
    Show();
    ws::show_modal(window_, [this] { return modal_result_ != mrNone || Application->Terminated(); });
    return modal_result_;
}

// As in the VCL, a focused button is the active one: Enter clicks it
// rather than the default button.
bool TForm::DialogKey(char32_t key)
{
    if (auto* focused = dynamic_cast<TButton*>(ActiveControl()); focused && key == U'\r' && focused->CanFocus()) {
        focused->Click();
        return true;
    }
    for (TControl* control : controls_) {
        auto* button = dynamic_cast<TButton*>(control);
        if (!button || !button->Visible() || !button->Enabled()) continue;
        if ((key == U'\r' && button->Default()) || (key == 0x1B && button->Cancel())) {
            button->Click();
            return true;
        }
    }
    return false;
}

PublishedTable TForm::Published()
{
    return {"TForm", {}, {}};
}

void TForm::ReadDescription(std::string_view description)
{
    ReadForm(*this, description);
}

// --- the application -------------------------------------------------------

namespace {
TApplication application_object;
}

TApplication* Application = &application_object;

TApplication::~TApplication() { Finalize(); }

void TApplication::Initialize()
{
    terminated_ = false;
    ws::initialize();
}

std::string TApplication::Title() const
{
    if (!title_.empty()) return title_;
    std::string program = ParamStr(0);
    program.erase(0, program.find_last_of("/\\") + 1);  // npos + 1 is 0: no directory
    auto dot = program.rfind('.');
    if (dot != std::string::npos && dot > 0) program.erase(dot);
    return program;
}

void TApplication::Finalize()
{
    DestroyForms();
    ws::finalize();
}

void TApplication::SetTitle(std::string title)
{
    title_ = std::move(title);
    ws::set_application_title(title_);
}

void TApplication::SetMainForm(TForm* form)
{
    main_form_ = form;
    if (form->Handle()) ws::set_main_form(form->Handle());
}

void TApplication::Run()
{
    if (!main_form_) return;
    main_form_->Show();
    ws::run([this] { return terminated_; });
    Finalize();
}

void TApplication::ShowException(const std::exception& error)
{
    MessageDlg(error.what(), mtCustom, {mbOK}, 0);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == main_form_) main_form_ = nullptr;
}

std::string ParamStr(int index)
{
    auto args = ws::command_line();
    return index >= 0 && index < static_cast<int>(args.size()) ? args[index] : std::string();
}

int ParamCount()
{
    return static_cast<int>(ws::command_line().size()) - 1;
}
