/*
 * Holds the process-wide app path and suite database folder in one function-local static, created
 * on first use and shared by the getters and setters below.
 */
#include "carryover/Folders.h"

namespace carryover {

namespace {
struct ProcessFolders {
    std::string appPath;
    std::string suiteDatabase;
};

ProcessFolders& Folders() {
    static ProcessFolders folders;
    return folders;
}
}  // namespace

const std::string& AppPath() {
    return Folders().appPath;
}

void SetAppPath(const std::string& path) {
    Folders().appPath = path;
}

const std::string& SuiteDatabaseFolder() {
    return Folders().suiteDatabase;
}

void SetSuiteDatabaseFolder(const std::string& folder) {
    Folders().suiteDatabase = folder;
}

}  // namespace carryover
