#include "vcl/stdctrls.h"

#include <algorithm>

#include "vcl/forms.h"
#include "vcl/utf8.h"

// --- TLabel ----------------------------------------------------------------

void TLabel::SetCaption(std::string caption)
{
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (handle_) ws::set_text(handle_, caption_);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool auto_size)
{
    auto_size_ = auto_size;
    AdjustBounds();
}

void TLabel::SetFocusControl(TControl* control)
{
    focus_control_ = control;
    FreeNotification(control);
    if (handle_) ws::set_label_for(handle_, control ? control->Handle() : ws::Control());
}

// The native label forgets the control with the control's native part.
void TLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focus_control_) focus_control_ = nullptr;
}

// Without a native label the caption is measured when the size is read or
// the label is made: the labels of a form not shown yet cost no font and
// no measuring at start-up.
void TLabel::AdjustBounds()
{
    if (!auto_size_ || Loading()) return;
    unmeasured_ = true;
    if (handle_) Measure();
}

void TLabel::Measure()
{
    unmeasured_ = false;
    // An empty caption still takes the height of a line, as a blank does.
    auto size = ws::text_extent(Font().Native(), caption_.empty() ? std::string(" ") : caption_);
    SetBounds(Left(), Top(), size.width, size.height);
}

ws::Rect TLabel::BoundsRect() const
{
    if (unmeasured_) const_cast<TLabel*>(this)->Measure();  // what it would have been measured at
    return TControl::BoundsRect();
}

// A size set in code holds until the caption or font changes, as it would
// had the caption been measured at once.
void TLabel::SetBounds(int left, int top, int width, int height)
{
    if (unmeasured_) Measure();
    TControl::SetBounds(left, top, width, height);
}

void TLabel::Loaded()
{
    TControl::Loaded();
    AdjustBounds();
}

void TLabel::CreateHandle()
{
    if (unmeasured_) Measure();
    CreateNative(ws::Kind::Label, caption_);
}

// --- TEdit -----------------------------------------------------------------

std::string TEdit::Text() const
{
    if (handle_) text_ = ws::get_text(handle_);
    return text_;
}

void TEdit::SetText(std::string text)
{
    if (text == Text()) return;
    text_ = std::move(text);
    if (handle_) ws::set_text(handle_, text_);
}

void TEdit::CreateHandle()
{
    CreateNative(ws::Kind::Edit, text_);
}

// --- TComboBox -------------------------------------------------------------

namespace {

char32_t fold_case(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool starts_with_ignoring_case(std::u32string_view text, std::u32string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char32_t a, char32_t b) { return fold_case(a) == fold_case(b); });
}

} // namespace

// As the VCL's Items.Assign: a new list has nothing selected, and the
// text stays (the native list is replaced the same way).
void TComboBox::SetItems(std::vector<std::string> items)
{
    if (items == items_) return;
    items_ = std::move(items);
    if (!Loading()) item_index_ = -1;
    if (handle_) ws::set_items(handle_, items_);
}

void TComboBox::SetItemIndex(int index)
{
    if (Loading()) {  // the items may come later in the description
        item_index_ = index;
        return;
    }
    if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
    if (index != item_index_) ApplyItemIndex(index);
}

void TComboBox::ApplyItemIndex(int index)
{
    item_index_ = index;
    if (item_index_ >= 0) SetText(items_[item_index_]);
    if (handle_) ws::set_item_index(handle_, item_index_);
}

std::string TComboBox::Text() const
{
    if (handle_) text_ = ws::get_text(handle_);
    return text_;
}

void TComboBox::ReadBack()
{
    Text();
    selection_ = Selection();
}

void TComboBox::SetText(std::string text)
{
    if (text == Text()) return;
    text_ = std::move(text);
    selection_ = {static_cast<int>(utf8::decode(text_).size()), 0};
    if (handle_) ws::set_text(handle_, text_);
}

ws::Selection TComboBox::Selection() const
{
    return handle_ ? ws::get_selection(handle_) : selection_;
}

void TComboBox::SetSelection(ws::Selection selection)
{
    selection_ = selection;
    if (handle_) ws::set_selection(handle_, selection);
}

void TComboBox::Loaded()
{
    TControl::Loaded();
    int index = item_index_;
    ApplyItemIndex(index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
}

void TComboBox::CreateHandle()
{
    CreateNative(ws::Kind::ComboBox);
    ws::set_items(handle_, items_);
    ws::set_item_index(handle_, item_index_);
    ws::set_text(handle_, text_);
}

void TComboBox::Change()
{
    if (OnChange) OnChange(this);
}

void TComboBox::KeyPress(char32_t& Key)
{
    TControl::KeyPress(Key);
    if (!auto_complete_ || Key == 0) return;
    if (Key == U'\b') {
        DeleteBack();
        Key = 0;
    } else if (utf8::is_printable(Key)) {
        Complete(Key);
    }
}

// The text before the selection (all of it when nothing is selected) and
// the key make the candidate; the first item that begins with it, ignoring
// case, completes the text, the added tail selected.
void TComboBox::Complete(char32_t& key)
{
    std::u32string text = utf8::decode(Text());
    ws::Selection selection = Selection();
    std::u32string candidate = selection.length > 0 ? text.substr(0, selection.start) : text;
    candidate += key;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        std::u32string item = utf8::decode(items_[i]);
        if (!starts_with_ignoring_case(item, candidate)) continue;
        int typed = static_cast<int>(candidate.size());
        SetText(utf8::encode(candidate + item.substr(typed)));
        SetSelection({typed, static_cast<int>(item.size()) - typed});
        int old_index = item_index_;
        item_index_ = i;
        if (handle_) ws::set_item_index(handle_, i);
        key = 0;
        if (old_index != i) Change();
        return;
    }
    // No item matches: the key goes into the text natively, and the
    // change that follows clears the selection.
}

// Backspace removes the selected tail, or the character before the caret,
// and always leaves nothing selected.
void TComboBox::DeleteBack()
{
    std::u32string text = utf8::decode(Text());
    ws::Selection selection = Selection();
    int caret = selection.start;
    if (selection.length > 0) {
        text.erase(selection.start, selection.length);
    } else if (caret > 0) {
        text.erase(--caret, 1);
    }
    SetText(utf8::encode(text));
    SetSelection({caret, 0});
    item_index_ = -1;
    if (handle_) ws::set_item_index(handle_, -1);
    Change();
}

void TComboBox::UserChanged()
{
    item_index_ = -1;
    if (handle_) ws::set_item_index(handle_, -1);
    Change();
}

void TComboBox::ItemPicked(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    item_index_ = index;
    text_ = items_[index];
    Change();
}

// --- TButton ---------------------------------------------------------------

void TButton::SetCaption(std::string caption)
{
    if (caption == caption_) return;
    caption_ = std::move(caption);
    if (handle_) ws::set_text(handle_, caption_);
}

void TButton::SetDefault(bool is_default)
{
    if (is_default == default_) return;
    default_ = is_default;
    if (handle_) ws::set_default(handle_, default_);
}

void TButton::CreateHandle()
{
    CreateNative(ws::Kind::Button, caption_);
    if (default_) ws::set_default(handle_, true);
}

void TButton::Click()
{
    if (modal_result_ != 0 && Parent()) Parent()->SetModalResult(modal_result_);
    if (OnClick) OnClick(this);
}
