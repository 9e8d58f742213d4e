#pragma once
// What a program told to end from outside (SIGHUP, SIGTERM) keeps of the user's unsaved work: the
// text each changed file would be saved with, as a recovery copy that never takes the file's place.
// The copy goes beside the file ("modMain.bas.recovered", then ".recovered2" and on, numbered past
// the highest there is, never over an earlier copy); where that folder cannot be written, and for a
// file that was never saved, into the folder `recovered` of the program's state folder.  A component
// never saved of a project that has a file is kept there under the project file's path and its own
// name, so that every later opening of that project finds it; one of a project never saved, under
// the project's name and its own, is named at every start, as is a group never saved.  Opening a
// project (or a group) later tells of each copy kept for it, so that the user finds it.
#include <string>
#include <vector>

#include "holdings/WrittenFiles.h"
#include "platform/vbide/model/Fwd.h"

namespace host {

class IdeHost;

class RecoveryCopies {
public:
    // What a copy stands for, which decides how it is taken back.
    enum class Kind {
        File,              // a file of a project (a component's, the project file, its .qvi): put in its place
        NeverSaved,        // a component that has no file yet, of a project that has one
        ProjectNeverSaved, // a file of a project that has no file yet
        GroupNeverSaved,   // a group that has no file yet
        Settings,          // the settings file
    };
    struct Copy {
        std::string file;  // the user's file as the user names it ("Form1 (never saved)" for a new one)
        std::string copy;  // where its text is kept; "" when no copy could be written
        bool asOnDisk = false;  // the file holds what it would be saved with: nothing to keep
        Kind kind = Kind::File;
        // How opening the copy as the file would misread its line ends ("" when it would not): a save
        // of it would have been refused.
        std::string readsOtherwise = std::string();
    };

    // Writes a copy of each changed file of the open projects: the files IdeHost::Unsaved lists.
    static std::vector<Copy> Write(const IdeHost& ide);

    // Every copy kept for the files of `project`, its companion file and its components never saved.
    static std::vector<Copy> Of(const vbide::VBProject& project);
    // Every copy kept for what no opening finds: the files of projects never saved.
    static std::vector<Copy> OfNoProject();
    // The same of groups never saved.
    static std::vector<Copy> OfNoGroup();
    // Every copy kept of one file (the group file), beside it or in the state folder.
    static std::vector<Copy> OfFile(const std::string& file);
    // Every copy kept of the settings file `file` (a run that ended while another program held its lock).
    static std::vector<Copy> OfSettings(const std::string& file);
    // What to tell the user of `copies`, kept of `what` ("StockList's files"), one line each: their
    // count, the folders they are in and the first few by name, and what the user can do with them;
    // none when there are none.
    static std::vector<std::string> Tell(const std::string& what, const std::vector<Copy>& copies);

    // The files the program writes for `projects` and the group file `group` (native; "" for none),
    // and the recovery copies of its state folder.
    static holdings::WrittenFiles WrittenFor(const std::vector<vbide::VBProjectPtr>& projects, const std::string& group);
    // Removes what an earlier run killed half-way through a write (a save, a recovery copy, a store of
    // the companion file) left in the folders of `written`: the temporary files of those files whose
    // writer is gone.  Another program's that is writing there now keeps its own, and so does every
    // file that only looks like one of them.
    static void RemoveLeftTemporaries(const holdings::WrittenFiles& written);

    // The folder of the copies that cannot go beside their file ("" without a home folder).
    static std::string StateFolder();
};

}  // namespace host
