// Typed keys. Every character a key press or the input method would put
// into an entry goes up through notify::key_typed first, as WM_CHAR does on
// Windows; only what comes back goes in. Enter and Esc are offered to the
// form first; Tab, Shift+Tab and the arrow keys go to the portable side,
// which moves the focus.

#include <cstring>
#include <memory>

#include "backend.h"
#include "vcl/utf8.h"

namespace gtkws {

namespace {

// The entry whose accepted key GTK is handling right now, and that key.
Native* typing = nullptr;
char32_t typing_key = 0;

// What Windows would send as WM_CHAR for this key press; 0 when it types
// nothing (cursor keys, Delete, Tab, dead keys, Alt combinations).
char32_t typed_character(const GdkEventKey* event)
{
    auto mods = event->state & gtk_accelerator_get_default_mod_mask();
    bool ctrl = mods & GDK_CONTROL_MASK, alt = mods & GDK_MOD1_MASK;
    switch (event->keyval) {
    case GDK_KEY_BackSpace:
        return ctrl || alt ? 0 : U'\b';
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        return alt ? 0 : U'\r';
    case GDK_KEY_Escape:
        return 0x1B;
    default:
        break;
    }
    if (alt || (event->keyval >= GDK_KEY_dead_grave && event->keyval <= GDK_KEY_dead_greek)) return 0;
    if (ctrl) {
        guint lower = gdk_keyval_to_lower(event->keyval);
        return lower >= GDK_KEY_a && lower <= GDK_KEY_z ? lower - GDK_KEY_a + 1 : 0;
    }
    char32_t c = gdk_keyval_to_unicode(event->keyval);
    return utf8::is_printable(c) ? c : 0;
}

// Puts `text` where the selection is, as typing it would.
void insert_at_caret(Native* node, const std::string& text)
{
    GtkEditable* editable = GTK_EDITABLE(node->entry);
    gtk_editable_delete_selection(editable);
    int position = gtk_editable_get_position(editable);
    gtk_editable_insert_text(editable, text.c_str(), -1, &position);
    gtk_editable_set_position(editable, position);
}

gboolean on_entry_key_press(GtkWidget* entry, GdkEventKey* event, Native* node)
{
    char32_t key = typed_character(event);
    if (key == 0) return FALSE;  // GTK's own key handling
    char32_t original = key;
    notify::key_typed(node->control, key);
    if (key == 0) return TRUE;  // refused: it never reaches the entry

    typing = node;
    typing_key = key;
    node->changed_while_typing = false;
    if (key == original) {
        // GTK does what the key does: inserts it, deletes, copies, pastes.
        GTK_WIDGET_GET_CLASS(entry)->key_press_event(entry, event);
    } else if (utf8::is_printable(key)) {
        insert_at_caret(node, utf8::encode(key));  // the handler typed another character instead
    }
    typing = nullptr;
    if (node->changed_while_typing) notify::text_changed(node->control);
    return TRUE;
}

gboolean put_selection_back(gpointer data)
{
    auto* node = static_cast<Native*>(data);
    node->selection_source = 0;
    ws::set_selection(ws::Control(node), node->kept_selection);
    return G_SOURCE_REMOVE;
}

// WORKAROUND(gtk): after text an input method committed, GtkEntry puts the
// caret where that text would have gone, even when the insertion was taken
// over and the program has meanwhile completed the text and selected its
// tail; the selection is put back once GTK is done. Can go when GtkEntry
// leaves the caret to a handler that stopped the insertion.
void keep_selection(Native* node)
{
    node->kept_selection = ws::get_selection(ws::Control(node));
    if (!node->selection_source)
        node->selection_source = g_idle_add_full(G_PRIORITY_HIGH, ws::guarded<put_selection_back>, node, nullptr);
}

// A combo box copies the item the user picked into its entry, emptied
// first: that text is no typed one.
bool copying_picked_item(Native* node, const std::string& inserted)
{
    if (node->kind != ws::Kind::ComboBox || *gtk_entry_get_text(GTK_ENTRY(node->entry))) return false;
    GtkComboBox* combo = GTK_COMBO_BOX(node->widget);
    GtkTreeIter iter;
    if (!gtk_combo_box_get_active_iter(combo, &iter)) return false;
    gchar* item = nullptr;
    gtk_tree_model_get(gtk_combo_box_get_model(combo), &iter, gtk_combo_box_get_entry_text_column(combo), &item, -1);
    bool same = item && inserted == item;
    g_free(item);
    return same;
}

// Text about to go in that no accepted key stands for: a paste, or
// characters the input method composed. Each composed character is a typed
// one, taken as its own key would be: the program sees it with the text the
// characters before it left, and what comes back goes in at the caret, so a
// text committed at once ends as typing it one character at a time would.
void on_insert_text(GtkEditable* editable, const gchar* text, gint length, gint* position, Native* node)
{
    if (quiet() || node->pasting) return;
    std::string inserted(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    if (typing == node && inserted == utf8::encode(typing_key)) return;
    if (copying_picked_item(node, inserted)) return;

    g_signal_stop_emission_by_name(editable, "insert-text");
    // The handler GTK has is the guarded one.
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(ws::guarded<on_insert_text>), node);
    for (char32_t c : utf8::decode(inserted)) {
        char32_t key = c;
        notify::key_typed(node->control, key);
        if (utf8::is_printable(key)) insert_at_caret(node, utf8::encode(key));
    }
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(ws::guarded<on_insert_text>), node);
    *position = gtk_editable_get_position(editable);
    keep_selection(node);
}

struct PasteRequest {
    Native* node;
    std::shared_ptr<bool> alive;
};

void pasted(GtkClipboard*, const gchar* text, gpointer data)
{
    std::unique_ptr<PasteRequest> request(static_cast<PasteRequest*>(data));
    if (!*request->alive || !text || !*text) return;
    Native* node = request->node;
    node->pasting = true;
    insert_at_caret(node, text);
    node->pasting = false;
}

// A paste is not typed: its text goes in unfiltered, and only its text. The
// clipboard answers later, or with nothing, so the entry's own paste is
// replaced by one that marks exactly the text it inserts.
void on_paste(GtkEntry* entry, Native* node)
{
    if (quiet()) return;
    g_signal_stop_emission_by_name(entry, "paste-clipboard");
    gtk_clipboard_request_text(gtk_widget_get_clipboard(GTK_WIDGET(entry), GDK_SELECTION_CLIPBOARD), pasted,
                               new PasteRequest{node, node->alive});
}

void on_entry_changed(GtkEditable*, Native* node)
{
    if (quiet()) return;
    // A combo box copies the item the user picked into its entry; the pick
    // itself is reported by the combo box.
    if (node->kind == ws::Kind::ComboBox && gtk_combo_box_get_active(GTK_COMBO_BOX(node->widget)) >= 0) return;
    if (typing == node) {
        node->changed_while_typing = true;  // reported once the key is done
        return;
    }
    notify::text_changed(node->control);
}

// An arrow key goes to the portable side first; one the focused control
// takes goes to it alone: GtkWindow's own arrow keys would move the focus
// by where the controls stand.
gboolean arrow_key(GtkWidget* window, GdkEventKey* event, Native* form)
{
    bool backwards = false;
    switch (event->keyval) {
    case GDK_KEY_Left: case GDK_KEY_KP_Left: case GDK_KEY_Up: case GDK_KEY_KP_Up:
        backwards = true;
        break;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: case GDK_KEY_Down: case GDK_KEY_KP_Down:
        break;
    default:
        return FALSE;
    }
    if (!notify::arrow_pressed(form->form, backwards)) gtk_window_propagate_key_event(GTK_WINDOW(window), event);
    return TRUE;
}

gboolean on_form_key_press(GtkWidget* window, GdkEventKey* event, Native* form)
{
    auto mods = event->state & gtk_accelerator_get_default_mod_mask();
    if (!(mods & GDK_MOD1_MASK) && arrow_key(window, event, form)) return TRUE;
    if (mods & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
    switch (event->keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
        notify::tab_pressed(form->form, event->keyval == GDK_KEY_ISO_Left_Tab || (mods & GDK_SHIFT_MASK));
        return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        return notify::dialog_key_pressed(form->form, U'\r');
    case GDK_KEY_Escape:
        return notify::dialog_key_pressed(form->form, 0x1B);
    default:
        return FALSE;
    }
}

} // namespace

void connect_entry_keys(Native* node)
{
    g_signal_connect(node->entry, "key-press-event", G_CALLBACK(ws::guarded<on_entry_key_press>), node);
    g_signal_connect(node->entry, "insert-text", G_CALLBACK(ws::guarded<on_insert_text>), node);
    g_signal_connect(node->entry, "paste-clipboard", G_CALLBACK(ws::guarded<on_paste>), node);
    g_signal_connect(node->entry, "changed", G_CALLBACK(ws::guarded<on_entry_changed>), node);
}

void connect_form_keys(Native* form)
{
    g_signal_connect(form->widget, "key-press-event", G_CALLBACK(ws::guarded<on_form_key_press>), form);
}

GtkWidget* focus_widget(Native* control) { return control->entry ? control->entry : control->widget; }

} // namespace gtkws

using gtkws::N;
using gtkws::Native;

namespace ws {

void set_focus(Control control)
{
    gtkws::Quiet quiet;
    Native* node = N(control);
    gtk_widget_grab_focus(gtkws::focus_widget(node));
    // Whatever the desktop's gtk-entry-select-on-focus says.
    if (node->kind == Kind::ComboBox) gtk_editable_select_region(GTK_EDITABLE(node->entry), 0, -1);
}

Control get_focus(Form form)
{
    Native* node = N(form);
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(node->widget));
    if (!focus) return {};
    for (ws::Node* child : node->children)
        if (child->type == Native::Type::Control &&
            (focus == N(child)->widget || gtk_widget_is_ancestor(focus, N(child)->widget)))
            return Control(child);
    return {};
}

} // namespace ws
