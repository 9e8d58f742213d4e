#pragma once
// The workbench control, as other components reach it through the workbench's current host.
#include <memory>

namespace forms {
class ListView;
}

namespace contracts {

class CtlWorkbench {
public:
    virtual ~CtlWorkbench() = default;
    // The shortcut list: its window handle, and the focus.
    virtual std::shared_ptr<forms::ListView> ListViewBench() const = 0;
};

}  // namespace contracts
