// A long run of random user actions on the real windows (headless backend),
// checking after each one what must always hold.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "program.h"
#include "tables/tables.h"
#include "vcl/utf8.h"

namespace {

// A fixed seed makes every run take the same actions, so the step number printed with a failure
// names a repeatable point; the test prints the seed at the start.
constexpr unsigned kSeed = 20261215;
constexpr int kActions = 100000;

// The password worked out from the rule itself, independent of the program.
std::string ExpectedPassword(const std::string& name, int area)
{
    // An area outside 0 to 7 or a name shorter than three bytes gives "", which PressAndAnswer
    // reads as a refused press that must open the message box.
    if (area < 0 || area > 7 || name.size() < 3) return "";
    int sum = area;
    char text[64];
    int numbers[4];
    for (int k = 0; k < 3; ++k) {
        // Only the first three characters are checked, so "abcあ" still passes and "aBc" gives "".
        if (name[k] < 'a' || name[k] > 'z') return "";
        numbers[k] = area + (name[k] - 'a');
        sum += numbers[k];
    }
    // For "zzz" in area 7, each number is 7 + 25 = 32 and sum is 7 + 96 = 103, which becomes 3,
    // giving "32323203"; 103 is the largest sum, so one subtraction is enough.
    numbers[3] = sum >= 100 ? sum - 100 : sum;
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d", numbers[0], numbers[1], numbers[2], numbers[3]);
    return text;
}

class Monkey : public Program {
protected:
    // The random engine is shared by Act and by the queued lambdas that call Pick while a window
    // is open, so the order of those calls is part of the sequence.
    std::mt19937 random{kSeed};
    std::string expected_password;  // as of the last press of the button or the menu item; "" after a refused one
    int last_area = 0;              // the last area selected in the list
    int passwords = 0, messages = 0, abouts = 0;  // how far the run got, printed at the end

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    char32_t AnyCodePoint()
    {
        static const char32_t kSpecial[] = {8, 3, 22, 24, 13, 27, 9, 0, 127, U' ', U'火', U'闇', U'光', U'：', U'ａ'};
        switch (Pick(6)) {
        case 0: case 1: return U'a' + Pick(26);
        case 2: return kSpecial[Pick(std::size(kSpecial))];
        // 'A' plus 0 to 57 runs from 'A' through 'z', covering capitals, the punctuation between
        // them, and lower-case letters.
        case 3: return U'A' + Pick(58);                 // capitals, punctuation, more letters
        case 4: return 0x3040 + Pick(0x6000);           // kana and kanji
        default: {
            char32_t c = Pick(0x110000);
            // Surrogates are not scalar values and cannot be encoded in UTF-8, so they are
            // replaced with '?'.
            return c >= 0xD800 && c <= 0xDFFF ? U'?' : c;
        }
        }
    }

    // Queues the answer to the message box that a press with these inputs opens.
    void PressAndAnswer(const std::function<bool()>& press)
    {
        std::string name = headless::text(Form1->Edit1);
        // The password is worked out from the inputs before the press, because the press may
        // change what is shown.
        std::string expected = ExpectedPassword(name, Form1->ComboBox1->ItemIndex());
        ++(expected.empty() ? messages : passwords);
        // The answer must be queued before the press, because the message box holds the press open
        // until a queued action closes it.
        if (expected.empty()) {
            int how = Pick(3);
            headless::queue([how] {
                TForm* box = headless::modal_form();
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(headless::forms_taking_input(), std::vector<TForm*>{box});
                EXPECT_FALSE(headless::type(Form1->Edit1, "a"));
                TControl* ok = box->Controls().back();
                // A value of 0 for how clicks OK, 1 presses Enter and 2 presses Escape.
                bool answered = how == 0 ? headless::click(ok) : headless::key(ok, how == 1 ? U'\r' : 0x1B);
                EXPECT_TRUE(answered);
            });
        }
        ASSERT_TRUE(press());
        // A queued action still waiting means no modal window ran it.
        ASSERT_EQ(headless::queued(), 0u) << "the message box did not come for '" << name << "'";
        expected_password = expected;
        ASSERT_EQ(headless::text(Form1->Edit2), expected)
            << "name '" << name << "', area " << Form1->ComboBox1->ItemIndex();
    }

    void OpenAbout()
    {
        int how = Pick(2);
        ++abouts;
        headless::queue([this, how] {
            EXPECT_EQ(headless::forms_taking_input(), std::vector<TForm*>{Form2});
            EXPECT_FALSE(headless::click(Form1->Button1));
            EXPECT_FALSE(headless::pick(Form1->ComboBox1, Pick(8)));
            EXPECT_TRUE(how == 0 ? headless::click(Form2->Button1) : headless::close(Form2));
        });
        ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
        ASSERT_EQ(headless::queued(), 0u);
    }

    void Act()
    {
        TComboBox* combo = Form1->ComboBox1;
        // Of the twelve choices, three type into the name field and one backspaces it. The About
        // window opens on only 1 in 20 of choice 10, so on about 1 in 240 actions.
        switch (Pick(12)) {
        case 0: case 1: case 2: headless::key(Form1->Edit1, AnyCodePoint()); break;
        case 3: headless::backspace(Form1->Edit1); break;
        case 4: headless::pick(combo, Pick(8)); break;
        case 5: headless::key(combo, AnyCodePoint()); break;
        case 6: {
            int length = static_cast<int>(utf8::decode(headless::text(combo)).size());
            // The start lies in 0..length and the selection length in 0..length-start; for
            // example, with 3 characters and start 3 the length is 0, which puts the caret at the
            // end.
            int start = Pick(length + 1);
            headless::select_text(combo, {start, Pick(length - start + 1)});
            break;
        }
        case 7: PressAndAnswer([] { return headless::click(Form1->Button1); }); break;
        case 8: PressAndAnswer([] { return headless::choose(Form1, "ファイル/解析開始"); }); break;
        case 9: {
            bool extended = Pick(2);
            ASSERT_TRUE(headless::choose(Form1, extended ? "表示/拡張表示" : "表示/標準表示"));
            ASSERT_EQ(headless::bounds(Form1).width, extended ? 725 : 328);
            break;
        }
        case 10: if (Pick(20) == 0) OpenAbout(); break;
        default: headless::tab(Pick(2)); break;
        }
    }

    void CheckInvariants(int step)
    {
        // the last press's password stays until the next press
        ASSERT_EQ(headless::text(Form1->Edit2), expected_password) << "step " << step;
        for (char c : headless::text(Form1->Edit1)) ASSERT_TRUE(c >= 'a' && c <= 'z') << "step " << step;
        // ItemIndex is -1 when the text matches no item; the labels then keep the last area that
        // was selected, so last_area is updated only for a real selection.
        if (Form1->ComboBox1->ItemIndex() >= 0) last_area = Form1->ComboBox1->ItemIndex();
        ASSERT_EQ(headless::text(Form1->Label5), AreaTable[last_area].chip) << "step " << step;
        ASSERT_EQ(headless::text(Form1->Label6), AreaTable[last_area].location) << "step " << step;
        ASSERT_EQ(headless::forms_taking_input(), std::vector<TForm*>{Form1}) << "step " << step;
    }
};

TEST_F(Monkey, RandomActionsKeepThePasswordLabelsAndInputConsistent)
{
    std::printf("monkey seed %u, %d actions\n", kSeed, kActions);
    Start();
    for (int step = 0; step < kActions; ++step) {
        // A failed ASSERT inside a helper only returns from that helper, so the loop must stop
        // here itself.
        ASSERT_NO_FATAL_FAILURE(Act()) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(CheckInvariants(step));
    }
    std::printf("%d passwords, %d messages, %d About windows\n", passwords, messages, abouts);
}

} // namespace
