// The class library on its own: form descriptions, ownership, the combo box.

#include <gtest/gtest.h>

#include "vcl/headless/driver.h"
#include "vcl/vcl.h"

namespace {

// A small form whose description each test supplies.
class TTestForm : public TForm {
public:
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TStringGrid* Grid1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    int clicks = 0;
    void Clicked(TObject*) { ++clicks; }
    void KeyPressed(TObject*, char32_t& Key) { Key = U'x'; }

    explicit TTestForm(std::string_view description) : TForm(nullptr) { ReadDescription(description); }

    PublishedTable Published() override
    {
        return {"TTestForm",
                {Field("Label1", Label1), Field("Edit1", Edit1), Field("ComboBox1", ComboBox1),
                 Field("MainMenu1", MainMenu1), Field("Grid1", Grid1), Field("N1", N1), Field("N2", N2)},
                {Method("Clicked", this, &TTestForm::Clicked), Method("KeyPressed", this, &TTestForm::KeyPressed)}};
    }
};

TEST(FormReader, ReadsValuesOfEveryKind)
{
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
end
)");
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption(), "It's joined あ");
    EXPECT_EQ(form.Width(), -5);
    EXPECT_EQ(form.Position(), poDesktopCenter);
    EXPECT_TRUE(form.Font().Bold);
    EXPECT_TRUE(form.Label1->Font().Bold) << "controls take the form's font";
    EXPECT_EQ(form.Label1->Caption(), "AB");
    EXPECT_EQ(form.Label1->FocusControl(), form.Edit1);
    EXPECT_EQ(form.Edit1->TabOrder(), 3);
    EXPECT_EQ(form.ComboBox1->Items(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(form.ComboBox1->ItemIndex(), 1) << "set before its items, applied after";
    EXPECT_EQ(form.ComboBox1->Text(), "two");
    ASSERT_EQ(form.MainMenu1->Items()->Items(), std::vector<TMenuItem*>{form.N1});
    ASSERT_EQ(form.N1->Items(), std::vector<TMenuItem*>{form.N2});
    form.N2->Click();
    EXPECT_EQ(form.clicks, 1);
    char32_t key = U'a';
    form.Edit1->KeyPress(key);
    EXPECT_EQ(key, U'x');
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
        {"object F: TTestForm\n  Width = 99999999999\nend", "TTestForm, line 2: property Width is out of range"},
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
    for (const auto& c : cases) {
        try {
            TTestForm form(c.description);
            ADD_FAILURE() << "read without error:\n" << c.description;
        } catch (const FormError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(FormReader, DeeplyNestedObjectsAreAnErrorNotACrash)
{
    std::string description = "object F: TTestForm\n";
    for (int i = 0; i < 10000; ++i) description += "object M: TMainMenu\n";
    EXPECT_THROW(TTestForm form(description), FormError);
}

// A component that counts how many of its kind are alive.
struct Counted : TComponent {
    static inline int alive = 0;
    explicit Counted(TComponent* owner) : TComponent(owner) { ++alive; }
    ~Counted() override { --alive; }
};

TEST(Component, OwnerFreesWhatItOwnsAndForgetsWhatGoesFirst)
{
    {
        TComponent root(nullptr);
        auto* a = new Counted(&root);
        new Counted(a);
        auto* b = new Counted(&root);
        EXPECT_EQ(Counted::alive, 3);
        delete b;  // freed early: the owner must not free it again
        EXPECT_EQ(root.Components(), std::vector<TComponent*>{a});
    }
    EXPECT_EQ(Counted::alive, 0);
}

// The completion as the VCL does it, on items whose case differs.
class ComboBoxTest : public testing::Test {
protected:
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
)");
        combo = form->ComboBox1;
        combo->OnChange = [this](TObject*) { changes.push_back(combo->ItemIndex()); };
        form->Show();
    }

    std::unique_ptr<TTestForm> form;
    TComboBox* combo = nullptr;
    std::vector<int> changes;  // ItemIndex at each OnChange
};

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
        changes.clear();
        ASSERT_TRUE(headless::type(combo, step.keys));
        EXPECT_EQ(headless::text(combo), step.text);
        EXPECT_EQ(headless::selection(combo), step.selection);
        EXPECT_EQ(combo->ItemIndex(), step.index);
        EXPECT_EQ(changes, step.changes);
    }
}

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
    combo->SetItemIndex(1);
    EXPECT_EQ(headless::text(combo), "apricot");
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(headless::pick(combo, 1));
    ASSERT_TRUE(headless::pick(combo, 0));
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(headless::text(combo), "Apple");
    ASSERT_TRUE(headless::paste(combo, "zz"));
    EXPECT_EQ(changes.back(), -1);
}

} // namespace
