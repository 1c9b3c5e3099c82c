// A minimal GTK3 window of the main window's size with one label.

#include <gtk/gtk.h>

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "FF11 Kivelda");
    gtk_window_set_default_size(GTK_WINDOW(window), 320, 159);
    gtk_container_add(GTK_CONTAINER(window), gtk_label_new("キャラクタ名"));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
