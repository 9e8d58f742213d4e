#pragma once
// One save as the user sees it: File > Save Project, `save --all` (each file in turn, then every
// project again), or one file an add-in writes through the object model.  It owns the batch its files
// are written in (see fso::WriteBatch) and ends it; while it is open, ConfirmOverwrite asks about a
// file once, and its answer holds for every later write of that file in the same save.  When it ends
// it tells the IDE's file-event sinks, once for each project it covered (AfterSave), before the
// folders written into are synced: what they store then is made durable with the save's files.
//
// Saves opened inside one (a project's save inside `save --all`, a file's write inside its project's
// save) belong to it: only the outermost one batches, asks and ends.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fso/WriteBatch.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

class DiskVersion;
class Events;

class OneSave {
public:
    // `events`: where the save's end is told (null: nowhere).
    explicit OneSave(std::shared_ptr<Events> events = nullptr);
    // A save an error stopped: ends it as End() does, but says nothing of folders it could not sync
    // (the error that stopped it is what the user hears).
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;

    // The save is (also) a save of `project`: its end is told for it, once, whatever else wrote.
    void Covers(const VBProjectPtr& project);
    // Tells the sinks, then syncs the folders written into: 75 ("Path/File access error: '<folder>'")
    // when one could not be synced, whose files might then not survive a crash.  Call it before
    // telling anyone the files are saved.  An inner save, or one already ended, does nothing.
    void End();

private:
    friend void AskToOverwrite(const std::string& nativePath, bool again, const std::string& savedBy,
                               const std::string& mine);
    // The answers of the save open on this thread; null outside a save.
    static std::map<std::string, bool>* Answers();
    void Finish(bool quietly);

    OneSave* outer_;  // the save this one belongs to; null for the outermost
    std::shared_ptr<Events> events_;
    std::optional<fso::WriteBatch> batch_;
    std::map<std::string, bool> answers_;
    std::vector<std::weak_ptr<VBProject>> projects_;
    bool ended_ = false;
};

}  // namespace vbide
