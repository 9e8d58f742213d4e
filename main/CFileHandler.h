#pragma once
// Follows the IDE's file writes for every project: a backup of a file's old content before it is
// overwritten (when the user asked for backups), the explorer's refresh of the saved component, and
// the project's companion file once at the end of every save that covers the project.
#include <memory>
#include <string>

#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace globals {
class CGlobals;
}
namespace holdings {
class LoadedProject;
}
namespace vbide {
class FileControlEvents;
}

namespace core {

class CFileHandler {
public:
    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    void ConnectToEvents();
    void DisconnectFromEvents();

    void FileHandler_RequestWriteFile(const vbide::VBProjectPtr& VBProject, const std::string& FileName,
                                      bool& Cancel);
    void FileHandler_AfterWriteFile(const vbide::VBProjectPtr& VBProject, long FileType,
                                    const std::string& FileName, long Result);
    void FileHandler_AfterSave(const vbide::VBProjectPtr& VBProject);

    // The IDE's file type of a project file.
    static constexpr long kProjectFileType = 3;

private:
    std::shared_ptr<holdings::LoadedProject> EntryOf(const vbide::VBProjectPtr& VBProject) const;

    std::shared_ptr<globals::CGlobals> oG_;
    std::shared_ptr<vbide::FileControlEvents> FileHandler;
    vb::Connection request_, after_, saved_;
};

}  // namespace core
