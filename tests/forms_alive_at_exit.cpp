// Programs on the headless backend that end with forms still alive, each
// run apart by forms_alive_at_exit.py: main returns without the run that
// frees them, or with a form of its own beside the program's. The
// application frees them as the statics go, while the backend is still
// there, and the backend goes after them, whatever order the statics go in.
// A watcher owned by each form says when it is freed and whether the
// backend still had the form's window then; under the sanitizers a use of freed memory
// or a leak on the way fails the run.

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/startup.h"
#include "vcl/headless/driver.h"

namespace {

// Freed with the form that owns it, before the form's window goes.
class Watcher : public TComponent {
public:
    explicit Watcher(TForm* form) : TComponent(form), form_(form) {}
    ~Watcher() override
    {
        auto windows = headless::form_windows();
        bool has_window = std::ranges::find(windows, form_) != windows.end();
        std::printf("%s freed, %s\n", form_->Name().c_str(), has_window ? "its window there" : "no window");
        std::fflush(stdout);
    }

private:
    TForm* form_;
};

void Watch(TForm* form)
{
    form->Show();
    new Watcher(form);
}

TForm* NewForm(const char* name)
{
    auto* form = new TForm(Application);
    form->SetName(name);
    form->SetBounds(10, 10, 200, 100);
    return form;
}

// The program's start-up, both windows shown, and no run.
int NeverRun()
{
    Application->Initialize();
    Application->SetTitle("Kivelda");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Watch(Form1);
    Watch(Form2);
    return 0;
}

// A form the program made itself, owned by the application, beside the main form.
int OwnForm()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    Watch(Form1);
    Watch(NewForm("Extra"));
    return 0;
}

// The whole run, and a form made during it: the run frees it with the others.
int FormMadeDuringTheRun()
{
    headless::queue([] {
        Watch(Form1);
        Watch(NewForm("Extra"));
        headless::choose(Form1, "ファイル/閉じる");
    });
    return StartUp();
}

// The run stops with an error: the start-up frees the forms, says why, and ends.
int RunFails()
{
    headless::queue([] {
        Watch(Form1);
        Watch(Form2);
        throw std::runtime_error("the run stopped");
    });
    headless::queue([] {
        TForm* box = headless::modal_form();
        if (!box) throw std::logic_error("no message dialog");
        std::printf("said: %s\n", headless::text(box->Controls().front()).c_str());
        headless::click(box->Controls().back());
    });
    return StartUp();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view scenario = argc > 1 ? argv[1] : "";
    int code = 2;
    if (scenario == "never-run")
        code = NeverRun();
    else if (scenario == "own-form")
        code = OwnForm();
    else if (scenario == "form-made-during-the-run")
        code = FormMadeDuringTheRun();
    else if (scenario == "run-fails")
        code = RunFails();
    else
        std::fprintf(stderr, "no such case: '%s'\n", std::string(scenario).c_str());
    std::printf("main returns %d\n", code);
    std::fflush(stdout);
    return code;
}
