#pragma once
// Either host of the task list control: the docked document or the floating form.
#include <memory>

#include "contracts/CtlAgenda.h"

namespace contracts {

class AgendaHost {
public:
    virtual ~AgendaHost() = default;
    virtual std::shared_ptr<CtlAgenda> AgendaControl() const = 0;
};

}  // namespace contracts
