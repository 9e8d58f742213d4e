#pragma once
// The explorer control, as other components reach it through the explorer's current host.
#include <memory>

namespace forms {
class TreeView;
}

namespace contracts {

class CtlSylvan {
public:
    virtual ~CtlSylvan() = default;
    // The explorer's tree: its window handle, and nodes by key (a missing key fails).
    virtual std::shared_ptr<forms::TreeView> TreeView() const = 0;
    // Selects the nodes of the active code pane's project, component and member.
    virtual void ClickedSync() = 0;
};

}  // namespace contracts
