#include "vcl/forms.h"

#include <algorithm>

#include "vcl/dfm.h"
#include "vcl/stdctrls.h"

TForm::TForm(TComponent* AOwner) : TControl(AOwner)
{
    TControl::SetVisible(false);
}

TForm::~TForm()
{
    // The controls first: their native controls live in this window.
    DestroyComponents();
    if (handle_) {
        ws::destroy(handle_);
        handle_ = nullptr;
    }
}

void TForm::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (handle_) ws::set_text(handle_, caption_);
}

ws::Rect TForm::BoundsRect() const
{
    return handle_ ? ws::get_bounds(handle_) : TControl::BoundsRect();
}

int TForm::ClientWidth()
{
    HandleNeeded();
    return Width() - ws::frame_size(handle_).width;
}

int TForm::ClientHeight()
{
    HandleNeeded();
    return Height() - ws::frame_size(handle_).height;
}

void TForm::SetClientWidth(int width)
{
    HandleNeeded();
    SetWidth(width + ws::frame_size(handle_).width);
}

void TForm::SetClientHeight(int height)
{
    HandleNeeded();
    SetHeight(height + ws::frame_size(handle_).height);
}

void TForm::FontChanged()
{
    for (TControl* control : controls_) control->ParentFontChanged(Font());
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
}

void TForm::HandleNeeded()
{
    if (!handle_) CreateHandle();
}

// Focusable controls are created in tab order, which is also the order Tab
// moves in; each label just before the control it names, the other labels
// last.
void TForm::CreateHandle()
{
    handle_ = ws::create_form(this, border_style_ == bsDialog);
    ws::set_text(handle_, caption_);
    ws::set_font(handle_, Font().Native());
    if (menu_)
        for (TMenuItem* item : menu_->Items()->Items()) item->CreateHandle(handle_);
    ws::set_bounds(handle_, TControl::BoundsRect());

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

    for (TControl* control : order) {
        control->CreateHandle();
        if (control->Visible()) ws::set_visible(control->Handle(), true);
    }
    // Every control exists now, so each label can name its own.
    for (TControl* control : controls_)
        if (auto* label = dynamic_cast<TLabel*>(control); label && label->FocusControl())
            ws::set_label_for(label->Handle(), label->FocusControl()->Handle());
}

void TForm::SetVisible(bool visible)
{
    if (!visible) {
        TControl::SetVisible(false);
        return;
    }
    if (Visible()) return;
    HandleNeeded();
    if (OnShow) OnShow(this);
    if (!shown_before_) {
        shown_before_ = true;
        if (position_ == poDesktopCenter || position_ == poScreenCenter) CentreOnDesktop();
    }
    TControl::SetVisible(true);
    FocusFirstControl();
}

// Uses the size that OnShow has just set.
void TForm::CentreOnDesktop()
{
    ws::Size desktop = ws::desktop_size();
    ws::Rect r = BoundsRect();
    SetBounds(std::max(0, (desktop.width - r.width) / 2), std::max(0, (desktop.height - r.height) / 2),
              r.width, r.height);
}

void TForm::FocusFirstControl()
{
    TControl* first = nullptr;
    for (TControl* control : controls_)
        if (control->CanFocus() && (!first || control->TabOrder() < first->TabOrder())) first = control;
    if (first) first->SetFocus();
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
    modal_ = true;
    modal_result_ = mrNone;
    Show();
    ws::show_modal(handle_, [this] { return modal_result_ != mrNone || Application->Terminated(); });
    Hide();
    modal_ = false;
    return modal_result_;
}

bool TForm::DialogKey(char32_t key)
{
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

void TApplication::Initialize()
{
    terminated_ = false;
    ws::initialize();
}

void TApplication::SetTitle(std::string title)
{
    title_ = std::move(title);
    ws::set_application_title(title_);
}

void TApplication::Run()
{
    if (!main_form_) return;
    main_form_->Show();
    ws::run([this] { return terminated_; });
}

void TApplication::ComponentRemoved(TComponent* component)
{
    if (component == main_form_) main_form_ = nullptr;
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
