#pragma once
// How the user's save works: a file that has no name yet gets one from the "Save File As" dialog
// (a "#32770" window on the desktop while it is open); only files never saved or changed are
// written, components before their project.  The writes themselves (and their RequestWriteFile /
// AfterWriteFile events) are the model's SaveAs.  A cancelled dialog or write stops the save there:
// later files are not written.
#include <functional>
#include <memory>
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class IdeSaver {
public:
    explicit IdeSaver(IdeSession& session) : session_(session) {}

    bool SaveProject(const VBProjectPtr& project);
    bool SaveComponent(const VBProjectPtr& project, const VBComponentPtr& component);
    bool SaveGroup();

    // The file type of the file events for a component type.
    static long FileTypeOf(long componentType);

private:
    // true with `chosen` set when the user named the file.
    bool AskFileName(const std::string& proposed, const std::string& filter, const std::string& extension,
                     std::string& chosen);
    // Runs a save of the model; false when a RequestWriteFile sink cancelled it.
    static bool Write(const std::function<void()>& write);

    IdeSession& session_;
};

}  // namespace vbide
