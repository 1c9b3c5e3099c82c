#pragma once
// The frame a window has on Windows with the classic metrics at 96 DPI, for
// the backends that draw no Windows frame of their own but must give forms
// the client area that Windows would.

#include "vcl/ws.h"

namespace classic_frame {

inline constexpr int kCaption = 19, kMenu = 19, kSizingFrame = 4, kDialogFrame = 3;

// The outer size less the client area.
constexpr ws::Size FrameSize(bool dialog_frame, bool has_menu)
{
    if (dialog_frame) return {2 * kDialogFrame, kCaption + 2 * kDialogFrame};
    return {2 * kSizingFrame, kCaption + (has_menu ? kMenu : 0) + 2 * kSizingFrame};
}

} // namespace classic_frame
