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

// As the VCL's application object does with an exception from an event
// handler: its message is shown, and the program goes on. Called in a catch
// block; anything may have been thrown. Showing the message may throw too
// (the message dialog's own loop, no memory left): then it goes to the
// system's own channel, and if even that fails nothing more can be said.
void show_caught() noexcept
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
            ws::show_failure(Application->Title(), message);
        } catch (...) {
        }
    }
}

template <class Handler>
void run_guarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        show_caught();
    }
}

} // namespace

namespace notify {

void key_typed(TControl* control, char32_t& key) noexcept
{
    run_guarded([&] { control->KeyPress(key); });
}

bool dialog_key_pressed(TForm* form, char32_t key) noexcept
{
    bool used = false;
    run_guarded([&] { used = form->DialogKey(key); });
    return used;
}

void tab_pressed(TForm* form, bool backwards) noexcept
{
    run_guarded([&] { form->SelectNext(backwards); });
}

bool arrow_pressed(TForm* form, bool backwards) noexcept
{
    bool used = false;
    run_guarded([&] { used = form->ArrowKey(backwards); });
    return used;
}

void text_changed(TControl* control) noexcept
{
    run_guarded([&] { control->UserChanged(); });
}

void item_picked(TControl* combo, int index) noexcept
{
    run_guarded([&] {
        if (auto* box = dynamic_cast<TComboBox*>(combo)) box->ItemPicked(index);
    });
}

void button_clicked(TControl* button) noexcept
{
    run_guarded([&] {
        if (auto* b = dynamic_cast<TButton*>(button)) b->Click();
    });
}

void menu_item_chosen(TMenuItem* item) noexcept
{
    run_guarded([&] { item->Click(); });
}

void close_requested(TForm* form) noexcept
{
    run_guarded([&] { form->Close(); });
}

void dpi_changed(TForm* form, ws::Size before) noexcept
{
    run_guarded([&] { form->ChangeDpi(before); });
}

void native_failure(std::string_view what) noexcept
{
    try {
        ws::show_failure(Application->Title(), std::string(what));
    } catch (...) {
    }
    std::_Exit(1);  // the native side is broken: no window is shown, nothing is torn down
}

void callback_failed() noexcept
{
    show_caught();
}

} // namespace notify
