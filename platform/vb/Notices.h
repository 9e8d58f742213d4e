#pragma once
// Messages to the user about their files that do not stop the step that found them (a damaged
// settings file kept as a copy, a companion file left alone, a setting that could not be stored).
// They go to standard error unless the program showing them to the user takes them.
#include <functional>
#include <string>

namespace vb {

// `text` is Windows-1252, as every text of the platform.
using NoticeSink = std::function<void(const std::string& text)>;

void Notify(const std::string& text);
// A notice that something of the user's could not be stored (a companion file that cannot be
// written): the program showing notices may count it as its run's failure.  Without a failure sink
// it goes where Notify's notices go.
void NotifyFailure(const std::string& text);
// Installs `sink` (an empty one restores standard error) and returns the one it replaces.
NoticeSink SetNoticeSink(NoticeSink sink);

// The same for NotifyFailure's notices (an empty sink sends them to Notify's).
NoticeSink SetFailureSink(NoticeSink sink);

// The sink for one scope, the previous one back afterwards.
class NoticeScope {
public:
    explicit NoticeScope(NoticeSink sink) : previous_(SetNoticeSink(std::move(sink))) {}
    ~NoticeScope() { SetNoticeSink(std::move(previous_)); }
    NoticeScope(const NoticeScope&) = delete;
    NoticeScope& operator=(const NoticeScope&) = delete;

private:
    NoticeSink previous_;
};

class FailureNoticeScope {
public:
    explicit FailureNoticeScope(NoticeSink sink) : previous_(SetFailureSink(std::move(sink))) {}
    ~FailureNoticeScope() { SetFailureSink(std::move(previous_)); }
    FailureNoticeScope(const FailureNoticeScope&) = delete;
    FailureNoticeScope& operator=(const FailureNoticeScope&) = delete;

private:
    NoticeSink previous_;
};

}  // namespace vb
