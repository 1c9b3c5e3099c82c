// The program's own main() on the headless backend, through its real exit
// path: the run ends, the windows are freed while the backend is still
// there, main returns and the statics go. Under the sanitizers any use of
// freed memory or leak on that path fails the run. The user's actions are
// queued before main starts.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "vcl/headless/driver.h"

namespace {

void Expect(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "exit_path: %s\n", what);
    std::_Exit(2);
}

const bool queued = [] {
    headless::queue([] {
        Expect(headless::type(Form1->Edit1, "abc") && headless::click(Form1->Button1), "press");
        Expect(headless::text(Form1->Edit2) == "00010203", "the password of abc in the first area");
        Expect(headless::backspace(Form1->Edit1) && headless::click(Form1->Button1), "press with a short name");
    });
    headless::queue([] {  // the message dialog
        Expect(headless::modal_form() && headless::click(headless::modal_form()->Controls().back()), "answer");
    });
    headless::queue([] { Expect(headless::choose(Form1, "ヘルプ/バージョン情報"), "About"); });
    headless::queue([] { Expect(headless::click(Form2->Button1), "About's OK"); });
    headless::queue([] { Expect(headless::choose(Form1, "ファイル/閉じる"), "close"); });
    return true;
}();

} // namespace
