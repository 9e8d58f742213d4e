#include "codedb/UserCodeDatabase.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "codedb/CodeDatabaseLayout.h"
#include "platform/fso/FileSystem.h"
#include "platform/fso/UserFolders.h"
#include "platform/vb/Error.h"

namespace codedb {

std::string UserCodeDatabaseFolder() {
    return fso::UserFolder("XDG_DATA_HOME", ".local/share", "quorvane");
}

std::string PrepareUserCodeDatabase(const std::string& shippedFolder, std::string& problem) {
    const std::string folder = UserCodeDatabaseFolder();
    const std::string hint = " (set XDG_DATA_HOME to a folder you can write, or store the code database's folder "
                             "as CodeDbPath in [Quorvane\\Assistants] of the settings file)";
    const auto fail = [&](const std::string& what) {
        problem = what + hint;
        return std::string();
    };
    if (folder.empty()) return fail("there is no folder for the code database: HOME is not set");
    const std::string file = fso::JoinPath(folder, kFileName);
    // Whatever is there (a link to nothing, a file in a folder this user may not search) is the
    // user's, and the opening says why it cannot be used: only a name that holds nothing gets a copy.
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder + ": " + ec.message());
    std::string bytes;
    const std::string shipped = fso::JoinPath(shippedFolder, kFileName);
    if (!shippedFolder.empty() && fso::ReadFile(shipped, bytes)) {
        // Written whole under another name, then linked: a copy another start made meanwhile (and
        // may already have written into) is never replaced.
        // Under a name of this program's own: a file of the user's named like it is never replaced.
        const std::string temp = fso::TemporaryNameBeside(file);
        bool taken = false;
        if (!fso::WriteNewFile(temp, bytes, taken)) return fail("cannot write " + file);
        // The shipped file is read-only; the user's copy is theirs to write.
        ::chmod(temp.c_str(), 0644);
        const int rc = ::link(temp.c_str(), file.c_str());
        const int err = errno;
        std::remove(temp.c_str());
        if (rc != 0 && err != EEXIST) return fail("cannot write " + file + ": " + std::generic_category().message(err));
        return folder;
    }
    try {
        CreateCodeDatabase(file);
    } catch (const vb::Error& e) {
        // Made meanwhile by another start: that one is as good.
        if (!fso::FileExists(file)) return fail("cannot make " + file + ": " + e.Description());
    }
    return folder;
}

}  // namespace codedb
