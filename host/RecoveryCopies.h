#pragma once
// What a program told to end from outside (SIGHUP, SIGTERM) keeps of the user's unsaved work: the
// text each changed file would be saved with, as a recovery copy that never takes the file's place.
// The copy goes beside the file ("modMain.bas.recovered", then ".recovered2" and on, numbered past
// the highest there is, never over an earlier copy); where that folder cannot be written, and for a
// file that was never saved, into the folder `recovered` of the program's state folder.  Opening a
// project later tells of each copy beside its files or in the state folder, so that the user finds
// it.
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace host {

class IdeHost;

class RecoveryCopies {
public:
    struct Copy {
        std::string file;  // the user's file as the user names it ("Form1 (never saved)" for a new one)
        std::string copy;  // where its text is kept; "" when no copy could be written
        bool asOnDisk = false;  // the file holds what it would be saved with: nothing to keep
    };

    // Writes a copy of each changed file of the open projects: the files IdeHost::Unsaved lists.
    static std::vector<Copy> Write(const IdeHost& ide);

    // The lines telling of every copy kept for the files of `project` and its companion file (none
    // when there are none).
    static std::vector<std::string> Announcements(const vbide::VBProject& project);

    // Removes what an earlier run killed half-way through a write (a save, a recovery copy, a store of
    // the companion file) left in the folders the program writes for `project`: its own temporary
    // files whose writer is gone.  Another program's that is writing there now keeps its own.
    static void RemoveLeftTemporaries(const vbide::VBProject& project);

    // The folder of the copies that cannot go beside their file ("" without a home folder).
    static std::string StateFolder();
};

}  // namespace host
