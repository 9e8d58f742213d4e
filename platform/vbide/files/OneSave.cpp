#include "platform/vbide/files/OneSave.h"

#include <algorithm>

#include "platform/vb/Error.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"

namespace vbide {

namespace {

// The outermost save open on this thread.
thread_local OneSave* openSave = nullptr;

}  // namespace

OneSave::OneSave(std::shared_ptr<Events> events) : outer_(openSave), events_(std::move(events)) {
    if (outer_) return;
    batch_.emplace();
    openSave = this;
}

OneSave::~OneSave() {
    // The error that stopped the save is what the user hears; what the sinks store of the files
    // written before it is still stored.
    vb::ResumeNext([&] { Finish(true); });
}

void OneSave::Covers(const VBProjectPtr& project) {
    if (!project) return;
    OneSave& save = outer_ ? *outer_ : *this;
    const bool known = std::any_of(save.projects_.begin(), save.projects_.end(),
                                   [&](const std::weak_ptr<VBProject>& p) { return p.lock() == project; });
    if (!known) save.projects_.push_back(project);
}

void OneSave::End() {
    Finish(false);
}

void OneSave::Finish(bool quietly) {
    if (outer_ || ended_) return;
    ended_ = true;
    openSave = nullptr;
    // Told while the batch is still open: what the sinks write joins the save's sync.
    if (events_) {
        for (const auto& weak : projects_) {
            if (const auto project = weak.lock()) events_->AfterSave(project);
        }
    }
    const std::vector<std::string> unsynced = batch_->End();
    if (!quietly && !unsynced.empty()) {
        throw vb::Error(kErrPathFileAccess,
                        "Path/File access error: '" + ToIdePath(unsynced.front()) + "' cannot be synced to disk");
    }
}

std::map<std::string, bool>* OneSave::Answers() {
    return openSave ? &openSave->answers_ : nullptr;
}

}  // namespace vbide
