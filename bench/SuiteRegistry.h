#pragma once
// The suite's component registry as the IDE finds it at connection, with the explorer it makes kept
// in `made`, so that a benchmark can reach the tree the explorer shows.
#include <memory>

#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "sylvan/CSylvan.h"

namespace bench {

inline std::shared_ptr<core::ComponentRegistry> SuiteRegistry(std::shared_ptr<sylvan::CSylvan>& made) {
    auto registry = std::make_shared<core::ComponentRegistry>();
    core::RegisterComponents(*registry);
    registry->Register<contracts::CSylvan>(core::kSylvanProgId, [&made] {
        made = std::make_shared<sylvan::CSylvan>();
        return made;
    });
    return registry;
}

}  // namespace bench
