#pragma once
// Many files written in one go, as the IDE's save of a project writes them: while one lives on this
// thread, the temporary files killed writers left are found by one listing of each folder written
// into, taken at its first write, instead of a listing per file, which made a save of thousands of
// files read its folder thousands of times.  A temporary left while the batch runs goes with a later
// save.  The writes that ask for FolderSync::AtBatchEnd have their folders synced once, when the
// batch ends, instead of after every file (every file's content is still on disk before it is renamed
// into place).  The files it replaces stay open until then, so that the system frees them together.
// Batches nest; the outermost one counts.
#include <optional>
#include <string>
#include <vector>

#include "platform/fso/WriteSteps.h"

namespace fso {

class WriteBatch {
public:
    WriteBatch();
    // Ends the batch quietly if End() did not: only where an error already stops the save.
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Syncs the folders written into and lets go of the replaced files.  Gives back the folders that
    // could not be synced: their files are in place but might not survive a crash, so a save that gets
    // any has failed.  Call it before telling anyone the files are saved.  An inner batch, or one
    // already ended, gives back none: the outermost one syncs.  A folder removed meanwhile holds
    // nothing of the save to keep and is no failure.
    std::vector<std::string> End();

    // --- What the writes of this file system ask of the batch open on this thread (none: nothing) ---
    // The temporaries of `file` in `folder` from the batch's one listing of the folder, taken from
    // it; nullopt without a batch.
    static std::optional<std::vector<TempName>> TakeTemps(const std::string& folder, const std::string& file);
    // Holds the file about to be replaced at `target` open until the batch ends (see Release); -1
    // when no batch is open or it holds as many as it may.
    static int HoldReplaced(const std::string& target);
    // The rename over a held file failed: it is let go at once.
    static void Release(int held);
    // True when a batch is open and syncs `folder` at its end.
    static bool SyncsAtEnd(const std::string& folder);

private:
    bool outermost_ = false;
};

}  // namespace fso
