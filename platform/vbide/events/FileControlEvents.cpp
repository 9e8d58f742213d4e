/*
 * Passes the hub's three file events on to its own events with the same arguments, the Cancel flag
 * included by reference, for one project or for all of them when built with Nothing. The
 * connections are members, so they end with the object.
 */
#include "platform/vbide/events/FileControlEvents.h"

#include "platform/vbide/events/Events.h"

namespace vbide {

FileControlEvents::FileControlEvents(Events& source, const VBProjectPtr& project)
    : all_(project == nullptr), project_(project) {
    request_ = source.requestWrite_.Connect([this](VBProjectPtr p, std::string fileName, bool& cancel) {
        if (Wants(p)) RequestWriteFile.Raise(p, fileName, cancel);
    });
    after_ = source.afterWrite_.Connect([this](VBProjectPtr p, long fileType, std::string fileName, long result) {
        if (Wants(p)) AfterWriteFile.Raise(p, fileType, fileName, result);
    });
    saved_ = source.afterSave_.Connect([this](VBProjectPtr p) {
        if (Wants(p)) AfterSave.Raise(p);
    });
}

bool FileControlEvents::Wants(const VBProjectPtr& project) const {
    // The project is held weakly; without the `project &&` test, a null project would match once
    // the watched project is gone and lock() also yields null.
    return all_ || (project && project_.lock() == project);
}

}  // namespace vbide
