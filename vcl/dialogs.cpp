/*
 * Builds a modal dialog that holds the message as a label and one OK button. It sizes both in
 * dialog units measured on the application's message font, centres the dialog on the primary
 * monitor and returns ShowModal's result; the dialog type, the button set and the last argument
 * are not used.
 */
#include "vcl/dialogs.h"

#include <algorithm>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

using vcl::MulDiv;

// Margins in dialog units, as the VCL lays out its message dialogs.
constexpr int kHorzMargin = 8, kVertMargin = 8, kVertSpacing = 10;
constexpr int kButtonWidth = 50, kButtonHeight = 14;

} // namespace

int MessageDlg(const std::string& Msg, TMsgDlgType, TMsgDlgButtons, int)
{
    TForm dialog(Application);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetCaption(Application->Title());
    TFont font = Application->MessageFont();
    dialog.SetFont(font);

    // A dialog unit: a quarter of the average letter width, an eighth of the line height.
    ws::Size letters = ws::text_extent(font.Native(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // If the 52 letters measure 416 by 16 pixels, unit_x is 8 and unit_y 16, so the margins come
    // to 16 pixels, the spacing to 20 and the OK button to 100 by 28.
    int unit_x = letters.width / 52, unit_y = letters.height;
    int horz_margin = MulDiv(kHorzMargin, unit_x, 4), vert_margin = MulDiv(kVertMargin, unit_y, 8);
    int vert_spacing = MulDiv(kVertSpacing, unit_y, 8);
    int button_width = MulDiv(kButtonWidth, unit_x, 4), button_height = MulDiv(kButtonHeight, unit_y, 8);

    ws::Size text = ws::text_extent(font.Native(), Msg);
    auto* message = new TLabel(&dialog);
    message->SetName("Message");
    message->SetParent(&dialog);
    message->SetAutoSize(false);
    message->SetCaption(Msg);
    // AutoSize is off and the label gets exactly the measured extent of the message, so the layout
    // below rests on that measure.
    message->SetBounds(horz_margin, vert_margin, text.width, text.height);

    auto* ok = new TButton(&dialog);
    ok->SetName("OK");
    ok->SetParent(&dialog);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    // The one button is both default and cancel, so Escape too ends the dialog with mrOk.
    ok->SetCancel(true);
    ok->SetTabOrder(0);

    // The client is as wide as the wider of message and button plus both margins; the button is
    // then centred in that width below the text.
    int client_width = std::max(text.width, button_width) + horz_margin * 2;
    int client_height = text.height + button_height + vert_spacing + vert_margin * 2;
    dialog.SetClientWidth(client_width);
    dialog.SetClientHeight(client_height);
    ok->SetBounds((client_width - button_width) / 2, text.height + vert_margin + vert_spacing, button_width, button_height);

    // Centred by its size in pixels, which its window's DPI gives.
    dialog.HandleNeeded();
    // The left and top place the dialog's centre on the monitor's centre.
    ws::Rect screen = ws::primary_monitor();
    dialog.SetLeft(screen.left + screen.width / 2 - dialog.PixelBounds().width / 2);
    dialog.SetTop(screen.top + screen.height / 2 - dialog.PixelBounds().height / 2);
    return dialog.ShowModal();
}
