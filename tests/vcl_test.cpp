// The class library on its own: form descriptions, ownership, the combo box.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "vcl/headless/driver.h"
#include "vcl/vcl.h"

namespace {

using namespace std::literals;

using Names = std::vector<std::string_view>;
// The default published list, used by TTestForm and ReadError when a test names no subset. Its
// order is the order Published() builds its table in, and the last case of
// EveryPublishedFieldNeedsItsObject shows that the first field missing from this order, Label1, is
// the one named in the error.
const Names kAllFields = {"Label1", "Edit1", "ComboBox1", "MainMenu1", "Grid1", "N1", "N2", "Button1"};

// A small form whose description each test supplies. It publishes all its
// fields, or those a test names, since each must be created.
class TTestForm : public TForm {
public:
    // Each field stays null until reading the description creates the object of that name. After a
    // successful read, the tests use the fields as pointers to those objects without checking
    // them.
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TStringGrid* Grid1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TButton* Button1 = nullptr;
    // Counts every call of Clicked. The first test takes it from 0 to 1 through N2 and then to 2
    // through Button1, so both OnClick bindings are shown to reach the same method.
    int clicks = 0;
    // Its (TObject*) shape fits OnClick. Binding it to OnKeyPress is the case that gives "does not
    // fit OnKeyPress".
    void Clicked(TObject*) { ++clicks; }
    // Writes through the reference, so after Edit1->KeyPress(key) the caller's key reads 'x'. That
    // change is how a test tells the bound handler ran.
    void KeyPressed(TObject*, char32_t& Key) { Key = U'x'; }

    // The form has no owner. Reading happens in the body, so by then published_ already holds the
    // test's list for Published() to filter with. A FormError thrown here leaves no form behind,
    // and ReadError depends on that.
    explicit TTestForm(std::string_view description, Names published = kAllFields)
        : TForm(nullptr), published_(std::move(published))
    {
        ReadDescription(description);
    }

    // The table is rebuilt on each call. It starts from all eight fields and then drops those the
    // test did not name. The class name "TTestForm" is the one every error message begins with.
    // Both methods are always offered, whatever fields are published.
    PublishedTable Published() override
    {
        std::vector<PublishedField> fields = {
            Field("Label1", Label1), Field("Edit1", Edit1), Field("ComboBox1", ComboBox1), Field("MainMenu1", MainMenu1),
            Field("Grid1", Grid1),   Field("N1", N1),       Field("N2", N2),               Field("Button1", Button1)};
        // Keeps the table's order and removes only the entries missing from published_. A name in
        // published_ that matches none of the eight fields has no effect.
        std::erase_if(fields, [this](const PublishedField& f) { return std::ranges::find(published_, f.name) == published_.end(); });
        return {"TTestForm", std::move(fields),
                {Method("Clicked", this, &TTestForm::Clicked), Method("KeyPressed", this, &TTestForm::KeyPressed)}};
    }

private:
    // The views must outlive the form. The callers point them at kAllFields, at string literals,
    // or at slices of literals (ExpectReadError).
    Names published_;
};

// The error a description gives, or "" when it reads.
std::string ReadError(std::string_view description, Names published = kAllFields)
{
    // Only a FormError is turned into its message. Any other exception leaves ReadError and fails
    // the test that called it.
    try {
        TTestForm form(description, std::move(published));
    } catch (const FormError& e) {
        // The message is copied into the returned std::string while e is still alive.
        return e.what();
    }
    // Reached only when construction and destruction both ran without a FormError.
    return "";
}

// One description that uses each value syntax once: quoted strings with '' for a quote, + to join
// strings across lines, #N for a character code, bare identifiers, sets in [..] and string lists
// in (..).
TEST(FormReader, ReadsValuesOfEveryKind)
{
    // Label1's FocusControl names Edit1, which is declared below it. The expected result below
    // shows that a reference to a later component resolves.
    TTestForm form(R"(object TestForm: TTestForm
  Caption = 'It''s ' +
    'joined'#32#12354
  Width = -5
  Position = poDesktopCenter
  Font.Style = [fsBold]
  object Label1: TLabel
    Caption = #65'B'
    AutoSize = False
    FocusControl = Edit1
  end
  object Edit1: TEdit
    TabOrder = 3
    OnKeyPress = KeyPressed
  end
  object ComboBox1: TComboBox
    ItemIndex = 1
    Items.Strings = (
      'one'
      'two')
  end
  object MainMenu1: TMainMenu
    object N1: TMenuItem
      Caption = 'File'
      object N2: TMenuItem
        Caption = 'Open'
        OnClick = Clicked
      end
    end
  end
  object Grid1: TStringGrid
    ColCount = 4
    RowCount = 3
    FixedCols = 0
    DefaultRowHeight = 18
  end
  object Button1: TButton
    ModalResult = 1
    OnClick = Clicked
  end
end
)");
    EXPECT_EQ(form.Name(), "TestForm");
    // The trace: 'It''s ' gives "It's " with its trailing space, 'joined' follows it, #32 adds a
    // space and #12354 adds the last character of the expected text.
    EXPECT_EQ(form.Caption(), "It's joined あ");
    // A negative width reads, because it lies inside the -32767..32767 range shown later.
    EXPECT_EQ(form.Width(), -5);
    EXPECT_EQ(form.Position(), poDesktopCenter);
    EXPECT_TRUE(form.Font().Bold);
    EXPECT_TRUE(form.Label1->Font().Bold) << "controls take the form's font";
    EXPECT_EQ(form.Label1->Caption(), "AB");
    // The pointer is the very Edit1 object the description creates, not a copy or a placeholder.
    EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
    EXPECT_EQ(form.Edit1->TabOrder(), 3);
    EXPECT_EQ(form.ComboBox1->Items(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1) << "set before its items, applied after";
    EXPECT_EQ(form.ComboBox1->Text(), "two");
    // The menu's Items() is an item whose own Items() holds the top-level entries. The nesting in
    // the description becomes this tree: MainMenu1 holds N1, and N1 holds N2.
    ASSERT_EQ(form.MainMenu1->Items()->Items(), std::vector<TMenuItem*>{form.N1});
    ASSERT_EQ(form.N1->Items(), std::vector<TMenuItem*>{form.N2});
    // Runs Clicked through the "OnClick = Clicked" binding on N2.
    form.N2->Click();
    EXPECT_EQ(form.clicks, 1);
    // The key starts as 'a', so reading 'x' afterwards can only come from KeyPressed.
    char32_t key = U'a';
    form.Edit1->KeyPress(key);
    EXPECT_EQ(key, U'x');
    EXPECT_EQ(form.Grid1->ColCount(), 4);
    EXPECT_EQ(form.Grid1->RowCount(), 3);
    EXPECT_EQ(form.Grid1->FixedCols(), 0);
    EXPECT_EQ(form.Grid1->DefaultRowHeight(), 18);
    // Button1 is bound to Clicked as well, and it also carries ModalResult = 1.
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 2);
    // The button's ModalResult of 1 passes to the form on the click and reads back as mrOk.
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST(FormReader, BadDescriptionsNameTheFormTheLineAndTheName)
{
    const struct {
        const char* description;
        const char* error;
    } cases[] = {
        {"object F: TOther\nend", "TTestForm, line 1: class 'TOther' is not TTestForm"},
        {"object F: TTestForm\n  object X: TPanel\n  end\nend", "TTestForm, line 2: unknown class 'TPanel'"},
        {"object F: TTestForm\n  object Edit9: TEdit\n  end\nend", "TTestForm, line 2: unknown field 'Edit9'"},
        {"object F: TTestForm\n  object Edit1: TLabel\n  end\nend", "TTestForm, line 2: field 'Edit1' is not a TLabel"},
        {"object F: TTestForm\n  Colour = 1\nend", "TTestForm, line 2: unknown property 'Colour' of TTestForm"},
        {"object F: TTestForm\n\n  object Edit1: TEdit\n    Caption = 'x'\n  end\nend",
         "TTestForm, line 4: unknown property 'Caption' of TEdit"},
        {"object F: TTestForm\n  object Edit1: TEdit\n    OnKeyPress = Missing\n  end\nend",
         "TTestForm, line 3: unknown method 'Missing'"},
        {"object F: TTestForm\n  object Edit1: TEdit\n    OnKeyPress = Clicked\n  end\nend",
         "TTestForm, line 3: method 'Clicked' does not fit OnKeyPress"},
        {"object F: TTestForm\n  Menu = Nothing\nend", "TTestForm, line 2: unknown component 'Nothing' in Menu"},
        {"object F: TTestForm\n  Position = poMiddle\nend", "TTestForm, line 2: unknown value 'poMiddle' of Position"},
        {"object F: TTestForm\n  Width = 'wide'\nend", "TTestForm, line 2: property Width needs a number"},
        {"object F: TTestForm\n  Width = 99999999999\nend", "TTestForm, line 2: property Width is out of range -32767..32767"},
        {"object F: TTestForm\n  Caption = 'open\nend", "TTestForm, line 2: unterminated string"},
        {"object F: TTestForm\n  Caption = #1114112\nend", "TTestForm, line 2: bad character code after '#'"},
        {"object F: TTestForm\n  Width 5\nend", "TTestForm, line 2: expected '=' after 'Width'"},
        {"object F: TTestForm\n  Width = 5\n", "TTestForm, line 3: missing 'end' of 'F'"},
        {"object F: TTestForm\nend\nend", "TTestForm, line 3: text after the last 'end': 'end'"},
        {"object F: TTestForm\n  object N1: TMenuItem\n  end\nend", "TTestForm, line 2: menu item 'N1' outside a menu"},
        {"object F: TTestForm\n  object MainMenu1: TMainMenu\n    object Edit1: TEdit\n    end\n  end\nend",
         "TTestForm, line 3: 'Edit1' cannot sit inside a menu"},
        {"object F: TTestForm\n  object Label1: TLabel\n  end\n  object Label1: TLabel\n  end\nend",
         "TTestForm, line 4: a second component named 'Label1'"},
        {"object F: TTestForm\n  object Grid1: TStringGrid\n    FixedRows = 5\n  end\nend",
         "TTestForm, line 3: bad FixedRows: fixed row count must be less than row count"},
    };
    // A failed case does not stop the loop: a read that succeeds adds a failure and moves on.
    for (const auto& c : cases) {
        try {
            TTestForm form(c.description);
            ADD_FAILURE() << "read without error:\n" << c.description;
        } catch (const FormError& e) {
            // e.what() is converted to std::string so that EXPECT_EQ compares the text and not two
            // pointers.
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

// There is no 'end' anywhere, yet the expected error is the depth and not the missing 'end'. So
// depth is checked as each object opens, well before the 10000th line is reached.
TEST(FormReader, DeeplyNestedObjectsAreAnErrorNotACrash)
{
    std::string description = "object F: TTestForm\n";
    for (int i = 0; i < 10000; ++i) description += "object M: TMainMenu\n";
    // the form is depth 0 and line 1: the 33rd object nested in it is too deep
    EXPECT_EQ(ReadError(description), "TTestForm, line 34: objects nested too deeply");
}

// Reads a form holding `object` ("Name: TClass", nullptr: the form alone)
// with `properties` on one line, and expects `error` on that line (nullptr:
// that it reads).
void ExpectReadError(const char* object, std::string_view properties, const char* error)
{
    std::string description = "object F: TTestForm\n";
    // Only the object's own field is published, so no other field demands an object. With object
    // null nothing is published, and no "no object for the published field" error can arise.
    Names published;
    int line = 2;
    if (object) {
        description += "  object " + std::string(object) + "\n";
        // The field name is the text before ':', for example "Label1" from "Label1: TLabel". The
        // view points into the caller's literal, so it stays valid while the form reads.
        published.push_back(std::string_view(object).substr(0, std::string_view(object).find(':')));
        ++line;
    }
    // All of `properties` goes on one line, so several settings may share it. A case that embeds
    // '\n' must read cleanly, because the expected line number would not follow the extra lines.
    description += "    " + std::string(properties) + "\n";
    if (object) description += "  end\n";
    description += "end\n";
    SCOPED_TRACE(description);
    // A null error means ReadError must return "". Otherwise the expected text is the prefix with
    // the computed line number.
    EXPECT_EQ(ReadError(description, published), error ? "TTestForm, line " + std::to_string(line) + ": " + error : "");
}

// Each integer property at the edges of the range the reader states, and a
// step beyond; a font name that is not UTF-8, a text with a NUL.
TEST(FormReader, OutOfRangeValuesNulsAndFontNamesNotUtf8AreRefused)
{
    // The bounds tested: positions and sizes -32767..32767; Font.Height -1000..1000 with 0 refused
    // by its own message; TextHeight, ItemHeight and DefaultRowHeight 1..1000; Font.Charset
    // 0..255; TabOrder and ItemIndex -1..32767; ModalResult 0..32767; ColCount and RowCount
    // 1..1000; FixedCols and FixedRows 0..999. A Color inside its range still meets the later
    // check of what a backend shows, which gives a different message.
    const struct {
        const char* object;  // "Name: TClass", or nullptr for the form itself
        // This is a string_view and not a const char*, so the last case can carry an embedded NUL
        // through its sv literal without being cut short at it.
        std::string_view properties;
        const char* error;   // after "TTestForm, line N: "; nullptr: reads
    } cases[] = {
        {nullptr, "Left = -32767", nullptr},
        {nullptr, "Left = -32768", "property Left is out of range -32767..32767"},
        {nullptr, "Top = 32767", nullptr},
        {nullptr, "Top = 32768", "property Top is out of range -32767..32767"},
        {nullptr, "Width = 32767", nullptr},
        {nullptr, "Width = 32768", "property Width is out of range -32767..32767"},
        {nullptr, "Height = -32767", nullptr},
        {nullptr, "Height = -2147483648", "property Height is out of range -32767..32767"},
        {"Label1: TLabel", "Left = 2147483647", "property Left is out of range -32767..32767"},
        {"Label1: TLabel", "Width = -9223372036854775808", "property Width is out of range -32767..32767"},
        {nullptr, "Font.Height = -1000", nullptr},
        {nullptr, "Font.Height = 1000", nullptr},
        {nullptr, "Font.Height = -1", nullptr},
        {nullptr, "Font.Height = -1001", "property Font.Height is out of range -1000..1000"},
        {nullptr, "Font.Height = 1001", "property Font.Height is out of range -1000..1000"},
        {nullptr, "Font.Height = -2147483648", "property Font.Height is out of range -1000..1000"},
        {nullptr, "Font.Height = 0", "property Font.Height is 0: a character height is negative, a cell height positive"},
        {nullptr, "TextHeight = 1000", nullptr},
        {nullptr, "TextHeight = 0", "property TextHeight is out of range 1..1000"},
        {nullptr, "Font.Charset = 255", nullptr},
        {nullptr, "Font.Charset = 256", "property Font.Charset is out of range 0..255"},
        {nullptr, "Font.Charset = -1", "property Font.Charset is out of range 0..255"},
        {nullptr, "Color = 4294967295", "property Color 4294967295 is shown by no backend (only clBtnFace)"},
        {nullptr, "Color = -2147483648", "property Color -2147483648 is shown by no backend (only clBtnFace)"},
        {nullptr, "Color = 4294967296", "property Color is out of range -2147483648..4294967295"},
        {nullptr, "Color = -2147483649", "property Color is out of range -2147483648..4294967295"},
        {"Edit1: TEdit", "TabOrder = -1", nullptr},
        {"Edit1: TEdit", "TabOrder = 32767", nullptr},
        {"Edit1: TEdit", "TabOrder = -2", "property TabOrder is out of range -1..32767"},
        {"Edit1: TEdit", "TabOrder = 32768", "property TabOrder is out of range -1..32767"},
        {"ComboBox1: TComboBox", "ItemIndex = -1", nullptr},
        {"ComboBox1: TComboBox", "ItemIndex = -2", "property ItemIndex is out of range -1..32767"},
        {"ComboBox1: TComboBox", "ItemIndex = 32768", "property ItemIndex is out of range -1..32767"},
        {"ComboBox1: TComboBox", "Font.Height = -1000 ItemHeight = 1000", nullptr},
        {"ComboBox1: TComboBox", "ItemHeight = 0", "property ItemHeight is out of range 1..1000"},
        {"ComboBox1: TComboBox", "ItemHeight = 1001", "property ItemHeight is out of range 1..1000"},
        {"Button1: TButton", "ModalResult = 32767", nullptr},
        {"Button1: TButton", "ModalResult = -1", "property ModalResult is out of range 0..32767"},
        {"Grid1: TStringGrid", "ColCount = 1000\n    RowCount = 1000\n    FixedCols = 999\n    FixedRows = 1", nullptr},
        {"Grid1: TStringGrid", "ColCount = 1001", "property ColCount is out of range 1..1000"},
        {"Grid1: TStringGrid", "ColCount = 0", "property ColCount is out of range 1..1000"},
        {"Grid1: TStringGrid", "RowCount = 2147483647", "property RowCount is out of range 1..1000"},
        {"Grid1: TStringGrid", "FixedCols = -1", "property FixedCols is out of range 0..999"},
        {"Grid1: TStringGrid", "FixedRows = 1000", "property FixedRows is out of range 0..999"},
        {"Grid1: TStringGrid", "DefaultRowHeight = 1000", nullptr},
        {"Grid1: TStringGrid", "DefaultRowHeight = 0", "property DefaultRowHeight is out of range 1..1000"},
        {"Grid1: TStringGrid", "DefaultRowHeight = 1001", "property DefaultRowHeight is out of range 1..1000"},
        {nullptr, "Font.Name = '\xE3\x81'", "property Font.Name is not UTF-8"},
        {nullptr, "Caption = 'a'#0'b'", "a NUL character in a string"},
        {nullptr, "Caption = #0", "a NUL character in a string"},
        {nullptr, "Caption = 'a\0b'"sv, "a NUL character in a string"},
    };
    // Each case becomes a separate small description. SCOPED_TRACE in ExpectReadError prints the
    // description of any case that fails.
    for (const auto& c : cases) ExpectReadError(c.object, c.properties, c.error);
}

// A font name is the name of a font, whatever it holds: the reader hands it
// on as written, and a backend that writes it into a style sheet of its own
// quotes it there.
TEST(FormReader, FontNamesReachTheBackendAsWritten)
{
    // The cases hold quotes, semicolons, braces, backslashes and control characters. The reader
    // neither escapes nor refuses any of them, and both the form's TFont and the font the backend
    // receives must match the decoded text exactly.
    const struct {
        const char* written;   // in the description
        std::string_view name; // the font the backend is given
    } cases[] = {
        {"'ＭＳ Ｐゴシック'", "ＭＳ Ｐゴシック"},
        {"'Noto Sans CJK JP'", "Noto Sans CJK JP"},
        {"'Sans\"; color: red'", "Sans\"; color: red"},
        {"'It''s'", "It's"},
        {"'a\\22 b'", "a\\22 b"},
        {"'a; b'", "a; b"},
        {"'a } * { b'", "a } * { b"},
        {"'a'#10'b'", "a\nb"},
        {"'a'#9#127", "a\t\x7f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Clears the backend between cases, so headless::font reports the control made for this
        // case's form.
        headless::reset();
        // Only Label1 is published, so the description needs no other objects. The label has no
        // font of its own and takes the form's, as the first test shows.
        TTestForm form("object F: TTestForm\n  Font.Name = "s + c.written +
                           "\n  object Label1: TLabel\n    Caption = 'x'\n  end\nend\n",
                       {"Label1"});
        // Showing makes the native controls; only after that can the backend report the font it
        // was handed.
        form.Show();
        EXPECT_EQ(form.Font().Name, c.name);
        EXPECT_EQ(headless::font(form.Label1).name, c.name);
    }
}

// Texts that are not UTF-8, which a toolkit would cut or replace, and values
// that no backend shows, each refused on its own line; what every backend
// shows, and the program's own settings, read.
TEST(FormReader, TextsNotUtf8AndWhatNoBackendShowsAreRefused)
{
    // The error text is built as "property <name> <value>" + this fragment + the allowed values +
    // ")".
    constexpr const char* kNotShown = " is shown by no backend (only ";
    // The allowed list for a grid's Options. The cases show goDrawFocusSelected and goRangeSelect
    // accepted only together with goRowSelect: [goRangeSelect] on its own is refused, while the
    // full set that includes goRowSelect reads.
    const std::string kOptions =
        "goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect; with goRowSelect goDrawFocusSelected, "
        "goRangeSelect)";
    // Each check runs on the final value. A Caption is tested after its parts are joined, so two
    // halves that are invalid apart can be valid together. ItemHeight must equal the magnitude of
    // the font's height, whichever of the two is written first and whatever the sign: Font.Height
    // 20 with ItemHeight 20 reads. FixedRows 999 passes the range check but is still refused,
    // because only 0 and 1 are shown.
    const struct {
        const char* object;
        std::string_view properties;
        // A std::string, because most messages are built by concatenation at run time.
        std::string error;  // after "TTestForm, line N: "; "": reads
    } cases[] = {
        {nullptr, "Caption = 'FF11 Kivelda'#12354", ""},
        {nullptr, "Caption = 'a\xE3\x81'", "property Caption is not UTF-8"},       // cut short
        {nullptr, "Caption = '\xC0\xAF'", "property Caption is not UTF-8"},        // overlong '/'
        {nullptr, "Caption = '\xED\xA0\x80'", "property Caption is not UTF-8"},    // a surrogate
        {nullptr, "Caption = 'ok' + '\x80'", "property Caption is not UTF-8"},
        {nullptr, "Caption = '\xE3\x81' + '\x82'", ""},  // the joined text counts: あ
        {"Label1: TLabel", "Caption = '\xFF'", "property Caption is not UTF-8"},
        {"Button1: TButton", "Caption = '\x82\xA0'", "property Caption is not UTF-8"},  // Shift-JIS あ
        {"Edit1: TEdit", "Text = '\xE6\xB0'", "property Text is not UTF-8"},
        {"ComboBox1: TComboBox", "Text = '\xF4\x90\x80\x80'", "property Text is not UTF-8"},  // beyond U+10FFFF
        {"ComboBox1: TComboBox", "Items.Strings = ('\xE6\xB0\xB4' '\xE6\xB0')", "property Items.Strings is not UTF-8"},
        {"ComboBox1: TComboBox", "Items.Strings = ('\xE6\xB0\xB4' 'x')", ""},

        {nullptr, "BorderStyle = bsSizeable", ""},
        {nullptr, "BorderStyle = bsDialog", ""},
        {nullptr, "BorderStyle = bsNone", "property BorderStyle bsNone"s + kNotShown + "bsSizeable, bsDialog)"},
        {nullptr, "BorderStyle = bsSingle", "property BorderStyle bsSingle"s + kNotShown + "bsSizeable, bsDialog)"},
        {nullptr, "BorderStyle = bsToolWindow", "property BorderStyle bsToolWindow"s + kNotShown + "bsSizeable, bsDialog)"},
        {nullptr, "BorderStyle = bsSizeToolWin", "property BorderStyle bsSizeToolWin"s + kNotShown + "bsSizeable, bsDialog)"},
        {nullptr, "BorderStyle = bsThin", "unknown value 'bsThin' of BorderStyle"},

        {nullptr, "Color = clBtnFace", ""},
        {nullptr, "Color = -16777201", ""},  // clBtnFace written as a number
        {nullptr, "Color = clWindowText", "property Color clWindowText"s + kNotShown + "clBtnFace)"},
        {nullptr, "Color = 255", "property Color 255"s + kNotShown + "clBtnFace)"},
        {nullptr, "Font.Color = clWindowText", ""},
        {nullptr, "Font.Color = 0", "property Font.Color 0"s + kNotShown + "clWindowText)"},
        {"Label1: TLabel", "Font.Color = clBtnFace", "property Font.Color clBtnFace"s + kNotShown + "clWindowText)"},
        {"Edit1: TEdit", "Font.Color = 16711680", "property Font.Color 16711680"s + kNotShown + "clWindowText)"},

        {"Grid1: TStringGrid", "ScrollBars = ssNone", ""},
        {"Grid1: TStringGrid", "ScrollBars = ssBoth", "property ScrollBars ssBoth"s + kNotShown + "ssNone)"},
        {"Grid1: TStringGrid", "ScrollBars = ssVertical", "property ScrollBars ssVertical"s + kNotShown + "ssNone)"},
        {"Grid1: TStringGrid", "ScrollBars = ssHorizontal", "property ScrollBars ssHorizontal"s + kNotShown + "ssNone)"},

        {"Grid1: TStringGrid", "Options = []", ""},
        {"Grid1: TStringGrid", "Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]", ""},
        {"Grid1: TStringGrid",
         "Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSelect]", ""},
        {"Grid1: TStringGrid", "Options = [goVertLine, goEditing]", "property Options goEditing"s + kNotShown + kOptions},
        {"Grid1: TStringGrid", "Options = [goRowSelect, goTabs]", "property Options goTabs"s + kNotShown + kOptions},
        {"Grid1: TStringGrid", "Options = [goColSizing, goRowSelect]", "property Options goColSizing"s + kNotShown + kOptions},
        {"Grid1: TStringGrid", "Options = [goRangeSelect]", "property Options goRangeSelect"s + kNotShown + kOptions},
        {"Grid1: TStringGrid", "Options = [goHorzLine, goDrawFocusSelected]",
         "property Options goDrawFocusSelected"s + kNotShown + kOptions},

        {"Grid1: TStringGrid", "FixedRows = 0", ""},
        {"Grid1: TStringGrid", "FixedRows = 1", ""},
        {"Grid1: TStringGrid", "FixedRows = 2", "property FixedRows 2"s + kNotShown + "0, 1)"},
        {"Grid1: TStringGrid", "RowCount = 1000 FixedRows = 999", "property FixedRows 999"s + kNotShown + "0, 1)"},

        // Tahoma -11 unless the description sets the font
        {"ComboBox1: TComboBox", "ItemHeight = 11", ""},
        {"ComboBox1: TComboBox", "ItemHeight = 16", "property ItemHeight 16"s + kNotShown + "the font's height, 11)"},
        {"ComboBox1: TComboBox", "Font.Height = -16 ItemHeight = 16", ""},
        {"ComboBox1: TComboBox", "ItemHeight = 16 Font.Height = -16", ""},
        {"ComboBox1: TComboBox", "Font.Height = 20 ItemHeight = 20", ""},
        {"ComboBox1: TComboBox", "Font.Height = -16 ItemHeight = 13", "property ItemHeight 13"s + kNotShown + "the font's height, 16)"},
    };
    // An empty text becomes nullptr, meaning "reads". c_str() points into cases, which outlives
    // the call.
    for (const auto& c : cases) ExpectReadError(c.object, c.properties, c.error.empty() ? nullptr : c.error.c_str());
}

// The form's code uses its published fields unchecked: a description that
// leaves one out is an error at the form's end, naming the field.
TEST(FormReader, EveryPublishedFieldNeedsItsObject)
{
    const struct {
        Names published;
        const char* description;
        const char* error;  // nullptr: reads
    } cases[] = {
        {{}, "object F: TTestForm\nend", nullptr},
        {{"Label1"}, "object F: TTestForm\nend", "TTestForm, line 2: no object for the published field 'Label1'"},
        {{"Edit1", "Button1"},
         "object F: TTestForm\n  object Button1: TButton\n    OnClick = Clicked\n  end\nend",
         "TTestForm, line 5: no object for the published field 'Edit1'"},
        {{"Edit1", "Button1"},
         "object F: TTestForm\n  object Edit1: TEdit\n  end\n  object Button1: TButton\n  end\nend", nullptr},
        {{"MainMenu1", "N1", "N2"},
         "object F: TTestForm\n  object MainMenu1: TMainMenu\n    object N1: TMenuItem\n    end\n  end\n\nend",
         "TTestForm, line 7: no object for the published field 'N2'"},
        {kAllFields, "object F: TTestForm\nend", "TTestForm, line 2: no object for the published field 'Label1'"},
    };
    // Each case builds its own form with its own published subset. The trace shows which
    // description failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // A null expected error means ReadError must return "".
        EXPECT_EQ(ReadError(c.description, c.published), c.error ? c.error : "");
    }
}

// A component that counts how many of its kind are alive.
struct Counted : TComponent {
    static inline int alive = 0;
    // Passing the owner to TComponent is what puts the new object into that owner's list.
    explicit Counted(TComponent* owner) : TComponent(owner) { ++alive; }
    // override on a destructor compiles only if TComponent's destructor is virtual, so deleting
    // through a TComponent* also runs this one.
    ~Counted() override { --alive; }
};

// Checks three things: that an owner frees its children recursively, that a child freed early
// leaves the owner's list, and that the owner lists only its direct children.
TEST(Component, OwnerFreesWhatItOwnsAndForgetsWhatGoesFirst)
{
    {
        // The root lives on the stack. Leaving the block runs its destructor, which must free a
        // and, through a, a's child.
        TComponent root(nullptr);
        auto* a = new Counted(&root);
        // Owned by a and not by root, so it is never in root's list and goes only when a goes.
        new Counted(a);
        auto* b = new Counted(&root);
        EXPECT_EQ(Counted::alive, 3);
        delete b;  // freed early: the owner must not free it again
        // Only a remains: b left the list when it was deleted, and a's child was never in it.
        EXPECT_EQ(root.Components(), std::vector<TComponent*>{a});
    }
    // All three are gone: b by the delete, and a with its child by the root's destructor.
    EXPECT_EQ(Counted::alive, 0);
}

// --- lifetimes ---------------------------------------------------------------

const char* const kLifetimeForm = R"(object F: TTestForm
  Width = 200
  Height = 100
  Menu = MainMenu1
  object Label1: TLabel
    Caption = 'Name'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Top = 20
    Width = 100
    Height = 21
    TabOrder = 0
  end
  object MainMenu1: TMainMenu
    object N1: TMenuItem
      Caption = 'File'
      object N2: TMenuItem
        Caption = 'Open'
        OnClick = Clicked
      end
    end
  end
end
)";

// Whatever is freed first, nothing keeps a pointer to it, portable or
// native: each case frees something, then uses what is left as a program
// or a user would. Under the sanitizers a pointer kept is a use after free.
TEST(Lifetime, NothingKeepsAPointerToWhatIsFreed)
{
    // Leaves out ComboBox1, Grid1 and Button1, because kLifetimeForm has no objects for them.
    const Names kPublished = {"Label1", "Edit1", "MainMenu1", "N1", "N2"};
    const struct {
        const char* what;
        bool shown;  // before the freeing
        // Each lambda frees one part and then drives what is left. The form's destructor at the
        // end of the loop iteration is the final use.
        std::function<void(TTestForm&)> free_and_use;
    } cases[] = {
        {"a label's control, then the form shown", false,
         [](TTestForm& f) {
             // After this f.Edit1 dangles. Nothing below touches it, and the form must not free it
             // a second time.
             delete f.Edit1;
             EXPECT_EQ(f.Label1->FocusControl(), nullptr);
             f.Show();
             // Showing after the delete makes the native label tied to no control.
             EXPECT_EQ(headless::label_for(f.Label1), nullptr);
         }},
        {"a label's control while shown", true,
         [](TTestForm& f) {
             delete f.Edit1;
             EXPECT_EQ(f.Label1->FocusControl(), nullptr);
             EXPECT_EQ(headless::label_for(f.Label1), nullptr);
         }},
        {"the menu, then the form shown", false,
         [](TTestForm& f) {
             // N1 and N2 are freed along with the menu, so their fields dangle as well.
             delete f.MainMenu1;
             EXPECT_EQ(f.Menu(), nullptr);
             EXPECT_EQ(f.FindComponent("N2"), nullptr) << "the items go with their menu";
             f.Show();
             EXPECT_TRUE(headless::menu_paths(&f).empty());
         }},
        {"the menu while shown", true,
         [](TTestForm& f) {
             delete f.MainMenu1;
             EXPECT_EQ(f.Menu(), nullptr);
             EXPECT_EQ(f.FindComponent("N2"), nullptr) << "the items go with their menu";
             EXPECT_TRUE(headless::menu_paths(&f).empty());
             // choose returns false when no menu path matches, and no click reaches Clicked.
             EXPECT_FALSE(headless::choose(&f, "File/Open"));
             EXPECT_EQ(f.clicks, 0);
         }},
        {"a menu with its item while shown", true,
         [](TTestForm& f) {
             // Freeing an item removes it from its menu's list and frees its subitems.
             delete f.N1;
             EXPECT_TRUE(f.MainMenu1->Items()->Items().empty());
             EXPECT_EQ(f.FindComponent("N2"), nullptr) << "a subitem goes with its item";
             EXPECT_TRUE(headless::menu_paths(&f).empty());
             EXPECT_FALSE(headless::choose(&f, "File/Open"));
             EXPECT_EQ(f.clicks, 0);
         }},
        // Put on the form after its window is made, a control gets its
        // native control at once, named by its label: freeing it then
        // must leave nothing behind either.
        {"a control put on the shown form", true,
         [](TTestForm& f) {
             // Owned by the form, so the form would free it, but this case deletes it first.
             auto* edit = new TEdit(&f);
             edit->SetBounds(100, 20, 80, 21);
             // The focus control is set before the edit has a parent. Parenting onto the shown
             // form then makes the native edit at once, linked to the label.
             f.Label1->SetFocusControl(edit);
             edit->SetParent(&f);
             // A handle right after SetParent shows the native edit exists without another Show.
             EXPECT_TRUE(edit->Handle());
             EXPECT_EQ(headless::label_for(f.Label1), edit);
             EXPECT_TRUE(headless::type(edit, "ab"));
             EXPECT_EQ(edit->Text(), "ab");
             // Deleting it must clear both the label's FocusControl and the backend's link.
             delete edit;
             EXPECT_EQ(f.Label1->FocusControl(), nullptr);
             EXPECT_EQ(headless::label_for(f.Label1), nullptr);
         }},
        {"a label put on the shown form", true,
         [](TTestForm& f) {
             // A label added at run time, captioned and linked before it is parented.
             auto* label = new TLabel(&f);
             label->SetCaption("Other");
             label->SetFocusControl(f.Edit1);
             label->SetParent(&f);
             EXPECT_EQ(headless::text(label), "Other");
             EXPECT_EQ(headless::label_for(label), f.Edit1);
             // The edit goes while a native label still points at it, and the link must be
             // dropped.
             delete f.Edit1;
             EXPECT_EQ(headless::label_for(label), nullptr);
         }},
        {"a control moved from a hidden form to the shown one", true,
         [](TTestForm& f) {
             // A second form, never shown, built from the same description. It is destroyed when
             // the lambda returns.
             TTestForm other(kLifetimeForm, {"Label1", "Edit1", "MainMenu1", "N1", "N2"});
             other.Edit1->SetText("kept");
             // The text set while the edit sat on the hidden form carries over to the native edit
             // on the shown form.
             other.Edit1->SetParent(&f);
             EXPECT_EQ(headless::text(other.Edit1), "kept");
             EXPECT_TRUE(headless::type(other.Edit1, "!"));
             // Deleted while it still belongs to other. other's label must forget it even though
             // the edit now sits on f, and other's destructor must then not free it again.
             delete other.Edit1;
             EXPECT_EQ(other.Label1->FocusControl(), nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backend and a fresh form for each case, so nothing left from one case reaches
        // the next.
        headless::reset();
        TTestForm form(kLifetimeForm, kPublished);
        if (c.shown) form.Show();
        c.free_and_use(form);
    }
}

// A form's client size is its size less the frame, caption and menu bar
// of Windows' classic metrics at 96 DPI, known before the window is made;
// reading or setting it makes no window.
TEST(Lifetime, ClientSizeMakesNoWindow)
{
    // Derived from the table: a sizeable frame takes 200-192 = 8 pixels of width and 100-73 = 27
    // of height, and a menu bar takes 73-54 = 19 more. A dialog frame takes 6 and 25.
    const struct {
        const char* what;
        const char* border_style;
        bool menu;
        ws::Size client;  // of a 200 x 100 form
    } cases[] = {
        {"sizeable with a menu", "bsSizeable", true, {192, 54}},
        {"sizeable", "bsSizeable", false, {192, 73}},
        {"dialog", "bsDialog", false, {194, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        // The menu object is always present, but only the Menu line attaches it. A menu the form
        // does not use leaves the client height unchanged.
        std::string description = "object F: TTestForm\n  Width = 200\n  Height = 100\n  BorderStyle = "s + c.border_style +
                                  "\n" + (c.menu ? "  Menu = MainMenu1\n" : "") +
                                  "  object MainMenu1: TMainMenu\n    object N1: TMenuItem\n      Caption = 'File'\n"
                                  "    end\n  end\nend\n";
        TTestForm form(description, {"MainMenu1", "N1"});
        EXPECT_EQ((ws::Size{form.ClientWidth(), form.ClientHeight()}), c.client);
        // Setting the client size keeps the frame fixed: +10 and +20 give a 210 x 120 form in
        // every case.
        form.SetClientWidth(c.client.width + 10);
        form.SetClientHeight(c.client.height + 20);
        EXPECT_EQ((ws::Size{form.Width(), form.Height()}), (ws::Size{210, 120}));
        // None of the client-size reads or writes above made a window.
        EXPECT_FALSE(form.Handle());
        form.Show();
        // Once shown, the native client area matches what was set in code.
        EXPECT_EQ(headless::client_size(&form), (ws::Size{c.client.width + 10, c.client.height + 20}));
    }
}

// An AutoSize label has its caption's size (the headless model font: ASCII
// half as wide as high) whenever it is read or shown, and a size set in
// code holds until the caption or font changes, on a form not yet shown
// as on one shown.
TEST(Label, SizedToItsCaptionUntilSizedInCode)
{
    // Using the model font with Font.Height -12 (12 high, 6 wide per ASCII character): 'abcd'
    // gives 24 x 12, 'abcdef' 36 x 12, 'ab' 12 x 12, and a -20 font gives 'abcd' 40 x 20.
    const struct {
        const char* what;
        std::function<void(TLabel*)> change;
        bool show_first;
        ws::Size size;
    } cases[] = {
        {"as read", [](TLabel*) {}, false, {24, 12}},
        {"caption changed", [](TLabel* l) { l->SetCaption("abcdef"); }, false, {36, 12}},
        {"font changed", [](TLabel* l) { l->SetFont({"Face", DEFAULT_CHARSET, clWindowText, -20, false}); }, false, {40, 20}},
        {"sized in code", [](TLabel* l) { l->SetBounds(8, 8, 50, 20); }, false, {50, 20}},
        {"sized in code, then captioned",
         [](TLabel* l) {
             // The caption set after the bounds wins: the label goes back to its caption's 12 x
             // 12.
             l->SetBounds(8, 8, 50, 20);
             l->SetCaption("ab");
         },
         false, {12, 12}},
        {"shown, then sized in code", [](TLabel* l) { l->SetBounds(8, 8, 50, 20); }, true, {50, 20}},
        {"shown, then captioned", [](TLabel* l) { l->SetCaption("abcdef"); }, true, {36, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        TTestForm form("object F: TTestForm\n  Width = 200\n  Height = 100\n  Font.Height = -12\n"
                       "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Caption = 'abcd'\n  end\nend\n",
                       {"Label1"});
        // In the shown cases the change happens on a live window, and the second Show below finds
        // the form already shown.
        if (c.show_first) form.Show();
        c.change(form.Label1);
        // Read before the final Show, so the size is known without the native label.
        EXPECT_EQ((ws::Size{form.Label1->Width(), form.Label1->Height()}), c.size);
        form.Show();
        // The native label must have the same size the code reports.
        ws::Rect shown = headless::bounds(form.Label1);
        EXPECT_EQ((ws::Size{shown.width, shown.height}), c.size);
        EXPECT_EQ((ws::Size{form.Label1->Width(), form.Label1->Height()}), c.size);
    }
}

// A control another component owns goes with the form it is on, as in the
// VCL; its owner then no longer holds it.
TEST(Lifetime, FormFreesTheControlsOnIt)
{
    // The edit's owner is a separate component, but its parent is the form.
    headless::reset();
    TComponent owner(nullptr);
    auto* form = new TTestForm(kLifetimeForm, {"Label1", "Edit1", "MainMenu1", "N1", "N2"});
    auto* edit = new TEdit(&owner);
    edit->SetParent(form);
    form->Show();
    // Freeing the form frees the edit on it and removes the edit from owner's list, so owner's
    // destructor has nothing left to free.
    delete form;
    EXPECT_TRUE(owner.Components().empty());
}

// The completion as the VCL does it, on items whose case differs.
class ComboBoxTest : public testing::Test {
protected:
    // The items differ in case ('Apple' and 'apricot' both start with a or A), which is what the
    // completion tests need.
    void SetUp() override
    {
        headless::reset();
        form = std::make_unique<TTestForm>(R"(object F: TTestForm
  Width = 200
  Height = 100
  object ComboBox1: TComboBox
    Width = 150
    Height = 24
    Items.Strings = (
      'Apple'
      'apricot'
      'Banana')
  end
end
)",
                                           Names{"ComboBox1"});
        combo = form->ComboBox1;
        // Records the index each OnChange sees. combo is set on the line above, before any event
        // can fire.
        combo->OnChange = [this](TObject*) { changes.push_back(combo->ItemIndex()); };
        // Showing makes the native combo box that headless typing, picking and pasting act on.
        form->Show();
    }

    // Destroyed after each test, which frees the combo box it owns.
    std::unique_ptr<TTestForm> form;
    TComboBox* combo = nullptr;
    std::vector<int> changes;  // ItemIndex at each OnChange
};

// Each step types onto what the previous step left. Selection is start and length: "a" becomes
// "apple" with "pple" selected as {1, 4}. "P" then replaces that selection, and the completion
// keeps both typed characters. "x" after "aPr" matches nothing, so the text stays as typed with
// the caret at 4.
TEST_F(ComboBoxTest, TypingCompletesFromTheFirstItemIgnoringCase)
{
    const struct {
        const char* keys;
        const char* text;
        ws::Selection selection;
        int index;
        std::vector<int> changes;
    } steps[] = {
        {"a", "apple", {1, 4}, 0, {0}},       // candidate keeps the typed case
        {"P", "aPple", {2, 3}, 0, {}},        // same item: no OnChange
        {"r", "aPricot", {3, 4}, 1, {1}},
        {"x", "aPrx", {4, 0}, -1, {-1}},      // no match: the key goes in
        {"\b", "aPr", {3, 0}, -1, {-1}},
        {"\b\b\b", "", {0, 0}, -1, {-1, -1, -1}},
        {"\b", "", {0, 0}, -1, {-1}},         // nothing to delete still fires
        {"B", "Banana", {1, 5}, 2, {2}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        // Cleared for each step, so each expectation lists only the OnChange calls of that step's
        // keys.
        changes.clear();
        ASSERT_TRUE(headless::type(combo, step.keys));
        EXPECT_EQ(headless::text(combo), step.text);
        EXPECT_EQ(headless::selection(combo), step.selection);
        EXPECT_EQ(combo->ItemIndex(), step.index);
        EXPECT_EQ(changes, step.changes);
    }
}

// The text "ban" plus the typed "a" gives the candidate "bana", which matches Banana. The typed
// part is kept, and the completed "na" is selected from 4 with length 2.
TEST_F(ComboBoxTest, CandidateIsTheWholeTextWhenNothingIsSelected)
{
    combo->SetText("ban");
    ASSERT_TRUE(headless::select_text(combo, {1, 0}));  // caret inside, nothing selected
    ASSERT_TRUE(headless::type(combo, "a"));
    EXPECT_EQ(headless::text(combo), "bana" "na");
    EXPECT_EQ(headless::selection(combo), (ws::Selection{4, 2}));
    EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ComboBoxTest, PickingFiresAndSettingInCodeDoesNot)
{
    // Set from code: the text follows the item, but no OnChange fires.
    combo->SetItemIndex(1);
    EXPECT_EQ(headless::text(combo), "apricot");
    EXPECT_TRUE(changes.empty());
    // A user pick fires even for the index already chosen, so picking 1 and then 0 records {1, 0}.
    ASSERT_TRUE(headless::pick(combo, 1));
    ASSERT_TRUE(headless::pick(combo, 0));
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(headless::text(combo), "Apple");
    // Pasted text that matches no item drops the index to -1 and fires.
    ASSERT_TRUE(headless::paste(combo, "zz"));
    EXPECT_EQ(changes.back(), -1);
}

// What code sets, the list keeps in step: a new list selects nothing, a
// value set again changes nothing (the user's selection in the text stays).
TEST_F(ComboBoxTest, SettingInCodeKeepsTheIndexInRangeAndIgnoresTheSameValue)
{
    // Before each case: a fresh list, Banana picked, and {1, 2} selected in its text. Any list
    // that differs, even one that still holds Banana at 2, selects nothing and leaves the text
    // alone. In the "Ban" case the index stays 2 with the text "Ban", so setting 2 again does not
    // rewrite the text.
    const struct {
        const char* what;
        std::function<void(TComboBox*)> set;
        int index;
        const char* text;
        ws::Selection selection;
    } cases[] = {
        {"the same items", [](TComboBox* c) { c->SetItems({"Apple", "apricot", "Banana"}); }, 2, "Banana", {1, 2}},
        {"fewer items", [](TComboBox* c) { c->SetItems({"one"}); }, -1, "Banana", {1, 2}},
        {"other items", [](TComboBox* c) { c->SetItems({"Apple", "apricot", "Banana", "Cherry"}); }, -1, "Banana", {1, 2}},
        {"the same text", [](TComboBox* c) { c->SetText("Banana"); }, 2, "Banana", {1, 2}},
        {"the same index after another text", [](TComboBox* c) { c->SetText("Ban"); c->SetItemIndex(2); }, 2, "Ban", {3, 0}},
        {"an index past the end", [](TComboBox* c) { c->SetItemIndex(3); }, -1, "Banana", {1, 2}},
        {"another index", [](TComboBox* c) { c->SetItemIndex(0); }, 0, "Apple", {5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        combo->SetItems({"Apple", "apricot", "Banana"});
        ASSERT_TRUE(headless::pick(combo, 2));
        ASSERT_TRUE(headless::select_text(combo, {1, 2}));
        // Cleared after the setup pick, which does fire OnChange, so only the code setter's events
        // would be recorded.
        changes.clear();
        c.set(combo);
        EXPECT_EQ(combo->ItemIndex(), c.index);
        // Whatever the setter did, the index must stay below the number of items.
        EXPECT_LT(combo->ItemIndex(), static_cast<int>(combo->Items().size()));
        // The native list must hold exactly the items the component reports.
        EXPECT_EQ(headless::items(combo), combo->Items());
        EXPECT_EQ(headless::text(combo), c.text);
        EXPECT_EQ(headless::selection(combo), c.selection);
        EXPECT_TRUE(changes.empty()) << "set in code: no OnChange";
    }
}

// An edit taken off its form leaves the window; what the user typed there
// stays its text, as the VCL keeps a window's text when it goes.
TEST(Edit, TextTypedStaysWhenTheNativeEditGoes)
{
    headless::reset();
    TTestForm form(R"(object F: TTestForm
  Width = 200
  Height = 100
  object Edit1: TEdit
    Width = 100
    Height = 21
    TabOrder = 0
  end
end
)",
                   Names{"Edit1"});
    form.Show();
    // Typing reaches Text while the native edit exists.
    ASSERT_TRUE(headless::type(form.Edit1, "ab"));
    EXPECT_EQ(form.Edit1->Text(), "ab");
    ASSERT_TRUE(headless::type(form.Edit1, "c"));
    // Taking the edit off the form ends its native edit. The typed "abc" must stay with the
    // component.
    form.Edit1->SetParent(nullptr);
    EXPECT_FALSE(headless::type(form.Edit1, "d")) << "no longer in the window";
    EXPECT_EQ(form.Edit1->Text(), "abc");
    // Owned by the form, but freed here while the form is still alive. The form forgets it, as the
    // ownership test shows.
    delete form.Edit1;
}

// --- modal showing -----------------------------------------------------------

const char* const kModalForm = R"(object F: TTestForm
  Width = 200
  Height = 100
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
  end
end
)";

// Turns any std::exception from the call into its message, and returns "" when nothing is thrown.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// However a modal showing ends, the form is hidden and modal no longer: a
// Close later hides it, and it can be shown modally again.
TEST(ShowModal, EndsAlikeWhenOnShowOrTheLoopThrows)
{
    const struct {
        const char* how;
        bool on_show_throws;
        const char* error;
    } cases[] = {
        {"OnShow throws", true, "from OnShow"},
        {"the loop throws", false, "headless: the program waits for input and no action is queued"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        headless::reset();
        // Done again after each reset, because later steps need the application's modal machinery.
        Application->Initialize();
        TTestForm form(kModalForm, Names{"Button1"});
        if (c.on_show_throws) form.OnShow = [](TObject*) { throw std::runtime_error("from OnShow"); };
        // In the second case nothing is queued, so the modal loop throws the headless error as
        // soon as it waits for input.
        EXPECT_EQ(ErrorOf([&] { form.ShowModal(); }), c.error);
        EXPECT_FALSE(headless::visible(&form));
        EXPECT_EQ(headless::modal_form(), nullptr);

        // Cleared so that the Show below runs without the throwing handler.
        form.OnShow = nullptr;
        form.Show();
        form.Close();
        EXPECT_FALSE(headless::visible(&form)) << "Close of a form not shown modally hides it";
        // Queued actions run whenever the program waits for input. This one closes the modal form,
        // and ShowModal returns mrCancel.
        headless::queue([&] { EXPECT_TRUE(headless::close(&form)); });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(headless::visible(&form));
    }
}

// As the VCL does, a form shown modally is modal before it is shown: in its
// OnShow the other windows already take no input (and a window manager
// reads the modal state at the window's first map).
TEST(ShowModal, ModalBeforeItIsShown)
{
    headless::reset();
    Application->Initialize();
    TTestForm main(kModalForm, Names{"Button1"});
    TTestForm form(kModalForm, Names{"Button1"});
    main.Show();
    TForm* modal_in_on_show = nullptr;
    bool main_took_input = true;
    // Runs inside ShowModal, before the loop starts, and records the modal state as it stands
    // during OnShow.
    form.OnShow = [&](TObject*) {
        modal_in_on_show = headless::modal_form();
        main_took_input = headless::takes_input(&main);
    };
    // Without a queued action the loop would throw, as the previous test shows.
    headless::queue([&] { EXPECT_TRUE(headless::close(&form)); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(modal_in_on_show, &form);
    EXPECT_FALSE(main_took_input);
    EXPECT_EQ(headless::modal_form(), nullptr);
    // Once ShowModal returns, the main form takes input again.
    EXPECT_TRUE(headless::takes_input(&main));
}

// As the VCL does: a form already shown cannot be made modal, from a
// handler of its own modal showing either; the error is shown, and the
// first showing goes on until the form closes.
TEST(ShowModal, VisibleOrModalFormIsRefused)
{
    headless::reset();
    Application->Initialize();
    TTestForm form(kModalForm, Names{"Button1"});
    form.Show();
    // Refused at once, and the form stays shown as it was.
    EXPECT_EQ(ErrorOf([&] { form.ShowModal(); }), "Cannot make a visible window modal");
    EXPECT_TRUE(headless::visible(&form));
    // Hidden, so that the ShowModal below is allowed.
    form.Hide();

    // The click comes during the form's own modal showing, so this ShowModal is refused. The shown
    // code does not catch that error, yet the test expects it in a dialog, with the first showing
    // still running.
    form.Button1->OnClick = [&](TObject*) { form.ShowModal(); };
    std::string shown;
    // The three actions run in order, each the next time the program waits for input: the click,
    // then the dialog, then the close.
    headless::queue([&] { EXPECT_TRUE(headless::click(form.Button1)); });
    headless::queue([&] {  // in the message dialog the error brings
        TForm* box = headless::modal_form();
        ASSERT_NE(box, &form);
        // The dialog's first control holds the message text. Clicking its last control ends the
        // dialog.
        shown = headless::text(box->Controls().front());
        EXPECT_TRUE(headless::click(box->Controls().back()));
    });
    headless::queue([&] {
        EXPECT_EQ(headless::modal_form(), &form);
        EXPECT_TRUE(headless::close(&form));
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(shown, "Cannot make a visible window modal");
    // Every queued action ran, none of them left behind.
    EXPECT_EQ(headless::queued(), 0u);
    EXPECT_FALSE(headless::visible(&form));
}

// The message dialog is the library's; its caption and font are the
// program's: the application's title and message font, whatever they are.
TEST(MessageDlg, HasTheApplicationsTitleAndMessageFont)
{
    headless::reset();
    Application->Initialize();
    // The title and the message font belong to the shared Application object. They are reset at
    // the end so later tests see neither.
    Application->SetTitle("A Title");
    Application->SetMessageFont({"A Face", DEFAULT_CHARSET, clWindowText, -20, true});
    bool seen = false;
    headless::queue([&] {
        TForm* box = headless::modal_form();
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(headless::text(box), "A Title");
        ws::Font font = headless::font(box->Controls().front());
        // ws::Font takes name, height, bold and charset in that order, unlike TFont's braced order
        // of name, charset, color, height, bold. The color is not compared.
        EXPECT_EQ(font, (ws::Font{"A Face", -20, true, DEFAULT_CHARSET})) << font.name << ", " << font.height;
        // Laid out in that font: the message's line as high as the font draws it.
        EXPECT_EQ(headless::bounds(box->Controls().front()).height, ws::text_extent(font, "hello").height);
        // Clicking the last control, the dialog's only button here, ends it, and MessageDlg
        // returns mrOk.
        EXPECT_TRUE(headless::click(box->Controls().back()));
    });
    EXPECT_EQ(MessageDlg("hello", mtCustom, {mbOK}, 0), mrOk);
    EXPECT_TRUE(seen);
    Application->SetMessageFont(TFont());
    Application->SetTitle("");
}

// A program that sets no title is called by its executable's name, as the
// VCL's application is: no directory, no extension.
TEST(Application, WithoutATitleIsNamedAfterTheExecutable)
{
    const struct {
        const char* program;  // ParamStr(0)
        const char* title;
    } cases[] = {
        {"C:\\Program Files\\Tool\\Tool.exe", "Tool"},
        {"Tool.exe", "Tool"},
        {"/usr/bin/tool", "tool"},
        {"./tool.v2.exe", "tool.v2"},
        {"/home/user/.tool", ".tool"},
        {"tool", "tool"},
    };
    // An empty title makes Title() fall back to the program's name.
    Application->SetTitle("");
    // The name is the part after the last '/' or '\'. Only the final dot and what follows it are
    // dropped: "tool.v2.exe" gives "tool.v2", while ".tool", whose only dot leads the name, stays
    // whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        headless::reset();
        headless::set_program(c.program);
        EXPECT_EQ(Application->Title(), c.title);
    }
    headless::reset();
    Application->Initialize();
    // Set after Initialize, yet the dialog's caption still follows it, so the fallback name is
    // worked out when the caption is needed.
    headless::set_program("C:\\Tools\\Tool.exe");
    std::string caption;
    headless::queue([&] {
        caption = headless::text(headless::modal_form());
        EXPECT_TRUE(headless::click(headless::modal_form()->Controls().back()));
    });
    MessageDlg("hello", mtCustom, {mbOK}, 0);
    EXPECT_EQ(caption, "Tool");
    // A set title replaces the fallback. It is cleared again so other tests start without one.
    Application->SetTitle("Set");
    EXPECT_EQ(Application->Title(), "Set");
    Application->SetTitle("");
}

} // namespace
