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
    // relative to `folder`.  Lines of projects that kept their path and role are written as read.
    std::string Save(const std::vector<VBProjectPtr>& projects, const VBProjectPtr& start,
                     const std::string& folder);
    void SetNativePath(std::string path) { nativePath_ = std::move(path); }

private:
    std::vector<Entry> entries_;
    LineFile lines_;
    std::string nativePath_;
};

}  // namespace vbide
