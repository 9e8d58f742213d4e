#pragma once
// The explorer names the node pictures as its own; they live in shared/ because the workbench
// shows the same pictures for its shortcuts.
#include "shared/NodeImages.h"

namespace sylvan {

using shared::kNodeImageKeys;
using shared::LoadNodeImages;
using shared::NodeImageIndex;
using shared::NodeImageKey;

}  // namespace sylvan
