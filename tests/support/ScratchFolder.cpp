/*
 * Makes a uniquely named folder under the system's temporary folder in the constructor. The
 * destructor gives the owner rights back over the folder and every subfolder, then removes the
 * whole tree, passing error codes so that no failure is reported.
 */
#include "tests/support/ScratchFolder.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "qv-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created name on success.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder");
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A test may have taken the rights away from its folder or from a folder inside it.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        // Symlinks to directories are skipped, so rights are added only inside the tree and not to
        // where a link points.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ec);
}

std::size_t ScratchFolder::Count() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path_)) ++n;
    return n;
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace test_support
