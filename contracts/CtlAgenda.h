#pragma once
// The task list control, as other components reach it through the task list's current host.
#include <memory>

namespace forms {
class ListView;
}

namespace contracts {

class CtlAgenda {
public:
    virtual ~CtlAgenda() = default;
    virtual void DumpWidths() = 0;
    // The task list view: its window handle, rows by task key, and the focus.
    virtual std::shared_ptr<forms::ListView> ListView() const = 0;
};

}  // namespace contracts
