#pragma once
// A .vbg file as lines: `VBGROUP 5.0`, one `Project=` line per project and one `StartupProject=`
// line (paths relative to the group file), any other line kept as read.  Each project line
// remembers its project so that untouched lines are written back byte for byte.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/model/Fwd.h"
#include "platform/vbide/files/LineFile.h"

namespace vbide {

class GroupFile {
public:
    struct Entry {
        std::string text;
        std::weak_ptr<VBProject> project;
        bool linked = false;  // a project was opened from this line (lines that failed stay as read)
    };

    // Raises vb::Error 321 for a file that is not a group file.
    static std::unique_ptr<GroupFile> Parse(std::string_view bytes, std::string nativePath);

    const std::string& NativePath() const { return nativePath_; }
    std::vector<Entry>& Entries() { return entries_; }

    static bool IsProjectLine(std::string_view line);
    static bool IsStartupLine(std::string_view line);

    // The group's text for the projects it now holds, the start-up project marked, project paths
    // relative to `folder` (whole paths for "": a group that has no folder yet).  Lines of projects
    // that kept their path and role are written as read; a project never saved is named by the file
    // its save proposes.  Text changes nothing; Save takes the lines as the group's own, as written.
    std::string Text(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                     const std::string& folder) const;
    std::string Save(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                     const std::string& folder);
    void SetNativePath(std::string path) { nativePath_ = std::move(path); }

    // Takes what a save would write now as what the file holds: a save of a group just opened
    // writes nothing the user changed (a hand-written group without a start-up line, say), so the
    // group has no changes until its projects do.  Save settles too.
    void Settle(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start);
    // Whether a save into its own folder would write other than what was settled last.
    bool Changed(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start) const;

private:
    std::vector<Entry> EntriesFor(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                                  const std::string& folder) const;
    std::string Join(const std::vector<Entry>& entries) const;

    std::vector<Entry> entries_;
    LineFile lines_;
    std::string nativePath_;
    std::string settled_;
};

}  // namespace vbide
