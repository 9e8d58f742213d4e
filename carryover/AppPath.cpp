/*
 * Holds one process-wide path in a function-local static, empty until SetAppPath replaces it.
 */
#include "carryover/AppPath.h"

namespace carryover {

namespace {
std::string& Value() {
    static std::string path;
    return path;
}
}  // namespace

const std::string& AppPath() {
    return Value();
}

void SetAppPath(const std::string& path) {
    Value() = path;
}

}  // namespace carryover
