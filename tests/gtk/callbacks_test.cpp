// The GTK backend's callbacks let nothing out: a signal handler whose event
// handler throws, or a timer that throws, shows the message in the
// program's message dialog, and GTK goes on. Runs on a private display.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "vcl/gtk/backend.h"
#include "vcl/vcl.h"

namespace {

using gtkws::N;

// The message dialog, once GTK has it on the screen: its text is read and
// its OK button pressed, as a GTK signal presses it.
struct DialogWatch {
    TForm* owner_form = nullptr;
    std::string shown;
    bool done = false;

    static gboolean Poll(gpointer data)
    {
        auto* watch = static_cast<DialogWatch*>(data);
        for (TComponent* component : Application->Components()) {
            auto* dialog = dynamic_cast<TForm*>(component);
            if (!dialog || dialog == watch->owner_form || !dialog->Handle()) continue;
            GtkWidget* window = N(dialog->Handle())->widget;
            if (!gtk_widget_get_mapped(window)) continue;
            watch->shown = static_cast<TLabel*>(dialog->Controls().front())->Caption();
            gtk_button_clicked(GTK_BUTTON(N(dialog->Controls().back()->Handle())->widget));
            watch->done = true;
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }
};

int timer_calls = 0;
gboolean ThrowingTimer(gpointer)
{
    ++timer_calls;
    throw 42;
}

gboolean NoteRan(gpointer ran)
{
    *static_cast<bool*>(ran) = true;
    return G_SOURCE_REMOVE;
}

class Callbacks : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Application->SetTitle("Kivelda");
        form = new TForm(Application);
        form->SetBounds(0, 0, 200, 100);
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(8, 8, 75, 25);
        button->SetTabOrder(0);
        form->Show();
        watch.owner_form = form;
        g_timeout_add(10, ws::guarded<DialogWatch::Poll>, &watch);
    }

    void TearDown() override
    {
        if (!watch.done) g_source_remove_by_user_data(&watch);
        delete form;
    }

    TForm* form = nullptr;
    TButton* button = nullptr;
    DialogWatch watch;
};

TEST_F(Callbacks, SignalHandlerShowsWhatTheEventHandlerThrows)
{
    struct NotAStdException {};
    const struct {
        const char* what;
        std::function<void()> thrower;
        const char* shown;
    } cases[] = {
        {"a std::exception", [] { throw std::runtime_error("bad area"); }, "bad area"},
        {"an int", [] { throw 42; }, "An exception that is not a std::exception"},
        {"a class of its own", [] { throw NotAStdException(); }, "An exception that is not a std::exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (watch.done) {
            watch = DialogWatch();
            watch.owner_form = form;
            g_timeout_add(10, ws::guarded<DialogWatch::Poll>, &watch);
        }
        int clicks = 0;
        button->OnClick = [&](TObject*) {
            ++clicks;
            c.thrower();
        };
        gtk_button_clicked(GTK_BUTTON(N(button->Handle())->widget));  // returns once the dialog is closed
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(watch.done);
        EXPECT_EQ(watch.shown, c.shown);
        EXPECT_TRUE(gtk_widget_get_sensitive(N(form->Handle())->widget)) << "the form takes input again";
    }
}

TEST_F(Callbacks, TimerThatThrowsIsShownAndRemoved)
{
    g_timeout_add(0, ws::guarded<ThrowingTimer>, nullptr);
    while (!watch.done) gtk_main_iteration_do(TRUE);
    EXPECT_EQ(watch.shown, "An exception that is not a std::exception");
    // The FALSE it got removed it: it does not run again while GTK goes on.
    for (int round = 0; round < 3; ++round) {
        bool ran = false;
        g_timeout_add(5, ws::guarded<NoteRan>, &ran);
        while (!ran) gtk_main_iteration_do(TRUE);
    }
    EXPECT_EQ(timer_calls, 1);
}

} // namespace

namespace {

// A style sheet GTK cannot read is no silent loss of fonts or style: the
// program says what it could not load and ends, as for any native failure.
TEST(CssLoad, SheetGtkCannotReadEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Application->Initialize();
    Application->SetTitle("Kivelda");
    GtkCssProvider* provider = gtk_css_provider_new();
    gtkws::load_css(provider, "* { color: red; }", "a good sheet");  // returns
    EXPECT_EXIT(gtkws::load_css(provider, "* { color: ", "a control's font"), testing::ExitedWithCode(1),
                "^Kivelda: cannot load a control's font: .+\n$");
    g_object_unref(provider);
}

} // namespace

namespace {

// A font name with what CSS must escape in a string reaches GTK as that
// font: the sheet the backend gives a widget, loaded as the backend loads
// it, gives the widget that family, size and weight, and nothing else.
TEST(FontSheet, NameCssMustEscapeReachesGtkAsThatFont)
{
    Application->Initialize();
    const char* const names[] = {
        "Sans\"; color: red",  // a quote, which would end the string
        "It's",
        "a\\22 b",             // a backslash, which would start an escape
        "ends in \\",
        "a\nb",                // a newline, which no string holds; b is a hex digit
        "0\n1",
        "a\tb\x7f" "c",
        "a } * { b",
        "ＭＳ Ｐゴシック",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GtkWidget* label = g_object_ref_sink(gtk_label_new("x"));
        GtkCssProvider* provider = gtk_css_provider_new();
        gtkws::load_css(provider, gtkws::font_sheet(name, {name, -13, true, 128}), "a control's font");
        GtkStyleContext* style = gtk_widget_get_style_context(label);
        gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);

        PangoFontDescription* font = nullptr;
        GdkRGBA color{};
        gtk_style_context_get(style, gtk_style_context_get_state(style), GTK_STYLE_PROPERTY_FONT, &font, nullptr);
        gtk_style_context_get_color(style, gtk_style_context_get_state(style), &color);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(pango_font_description_get_family(font), name);
        EXPECT_EQ(pango_font_description_get_size(font), 13 * PANGO_SCALE * 72 / 96) << "13 px, kept in points";
        EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD);
        EXPECT_FALSE(color.red == 1 && color.green == 0 && color.blue == 0) << "the name set the colour";
        pango_font_description_free(font);
        g_object_unref(provider);
        g_object_unref(label);
    }
}

} // namespace
