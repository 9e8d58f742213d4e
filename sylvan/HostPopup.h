#pragma once
// What both explorer hosts do when their control asks for the pop-up menu: hand the node to the
// explorer object held by the global object.
#include <memory>

namespace globals {
class CGlobals;
}
namespace forms {
class Node;
}

namespace sylvan {

void AskExplorerForPopup(const std::shared_ptr<globals::CGlobals>& oG, std::shared_ptr<forms::Node>& Node);

}  // namespace sylvan
