#pragma once
// How the user's save works: a file that has no name yet gets one from the "Save File As" dialog
// (a "#32770" window on the desktop while it is open); only files never saved or changed are
// written, components before their project.  The writes themselves (and their RequestWriteFile /
// AfterWriteFile events) are the model's SaveAs.  A cancelled dialog or write stops the save there:
// later files are not written.  A file the user keeps as another program changed it (answering No
// to the model's question) stays unwritten while the save goes on with the others; the save then
// reports failure and Kept() names the file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class IdeSaver {
public:
    explicit IdeSaver(IdeSession& session) : session_(session) {}

    // True when every file was written (or had nothing to write).
    bool SaveProject(const VBProjectPtr& project);
    bool SaveComponent(const VBProjectPtr& project, const VBComponentPtr& component);
    // Every open project, then (with more than one) the group file.
    bool SaveAll();
    // The project file alone (named first when it has no name), not its components: for a save that
    // writes the components one by one itself.  Error 5 while a component has never been saved.
    bool SaveProjectFile(const VBProjectPtr& project);
    // The group file alone (named first when it has no name).
    bool SaveGroupFile() { return SaveGroup() && kept_.empty(); }

    // The files (in the IDE's form) this saver left as another program changed them.
    const std::vector<std::string>& Kept() const { return kept_; }

    // The file type of the file events for a component type.
    static long FileTypeOf(long componentType);

private:
    // true with `chosen` set when the user named the file.
    bool AskFileName(const std::string& proposed, const std::string& filter, const std::string& extension,
                     std::string& chosen);
    // Each returns false only when the save must stop (a dialog or a sink cancelled it).
    bool SaveProjectFiles(const VBProjectPtr& project);
    bool WriteProjectFile(const VBProjectPtr& project);
    bool SaveComponentFile(const VBProjectPtr& project, const VBComponentPtr& component);
    bool SaveGroup();
    // Runs a save of the model that writes `fileName`; false when a RequestWriteFile sink cancelled
    // it.  A file the user kept goes into kept_.
    bool Write(const std::string& fileName, const std::function<void()>& write);

    IdeSession& session_;
    std::vector<std::string> kept_;
};

}  // namespace vbide
