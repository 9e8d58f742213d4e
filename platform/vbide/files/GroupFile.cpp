#include "platform/vbide/files/GroupFile.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/model/VBProject.h"

namespace vbide {

std::unique_ptr<GroupFile> GroupFile::Parse(std::string_view bytes, std::string nativePath) {
    if (bytes.find('\0') != std::string_view::npos) {
        throw vb::Error(kErrBadFileFormat, "Invalid file format: the group file holds binary data");
    }
    auto g = std::make_unique<GroupFile>();
    std::vector<std::string> lines;
    g->lines_ = LineFile::Split(bytes, lines);
    if (lines.empty() || !StartsWithWord(lines[0], "VBGROUP")) {
        throw vb::Error(kErrBadFileFormat, "Invalid file format: not a project group (no VBGROUP line)");
    }
    for (auto& l : lines) g->entries_.push_back({std::move(l), {}});
    g->nativePath_ = std::move(nativePath);
    return g;
}

bool GroupFile::IsProjectLine(std::string_view line) {
    return SameName(ProjectFile::KeyOf(line), "Project");
}

bool GroupFile::IsStartupLine(std::string_view line) {
    return SameName(ProjectFile::KeyOf(line), "StartupProject");
}

std::string GroupFile::Save(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                            const std::string& folder) {
    auto lineFor = [&](const VBProjectPtr& p) {
        const std::string key = p == start ? "StartupProject" : "Project";
        const std::string path = p->FileName().empty() ? std::string() : ToNativePath(p->FileName());
        return key + "=" + RelativeIdePath(folder, path);
    };
    // Drop the lines of projects that were closed; refresh the lines of the others.
    std::vector<Entry> kept;
    for (auto& e : entries_) {
        const bool listsProject = IsProjectLine(e.text) || IsStartupLine(e.text);
        if (!listsProject) {
            kept.push_back(e);
            continue;
        }
        if (!e.linked) {
            kept.push_back(e);
            continue;
        }
        const auto p = e.project.lock();
        if (!p || std::find(projects.begin(), projects.end(), p) == projects.end()) continue;
        const std::string fresh = lineFor(p);
        // Keep the line as read when it says the same (paths compare without letter case).
        const bool same = SameName(ProjectFile::KeyOf(e.text), ProjectFile::KeyOf(fresh)) &&
                          SameName(ToIdePath(ProjectFile::ValueOf(e.text)), ProjectFile::ValueOf(fresh));
        if (!same) e.text = fresh;
        kept.push_back(e);
    }
    for (const auto& p : projects) {
        const bool listed = std::any_of(kept.begin(), kept.end(), [&](const Entry& e) { return e.project.lock() == p; });
        if (!listed) kept.push_back({lineFor(p), p, true});
    }
    entries_ = std::move(kept);
    std::vector<std::string> lines;
    for (const auto& e : entries_) lines.push_back(e.text);
    return lines_.Join(lines);
}

}  // namespace vbide
