// Headless backend: every native object is a Native in memory; nothing is drawn.
// Supports: forms (outer bounds, classic frame metrics), labels, edits,
// combo boxes, buttons, grids, menu bars, modal loops over queued actions,
// focus, a clipboard, a desktop of 1024 x 768 at 0,0 unless a test sets
// another. The driver (driver.h) acts as the user.

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "backend.h"

namespace headless {

namespace {

// Made when first used (a test sets up its desktop and queues actions before
// the program starts) and freed by ws::finalize, never by a static
// destructor: the forms freed as the statics go find it whatever their order.
State* the_state = nullptr;

} // namespace

std::size_t actions_left_at_finalize = 0;

State& state()
{
    if (!the_state) the_state = new State;
    return *the_state;
}

} // namespace headless

using headless::state;

namespace ws {

void initialize() { state(); }

void finalize()
{
    if (headless::the_state) headless::actions_left_at_finalize += headless::the_state->queue.size();
    delete std::exchange(headless::the_state, nullptr);
}

std::vector<std::string> command_line() { return state().args; }

void set_application_title(std::string_view title) { state().title = title; }

Rect desktop() { return state().desktop; }

Rect primary_monitor() { return state().primary; }

void show_failure(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

void run(const std::function<bool()>& done)
{
    auto& s = state();
    while (!done()) {
        if (s.queue.empty()) throw std::logic_error("headless: the program waits for input and no action is queued");
        auto action = std::move(s.queue.front());
        s.queue.pop_front();
        action();
    }
}

} // namespace ws
