// What a backend reports of the user's actions, handed to the portable
// controls. This is the one place where the backends call up: no exception
// from a handler goes further down than here.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

std::string ProgramTitle()
{
    return Application->Title().empty() ? std::string("Kivelda") : Application->Title();
}

// As the VCL's application object does with an exception from an event
// handler: its message is shown, and the program goes on. Called in a catch
// block; anything may have been thrown. Showing the message may throw too
// (the message dialog's own loop, no memory left): then it goes to the
// system's own channel, and if even that fails nothing more can be said.
void ShowCaught() noexcept
{
    const char* message = "An exception that is not a std::exception";
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            message = error.what();  // the exception being handled outlives this
        } catch (...) {
        }
        Application->ShowException(std::runtime_error(message));
    } catch (...) {
        try {
            ws::show_failure(ProgramTitle(), message);
        } catch (...) {
        }
    }
}

template <class Handler>
void Guarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ShowCaught();
    }
}

} // namespace

namespace notify {

void key_typed(TControl* control, char32_t& key) noexcept
{
    Guarded([&] { control->KeyPress(key); });
}

bool dialog_key_pressed(TForm* form, char32_t key) noexcept
{
    bool used = false;
    Guarded([&] { used = form->DialogKey(key); });
    return used;
}

void tab_pressed(TForm* form, bool backwards) noexcept
{
    Guarded([&] { form->SelectNext(backwards); });
}

bool arrow_pressed(TForm* form, bool backwards) noexcept
{
    bool used = false;
    Guarded([&] { used = form->ArrowKey(backwards); });
    return used;
}

void text_changed(TControl* control) noexcept
{
    Guarded([&] { control->UserChanged(); });
}

void item_picked(TControl* combo, int index) noexcept
{
    Guarded([&] {
        if (auto* box = dynamic_cast<TComboBox*>(combo)) box->ItemPicked(index);
    });
}

void button_clicked(TControl* button) noexcept
{
    Guarded([&] {
        if (auto* b = dynamic_cast<TButton*>(button)) b->Click();
    });
}

void menu_item_chosen(TMenuItem* item) noexcept
{
    Guarded([&] { item->Click(); });
}

void close_requested(TForm* form) noexcept
{
    Guarded([&] { form->Close(); });
}

void dpi_changed(TForm* form) noexcept
{
    Guarded([&] { form->ChangeDpi(); });
}

void native_failure(std::string_view what) noexcept
{
    try {
        ws::show_failure(ProgramTitle(), std::string(what));
    } catch (...) {
    }
    std::_Exit(1);  // the native side is broken: no window is shown, nothing is torn down
}

void callback_failed() noexcept
{
    ShowCaught();
}

} // namespace notify
