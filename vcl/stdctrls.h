#pragma once
// Labels, edits, combo boxes and buttons.

#include <string>
#include <vector>

#include "vcl/controls.h"

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner) : TControl(AOwner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // True: the label takes the size of its caption in its font.
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool auto_size);
    // The control this label names.
    TControl* FocusControl() const { return focus_control_; }
    void SetFocusControl(TControl* control);

    ws::Rect BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void CreateHandle() override;
    void Loaded() override;

protected:
    void FontChanged() override { AdjustBounds(); }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void AdjustBounds();
    void Measure();

    std::string caption_;
    bool auto_size_ = true;
    bool unmeasured_ = false;  // sized to its caption when that size is next needed
    TControl* focus_control_ = nullptr;
};

class TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner) : TControl(AOwner) {}

    // The native text while there is one; the portable copy follows it.
    std::string Text() const;
    void SetText(std::string text);
    bool TabStop() const override { return true; }
    void CreateHandle() override;

protected:
    void ReadBack() override { Text(); }

private:
    mutable std::string text_;
};

enum TComboBoxStyle { csDropDown };

// A drop-down list whose text can also be typed, completed as it is typed.
class TComboBox : public TControl {
public:
    explicit TComboBox(TComponent* AOwner) : TControl(AOwner) {}

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    // The selected item, -1 for none. Setting it in code fires nothing.
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    // The native text while there is one; the portable copy follows it.
    std::string Text() const;
    void SetText(std::string text);
    int ItemHeight() const { return item_height_; }
    void SetItemHeight(int height) { item_height_ = height; }
    TComboBoxStyle Style() const { return csDropDown; }
    bool AutoComplete() const { return auto_complete_; }
    void SetAutoComplete(bool on) { auto_complete_ = on; }

    bool TabStop() const override { return true; }
    void CreateHandle() override;
    void Loaded() override;
    void KeyPress(char32_t& Key) override;
    void ReadBack() override;
    void UserChanged() override;
    // The user picked item `index` from the drop-down list.
    void ItemPicked(int index);

    TNotifyEvent OnChange;

private:
    void Change();
    // Selects item `index` (in range, or -1) and shows its text.
    void ApplyItemIndex(int index);
    void SetSelection(ws::Selection selection);
    ws::Selection Selection() const;
    void Complete(char32_t& key);
    void DeleteBack();

    std::vector<std::string> items_;
    int item_index_ = -1;
    mutable std::string text_;
    ws::Selection selection_;
    int item_height_ = 13;
    bool auto_complete_ = true;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner) : TControl(AOwner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // Enter in the form clicks the default button, Esc the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool is_default);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    // Non-zero: clicking ends the form's modal showing with this result.
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int result) { modal_result_ = result; }

    bool TabStop() const override { return true; }
    bool TakesArrowKeys() const override { return false; }
    void CreateHandle() override;
    void Click();

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
    int modal_result_ = 0;
};
