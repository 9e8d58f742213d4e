/*
 * On construction, creates a uniquely named folder from a pattern under the system temporary
 * folder; on destruction, removes it with its contents. Copying is forbidden, so only one object
 * removes a given folder.
 */
#include "codedb/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace codedb {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-codedb-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern's buffer, so pattern holds the created path
    // afterwards. On failure the constructor throws and no object exists.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failing removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace codedb
