// ws::frame_size and ws::design_frame_size of the backends that draw the
// classic Windows frame (vcl/classic_frame.h): every node they make is a
// classic_frame::Node.

#include "vcl/classic_frame.h"

namespace ws {

Size frame_size(Form form)
{
    auto* node = static_cast<classic_frame::Node*>(form.node());
    return classic_frame::FrameSize(node->dialog_frame, node->has_menu(), node->dpi);
}

Size design_frame_size(bool dialog_frame, bool has_menu)
{
    return classic_frame::FrameSize(dialog_frame, has_menu);
}

} // namespace ws
