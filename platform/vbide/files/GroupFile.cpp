/*
 * Reads a group file into entries of lines and writes it back for the projects now open. Parse
 * keeps every line as an unlinked entry, along with the LineFile from the split; entries become
 * linked only through Entries(). EntriesFor drops linked lines of closed projects, rewrites those
 * whose key or path changed, and appends lines for projects not yet listed. Text, Save, Settle and
 * Changed all build on it, and Save and Settle record the result in settled_ for Changed to
 * compare against.
 */
#include "platform/vbide/files/GroupFile.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/files/ProjectFile.h"
#include "platform/vbide/model/VBProject.h"

namespace vbide {

std::unique_ptr<GroupFile> GroupFile::Parse(std::string_view bytes, std::string nativePath) {
    // Any NUL byte rejects the file before it is split.
    if (bytes.find('\0') != std::string_view::npos) {
        throw vb::Error(kErrBadFileFormat, "Invalid file format: the group file holds binary data");
    }
    auto g = std::make_unique<GroupFile>();
    std::vector<std::string> lines;
    g->lines_ = LineFile::Split(bytes, lines);
    // An empty file, or one whose first line does not start with the word VBGROUP, is refused.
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

std::vector<GroupFile::Entry> GroupFile::EntriesFor(const std::vector<VBProjectPtr>& projects,
                                                    const VBProjectPtr& start, const std::string& folder) const {
    auto lineFor = [&](const VBProjectPtr& p) {
        const std::string key = p == start ? "StartupProject" : "Project";
        // A project with no file name is listed under its name plus .vbp, e.g. Project1.vbp, the
        // file its save proposes.
        const std::string path = p->FileName().empty() ? p->Name() + ".vbp" : ToNativePath(p->FileName());
        return key + "=" + RelativeIdePath(folder, path);
    };
    // Drop the lines of projects that were closed; refresh the lines of the others.
    std::vector<Entry> kept;
    for (const auto& e : entries_) {
        const bool listsProject = IsProjectLine(e.text) || IsStartupLine(e.text);
        if (!listsProject) {
            kept.push_back(e);
            continue;
        }
        // A line no project was opened from stays as read, even when it names a project.
        if (!e.linked) {
            kept.push_back(e);
            continue;
        }
        const auto p = e.project.lock();
        // A linked line whose project has expired, or is no longer among `projects`, is dropped.
        if (!p || std::find(projects.begin(), projects.end(), p) == projects.end()) continue;
        const std::string fresh = lineFor(p);
        // Keep the line as read when it says the same (paths compare without letter case).
        const bool same = SameName(ProjectFile::KeyOf(e.text), ProjectFile::KeyOf(fresh)) &&
                          SameName(ToIdePath(ProjectFile::ValueOf(e.text)), ProjectFile::ValueOf(fresh));
        kept.push_back(e);
        if (!same) kept.back().text = fresh;
    }
    for (const auto& p : projects) {
        // Unlinked entries lock to null, so only linked lines count as listing a project; a
        // project named only by an unlinked line gets a line of its own.
        const bool listed = std::any_of(kept.begin(), kept.end(), [&](const Entry& e) { return e.project.lock() == p; });
        if (!listed) kept.push_back({lineFor(p), p, true});
    }
    return kept;
}

std::string GroupFile::Join(const std::vector<Entry>& entries) const {
    std::vector<std::string> lines;
    for (const auto& e : entries) lines.push_back(e.text);
    return lines_.Join(lines);
}

std::string GroupFile::Text(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                            const std::string& folder) const {
    return Join(EntriesFor(projects, start, folder));
}

std::string GroupFile::Save(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                            const std::string& folder) {
    // Save keeps the refreshed entries, so later texts start from what was written.
    entries_ = EntriesFor(projects, start, folder);
    settled_ = Join(entries_);
    return settled_;
}

void GroupFile::Settle(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start) {
    // Settles against the group file's own folder, the same folder Changed uses, so the two
    // compare like with like.
    settled_ = Text(projects, start, FolderOf(nativePath_));
}

bool GroupFile::Changed(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start) const {
    return Text(projects, start, FolderOf(nativePath_)) != settled_;
}

}  // namespace vbide
