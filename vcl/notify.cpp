// What a backend reports of the user's actions, handed to the portable controls.

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace notify {

void key_typed(TControl* control, char32_t& key)
{
    control->KeyPress(key);
}

bool dialog_key_pressed(TForm* form, char32_t key)
{
    return form->DialogKey(key);
}

void tab_pressed(TForm* form, bool backwards)
{
    form->SelectNext(backwards);
}

void text_changed(TControl* control)
{
    control->UserChanged();
}

void item_picked(TControl* combo, int index)
{
    if (auto* box = dynamic_cast<TComboBox*>(combo)) box->ItemPicked(index);
}

void button_clicked(TControl* button)
{
    if (auto* b = dynamic_cast<TButton*>(button)) b->Click();
}

void menu_item_chosen(TMenuItem* item)
{
    item->Click();
}

void close_requested(TForm* form)
{
    form->Close();
}

} // namespace notify
