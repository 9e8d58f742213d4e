#pragma once
// Either host of the workbench control: the docked document or the floating form.
#include <memory>

#include "contracts/CtlWorkbench.h"

namespace contracts {

class WorkbenchHost {
public:
    virtual ~WorkbenchHost() = default;
    virtual std::shared_ptr<CtlWorkbench> WorkbenchControl() const = 0;
};

}  // namespace contracts
