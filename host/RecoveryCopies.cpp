#include "host/RecoveryCopies.h"

#include <filesystem>
#include <system_error>

#include "host/IdeHost.h"
#include "platform/fso/FileSystem.h"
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

constexpr int kMostCopies = 99;

std::string NthCopy(const std::string& base, int n) {
    return n == 1 ? base + ".recovered" : base + ".recovered" + std::to_string(n);
}

// The name a file's copy has in the state folder: its whole path, so that two files of one name in
// two folders keep apart.
std::string StateName(const std::string& file) {
    std::string name = std::filesystem::absolute(file).lexically_normal().string();
    for (char& c : name) {
        if (c == '/') c = '%';
    }
    return name;
}

// The copies of `file` (a native path) that exist, beside it and in the state folder.
std::vector<std::string> CopiesOf(const std::string& file) {
    std::vector<std::string> found;
    std::vector<std::string> bases{file};
    if (const std::string state = RecoveryCopies::StateFolder(); !state.empty())
        bases.push_back(state + "/" + StateName(file));
    for (const auto& base : bases) {
        for (int n = 1; n <= kMostCopies; ++n) {
            const std::string copy = NthCopy(base, n);
            if (!fso::FileExists(copy)) break;
            found.push_back(copy);
        }
    }
    return found;
}

// Writes `text` as the first free copy of `base`; "" when none can be written.
std::string WriteCopy(const std::string& base, const std::string& text) {
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::string copy = NthCopy(base, n);
        std::error_code ec;
        if (std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::not_found) continue;
        return fso::WriteFileAtomic(copy, text) ? copy : "";
    }
    return "";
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
    for (const auto& p : *ide.VBE()->VBProjects()) {
        if (!p->IsDirty()) continue;
        const std::string projectFile = vbide::ToNativePath(p->FileName());
        // Files never saved are kept in the state folder, under the project's and their own name.
        for (const auto& c : *p->VBComponents()) {
            std::string text;
            if (!c->IsDirty() || !TextOf(*c, text)) continue;
            const std::string file = vbide::ToNativePath(c->FileNames(1));
            if (!file.empty()) {
                copies.push_back({file, Keep(file, text)});
            } else {
                copies.push_back({c->Name() + " (never saved)", KeepInStateFolder(p->Name() + "." + c->Name(), text)});
            }
        }
        // The project file, when what it would be saved with is not what it holds.
        const std::string text = p->File().Save();
        std::string disk;
        if (projectFile.empty()) {
            copies.push_back({p->Name() + " (never saved)", KeepInStateFolder(p->Name() + ".vbp", text)});
        } else if (!fso::ReadFile(projectFile, disk) || disk != text) {
            copies.push_back({projectFile, Keep(projectFile, text)});
        }
    }
    return copies;
}

std::vector<std::string> RecoveryCopies::Announcements(const vbide::VBProject& project) {
    std::vector<std::string> files;
    if (!project.FileName().empty()) files.push_back(vbide::ToNativePath(project.FileName()));
    for (const auto& c : *project.VBComponents()) {
        if (!c->FileNames(1).empty()) files.push_back(vbide::ToNativePath(c->FileNames(1)));
    }
    std::vector<std::string> lines;
    for (const auto& f : files) {
        for (const auto& copy : CopiesOf(f)) {
            lines.push_back("A recovery copy of " + f + " exists: " + copy +
                            " (the text it had when the program was ended without saving it).");
        }
    }
    return lines;
}

}  // namespace host
