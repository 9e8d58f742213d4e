/*
 * Explains, as a phrase to follow a folder's name, why a folder holds no usable code database, and
 * turns that phrase into the status line the windows show. WhyNoDatabase first tries the file with
 * stat, which follows links. Only when that fails does it keep the file's errno, look for a
 * dangling link with lstat, and then stat the folder itself, so a missing or unreachable folder is
 * told apart from a file that is simply absent. FolderStatusLine maps the empty phrase and the two
 * plain reasons onto the shared status texts, and wraps every other reason into a sentence of its
 * own.
 */
#include "carryover/DatabaseFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "carryover/FChooseDir.h"
#include "carryover/ImportEngine.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Strings.h"

namespace carryover {

namespace {

// FolderStatusLine compares reasons against these texts, so WhyNoDatabase must return exactly
// these strings for the plain cases.
constexpr const char* kNotContained = "does not contain a 'Ziruduzoda.dov' file";
constexpr const char* kNoFolder = "names no folder";

}  // namespace

std::string WhyNoDatabase(const std::string& folder) {
    if (vb::Trim(folder).empty()) return kNoFolder;
    const std::string file = DatabaseFile(folder);
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return "holds a 'Ziruduzoda.dov' that is not a regular file (a folder or a pipe by that name)";
        if (st.st_size == 0) return "holds an empty 'Ziruduzoda.dov' (0 bytes), which is no code database";
        return "";
    }
    // errno is saved at once because the lstat and stat calls below overwrite it; every later
    // message about the file uses this saved value.
    const int fileError = errno;
    struct stat link {};
    // Reached only after stat on the file failed, so a link found here has a target that is gone
    // or cannot be reached; a deleted target gives ENOENT and "does not exist".
    if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        // With the error_code overload a failed read gives an empty path instead of throwing, so
        // the message then ends without a target name.
        const std::string target = std::filesystem::read_symlink(file, ec).string();
        return "holds the symbolic link " + file + " to " + target + ", which " +
               (fileError == ENOENT ? std::string("does not exist")
                                    : "cannot be reached (" + fso::SystemErrorText(fileError) + ")");
    }
    struct stat place {};
    if (::stat(folder.c_str(), &place) != 0) {
        const int folderError = errno;
        if (folderError == ENOENT) return "does not exist";
        if (folderError == ENOTDIR) return "does not exist (a file stands where its path needs a folder)";
        return "cannot be reached (" + fso::SystemErrorText(folderError) + ")";
    }
    if (!S_ISDIR(place.st_mode)) return "is not a folder";
    // The file may well be there: only a folder that lets this user search it says so.
    if (fileError == EACCES)
        return "cannot be searched by this user (" + fso::SystemErrorText(fileError) +
               "), so a 'Ziruduzoda.dov' in it cannot be reached";
    // Any file error other than ENOENT or EACCES, in a folder that exists, is reported with the
    // system's text rather than as absence.
    if (fileError != ENOENT) return "cannot be read (" + fso::SystemErrorText(fileError) + ")";
    return kNotContained;
}

std::string FolderStatusLine(const std::string& why) {
    if (why.empty()) return kFolderHasDatabase;
    // The empty box and the folder without the file share the one no-database line; for example ""
    // gives kFolderHasDatabase, and "does not exist" gives "This folder does not exist.".
    if (why == kNotContained || why == kNoFolder) return kFolderHasNoDatabase;
    return "This folder " + why + ".";
}

}  // namespace carryover
