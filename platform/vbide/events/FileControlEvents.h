#pragma once
// The IDE's file events of one project, or of every project when asked for with Nothing
// (`VBE.Events.FileControlEvents(project)`).  RequestWriteFile comes before each file the IDE
// writes (setting Cancel keeps that file from being written); AfterWriteFile after it, with the
// file's type (vbext_ft_*) and the result (0 when written); AfterSave once when a save that covered
// the project ends (a save of it, of one of its files, or of everything), whatever it wrote.
// Connected only while held.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class Events;

class FileControlEvents {
public:
    FileControlEvents(Events& source, const VBProjectPtr& project);
    FileControlEvents(const FileControlEvents&) = delete;
    FileControlEvents& operator=(const FileControlEvents&) = delete;

    // RequestWriteFile(VBProject, FileName, Cancel)
    vb::Event<VBProjectPtr, std::string, bool&> RequestWriteFile;
    // AfterWriteFile(VBProject, FileType, FileName, Result)
    vb::Event<VBProjectPtr, long, std::string, long> AfterWriteFile;
    // AfterSave(VBProject)
    vb::Event<VBProjectPtr> AfterSave;

private:
    bool Wants(const VBProjectPtr& project) const;

    bool all_;
    std::weak_ptr<VBProject> project_;
    vb::Connection request_, after_, saved_;
};

using FileControlEventsPtr = std::shared_ptr<FileControlEvents>;

}  // namespace vbide
