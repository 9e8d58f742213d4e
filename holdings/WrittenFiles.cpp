/*
 * Records, per folder, the file names a project's own saves produce, so that a file later found
 * there can be recognised as one of them. Folders are keyed by a weakly canonical path, so
 * different spellings of one folder share a single name set, and reached_ maps each spelling to
 * that key. Writes also accepts backups and numbered damaged or recovered copies of a recorded
 * name. In a folder marked by AddCopiesFolder it accepts any recovered copy.
 */
#include "holdings/WrittenFiles.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBProject.h"

namespace holdings {

namespace {

// `name` without a numbered `suffix` ("x.bas" of "x.bas.recovered12"); "" when it has none.
std::string_view WithoutNumbered(std::string_view name, std::string_view suffix) {
    // Trailing digits are stripped first: "x.bas.recovered12" becomes "x.bas.recovered", and
    // removing the suffix gives "x.bas". With no digits, "x.bas.recovered" gives "x.bas" too.
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    // "x.recovered" is the first copy, "x.recovered2" the second; "x.recovered0" or "x.recovered1"
    // were never written.
    if (end < name.size() && (name[end] == '0' || name.substr(end) == "1")) return {};
    name = name.substr(0, end);
    // A name that is only the suffix, or that does not end with it, gives "".
    if (!name.ends_with(suffix) || name.size() == suffix.size()) return {};
    return name.substr(0, name.size() - suffix.size());
}

}  // namespace

std::string WrittenFiles::CompanionFileOf(const std::string& projectFile) {
    return projectFile.size() > 3 ? projectFile.substr(0, projectFile.size() - 3) + "qvi" : "";
}

std::vector<std::string> WrittenFiles::FilesOf(const vbide::VBProject& project) {
    std::vector<std::string> files;
    // A project never saved has no file name, so only its components' saved files are listed.
    if (!project.FileName().empty()) {
        const std::string file = vbide::ToNativePath(project.FileName());
        files.push_back(file);
        files.push_back(CompanionFileOf(file));
    }
    for (const auto& c : *project.VBComponents()) {
        for (auto& f : c->SavedFiles()) files.push_back(std::move(f));
    }
    return files;
}

void WrittenFiles::Add(const vbide::VBProject& project) {
    for (const auto& f : FilesOf(project)) AddFile(f);
}

void WrittenFiles::AddFile(const std::string& file) {
    const std::filesystem::path path(file);
    // A bare file name has an empty parent and is filed under ".".
    FolderOf(path.parent_path().string()).names.insert(path.filename().string());
}

void WrittenFiles::AddCopiesFolder(const std::string& folder) {
    FolderOf(folder).allCopies = true;
}

std::vector<std::string> WrittenFiles::Folders() const {
    std::vector<std::string> folders;
    // Each real folder is reported once, under the first spelling by which it was reached.
    for (const auto& [own, f] : folders_) folders.push_back(f.reached);
    return folders;
}

bool WrittenFiles::Writes(const std::string& folder, const std::string& name) const {
    const auto reached = reached_.find(folder);
    // Lookup is by the exact spelling. A folder never passed in under this spelling counts as
    // holding nothing written, even if it is a known folder under another spelling.
    if (reached == reached_.end()) return false;
    const Folder& f = folders_.at(reached->second);
    const auto ours = [&](std::string_view file) { return !file.empty() && f.names.contains(file); };
    if (ours(name)) return true;
    if (const auto copy = RecoveredFrom(name); !copy.empty()) return f.allCopies || ours(copy);
    // A backup counts when the name without kBackup is a recorded name.
    if (name.ends_with(kBackup) && ours(std::string_view(name).substr(0, name.size() - kBackup.size()))) return true;
    return ours(WithoutNumbered(name, kDamaged));
}

std::string_view WrittenFiles::RecoveredFrom(std::string_view name) {
    return WithoutNumbered(name, kRecovered);
}

WrittenFiles::Folder& WrittenFiles::FolderOf(const std::string& folder) {
    const std::string at = folder.empty() ? "." : folder;
    if (const auto known = reached_.find(at); known != reached_.end()) return folders_.at(known->second);
    std::error_code ec;
    std::string own = std::filesystem::weakly_canonical(at, ec).string();
    // If the path cannot be resolved, the spelling itself becomes the key.
    if (ec) own = at;
    reached_.emplace(at, own);
    Folder& f = folders_[own];
    // Later spellings of the same folder leave the first reported spelling unchanged.
    if (f.reached.empty()) f.reached = at;
    return f;
}

}  // namespace holdings
