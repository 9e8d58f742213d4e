#pragma once
// Either host of the explorer control: the docked document or the floating form.
#include <memory>

#include "contracts/CtlSylvan.h"

namespace contracts {

class SylvanHost {
public:
    virtual ~SylvanHost() = default;
    virtual std::shared_ptr<CtlSylvan> SylvanControl() const = 0;
};

}  // namespace contracts
