#include "host/RecoveryCopies.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "host/IdeHost.h"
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

constexpr const char* kSuffix = ".recovered";

// The name a file's copy has in the state folder: its whole path, so that two files of one name in
// two folders keep apart.
std::string StateName(const std::string& file) {
    std::string name = std::filesystem::absolute(file).lexically_normal().string();
    for (char& c : name) {
        if (c == '/') c = '%';
    }
    return name;
}

// The copies of each of `files` (native paths) that exist, beside it and in the state folder.
std::vector<std::vector<std::string>> CopiesOf(const std::vector<std::string>& files) {
    auto found = fso::NumberedCopies::Existing(files, kSuffix);
    if (const std::string state = RecoveryCopies::StateFolder(); !state.empty()) {
        std::vector<std::string> kept;
        for (const auto& file : files) kept.push_back(state + "/" + StateName(file));
        auto inState = fso::NumberedCopies::Existing(kept, kSuffix);
        for (std::size_t i = 0; i < files.size(); ++i) {
            for (auto& copy : inState[i]) found[i].push_back(std::move(copy));
        }
    }
    return found;
}

// Writes `text` as the next copy of `base`; "" when none can be written.
std::string WriteCopy(const std::string& base, const std::string& text) {
    return fso::NumberedCopies::WriteNext(base, kSuffix, text);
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

// The text a file would be saved with; false for a file the IDE does not write as text.
bool TextOf(const vbide::VBComponent& item, std::string& text) {
    return vb::ResumeNext([&] { text = item.FileText(); });
}

}  // namespace

std::string RecoveryCopies::StateFolder() {
    const std::string folder = fso::UserFolder("XDG_STATE_HOME", ".local/state", "quorvane");
    return folder.empty() ? "" : folder + "/recovered";
}

std::vector<RecoveryCopies::Copy> RecoveryCopies::Write(const IdeHost& ide) {
    std::vector<Copy> copies;
    // The files a script's end lists as unsaved, each in turn.
    for (const auto& f : ide.Unsaved()) {
        Copy copy{f.shown, ""};
        if (f.component) {
            std::string text;
            if (!TextOf(*f.component, text)) {
                copies.push_back(copy);
                continue;
            }
            // Files never saved are kept in the state folder, under the project's and their own name.
            copy.copy = f.path.empty() ? KeepInStateFolder(f.project->Name() + "." + f.component->Name(), text)
                                       : Keep(f.path, text);
        } else {
            // The project file changes with its components; it is kept when what it would be saved
            // with is not what it holds.
            const std::string text = f.project->File().Save();
            std::string disk;
            if (f.path.empty()) {
                copy.copy = KeepInStateFolder(f.project->Name() + ".vbp", text);
            } else if (!fso::ReadFile(f.path, disk) || disk != text) {
                copy.copy = Keep(f.path, text);
            } else {
                copy.asOnDisk = true;
            }
        }
        copies.push_back(copy);
    }
    return copies;
}

std::vector<std::string> RecoveryCopies::Announcements(const vbide::VBProject& project) {
    std::vector<std::string> files;
    if (!project.FileName().empty()) {
        const std::string file = vbide::ToNativePath(project.FileName());
        files.push_back(file);
        // The suite's state kept at an end while another program held the project's folder.
        files.push_back(std::filesystem::path(file).replace_extension(".qvi").string());
    }
    for (const auto& c : *project.VBComponents()) {
        if (!c->FileNames(1).empty()) files.push_back(vbide::ToNativePath(c->FileNames(1)));
    }
    std::vector<std::string> lines;
    const auto copies = CopiesOf(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& f = files[i];
        for (const auto& copy : copies[i]) {
            lines.push_back("A recovery copy of " + f + " exists: " + copy +
                            " (the text it had when the program was ended without saving it).");
        }
    }
    return lines;
}

void RecoveryCopies::RemoveLeftTemporaries(const vbide::VBProject& project) {
    std::set<std::string> folders;
    const auto add = [&](const std::string& idePath) {
        if (!idePath.empty()) folders.insert(std::filesystem::path(vbide::ToNativePath(idePath)).parent_path().string());
    };
    add(project.FileName());
    for (const auto& c : *project.VBComponents()) add(c->FileNames(1));
    if (const std::string state = StateFolder(); !state.empty()) folders.insert(state);
    for (const auto& folder : folders) fso::RemoveStaleTemporaries(folder);
}

}  // namespace host
