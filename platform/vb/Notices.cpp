/*
 * Routes each kind of notice to its installable sink. Failure, waiting and warning notices fall
 * back to Notify, which falls back to standard error as UTF-8. One mutex guards all four sinks.
 * Each sink is copied out under it and called after the lock is released, so a sink may itself
 * notify or install sinks without deadlock.
 */
#include "platform/vb/Notices.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/vb/Encoding.h"

namespace vb {

namespace {

std::mutex mutex;
// Atomic, so it can be counted without the mutex.
std::atomic<unsigned long> failures{0};
NoticeSink sink;
NoticeSink failureSink;
NoticeSink waitingSink;
NoticeSink warningSink;

// A copy taken under the lock: a sink may install another while it runs.
NoticeSink Current(const NoticeSink& which) {
    std::lock_guard<std::mutex> lock(mutex);
    // The copy lets the caller run the sink after the lock is released.
    return which;
}

NoticeSink Replace(NoticeSink& which, NoticeSink next) {
    std::lock_guard<std::mutex> lock(mutex);
    // The old sink is returned so that SinkScope can put it back.
    NoticeSink previous = std::move(which);
    which = std::move(next);
    return previous;
}

}  // namespace

void Notify(const std::string& text) {
    if (const NoticeSink current = Current(sink)) {
        current(text);
        return;
    }
    // Platform text is Windows-1252, so it is converted for the terminal, and a newline is added.
    std::fprintf(stderr, "%s\n", Utf8FromAnsi(text).c_str());
}

void NotifyFailure(const std::string& text) {
    // Counted before routing, so FailuresSoFar rises even when a sink swallows the notice.
    ++failures;
    if (const NoticeSink current = Current(failureSink)) {
        current(text);
        return;
    }
    Notify(text);
}

void NotifyWaiting(const std::string& text) {
    if (const NoticeSink current = Current(waitingSink)) {
        current(text);
        return;
    }
    Notify(text);
}

void NotifyWarning(const std::string& text) {
    if (const NoticeSink current = Current(warningSink)) {
        current(text);
        return;
    }
    Notify(text);
}

NoticeSink SetWarningSink(NoticeSink next) {
    return Replace(warningSink, std::move(next));
}

NoticeSink SetWaitingSink(NoticeSink next) {
    return Replace(waitingSink, std::move(next));
}

unsigned long FailuresSoFar() {
    return failures.load();
}

NoticeSink SetFailureSink(NoticeSink next) {
    return Replace(failureSink, std::move(next));
}

NoticeSink SetNoticeSink(NoticeSink next) {
    return Replace(sink, std::move(next));
}

}  // namespace vb
