// What becomes of an error: an exception from an event handler, a native
// object that cannot be made, a form that cannot be read.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "program.h"
#include "ui/startup.h"
#include "vcl/ids.h"

namespace {

class Failing : public TForm {
public:
    explicit Failing(TComponent* owner) : TForm(owner)
    {
        SetBounds(0, 0, 200, 100);
        button = new TButton(this);
        button->SetParent(this);
        button->SetBounds(8, 8, 75, 25);
        button->SetTabOrder(0);
        button->OnClick = [this](TObject*) {
            ++clicks;
            throw std::out_of_range("grid index out of range");
        };
    }
    TButton* button;
    int clicks = 0;
};

// As the VCL's application object does: the message in the program's
// message dialog, and the program goes on.
TEST_F(Program, ExceptionFromAHandlerIsShownAndTheProgramGoesOn)
{
    Start();
    auto* form = new Failing(Application);
    form->Show();
    for (int press = 1; press <= 2; ++press) {
        std::string shown;
        headless::queue([&] {
            TForm* box = headless::modal_form();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(headless::text(box), "Kivelda");
            shown = headless::text(box->Controls().front());
            EXPECT_TRUE(headless::click(box->Controls().back()));
        });
        EXPECT_TRUE(headless::click(form->button));
        EXPECT_EQ(shown, "grid index out of range");
        EXPECT_EQ(form->clicks, press);
        EXPECT_EQ(headless::modal_form(), nullptr);
    }
}

// A handler may throw anything: an object of any type is shown too, and
// the program goes on.
TEST_F(Program, AnythingAHandlerThrowsIsShown)
{
    struct NotAStdException {};
    const struct {
        const char* what;
        std::function<void()> thrower;
        const char* shown;
    } cases[] = {
        {"a std::exception", [] { throw std::invalid_argument("bad area"); }, "bad area"},
        {"an int", [] { throw 42; }, "An exception that is not a std::exception"},
        {"a class of its own", [] { throw NotAStdException(); }, "An exception that is not a std::exception"},
    };
    Start();
    auto* form = new Failing(Application);
    form->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->button->OnClick = [&](TObject*) { c.thrower(); };
        std::string shown;
        headless::queue([&] {
            TForm* box = headless::modal_form();
            ASSERT_NE(box, nullptr);
            shown = headless::text(box->Controls().front());
            EXPECT_TRUE(headless::click(box->Controls().back()));
        });
        EXPECT_TRUE(headless::click(form->button));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(headless::modal_form(), nullptr);
        EXPECT_TRUE(headless::takes_input(form));
    }
}

// Showing the message can fail too: here the message dialog's own loop
// throws. That goes no further than the backend's call either; the message
// goes to the system's own channel (standard error here) instead.
TEST_F(Program, ExceptionWhileTheMessageIsShownGoesNoFurther)
{
    const struct {
        const char* what;
        std::function<void()> in_the_dialog;  // nullptr: nothing queued, the loop throws
    } cases[] = {
        {"the loop finds no input", nullptr},
        {"an action in the dialog throws an int", [] { throw 7; }},
    };
    Start();
    auto* form = new Failing(Application);
    form->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.in_the_dialog) headless::queue(c.in_the_dialog);
        testing::internal::CaptureStderr();
        bool clicked = false;
        EXPECT_NO_THROW(clicked = headless::click(form->button));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kivelda: grid index out of range\n");
        EXPECT_TRUE(clicked);
        EXPECT_EQ(headless::modal_form(), nullptr);
        EXPECT_TRUE(headless::takes_input(form));
    }
}

int ThrowsAnInt(int) { throw 42; }
void ThrowsALogicError() { throw std::logic_error("from a timer"); }

// What a backend gives its toolkit as a callback lets nothing out: the
// exception is shown and the toolkit gets 0.
TEST_F(Program, GuardedCallbackShowsWhatItThrowsAndReturnsZero)
{
    Start();
    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i)
        headless::queue([&] {
            TForm* box = headless::modal_form();
            ASSERT_NE(box, nullptr);
            shown.push_back(headless::text(box->Controls().front()));
            EXPECT_TRUE(headless::click(box->Controls().back()));
        });
    static_assert(noexcept(ws::guarded<ThrowsAnInt>(1)));
    EXPECT_EQ(ws::guarded<ThrowsAnInt>(1), 0);
    ws::guarded<ThrowsALogicError>();
    EXPECT_EQ(shown, (std::vector<std::string>{"An exception that is not a std::exception", "from a timer"}));
}

// No blank or half-built window: the failure is said and the program ends.
TEST_F(Program, NativeObjectThatCannotBeMadeEndsTheProgram)
{
    headless::refuse_creation(true);
    EXPECT_EXIT(StartUp(), testing::ExitedWithCode(1), "^Kivelda: cannot create a window\n$");
}

// A menu item freed while its window is there is gone from the menu too:
// choosing it can no longer reach the freed object.
TEST_F(Program, FreedMenuItemLeavesTheMenu)
{
    Start();
    delete Form1->N2;
    Form1->N2 = nullptr;
    EXPECT_FALSE(headless::choose(Form1, "ファイル/解析開始"));
    EXPECT_EQ(headless::menu_paths(Form1),
              (std::vector<std::string>{"ファイル", "ファイル/閉じる", "表示", "表示/標準表示", "表示/拡張表示", "ヘルプ",
                                        "ヘルプ/バージョン情報"}));
    delete Form1->N1;  // a menu with its items
    Form1->N1 = Form1->N5 = nullptr;
    EXPECT_FALSE(headless::choose(Form1, "ファイル/閉じる"));
    EXPECT_TRUE(headless::choose(Form1, "表示/拡張表示"));
}

// Menu command identifiers fit the 16 bits a command carries however many
// items come and go: the lowest free one is used again.
TEST(CommandIds, LowestFreeIsUsedAgain)
{
    const struct {
        std::map<unsigned, int> taken;
        unsigned last;
        std::optional<unsigned> free;
    } cases[] = {
        {{}, 0xFFFF, 1000},
        {{{1000, 0}, {1001, 0}}, 0xFFFF, 1002},
        {{{1000, 0}, {1002, 0}}, 0xFFFF, 1001},
        {{{5, 0}, {1001, 0}}, 0xFFFF, 1000},
        {{{1000, 0}, {1001, 0}, {1002, 0}}, 1002, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ids::lowest_free(c.taken, 1000, c.last), c.free);

    // An item that stays, and one made and freed 70,000 times, more than 16 bits count.
    std::map<unsigned, int> menu = {{1000, 0}};
    for (int round = 0; round < 70000; ++round) {
        auto id = ids::lowest_free(menu, 1000, 0xFFFF);
        ASSERT_EQ(id, 1001u) << "round " << round;
        menu[*id] = 0;
        menu.erase(*id);
    }
}

} // namespace
