#pragma once
// A call on Nothing raises "Object required", so that a step on a component that was never created
// fails like any other platform step and the caller's resume rule skips it.
#include <memory>

#include "platform/vb/Error.h"

namespace core {

template <class T>
T& Required(const std::shared_ptr<T>& object) {
    if (!object) throw vb::Error(vb::kErrObjectRequired);
    return *object;
}

}  // namespace core
