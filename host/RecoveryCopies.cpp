#include "host/RecoveryCopies.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "host/IdeHost.h"
#include "host/UnsavedWindowText.h"
#include "platform/fso/FileSystem.h"
#include "platform/fso/NumberedCopies.h"
#include "platform/fso/UserFolders.h"
#include "platform/vb/Error.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace host {

namespace {

constexpr std::string_view kSuffix = holdings::WrittenFiles::kRecovered;
// How many copies a notice names one by one; the rest are counted by folder.
constexpr std::size_t kNamedCopies = 5;

// The name a file's copy has in the state folder: its whole path, so that two files of one name in
// two folders keep apart.
std::string StateName(const std::string& file) {
    std::string name = std::filesystem::absolute(file).lexically_normal().string();
    for (char& c : name) {
        if (c == '/') c = '%';
    }
    return name;
}

// The name a component never saved has in the state folder: its project file's path, then its own
// name after one more separator, which no file's path can end with (the project file is no folder).
std::string NeverSavedName(const std::string& projectFile, const std::string& component) {
    return StateName(projectFile) + "%" + component;
}

// The copies of each of `files` (native paths) that exist, beside it and in the state folder.
std::vector<std::vector<std::string>> CopiesOf(const std::vector<std::string>& files) {
    auto found = fso::NumberedCopies::Existing(files, std::string(kSuffix));
    if (const std::string state = RecoveryCopies::StateFolder(); !state.empty()) {
        std::vector<std::string> kept;
        for (const auto& file : files) kept.push_back(state + "/" + StateName(file));
        auto inState = fso::NumberedCopies::Existing(kept, std::string(kSuffix));
        for (std::size_t i = 0; i < files.size(); ++i) {
            for (auto& copy : inState[i]) found[i].push_back(std::move(copy));
        }
    }
    return found;
}

// The copies in the state folder kept under a name `pick` accepts (given the name without its
// suffix), each told as of the file `pick` gives for it.
template <class Pick>
std::vector<RecoveryCopies::Copy> StateCopies(RecoveryCopies::Kind kind, Pick pick) {
    const std::string state = RecoveryCopies::StateFolder();
    std::map<std::string, std::string> files;  // by the name kept under, the file told of
    std::error_code ec;
    for (std::filesystem::directory_iterator it(state, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string base(holdings::WrittenFiles::RecoveredFrom(name));
        if (base.empty()) continue;
        if (std::string file = pick(base); !file.empty()) files.emplace(base, std::move(file));
    }
    std::vector<std::string> kept;
    for (const auto& [base, file] : files) kept.push_back(state + "/" + base);
    const auto copies = fso::NumberedCopies::Existing(kept, std::string(kSuffix));
    std::vector<RecoveryCopies::Copy> found;
    std::size_t i = 0;
    for (const auto& [base, file] : files) {
        for (const auto& copy : copies[i]) found.push_back({file, copy, false, kind});
        ++i;
    }
    return found;
}

// Writes `text` as the next copy of `base`; "" when none can be written.
std::string WriteCopy(const std::string& base, const std::string& text) {
    return fso::NumberedCopies::WriteNext(base, std::string(kSuffix), text);
}

// In the state folder, under `name`; "" when it cannot be written.
std::string KeepInStateFolder(const std::string& name, const std::string& text) {
    const std::string state = RecoveryCopies::StateFolder();
    if (state.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(state, ec);
    return WriteCopy(state + "/" + name, text);
}

// Beside `file` first, else in the state folder.
std::string Keep(const std::string& file, const std::string& text) {
    if (std::string copy = WriteCopy(file, text); !copy.empty()) return copy;
    return KeepInStateFolder(StateName(file), text);
}

// The text a file would be saved with; false for a file the IDE does not write as text.  One whose
// save is refused for its line ends is kept all the same, each line with its own end: the copy is
// read by a person, and `readsOtherwise` says what opening it as a file would make of it.
bool TextOf(const vbide::VBComponent& item, std::string& text, std::string& readsOtherwise) {
    return vb::ResumeNext([&] { text = item.FileTextAsIs(readsOtherwise); });
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string RecoveryCopies::StateFolder() {
    const std::string folder = fso::UserFolder("XDG_STATE_HOME", ".local/state", "quorvane");
    return folder.empty() ? "" : folder + "/recovered";
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::Write(const IdeHost& ide) {
    std::vector<Copy> copies;
    // A project file or the group file is kept when what it would be saved with is not what it
    // holds (it changes with its components); one never saved, under `neverSaved` in the state folder.
    const auto keepWhole = [](Copy& copy, const std::string& path, const std::string& text,
                              const std::string& neverSaved) {
        std::string disk;
        if (path.empty()) {
            copy.copy = KeepInStateFolder(neverSaved, text);
        } else if (!fso::ReadFile(path, disk) || disk != text) {
            copy.copy = Keep(path, text);
        } else {
            copy.asOnDisk = true;
        }
    };
    // The files a script's end lists as unsaved, each in turn.
    for (const auto& f : ide.Unsaved()) {
        Copy copy{f.shown, ""};
        if (f.group) {
            keepWhole(copy, f.path, ide.VBE()->VBProjects()->GroupTextAsSaved(),
                      std::string(vbide::VBProjects::kNewGroupName) + ".vbg");
            copies.push_back(copy);
            continue;
        }
        const std::string projectFile =
            f.project->FileName().empty() ? std::string() : vbide::ToNativePath(f.project->FileName());
        if (f.component) {
            std::string text;
            if (!TextOf(*f.component, text, copy.readsOtherwise)) {
                copies.push_back(copy);
                continue;
            }
            if (!f.path.empty()) {
                copy.copy = Keep(f.path, text);
            } else if (!projectFile.empty()) {
                copy.copy = KeepInStateFolder(NeverSavedName(projectFile, f.component->Name()), text);
            } else {
                copy.copy = KeepInStateFolder(f.project->Name() + "." + f.component->Name(), text);
            }
        } else {
            keepWhole(copy, f.path, f.project->TextAsSaved(), f.project->Name() + ".vbp");
        }
        copies.push_back(copy);
    }
    return copies;
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::Of(const vbide::VBProject& project) {
    const std::vector<std::string> files = holdings::WrittenFiles::FilesOf(project);
    std::vector<Copy> found;
    const auto copies = CopiesOf(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const auto& copy : copies[i]) found.push_back({files[i], copy});
    }
    if (project.FileName().empty()) return found;
    const std::string prefix = NeverSavedName(vbide::ToNativePath(project.FileName()), "");
    for (auto& copy : StateCopies(Kind::NeverSaved, [&](const std::string& base) {
             return base.size() > prefix.size() && base.starts_with(prefix)
                        ? base.substr(prefix.size()) + " (never saved)"
                        : std::string();
         })) {
        found.push_back(std::move(copy));
    }
    return found;
}

namespace {

// A copy of what no opening finds: not kept under a path (which starts with the root's separator),
// nor the windows' text, which is named apart.
bool OfNothingOpened(const std::string& base) {
    return base[0] != '%' && !UnsavedWindowText::IsCopyName(base);
}

bool OfAGroup(const std::string& base) {
    return base.ends_with(".vbg");
}

}  // namespace

std::vector<RecoveryCopies::Copy> RecoveryCopies::OfNoProject() {
    return StateCopies(Kind::ProjectNeverSaved, [](const std::string& base) {
        return OfNothingOpened(base) && !OfAGroup(base) ? base + " (never saved)" : std::string();
    });
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::OfNoGroup() {
    return StateCopies(Kind::GroupNeverSaved, [](const std::string& base) {
        return OfNothingOpened(base) && OfAGroup(base) ? base + " (never saved)" : std::string();
    });
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::OfFile(const std::string& file) {
    std::vector<Copy> found;
    const auto copies = CopiesOf({file});
    for (const auto& copy : copies.front()) found.push_back({file, copy});
    return found;
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::OfSettings(const std::string& file) {
    std::vector<Copy> found;
    if (file.empty()) return found;
    for (auto& copy : fso::NumberedCopies::Existing(file, std::string(kSuffix))) {
        found.push_back({file, std::move(copy), false, Kind::Settings});
    }
    return found;
}

std::vector<std::string> RecoveryCopies::Tell(const std::string& what, const std::vector<Copy>& copies) {
    if (copies.empty()) return {};
    std::map<std::string, std::size_t> folders;
    for (const auto& c : copies) ++folders[std::filesystem::path(c.copy).parent_path().string()];
    std::string where;
    for (const auto& [folder, n] : folders) {
        where += (where.empty() ? "" : ", ") + folder;
        if (folders.size() > 1) where += " (" + std::to_string(n) + ")";
    }
    std::vector<std::string> lines;
    lines.push_back(Plural(copies.size(), "recovery copy", "recovery copies") + " of " + what + " kept in " + where +
                    ":");
    for (std::size_t i = 0; i < copies.size() && i < kNamedCopies; ++i) {
        lines.push_back("  " + copies[i].copy + " (of " + copies[i].file + ")");
    }
    if (copies.size() > kNamedCopies) lines.push_back("  and " + std::to_string(copies.size() - kNamedCopies) + " more");
    // What each kind of copy asks of the user differs; only the kinds listed are spoken of.
    const auto any = [&](Kind kind) {
        return std::any_of(copies.begin(), copies.end(), [&](const Copy& c) { return c.kind == kind; });
    };
    lines.push_back(std::string(copies.size() == 1 ? "it holds" : "each holds") +
                    " what a run that was ended could not save (its changes, not the old content);");
    if (any(Kind::File)) {
        lines.push_back("to take a copy back, compare it with its file and, once no quorvane has the project open "
                        "(end this one first), put it in the file's place (mv COPY FILE);");
    }
    if (any(Kind::NeverSaved)) {
        lines.push_back("a module never saved has no file yet: once no quorvane has the project open, put its copy "
                        "where the project file's copy lists it (mv COPY FILE), and that copy in the project file's "
                        "place;");
    }
    if (any(Kind::ProjectNeverSaved)) {
        lines.push_back("a project never saved has no files yet: put its project file's copy and its modules' copies "
                        "in a folder of their own, under the names the project file's copy lists;");
    }
    if (any(Kind::GroupNeverSaved)) {
        lines.push_back("a group never saved has no file yet: its copy names each project by its whole path; put it "
                        "where the group file is to be, under a name ending in .vbg, and open it;");
    }
    if (any(Kind::Settings)) {
        lines.push_back("to take the settings back, put the copy in the settings file's place while no program "
                        "writes settings (no quorvane or carryover running);");
    }
    lines.push_back("to drop a copy, delete it (README.md, \"Recovery copies\")");
    return lines;
}

holdings::WrittenFiles RecoveryCopies::WrittenFor(const std::vector<vbide::VBProjectPtr>& projects,
                                                  const std::string& group) {
    holdings::WrittenFiles written;
    for (const auto& p : projects) written.Add(*p);
    if (!group.empty()) written.AddFile(group);
    if (const std::string state = StateFolder(); !state.empty()) written.AddCopiesFolder(state);
    return written;
}

void RecoveryCopies::RemoveLeftTemporaries(const holdings::WrittenFiles& written) {
    for (const auto& folder : written.Folders()) {
        fso::RemoveStaleTemporaries(folder, [&](const std::string& file) { return written.Writes(folder, file); });
    }
}

}  // namespace host
