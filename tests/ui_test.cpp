// The two windows driven as a user drives them, on the headless backend.

#include <gtest/gtest.h>

#include "program.h"
#include "tables/tables.h"
#include "ui/startup.h"
#include "vcl/utf8.h"

namespace {

using headless::bounds;
using headless::text;

// The failure box's label holds this text; at the model font its 17 full-width characters at 12 px
// and the 8 ASCII characters at 6 px make the 252 px label width checked in
// MessageBoxLayoutComesFromTheTextExtent.
constexpr const char* kFailureMessage = "パスワード生成ができませんでした。ERROR:01";

// --- start-up, views and the argument -----------------------------------------

TEST_F(Program, ArgumentChoosesTheViewAndTheWindowIsCentred)
{
    // Only a first argument exactly equal to -w selects the 725 px extended width. Any other case,
    // extra characters, an empty string or -w in second place give the standard 328 px.
    const struct {
        std::vector<std::string> arguments;
        int width;
    } cases[] = {
        {{}, 328},
        {{"-w"}, 725},
        {{"-w", "x"}, 725},  // later arguments are ignored
        {{"-W"}, 328},
        {{"-w2"}, 328},
        {{"w"}, 328},
        {{"--w"}, 328},
        {{"-w "}, 328},
        {{""}, 328},
        {{"x", "-w"}, 328},  // only the first argument counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no argument" : "first argument '" + c.arguments[0] + "'");
        Start(c.arguments);
        // On the default 1024 x 768 desktop the standard view lands at (1024 - 328) / 2 = 348 and
        // (768 - 205) / 2 = 281; the extended view lands at (1024 - 725) / 2 = 149.
        EXPECT_EQ(bounds(Form1), (ws::Rect{(1024 - c.width) / 2, (768 - 205) / 2, c.width, 205}));
        // TearDown and then SetUp reset the fixture, so the next case's Start begins from a fresh
        // program.
        TearDown();
        SetUp();
    }
}

TEST_F(Program, CentredOnDesktopsOfOtherSizesNeverBelowZero)
{
    const struct {
        int desktop_width, desktop_height;
        std::vector<std::string> arguments;
        ws::Rect expected;
    } cases[] = {
        {1920, 1080, {"-w"}, {597, 437, 725, 205}},
        {1281, 1025, {}, {476, 410, 328, 205}},   // halves round down
        {640, 200, {"-w"}, {0, 0, 725, 205}},     // larger than the desktop
    };
    // The 1920 x 1080 desktop gives (1920 - 725) / 2 = 597 and (1080 - 205) / 2 = 437. For 1281 x
    // 1025, 953 / 2 rounds to 476 and 820 / 2 is 410. On 640 x 200 both offsets would be negative
    // and are held at zero.
    for (const auto& c : cases) {
        // The desktop size is set before Start, so the window is placed against it when it is
        // created.
        headless::set_desktop(c.desktop_width, c.desktop_height);
        Start(c.arguments);
        EXPECT_EQ(bounds(Form1), c.expected) << c.desktop_width << " x " << c.desktop_height;
        TearDown();
        SetUp();
    }
}

TEST_F(Program, ViewMenuResizesAndKeepsTheLeftEdge)
{
    Start();
    // 348, 281 is the centred place on 1024 x 768. The client area is 8 px narrower and 46 px
    // shorter than the window, the extra height being the frame and the menu bar.
    ASSERT_EQ(bounds(Form1), (ws::Rect{348, 281, 328, 205}));
    EXPECT_EQ(headless::client_size(Form1), (ws::Size{320, 159}));

    // Switching to the extended view widens the window to 725 px but keeps the left edge at 348
    // instead of centring again.
    ASSERT_TRUE(headless::choose(Form1, "表示/拡張表示"));
    EXPECT_EQ(bounds(Form1), (ws::Rect{348, 281, 725, 205}));
    ASSERT_TRUE(headless::choose(Form1, "表示/拡張表示"));  // again: same size
    EXPECT_EQ(bounds(Form1), (ws::Rect{348, 281, 725, 205}));
    ASSERT_TRUE(headless::choose(Form1, "表示/標準表示"));
    EXPECT_EQ(bounds(Form1), (ws::Rect{348, 281, 328, 205}));
}

TEST_F(Program, RightColumnShowsOnlyInTheExtendedView)
{
    Start();
    ws::Size client = headless::client_size(Form1);
    // In the standard view these controls start at 328 and 432, at or past the 320 px client
    // width, so they exist but are cut off.
    for (TControl* control : std::vector<TControl*>{Form1->Label4, Form1->Label5, Form1->StringGrid1})
        EXPECT_GE(bounds(control).left, client.width) << control->Name();
    // A row the client area cuts off cannot be clicked.
    EXPECT_FALSE(headless::click_row(Form1->StringGrid1, 1)) << "the grid is out of reach";

    ASSERT_TRUE(headless::choose(Form1, "表示/拡張表示"));
    client = headless::client_size(Form1);
    // 717 = 725 - 8, the same frame as the standard view; the grid's right edge, 328 + 380 = 708,
    // now fits inside.
    EXPECT_EQ(client, (ws::Size{717, 159}));
    auto grid = bounds(Form1->StringGrid1);
    EXPECT_LE(grid.left + grid.width, client.width);
    EXPECT_TRUE(headless::click_row(Form1->StringGrid1, 1));
}

TEST_F(Program, StartUpRunsUntilTheFileMenuClosesTheWindow)
{
    // Queued before StartUp, so it runs while StartUp's run has the main window shown. It closes
    // that window through the File menu, which ends the run.
    headless::queue([] {
        EXPECT_TRUE(headless::visible(Form1));
        EXPECT_FALSE(headless::visible(Form2));
        EXPECT_EQ(headless::title(), "Kivelda");
        EXPECT_EQ(Application->MainForm(), Form1);
        EXPECT_TRUE(headless::choose(Form1, "ファイル/閉じる"));
    });
    // A run ended by closing the main window returns 0.
    EXPECT_EQ(StartUp(), 0);
    EXPECT_TRUE(Application->Terminated());
    // The run ends with both windows freed.
    EXPECT_TRUE(headless::visible_forms().empty());
    // No components are left registered with the application and no main form remains.
    EXPECT_TRUE(Application->Components().empty());
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(Program, CloseButtonOfTheMainWindowEndsTheRun)
{
    // The main window's own close button ends the run just as the menu item does.
    headless::queue([] { EXPECT_TRUE(headless::close(Form1)); });
    EXPECT_EQ(StartUp(), 0);
    EXPECT_TRUE(Application->Terminated());
}

// --- the name field -----------------------------------------------------------

TEST_F(Program, NameFieldTakesOnlyLowercaseLettersAndBackspace)
{
    // Each case starts from an empty field. Characters outside a to z are dropped, and Backspace
    // removes the last kept character, so a, three Backspaces and z leave only z.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"kivelda", "kivelda"},
        {"aBc", "ac"},
        {"ABC", ""},
        {"a1 b.c", "abc"},
        {"\r\t\x1b", ""},
        {"あいう", ""},        // composed characters are typed characters too
        {"ａｂ", ""},          // full-width letters
        {"abc\b", "ab"},
        {"a\b\b\bz", "z"},     // Backspace on an empty field is harmless
    };
    Start();
    for (const auto& c : cases) {
        // The field is emptied between cases so that each result stands alone.
        Form1->Edit1->SetText("");
        ASSERT_TRUE(headless::type(Form1->Edit1, c.typed));
        EXPECT_EQ(text(Form1->Edit1), c.expected) << "typed '" << c.typed << "'";
    }
}

TEST_F(Program, ClipboardShortcutsAreRefusedButContextMenuPasteIsChecked)
{
    Start();
    // The password field is filled and its text selected, so that Ctrl+C there puts xyz on the
    // clipboard for the later paste.
    ASSERT_TRUE(headless::type(Form1->Edit2, "xyz"));
    ASSERT_TRUE(headless::select_text(Form1->Edit2, {0, 3}));
    ASSERT_TRUE(headless::key(Form1->Edit2, 3));  // Ctrl+C in the password field works
    ASSERT_TRUE(headless::type(Form1->Edit1, "ab"));
    ASSERT_TRUE(headless::key(Form1->Edit1, 22));  // Ctrl+V: refused
    EXPECT_EQ(text(Form1->Edit1), "ab");
    ASSERT_TRUE(headless::select_text(Form1->Edit1, {0, 2}));
    ASSERT_TRUE(headless::key(Form1->Edit1, 24));  // Ctrl+X: refused
    EXPECT_EQ(text(Form1->Edit1), "ab");
    ASSERT_TRUE(headless::key(Form1->Edit2, 22));  // Ctrl+V into the password field goes in
    EXPECT_EQ(text(Form1->Edit2), "xyz");

    // The context menu's paste is no typed key; the password rule still refuses the name.
    Form1->Edit1->SetText("");
    // A context-menu paste is not filtered like typed keys, so the upper-case name does reach the
    // field.
    ASSERT_TRUE(headless::paste(Form1->Edit1, "ABC"));
    EXPECT_EQ(text(Form1->Edit1), "ABC");
    // Clicks the failure box's last control, its OK button.
    headless::queue([] { EXPECT_TRUE(headless::click(headless::modal_form()->Controls().back())); });
    ASSERT_TRUE(headless::click(Form1->Button1));
    // The upper-case name is refused when the password is made, so the password field stays empty.
    EXPECT_EQ(text(Form1->Edit2), "");
}

// --- the area list and its labels -----------------------------------------------

TEST_F(Program, LabelsDescribeTheSelectedArea)
{
    // In the extended view Label5 is on screen; at start-up the labels describe area 0.
    Start({"-w"});
    EXPECT_EQ(text(Form1->Label6), "(E-11)");
    EXPECT_EQ(text(Form1->Label5), "レッドチップ");
    // The list starts on 0, so going from 7 down to 0 makes every pick a real change of selection.
    for (int area = 7; area >= 0; --area) {
        ASSERT_TRUE(headless::pick(Form1->ComboBox1, area));
        EXPECT_EQ(text(Form1->ComboBox1), AreaTable[area].area);
        EXPECT_EQ(text(Form1->Label5), AreaTable[area].chip) << area;
        EXPECT_EQ(text(Form1->Label6), AreaTable[area].location) << area;
    }
    // Back to the last area from area 0; its location text ends in a space, which is part of the
    // expected text.
    ASSERT_TRUE(headless::pick(Form1->ComboBox1, 7));
    EXPECT_EQ(text(Form1->Label6), "ブブリム側：(I-10) ");
    EXPECT_EQ(text(Form1->Label5), "ブラックチップ");
}

// Counts OnChange of the area list while keeping the window's own handler.
struct ChangeCounter {
    // Keeps the form's own handler and installs a wrapper that counts each call and then passes it
    // on, so the labels still update. The wrapper captures this, so the counter must stay where it
    // is and stay alive as long as the combo box can fire OnChange.
    explicit ChangeCounter(TComboBox* combo) : original(combo->OnChange)
    {
        combo->OnChange = [this](TObject* sender) {
            ++count;
            original(sender);
        };
    }
    TNotifyEvent original;
    int count = 0;
};

TEST_F(Program, AreaListCompletesTypedTextAndBackspaceKeepsTheLabels)
{
    Start({"-w"});
    TComboBox* combo = Form1->ComboBox1;
    ChangeCounter changes(combo);
    // The selection counts characters, so the length comes from decoding the text rather than from
    // its byte size.
    int length = static_cast<int>(utf8::decode(text(combo)).size());

    ASSERT_TRUE(headless::select_text(combo, {0, length}));
    // Typing the first character of item 7 over the whole text completes it to that item. In the
    // selection {1, 11}, 1 typed character is followed by the 11 completed ones, 12 in all, and
    // exactly one OnChange fires.
    ASSERT_TRUE(headless::type(combo, "闇"));
    EXPECT_EQ(text(combo), "闇：シャクラミの地下迷宮");
    EXPECT_EQ(headless::selection(combo), (ws::Selection{1, 11}));
    EXPECT_EQ(combo->ItemIndex(), 7);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(text(Form1->Label5), "ブラックチップ");

    ASSERT_TRUE(headless::type(combo, "："));  // still the same item: no change
    // The typed prefix is now 2 of the 12 characters, and the completed tail shrinks to 10.
    EXPECT_EQ(headless::selection(combo), (ws::Selection{2, 10}));
    EXPECT_EQ(changes.count, 1);

    ASSERT_TRUE(headless::backspace(combo));  // deletes the completed tail
    EXPECT_EQ(text(combo), "闇：");
    // The text no longer matches an item, so nothing is selected, yet both labels still describe
    // area 7.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(text(Form1->Label5), "ブラックチップ");
    EXPECT_EQ(text(Form1->Label6), "ブブリム側：(I-10) ");

    ASSERT_TRUE(headless::type(combo, "x"));  // no item begins so: the key goes in
    EXPECT_EQ(text(combo), "闇：x");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes.count, 3);

    // With nothing selected the button reports the failure instead of a password.
    ASSERT_TRUE(headless::type(Form1->Edit1, "abc"));
    // With no item selected the button fails; the box it opens is closed here by its close button.
    headless::queue([] { EXPECT_TRUE(headless::close(headless::modal_form())); });
    ASSERT_TRUE(headless::click(Form1->Button1));
    EXPECT_EQ(text(Form1->Edit2), "");

    // Picking a real item fires the fourth OnChange and lets the button work again: the name abc
    // with area 2 gives 02030411.
    ASSERT_TRUE(headless::pick(combo, 2));
    EXPECT_EQ(changes.count, 4);
    ASSERT_TRUE(headless::click(Form1->Button1));
    EXPECT_EQ(text(Form1->Edit2), "02030411");
}

// --- the password ------------------------------------------------------------------

TEST_F(Program, ButtonAndFileMenuShowTheSamePasswordOnce)
{
    // The password depends on both the name and the area: abc gives 00010203 with area 0, but
    // 02030411 with area 2 in the test above.
    const struct {
        const char* name;
        int area;
        const char* password;
    } cases[] = {
        {"abc", 0, "00010203"},
        {"kivelda", 2, "12102347"},
        {"zzz", 7, "32323203"},
        {"mno", 5, "17181959"},
    };
    Start();
    for (const auto& c : cases) {
        Form1->Edit1->SetText("");
        ASSERT_TRUE(headless::type(Form1->Edit1, c.name));
        ASSERT_TRUE(headless::pick(Form1->ComboBox1, c.area));
        ASSERT_TRUE(headless::click(Form1->Button1));
        EXPECT_EQ(text(Form1->Edit2), c.password) << c.name;
        // A second press replaces the field's text, so the password still appears once rather than
        // twice.
        ASSERT_TRUE(headless::click(Form1->Button1));
        EXPECT_EQ(text(Form1->Edit2), c.password) << c.name << " pressed twice";
        // The field is overwritten first, so the expected text can only have come from the menu
        // item.
        Form1->Edit2->SetText("stale");
        ASSERT_TRUE(headless::choose(Form1, "ファイル/解析開始"));
        EXPECT_EQ(text(Form1->Edit2), c.password) << c.name << " from the menu";
    }
}

TEST_F(Program, FailureShowsTheMessageAndEmptiesThePassword)
{
    // However the message box is answered, it closes and the field stays empty.
    const struct {
        const char* how;
        std::function<bool(TForm*)> answer;
    } answers[] = {
        {"OK clicked", [](TForm* box) { return headless::click(box->Controls().back()); }},
        {"Enter", [](TForm* box) { return headless::key(box->Controls().back(), U'\r'); }},
        {"Esc", [](TForm* box) { return headless::key(box->Controls().back(), 0x1B); }},
        {"close button", [](TForm* box) { return headless::close(box); }},
    };
    Start();
    // For each way of answering, a good name first fills the password field, so emptying it on
    // failure can be seen.
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        Form1->Edit1->SetText("");
        ASSERT_TRUE(headless::type(Form1->Edit1, "abc"));
        ASSERT_TRUE(headless::click(Form1->Button1));
        ASSERT_EQ(text(Form1->Edit2), "00010203");
        // Backspace leaves ab, two letters, which makes the next press fail.
        ASSERT_TRUE(headless::backspace(Form1->Edit1));  // "ab": too short

        // Set inside the queued step, so the test can tell that the box was really shown.
        bool seen = false;
        headless::queue([&] {
            TForm* box = headless::modal_form();
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(text(box), "Kivelda");
            // The box is modal: it is the only form taking input, and typing into the main window
            // is refused.
            EXPECT_EQ(headless::forms_taking_input(), std::vector<TForm*>{box});
            EXPECT_FALSE(headless::type(Form1->Edit1, "c")) << "the main window takes no input";
            ASSERT_EQ(box->Controls().size(), 2u);
            // The box holds exactly two controls, the message label first and the OK button last.
            EXPECT_EQ(text(box->Controls().front()), kFailureMessage);
            // The message font of the Japanese Windows the program was made for.
            EXPECT_EQ(headless::font(box->Controls().front()), (ws::Font{"ＭＳ Ｐゴシック", -12, false, SHIFTJIS_CHARSET}));
            auto* ok = box->Controls().back();
            EXPECT_EQ(text(ok), "OK");
            EXPECT_TRUE(headless::focused(ok));
            // OK has focus and is the default button, so Enter on it dismisses the box.
            EXPECT_TRUE(headless::is_default(ok));
            EXPECT_TRUE(a.answer(box));
        });
        // This press fails and opens the box; the queued step checks and answers it while it is
        // shown.
        ASSERT_TRUE(headless::click(Form1->Button1));
        EXPECT_TRUE(seen);
        // The failure empties the field even though it held 00010203 before the press.
        EXPECT_EQ(text(Form1->Edit2), "");
        EXPECT_EQ(headless::modal_form(), nullptr);
        EXPECT_EQ(headless::visible_forms(), std::vector<TForm*>{Form1});
        // Whatever the answer, the box is gone, the main window is the only form shown, and it
        // takes input again.
        EXPECT_TRUE(headless::takes_input(Form1));
    }
}

TEST_F(Program, EmptyNameFromTheMenuFailsToo)
{
    Start();
    // Enter on the box's last control, its OK button, dismisses it.
    headless::queue([] { EXPECT_TRUE(headless::key(headless::modal_form()->Controls().back(), U'\r')); });
    // With an empty name the menu item fails just as the button does.
    ASSERT_TRUE(headless::choose(Form1, "ファイル/解析開始"));
    EXPECT_EQ(text(Form1->Edit2), "");
}

// A focused button is the one Enter clicks, as in the VCL; Enter in the
// name field clicks nothing, since the main window has no default button.
TEST_F(Program, EnterClicksTheFocusedButton)
{
    Start();
    ASSERT_TRUE(headless::type(Form1->Edit1, "abc"));
    ASSERT_TRUE(headless::key(Form1->Edit1, U'\r'));
    EXPECT_EQ(text(Form1->Edit2), "");
    // Enter on the focused button runs it: abc with area 0 gives 00010203.
    ASSERT_TRUE(headless::key(Form1->Button1, U'\r'));
    EXPECT_EQ(text(Form1->Edit2), "00010203");

    Form1->Edit1->SetText("");
    bool message = false;
    headless::queue([&] {
        // Records that the box shown is the failure box and not the About window.
        message = headless::modal_form() != nullptr && headless::modal_form() != Form2;
        EXPECT_TRUE(headless::key(headless::modal_form()->Controls().back(), U'\r'));
    });
    ASSERT_TRUE(headless::key(Form1->Button1, U'\r'));
    EXPECT_TRUE(message);
    EXPECT_EQ(text(Form1->Edit2), "");

    headless::queue([] {
        // The About window opens with its OK button focused, so Enter on it closes the window.
        ASSERT_EQ(headless::modal_form(), Form2);
        EXPECT_TRUE(headless::focused(Form2->Button1));
        EXPECT_TRUE(headless::key(Form2->Button1, U'\r'));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
    EXPECT_EQ(headless::visible_forms(), std::vector<TForm*>{Form1});
}

TEST_F(Program, MessageBoxLayoutComesFromTheTextExtent)
{
    Start();
    TForm* box = nullptr;
    headless::queue([&] {
        box = headless::modal_form();
        ASSERT_NE(box, nullptr);
        // Model font: 12 px; ASCII 6 px wide, others 12. Dialog units 6 x 12 px.
        EXPECT_EQ(bounds(box), (ws::Rect{371, 336, 282, 97}));
        EXPECT_EQ(headless::client_size(box), (ws::Size{276, 72}));
        EXPECT_EQ(bounds(box->Controls().front()), (ws::Rect{12, 12, 252, 12}));
        EXPECT_EQ(bounds(box->Controls().back()), (ws::Rect{100, 39, 75, 21}));
        EXPECT_TRUE(headless::click(box->Controls().back()));
    });
    ASSERT_TRUE(headless::click(Form1->Button1));
    // A non-null box proves that the queued step ran.
    EXPECT_NE(box, nullptr);
}

// --- the About window -----------------------------------------------------------

TEST_F(Program, AboutWindowIsModalAndTheSameEachTime)
{
    Start();
    ws::Rect first_place;
    // Shown twice, closed the first time by its button and the second by its close button; both
    // must end the same way and place the window in the same spot.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        bool seen = false;
        headless::queue([&] {
            seen = true;
            EXPECT_EQ(headless::modal_form(), Form2);
            EXPECT_EQ(headless::forms_taking_input(), std::vector<TForm*>{Form2});
            EXPECT_FALSE(headless::type(Form1->Edit1, "a"));
            // While the About window is modal, neither the name field nor the main menu responds.
            EXPECT_FALSE(headless::choose(Form1, "表示/拡張表示"));
            EXPECT_TRUE(headless::focused(Form2->Button1));
            EXPECT_EQ(text(Form2), "バージョン情報");
            if (showing == 1) {
                first_place = bounds(Form2);
                // On the default desktop the window is centred: (1024 - 297) / 2 = 363 and (768 -
                // 103) / 2 = 332.
                EXPECT_EQ(first_place, (ws::Rect{363, 332, 297, 103}));
                EXPECT_TRUE(headless::click(Form2->Button1));
            } else {
                EXPECT_EQ(bounds(Form2), first_place);
                EXPECT_TRUE(headless::close(Form2));
            }
        });
        ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
        EXPECT_TRUE(seen);
        EXPECT_FALSE(headless::visible(Form2));
        // After closing, the About window is hidden and the main window alone takes input again.
        EXPECT_EQ(headless::forms_taking_input(), std::vector<TForm*>{Form1});
    }
    // Typing works after both showings, so each modal showing was left completely.
    EXPECT_TRUE(headless::type(Form1->Edit1, "a"));
    EXPECT_EQ(text(Form1->Edit1), "a");
}

// A second monitor of 800 x 600 left of the primary one: windows are
// centred on the whole desktop, origin included, the message dialog on
// the primary monitor.
TEST_F(Program, SeveralMonitors)
{
    // The first rectangle is the whole desktop, starting at x = -800 and 1824 px wide; the second
    // is the primary monitor.
    headless::set_monitors({-800, 0, 1824, 768}, {0, 0, 1024, 768});
    Start();
    // Centred across the whole desktop: -800 + (1824 - 328) / 2 = -52, with the top at 281 as on a
    // single monitor.
    EXPECT_EQ(bounds(Form1), (ws::Rect{-52, 281, 328, 205}));
    headless::queue([] {
        // The failure box keeps the same place as on a single 1024 x 768 monitor.
        EXPECT_EQ(bounds(headless::modal_form()), (ws::Rect{371, 336, 282, 97}));
        EXPECT_TRUE(headless::key(headless::modal_form()->Controls().back(), U'\r'));
    });
    ASSERT_TRUE(headless::click(Form1->Button1));
    headless::queue([] {
        // -800 + (1824 - 297) / 2 = -37, with the top at 332 as on a single monitor.
        EXPECT_EQ(bounds(Form2), (ws::Rect{-37, 332, 297, 103}));
        EXPECT_TRUE(headless::click(Form2->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
}

TEST_F(Program, AboutWindowKeepsThePlaceItWasMovedTo)
{
    Start();
    headless::queue([] {
        // Moved while it is shown; the next showing must keep left = 10 rather than centring
        // again.
        Form2->SetLeft(10);
        EXPECT_TRUE(headless::click(Form2->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
    headless::queue([] {
        EXPECT_EQ(bounds(Form2).left, 10);
        EXPECT_TRUE(headless::click(Form2->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
}

// --- the vendor grid ------------------------------------------------------------------

TEST_F(Program, VendorGridHoldsTheTableAndSelectsWholeRows)
{
    Start({"-w"});
    TStringGrid* grid = Form1->StringGrid1;
    // Each of the four columns' widths and cells matches the tables the window is built from.
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(headless::col_width(grid, col), VendorColumnWidths[col]);
        for (int row = 0; row < 4; ++row) EXPECT_EQ(headless::cell(grid, col, row), VendorTable[row][col]);
    }
    EXPECT_EQ(headless::col_width(grid, 0), 160);
    EXPECT_EQ(headless::cell(grid, 0, 1), "北サンドリア(F-4)");
    auto layout = headless::grid_layout(grid);
    EXPECT_EQ(layout.cols, 4);
    EXPECT_EQ(layout.rows, 4);
    // One fixed header row and no fixed columns, with whole rows selected and grid lines drawn.
    EXPECT_EQ(layout.fixed_rows, 1);
    EXPECT_EQ(grid->FixedCols(), 0);
    EXPECT_TRUE(layout.row_select);
    EXPECT_TRUE(layout.lines);

    EXPECT_EQ(grid->Row(), 1) << "row 1 current from the start, as in the VCL";
    EXPECT_FALSE(headless::click_row(grid, 0)) << "the header is not a row to select";
    for (int row : {3, 1, 2}) {
        ASSERT_TRUE(headless::click_row(grid, row));
        EXPECT_EQ(grid->Row(), row);
    }
    ASSERT_TRUE(headless::type(grid, "abc\b"));  // typing in the grid changes nothing
    // Column 0 reads the same in every row after the typing.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(headless::cell(grid, 0, row), VendorTable[row][0]);
}

// --- the form descriptions ----------------------------------------------------------

struct ControlRow {
    TControl* control;
    // Left and top are always compared; width and height are compared with these only when
    // auto_size is false.
    ws::Rect bounds;
    bool auto_size;
    const char* caption;
    bool bold;
    int font_height;
    int tab_order;  // -1: not a tab stop
};

// Compares each control with its row: caption, font name, charset, weight and height, position,
// then either the fixed size or the caption's text extent, and finally the tab stop and tab order.
void CheckControls(const std::vector<ControlRow>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control->Name());
        auto actual = bounds(row.control);
        ws::Font font = headless::font(row.control);
        EXPECT_EQ(text(row.control), row.caption);
        EXPECT_EQ(font.name, "ＭＳ Ｐゴシック");
        EXPECT_EQ(font.charset, SHIFTJIS_CHARSET);
        EXPECT_EQ(font.bold, row.bold);
        EXPECT_EQ(font.height, row.font_height);
        EXPECT_EQ(actual.left, row.bounds.left);
        EXPECT_EQ(actual.top, row.bounds.top);
        if (row.auto_size) {
            // Sized to its caption in its font, whatever the backend's fonts are.
            ws::Size extent = ws::text_extent(font, row.caption);
            EXPECT_EQ(actual.width, extent.width);
            EXPECT_EQ(actual.height, extent.height);
        } else {
            EXPECT_EQ(actual.width, row.bounds.width);
            EXPECT_EQ(actual.height, row.bounds.height);
        }
        // A negative tab_order means the control must not be a tab stop; otherwise both the stop
        // and its order are checked.
        if (row.tab_order >= 0) {
            EXPECT_TRUE(row.control->TabStop());
            EXPECT_EQ(row.control->TabOrder(), row.tab_order);
        } else {
            EXPECT_FALSE(row.control->TabStop());
        }
    }
}

TEST_F(Program, MainWindowAsDescribed)
{
    // The extended view, so that the right-hand controls are on screen too.
    Start({"-w"});
    TForm1* f = Form1;
    EXPECT_EQ(text(f), "FF11 Kivelda");
    EXPECT_EQ(f->Color(), clBtnFace);
    EXPECT_EQ(f->Font(), (TFont{"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, clWindowText, -16, false}));
    EXPECT_FALSE(f->HorzScrollBarVisible());
    EXPECT_FALSE(f->VertScrollBarVisible());
    EXPECT_EQ(f->Position(), poDesktopCenter);
    EXPECT_EQ(f->BorderStyle(), bsSizeable);
    EXPECT_EQ(f->Menu(), f->MainMenu1);

    // Label6 is the only control with a -13 font, and Button1, Edit2 and the grid are the only
    // ones not bold; tab orders run 0 to 4.
    CheckControls({
        {f->Label1, {8, 12, 88, 16}, true, "キャラクタ名", true, -16, -1},
        {f->Edit1, {105, 7, 206, 24}, false, "", true, -16, 0},
        {f->Label2, {8, 44, 85, 16}, true, "装置の場所", true, -16, -1},
        {f->ComboBox1, {104, 40, 209, 24}, false, "火：ダングルフの涸れ谷", true, -16, 1},
        {f->Label6, {104, 68, 177, 16}, false, "(E-11)", true, -13, -1},
        {f->Button1, {104, 86, 209, 25}, false, "解析開始", false, -16, 2},
        {f->Label3, {16, 122, 76, 16}, true, "パスワード", true, -16, -1},
        {f->Edit2, {104, 120, 209, 24}, false, "", false, -16, 3},
        {f->Label4, {328, 12, 102, 16}, true, "必要なチップ：", true, -16, -1},
        {f->Label5, {432, 12, 121, 16}, false, "レッドチップ", true, -16, -1},
        {f->StringGrid1, {328, 40, 380, 103}, false, "", false, -16, 4},
    });

    EXPECT_EQ(headless::items(f->ComboBox1).size(), AreaTable.size());
    for (std::size_t i = 0; i < AreaTable.size(); ++i) EXPECT_EQ(f->ComboBox1->Items()[i], AreaTable[i].area);
    EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(f->ComboBox1->ItemHeight(), 16);
    EXPECT_TRUE(f->ComboBox1->AutoComplete());

    // Each caption label points to the control it names.
    EXPECT_EQ(headless::label_for(f->Label1), f->Edit1);
    EXPECT_EQ(headless::label_for(f->Label2), f->ComboBox1);
    EXPECT_EQ(headless::label_for(f->Label3), f->Edit2);

    // The menu as slash-joined paths in menu order, the same paths the other tests choose items
    // by.
    EXPECT_EQ(headless::menu_paths(f), (std::vector<std::string>{
        "ファイル", "ファイル/解析開始", "ファイル/閉じる",
        "表示", "表示/標準表示", "表示/拡張表示",
        "ヘルプ", "ヘルプ/バージョン情報"}));
    EXPECT_EQ(f->N1->Caption(), "ファイル");
    EXPECT_EQ(f->N5->Caption(), "閉じる");
    EXPECT_EQ(f->N4->Caption(), "バージョン情報");
}

TEST_F(Program, AboutWindowAsDescribed)
{
    Start();
    TForm2* f = Form2;
    // The About window is checked while it is shown modal, then closed with its button so that
    // choose can return.
    headless::queue([f] {
        EXPECT_EQ(text(f), "バージョン情報");
        EXPECT_EQ(f->Font(), (TFont{"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, clWindowText, -12, false}));
        EXPECT_EQ(f->Color(), clBtnFace);
        // The About window has no menu at all.
        EXPECT_EQ(headless::menu_paths(f), std::vector<std::string>{});
        CheckControls({
            {f->Label1, {8, 16, 268, 12}, true, "Final Fantasy IX Kivelda", false, -12, -1},
            {f->Label2, {8, 40, 91, 12}, true, "バージョン　1.0.0.1", false, -12, -1},
            {f->Button1, {216, 40, 57, 25}, false, "OK", false, -12, 0},
        });
        EXPECT_TRUE(headless::click(f->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
}

TEST_F(Program, FocusStartsInTheNameFieldAndTabFollowsTheTabOrder)
{
    Start({"-w"});
    EXPECT_TRUE(headless::focused(Form1->Edit1));
    // The tab order is Edit1, ComboBox1, Button1, Edit2, StringGrid1. From the grid, Tab wraps to
    // Edit1, and a backward Tab from Edit1 goes back to the grid.
    std::vector<TControl*> order = {Form1->ComboBox1, Form1->Button1, Form1->Edit2, Form1->StringGrid1, Form1->Edit1};
    for (TControl* next : order) {
        ASSERT_TRUE(headless::tab());
        EXPECT_TRUE(headless::focused(next)) << next->Name();
    }
    ASSERT_TRUE(headless::tab(true));
    EXPECT_TRUE(headless::focused(Form1->StringGrid1));
}

// As in the VCL, an arrow key moves the focus along the tab order from a
// control that does not take it (the button: Left and Up back, Right and
// Down on), never by where the controls stand; the others keep it.
TEST_F(Program, ArrowKeysMoveTheFocusFromTheButtonOnly)
{
    Start({"-w"});
    // Button1 is third in tab order, so backwards lands on ComboBox1 (order 1) and forwards on
    // Edit2 (order 3). The edits, the combo box and the grid keep the focus.
    const struct {
        TControl* from;
        bool backwards;
        TControl* focused;
    } cases[] = {
        {Form1->Button1, true, Form1->ComboBox1},    // Left, Up
        {Form1->Button1, false, Form1->Edit2},       // Right, Down
        {Form1->Edit1, false, Form1->Edit1},
        {Form1->Edit1, true, Form1->Edit1},
        {Form1->ComboBox1, false, Form1->ComboBox1},
        {Form1->Edit2, true, Form1->Edit2},
        {Form1->StringGrid1, false, Form1->StringGrid1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->Name() + (c.backwards ? ", Left or Up" : ", Right or Down"));
        // Focus is set directly for each case, so the cases do not depend on one another.
        c.from->SetFocus();
        ASSERT_TRUE(headless::arrow(c.backwards));
        EXPECT_TRUE(headless::focused(c.focused));
    }
}

// As in the VCL, Tab stops at every visible and enabled control, also at
// the grid that the standard view cuts off at the right.
TEST_F(Program, TabReachesTheGridTheStandardViewCutsOff)
{
    Start();
    // In the standard view the grid's left edge lies past the client width, yet Tab still stops on
    // it.
    ASSERT_LT(headless::client_size(Form1).width, bounds(Form1->StringGrid1).left);
    for (TControl* next : std::vector<TControl*>{Form1->ComboBox1, Form1->Button1, Form1->Edit2, Form1->StringGrid1}) {
        ASSERT_TRUE(headless::tab());
        EXPECT_TRUE(headless::focused(next)) << next->Name();
    }
    ASSERT_TRUE(headless::tab(true));
    // Backward from the grid lands on Edit2, order 3.
    EXPECT_TRUE(headless::focused(Form1->Edit2));
}

} // namespace
