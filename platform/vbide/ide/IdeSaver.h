#pragma once
// How the user's save works: a file that has no name yet gets one from the "Save File As" dialog
// (a "#32770" window on the desktop while it is open); only files never saved or changed are
// written, components before their project.  The writes themselves (and their RequestWriteFile /
// AfterWriteFile events) are the model's SaveAs.  A cancelled dialog or write stops the save there:
// later files are not written.  A file the user keeps as another program changed it (answering No
// to the model's question) stays unwritten while the save goes on with the others; the save then
// reports failure and Kept() names the file.  So does a file that cannot be written (its line ends,
// a link in its place, a full disk): Refused() names it with its error.  A project file that would
// name no file for a component never written is not written either, and named there too.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vbide/files/RefusedFiles.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class IdeSession;

class IdeSaver {
public:
    explicit IdeSaver(IdeSession& session) : session_(session) {}

    // True when every file was written (or had nothing to write).
    bool SaveProject(const VBProjectPtr& project);
    // One file alone: an error that refuses it is raised as it is, not listed.
    bool SaveComponent(const VBProjectPtr& project, const VBComponentPtr& component);
    // Every open project, then (with more than one) the group file.
    bool SaveAll();
    // The project file alone (named first when it has no name), not its components: for a save that
    // writes the components one by one itself.  Error 5 while a component has never been saved.
    bool SaveProjectFile(const VBProjectPtr& project);
    // The group file alone (named first when it has no name).
    bool SaveGroupFile() { return SaveGroup() && kept_.empty() && refused_.Empty(); }

    // The files (in the IDE's form) this saver left as another program changed them.
    const std::vector<std::string>& Kept() const { return kept_; }
    // Why each of them was kept, in a few words ("another program changed it").
    const std::map<std::string, std::string>& KeptWhy() const { return keptWhy_; }
    // The files this saver could not write, with the error of each.
    const RefusedFiles& Refused() const { return refused_; }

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
    // it.  A file the user kept goes into kept_, one that cannot be written into refused_ (`name`
    // shows it when it has no file yet).
    bool Write(const std::string& fileName, const std::string& name, const std::function<void()>& write);
    // The project file's write would name no file for a component: refused, not written.
    bool NamesEveryComponent(const VBProjectPtr& project);

    IdeSession& session_;
    std::vector<std::string> kept_;
    std::map<std::string, std::string> keptWhy_;
    RefusedFiles refused_;
};

}  // namespace vbide
