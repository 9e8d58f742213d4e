/*
 * One folder string is kept in a function-local static made on first use. SuiteDatabaseFolder
 * reads it and SetSuiteDatabaseFolder replaces it.
 */
#include "carryover/SuiteDatabaseFolder.h"

namespace carryover {

namespace {
std::string& Value() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& SuiteDatabaseFolder() {
    return Value();
}

void SetSuiteDatabaseFolder(const std::string& folder) {
    Value() = folder;
}

}  // namespace carryover
