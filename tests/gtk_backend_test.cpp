// The GTK backend in the program's real main window, on a display of its
// own (on_display.py starts it): what the backend does with native signals
// that no key event stands for.

#include <gtest/gtest.h>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/startup.h"
#include "vcl/gtk/backend.h"
#include "vcl/utf8.h"

namespace {

class GtkBackend : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        SetUpApplication();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Form1->Show();
        Settle();
    }

    void TearDown() override
    {
        Application->DestroyForms();
        Form1 = nullptr;
        Form2 = nullptr;
        Settle();
    }

    // Runs what GTK has queued: idle callbacks, redraws.
    static void Settle()
    {
        while (gtk_events_pending()) gtk_main_iteration();
    }

    static GtkEditable* EntryOf(TControl* control)
    {
        return GTK_EDITABLE(gtkws::N(control->Handle())->entry);
    }

    // Replaces the whole text as the user would: selected, then deleted.
    static void Empty(GtkEditable* entry)
    {
        gtk_editable_select_region(entry, 0, -1);
        gtk_editable_delete_selection(entry);
        Settle();
    }

    // What GtkEntry does with text an input method commits: the selection
    // deleted, the text inserted at the caret in one insert-text, the caret
    // put after it.
    static void Commit(GtkEditable* entry, const std::string& text)
    {
        gtk_editable_delete_selection(entry);
        int position = gtk_editable_get_position(entry);
        gtk_editable_insert_text(entry, text.c_str(), -1, &position);
        gtk_editable_set_position(entry, position);
        Settle();
    }

    static ws::Selection SelectionOf(GtkEditable* entry)
    {
        int start = 0, end = 0;
        if (!gtk_editable_get_selection_bounds(entry, &start, &end)) return {gtk_editable_get_position(entry), 0};
        return {start, end - start};
    }
};

// Several characters committed at once give what typing them one at a time
// gives: each goes through the completion and the name filter as a key.
TEST_F(GtkBackend, TextCommittedAtOnceIsTypedOneCharacterAtATime)
{
    const struct {
        const char* committed;
        const char* text;
        ws::Selection selection;
        int item;  // the area list's selection afterwards
    } area_cases[] = {
        {"水の", "水の", {2, 0}, -1},                         // completed by 水, then の matches no item
        {"水x", "水x", {2, 0}, -1},
        {"闇：", "闇：シャクラミの地下迷宮", {2, 10}, 7},     // both complete
        {"土", "土：グスゲン鉱山", {1, 7}, 1},                // one character alone
        {"xy水", "xy水", {3, 0}, -1},                         // nothing completes
    };
    for (const auto& c : area_cases) {
        SCOPED_TRACE(std::string("committed into the area list: ") + c.committed);
        GtkEditable* entry = EntryOf(Form1->ComboBox1);
        gtk_widget_grab_focus(GTK_WIDGET(entry));
        Empty(entry);
        Commit(entry, c.committed);
        EXPECT_EQ(Form1->ComboBox1->Text(), c.text);
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entry)), std::string(c.text));
        EXPECT_EQ(SelectionOf(entry), c.selection);
        EXPECT_EQ(Form1->ComboBox1->ItemIndex(), c.item);
    }

    const struct {
        const char* before;
        int caret;
        const char* committed;
        const char* text;
    } name_cases[] = {
        {"", 0, "aあb", "ab"},  // the name field refuses the kana between two letters
        {"ad", 1, "bXc", "abcd"},
        {"", 0, "ＡＢ", ""},
    };
    for (const auto& c : name_cases) {
        SCOPED_TRACE(std::string("committed into the name field: ") + c.committed);
        GtkEditable* entry = EntryOf(Form1->Edit1);
        gtk_widget_grab_focus(GTK_WIDGET(entry));
        Form1->Edit1->SetText(c.before);
        gtk_editable_set_position(entry, c.caret);
        Commit(entry, c.committed);
        EXPECT_EQ(Form1->Edit1->Text(), c.text);
        EXPECT_EQ(SelectionOf(entry), (ws::Selection{c.caret + static_cast<int>(utf8::decode(c.text).size()) -
                                                          static_cast<int>(utf8::decode(c.before).size()),
                                                      0}));
    }
}

// Tab and Shift+Tab into the area list select its text, as on Windows,
// also on a desktop that has GtkEntry select nothing when focused.
TEST_F(GtkBackend, TabIntoTheAreaListSelectsItsText)
{
    g_object_set(gtk_settings_get_default(), "gtk-entry-select-on-focus", FALSE, nullptr);
    GtkEditable* entry = EntryOf(Form1->ComboBox1);
    const struct {
        TControl* from;
        bool backwards;
    } cases[] = {{Form1->Edit1, false}, {Form1->Button1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backwards ? "Shift+Tab from the button" : "Tab from the name field");
        gtk_widget_grab_focus(GTK_WIDGET(entry));
        gtk_editable_set_position(entry, -1);  // the caret at the end, nothing selected
        c.from->SetFocus();
        notify::tab_pressed(Form1, c.backwards);
        Settle();
        EXPECT_EQ(Form1->ActiveControl(), Form1->ComboBox1);
        EXPECT_EQ(SelectionOf(entry), (ws::Selection{0, 11}));  // 火：ダングルフの涸れ谷
    }
    g_object_set(gtk_settings_get_default(), "gtk-entry-select-on-focus", TRUE, nullptr);
}

// The main form is the one the application names, not the one whose
// window was made first: here the About window's.
class GtkMainForm : public GtkBackend {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Form2->HandleNeeded();
        Form1->Show();
        Settle();
    }
};

TEST_F(GtkMainForm, OtherFormsStandInFrontOfTheMainForm)
{
    GtkWindow* main = GTK_WINDOW(gtkws::N(Form1->Handle())->widget);
    GtkWindow* about = GTK_WINDOW(gtkws::N(Form2->Handle())->widget);
    EXPECT_EQ(gtk_window_get_transient_for(main), nullptr);
    Form2->Show();
    Settle();
    EXPECT_EQ(gtk_window_get_transient_for(about), main);
    Form2->Hide();
}

} // namespace
