// The windows at other resolutions than 96 DPI: every position, size and
// font height scaled as the VCL scales a form made at 96 DPI, the client
// area scaled (the frame is the monitor's own), so that nothing is cut off
// that is not cut off at 96 DPI.

#include "program.h"
#include "vcl/muldiv.h"

namespace {

using headless::bounds;
using headless::client_size;

TEST(MulDiv, RoundsHalfAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {19, 144, 96, 29},   // 28.5
        {3, 144, 96, 5},     // 4.5
        {-3, 144, 96, -5},   // -4.5
        {-13, 144, 96, -20}, // -19.5
        {-16, 120, 96, -20},
        {717, 120, 96, 896}, // 896.25
        {159, 120, 96, 199}, // 198.75
        {1076, 96, 144, 717},
        {2000000000, 3, 4, 1500000000},  // the product does not fit an int
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcl::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// Outer and client sizes of the main window in both views, the frame with
// the classic metrics at each DPI (caption and menu 19, frame 4 at 96).
TEST_F(Program, MainWindowClientAreaIsTheDesignOneScaled)
{
    struct Case {
        int dpi;
        ws::Size standard_outer, extended_outer, standard_client, extended_client;
    } cases[] = {
        {96, {328, 205}, {725, 205}, {320, 159}, {717, 159}},
        {120, {410, 257}, {906, 257}, {400, 199}, {896, 199}},
        {144, {492, 309}, {1088, 309}, {480, 239}, {1076, 239}},
        {192, {656, 410}, {1450, 410}, {640, 318}, {1434, 318}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        headless::reset();
        headless::set_desktop(1920, 1080);
        headless::set_dpi(c.dpi);
        Start({"-w"});
        ws::Rect outer = bounds(Form1);
        EXPECT_EQ((ws::Size{outer.width, outer.height}), c.extended_outer);
        EXPECT_EQ(client_size(Form1), c.extended_client);
        // Centred with the size on the screen.
        EXPECT_EQ(outer.left, (1920 - c.extended_outer.width) / 2);
        EXPECT_EQ(outer.top, (1080 - c.extended_outer.height) / 2);
        // The portable side keeps the design size.
        EXPECT_EQ(Form1->Width(), 725);
        EXPECT_EQ(Form1->ClientHeight(), 159);
        for (TControl* control : Form1->Controls()) {
            ws::Rect r = bounds(control);
            EXPECT_LE(r.left + r.width, c.extended_client.width) << control->Name();
            EXPECT_LE(r.top + r.height, c.extended_client.height) << control->Name();
        }

        ASSERT_TRUE(headless::choose(Form1, "表示/標準表示"));
        outer = bounds(Form1);
        EXPECT_EQ((ws::Size{outer.width, outer.height}), c.standard_outer);
        EXPECT_EQ(client_size(Form1), c.standard_client);
        EXPECT_EQ(outer.left, (1920 - c.extended_outer.width) / 2) << "the left edge stays";
        Application->DestroyForms();
    }
}

struct Scaled {
    TControl* control;
    ws::Rect bounds;
    int font_height;
};

void ExpectScaled(const std::vector<Scaled>& expected)
{
    for (const Scaled& e : expected) {
        EXPECT_EQ(bounds(e.control), e.bounds) << e.control->Name();
        EXPECT_EQ(headless::font(e.control).height, e.font_height) << e.control->Name();
    }
}

// At 144 DPI each edge is scaled by 1.5 and rounded half up on its own. The
// labels sized to their captions have the headless backend's text widths
// (16 px a character here) at 96 DPI, scaled like the rest.
std::vector<Scaled> MainWindowAt144()
{
    return {
        {Form1->Label1, {12, 18, 144, 24}, -24},      // {8, 12, 96, 16}
        {Form1->Edit1, {158, 11, 309, 36}, -24},      // {105, 7, 206, 24}
        {Form1->Label2, {12, 66, 120, 24}, -24},      // {8, 44, 80, 16}
        {Form1->ComboBox1, {156, 60, 314, 36}, -24},  // {104, 40, 209, 24}
        {Form1->Label6, {156, 102, 266, 24}, -20},    // {104, 68, 177, 16}, -13
        {Form1->Button1, {156, 129, 314, 38}, -24},   // {104, 86, 209, 25}
        {Form1->Label3, {24, 183, 120, 24}, -24},     // {16, 122, 80, 16}
        {Form1->Edit2, {156, 180, 314, 36}, -24},     // {104, 120, 209, 24}
        {Form1->Label4, {492, 18, 168, 24}, -24},     // {328, 12, 112, 16}
        {Form1->Label5, {648, 18, 182, 24}, -24},     // {432, 12, 121, 16}
        {Form1->StringGrid1, {492, 60, 570, 155}, -24}, // {328, 40, 380, 103}
    };
}

TEST_F(Program, MainWindowControlsAt144Dpi)
{
    headless::set_desktop(1920, 1080);
    headless::set_dpi(144);
    Start({"-w"});
    ExpectScaled(MainWindowAt144());
    EXPECT_EQ(headless::font(Form1).height, -24);
    EXPECT_EQ(headless::grid_layout(Form1->StringGrid1).default_row_height, 36);
    int widths[] = {240, 105, 90, 120};  // 160, 70, 60, 80
    for (int col = 0; col < 4; ++col) EXPECT_EQ(headless::col_width(Form1->StringGrid1, col), widths[col]) << col;
    // What the program reads back stays at 96 DPI.
    EXPECT_EQ(Form1->Edit1->BoundsRect(), (ws::Rect{105, 7, 206, 24}));
    EXPECT_EQ(Form1->StringGrid1->ColWidth(0), 160);
}

TEST_F(Program, DialogsAt144Dpi)
{
    headless::set_desktop(1920, 1080);
    headless::set_dpi(144);
    Start();
    bool seen = false;
    headless::queue([&] {
        seen = true;
        TForm* box = headless::modal_form();
        ASSERT_NE(box, nullptr);
        // 282 x 97 at 96 DPI, its client area 276 x 72; the dialog frame at
        // 144 DPI is 10 x 39. On the primary monitor's centre.
        EXPECT_EQ(bounds(box), (ws::Rect{960 - 424 / 2, 540 - 147 / 2, 424, 147}));
        EXPECT_EQ(client_size(box), (ws::Size{414, 108}));
        EXPECT_EQ(bounds(box->Controls().front()), (ws::Rect{18, 18, 378, 18}));  // {12, 12, 252, 12}
        EXPECT_EQ(bounds(box->Controls().back()), (ws::Rect{150, 59, 113, 31}));  // {100, 39, 75, 21}
        EXPECT_EQ(headless::font(box->Controls().front()).height, -18);
        EXPECT_TRUE(headless::key(box->Controls().back(), U'\r'));
    });
    ASSERT_TRUE(headless::click(Form1->Button1));
    EXPECT_TRUE(seen);

    seen = false;
    headless::queue([&] {
        seen = true;
        // 297 x 103 at 96 DPI, client 289 x 76; frame 12 x 41.
        EXPECT_EQ(bounds(Form2), (ws::Rect{(1920 - 446) / 2, (1080 - 155) / 2, 446, 155}));
        EXPECT_EQ(client_size(Form2), (ws::Size{434, 114}));
        ExpectScaled({
            // The labels as wide as the headless backend's texts: 144 and 114.
            {Form2->Label1, {12, 24, 216, 18}, -18},   // {8, 16, 144, 12}
            {Form2->Label2, {12, 60, 171, 18}, -18},   // {8, 40, 114, 12}
            {Form2->Button1, {324, 60, 86, 38}, -18},  // {216, 40, 57, 25}
        });
        EXPECT_TRUE(headless::click(Form2->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
    EXPECT_TRUE(seen);
}

// Moved to a monitor of another DPI, the window stays where the system put
// it and takes the size, controls and fonts of that DPI; the view menu then
// keeps working at that DPI.
TEST_F(Program, MovedToAMonitorOfAnotherDpi)
{
    headless::set_desktop(1920, 1080);
    Start({"-w"});
    ASSERT_EQ(bounds(Form1->Edit1), (ws::Rect{105, 7, 206, 24}));
    ASSERT_TRUE(headless::type(Form1->Edit1, "abc"));
    ASSERT_TRUE(headless::click_row(Form1->StringGrid1, 3));

    headless::move_to_monitor(Form1, 144, 100, 50);
    EXPECT_EQ(bounds(Form1), (ws::Rect{100, 50, 1088, 309}));
    ExpectScaled(MainWindowAt144());
    EXPECT_EQ(headless::col_width(Form1->StringGrid1, 1), 105);
    EXPECT_EQ(headless::grid_layout(Form1->StringGrid1).default_row_height, 36);
    // What the user did stays: the name typed, the row picked, the cells.
    EXPECT_EQ(headless::text(Form1->Edit1), "abc");
    EXPECT_EQ(headless::row(Form1->StringGrid1), 3);
    EXPECT_EQ(headless::cell(Form1->StringGrid1, 1, 3), "Scavnix");

    ASSERT_TRUE(headless::choose(Form1, "表示/標準表示"));
    EXPECT_EQ(bounds(Form1), (ws::Rect{100, 50, 492, 309}));

    headless::move_to_monitor(Form1, 96, 30, 40);
    EXPECT_EQ(bounds(Form1), (ws::Rect{30, 40, 328, 205}));
    EXPECT_EQ(bounds(Form1->Edit1), (ws::Rect{105, 7, 206, 24}));
    EXPECT_EQ(headless::font(Form1->Edit1).height, -16);
    EXPECT_EQ(headless::col_width(Form1->StringGrid1, 1), 70);
}

// A window the user has sized keeps that size on a monitor of another DPI,
// as Windows scales it (the outer size by the new DPI over the old), and
// comes back to it exactly; Width and Height follow it, and the program
// moving the window keeps it. A size the program sets again (the view
// menu's) is then the one kept. The frames are the classic ones: 8 x 46 at
// 96 DPI, 10 x 58 at 120, 12 x 70 at 144. Each edge of a control is scaled
// as at that DPI from the start.
TEST_F(Program, UserSizedWindowKeepsItsSizeOnAMonitorOfAnotherDpi)
{
    struct Case {
        int dpi;
        ws::Size dragged;
        int new_dpi;
        ws::Size scaled, design;  // design: the client area scaled back, and the frame at 96
        ws::Rect edit;            // Edit1, {105, 7, 206, 24} at 96
        int font_height;          // Edit1's, -16 at 96
        ws::Size standard, standard_new;  // the standard view's (328 x 205 at 96) at both DPIs
    } cases[] = {
        {96, {900, 400}, 144, {1350, 600}, {900, 399}, {158, 11, 309, 36}, -24, {328, 205}, {492, 309}},  // 353.3 + 46
        {96, {801, 333}, 120, {1001, 416}, {801, 332}, {131, 9, 258, 30}, -20, {328, 205}, {410, 257}},   // 1001.25, 416.25; 286.4 + 46
        {144, {1200, 500}, 96, {800, 333}, {800, 333}, {105, 7, 206, 24}, -16, {492, 309}, {328, 205}},   // 333.3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        SCOPED_TRACE(c.new_dpi);
        headless::reset();
        headless::set_desktop(1920, 1080);
        headless::set_dpi(c.dpi);
        Start({"-w"});
        ASSERT_TRUE(headless::resize(Form1, c.dragged.width, c.dragged.height));

        headless::move_to_monitor(Form1, c.new_dpi, 100, 50);
        EXPECT_EQ(bounds(Form1), (ws::Rect{100, 50, c.scaled.width, c.scaled.height}));
        EXPECT_EQ((ws::Size{Form1->Width(), Form1->Height()}), c.design);
        EXPECT_EQ(bounds(Form1->Edit1), c.edit);
        EXPECT_EQ(headless::font(Form1->Edit1).height, c.font_height);
        EXPECT_EQ(Form1->Edit1->BoundsRect(), (ws::Rect{105, 7, 206, 24}));
        Form1->SetLeft(200);
        EXPECT_EQ(bounds(Form1), (ws::Rect{200, 50, c.scaled.width, c.scaled.height})) << "moved by the program";

        headless::move_to_monitor(Form1, c.dpi, 30, 40);
        EXPECT_EQ(bounds(Form1), (ws::Rect{30, 40, c.dragged.width, c.dragged.height})) << "the size the user gave";

        headless::move_to_monitor(Form1, c.new_dpi, 100, 50);
        ASSERT_TRUE(headless::choose(Form1, "表示/標準表示"));
        EXPECT_EQ(bounds(Form1), (ws::Rect{100, 50, c.standard_new.width, c.standard_new.height}));
        headless::move_to_monitor(Form1, c.dpi, 30, 40);
        EXPECT_EQ(bounds(Form1), (ws::Rect{30, 40, c.standard.width, c.standard.height})) << "the size set";
        Application->DestroyForms();
    }
}

// Made on the primary monitor at 96 DPI, a window that centring puts on a
// monitor of 144 DPI has that monitor's size, controls and fonts when it is
// first seen, and is centred with that size: the main window and the About
// window. The desktop: a 1024 x 768 primary monitor at 96 DPI, and right of
// it a 1920 x 1080 one at 144.
TEST_F(Program, CentredOnAMonitorOfAnotherDpi)
{
    headless::set_monitors({0, 0, 2944, 1080}, {0, 0, 1024, 768});
    headless::set_monitor_dpi({1024, 0, 1920, 1080}, 144);
    Start();
    // 328 x 205 at 96 DPI; at 144 the client 480 x 239, the frame 12 x 70.
    EXPECT_EQ(bounds(Form1), (ws::Rect{(2944 - 492) / 2, (1080 - 309) / 2, 492, 309}));
    EXPECT_EQ(client_size(Form1), (ws::Size{480, 239}));
    ExpectScaled(MainWindowAt144());

    bool seen = false;
    headless::queue([&] {
        seen = true;
        EXPECT_EQ(bounds(Form2), (ws::Rect{(2944 - 446) / 2, (1080 - 155) / 2, 446, 155}));
        EXPECT_EQ(client_size(Form2), (ws::Size{434, 114}));
        EXPECT_EQ(headless::font(Form2->Button1).height, -18);
        EXPECT_TRUE(headless::click(Form2->Button1));
    });
    ASSERT_TRUE(headless::choose(Form1, "ヘルプ/バージョン情報"));
    EXPECT_TRUE(seen);
}

} // namespace
