#pragma once
// The explorer names the node pictures as its own; they live in shared/ because the workbench
// shows the same pictures for its shortcuts.
#include "shared/NodeImages.h"

namespace sylvan {

using shared::kNodeImageKeys;
using shared::LoadNodeImages;
using shared::NodeImageIndex;
using shared::NodeImageKey;

// The pictures of the components that have a designer (forms, user controls and the like).
inline constexpr const char* kDesignerImages[] = {"CompForm",         "CompMDIForm",     "CompUserDocument",
                                                  "CompPropertyPage", "CompUserControl", "CompGeneric"};

}  // namespace sylvan
