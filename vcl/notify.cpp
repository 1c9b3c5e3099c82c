// What a backend reports of the user's actions, handed to the portable
// controls. This is the one place where the backends call up: no exception
// from a handler goes further down than here.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

// As the VCL's application object does with an exception from an event
// handler: its message is shown, and the program goes on.
template <class Handler>
void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
}

} // namespace

namespace notify {

void key_typed(TControl* control, char32_t& key)
{
    Guarded([&] { control->KeyPress(key); });
}

bool dialog_key_pressed(TForm* form, char32_t key)
{
    bool used = false;
    Guarded([&] { used = form->DialogKey(key); });
    return used;
}

void tab_pressed(TForm* form, bool backwards)
{
    Guarded([&] { form->SelectNext(backwards); });
}

bool arrow_pressed(TForm* form, bool backwards)
{
    bool used = false;
    Guarded([&] { used = form->ArrowKey(backwards); });
    return used;
}

void text_changed(TControl* control)
{
    Guarded([&] { control->UserChanged(); });
}

void item_picked(TControl* combo, int index)
{
    Guarded([&] {
        if (auto* box = dynamic_cast<TComboBox*>(combo)) box->ItemPicked(index);
    });
}

void button_clicked(TControl* button)
{
    Guarded([&] {
        if (auto* b = dynamic_cast<TButton*>(button)) b->Click();
    });
}

void menu_item_chosen(TMenuItem* item)
{
    Guarded([&] { item->Click(); });
}

void close_requested(TForm* form)
{
    Guarded([&] { form->Close(); });
}

void dpi_changed(TForm* form)
{
    Guarded([&] { form->ChangeDpi(); });
}

void native_failure(std::string_view what)
{
    std::string title = Application->Title().empty() ? std::string("Kivelda") : Application->Title();
    ws::show_failure(title, std::string(what));
    std::_Exit(1);  // the native side is broken: no window is shown, nothing is torn down
}

} // namespace notify
