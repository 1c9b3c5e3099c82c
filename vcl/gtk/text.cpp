// Fonts: the families that stand for the ones the forms name, the CSS that
// gives a widget its font, text measured the way the widgets draw it, and
// the compact look of the controls.

#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "backend.h"

namespace gtkws {

namespace {

PangoFontMap* font_map() { return pango_cairo_font_map_get_default(); }

// Whether fontconfig knows a font of this family: a match for the one
// family, not a list of every installed one.
bool installed(const std::string& family)
{
    // Waits for Pango's thread to finish loading the configuration, if it has not.
    FcConfig* config = PANGO_IS_FC_FONT_MAP(font_map()) ? pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(font_map()))
                                                         : nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The proportional Japanese gothic faces nearest to "ＭＳ Ｐゴシック", best first.
const char* const kStandIns[] = {"IPAPGothic", "Noto Sans CJK JP"};

PangoFontDescription* describe(const ws::Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, resolve_family(font.name).c_str());
    // Negative heights are character heights in pixels; a positive one is
    // the cell height, taken as the pixel size too.
    pango_font_description_set_absolute_size(description, std::abs(font.height) * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return description;
}

PangoContext* measuring_context()
{
    PangoContext*& context = backend().measuring_context;
    if (context) return context;
    if (gdk_display_get_default()) {
        context = gdk_pango_context_get();  // the screen's resolution and font options, as widgets use
    } else {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(context, 96);
    }
    return context;
}

const char kStyle[] = R"css(
entry { min-height: 0; padding: 0 3px; border-radius: 0; }
button { min-height: 0; min-width: 0; padding: 0 4px; border-radius: 2px; }
combobox entry { min-height: 0; }
combobox button { min-height: 0; padding: 0 2px; }
menubar { padding: 0; }
menubar > menuitem { min-height: 0; padding: 2px 6px; }
menu menuitem { min-height: 0; padding: 3px 12px; }
treeview.view { -GtkTreeView-horizontal-separator: 0; -GtkTreeView-vertical-separator: 0; -GtkTreeView-grid-line-pattern: ""; border-color: shade(@theme_bg_color, 0.78); }
treeview.view:selected, treeview.view:selected:backdrop { background-color: @theme_selected_bg_color; color: @theme_selected_fg_color; }
treeview.view header button { min-height: 0; padding: 2px 0 0 2px; border-radius: 0; border-style: solid; border-width: 0 1px 0 0; border-color: shade(@theme_bg_color, 0.78); background-image: none; background-color: @theme_bg_color; box-shadow: inset 1px 1px @theme_base_color, inset -1px -1px shade(@theme_bg_color, 0.65); color: @theme_fg_color; }
treeview.view header button:hover, treeview.view header button:backdrop { background-image: none; background-color: @theme_bg_color; color: @theme_fg_color; }
)css";

} // namespace

void start_fonts() { font_map(); }

std::string resolve_family(const std::string& name)
{
    auto& resolved = backend().families;
    auto known = resolved.find(name);
    if (known != resolved.end()) return known->second;
    std::string family = "Sans";
    if (installed(name)) {
        family = name;
    } else {
        for (const char* stand_in : kStandIns)
            if (installed(stand_in)) {
                family = stand_in;
                break;
            }
    }
    resolved.emplace(name, family);
    return family;
}

std::string css_string(std::string_view text)
{
    text = text.substr(0, text.find('\0'));  // where Pango and fontconfig end the name too
    std::string quoted = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A newline cannot stand in a string, nor a backslash before it:
            // the character's code, ended by the one space it swallows.
            const char* hex = "0123456789abcdef";
            quoted += '\\';
            if (byte >= 0x10) quoted += hex[byte >> 4];
            quoted += hex[byte & 0xF];
            quoted += ' ';
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string font_sheet(const std::string& family, const ws::Font& font)
{
    return "* { font-family: " + css_string(family) + "; font-size: " + std::to_string(std::abs(font.height)) +
           "px; font-weight: " + (font.bold ? "bold" : "normal") + "; }";
}

void apply_font(Native* node, const ws::Font& font)
{
    if (!node->font_css) node->font_css = gtk_css_provider_new();
    load_css(node->font_css, font_sheet(resolve_family(font.name), font), "a control's font");

    // The provider styles one widget; an entry or a caption inside it gets it too. A provider per
    // widget, not one screen-wide sheet: each load of a screen-wide sheet restyles every widget.
    std::vector<GtkWidget*> targets = {node->widget};
    if (GTK_IS_BIN(node->widget) && gtk_bin_get_child(GTK_BIN(node->widget)))
        targets.push_back(gtk_bin_get_child(GTK_BIN(node->widget)));
    for (GtkWidget* widget : targets)
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(node->font_css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);

    // A combo box's drop-down list draws its items with its own cells, in the box's font as on Windows.
    if (node->kind == ws::Kind::ComboBox && node->type == Native::Type::Control) {
        PangoFontDescription* description = describe(font);
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(node->widget));
        for (GList* cell = cells; cell; cell = cell->next) g_object_set(cell->data, "font-desc", description, nullptr);
        g_list_free(cells);
        pango_font_description_free(description);
    }
}

void load_css(GtkCssProvider* provider, const std::string& css, const char* what)
{
    GError* error = nullptr;
    if (gtk_css_provider_load_from_data(provider, css.c_str(), -1, &error)) return;
    std::string message = std::string("cannot load ") + what + ": " + (error ? error->message : "no reason given");
    if (error) g_error_free(error);
    notify::native_failure(message);
}

void install_style()
{
    // Menus and the stock texts in the Windows menu font's size: 9 pt, 12 px at 96 DPI. The menu bar
    // says so itself: it lies in the window, whose font (16 px in the main window) it would inherit.
    std::string family = resolve_family("ＭＳ Ｐゴシック");
    std::string menu_font = family + " 9";
    std::string style = std::string(kStyle) + "menubar { font-family: " + css_string(family) +
                        "; font-size: 9pt; font-weight: normal; }\n";
    GtkCssProvider*& provider = backend().style;
    if (!provider) provider = gtk_css_provider_new();
    load_css(provider, style, "the style");
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_set(gtk_settings_get_default(), "gtk-font-name", menu_font.c_str(), "gtk-enable-animations", FALSE,
                 nullptr);
}

Backend::~Backend()
{
    if (measuring_context) g_object_unref(measuring_context);
    if (style) {
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style));
        g_object_unref(style);
    }
}

} // namespace gtkws

namespace ws {

void set_font(Form form, const Font& font) { gtkws::apply_font(gtkws::N(form), font); }

void set_font(Control control, const Font& font) { gtkws::apply_font(gtkws::N(control), font); }

Size text_extent(const Font& font, std::string_view text)
{
    PangoLayout* layout = pango_layout_new(gtkws::measuring_context());
    PangoFontDescription* description = gtkws::describe(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
    return {width, height};
}

} // namespace ws
