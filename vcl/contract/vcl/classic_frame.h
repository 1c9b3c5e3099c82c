#pragma once
// The frame a window has on Windows with the classic metrics, for the
// backends that draw no Windows frame of their own but must give forms the
// client area that Windows would. Such a backend derives its node from
// classic_frame::Node and links classic_frame.cpp, which gives it
// ws::frame_size and ws::design_frame_size.

#include "vcl/muldiv.h"
#include "vcl/ws.h"
#include "vcl/ws_node.h"

namespace classic_frame {

inline constexpr int kCaption = 19, kMenu = 19, kSizingFrame = 4, kDialogFrame = 3;

// The outer size less the client area, with the metrics at `dpi`, each
// scaled from its 96-DPI value as Windows scales them.
constexpr ws::Size FrameSize(bool dialog_frame, bool has_menu, int dpi = vcl::kDesignDpi)
{
    auto at = [dpi](int pixels) { return vcl::MulDiv(pixels, dpi, vcl::kDesignDpi); };
    if (dialog_frame) return {2 * at(kDialogFrame), at(kCaption) + 2 * at(kDialogFrame)};
    return {2 * at(kSizingFrame), at(kCaption) + (has_menu ? at(kMenu) : 0) + 2 * at(kSizingFrame)};
}

// What a form's frame depends on, kept by the backend in every node it makes.
struct Node : ws::Node {
    using ws::Node::Node;

    bool dialog_frame = false;  // a form: made with the dialog frame
    int dpi = vcl::kDesignDpi;  // a form: the pixels per inch of its monitor
};

} // namespace classic_frame
