#pragma once
// Messages to the user about their files that do not stop the step that found them (a damaged
// settings file kept as a copy, a companion file left alone, a setting that could not be stored).
// They go to standard error unless the program showing them to the user takes them.
#include <functional>
#include <string>
#include <utility>

namespace vb {

// `text` is Windows-1252, as every text of the platform.
using NoticeSink = std::function<void(const std::string& text)>;

void Notify(const std::string& text);
// A notice that something of the user's could not be stored (a companion file that cannot be
// written): the program showing notices may count it as its run's failure.  Without a failure sink
// it goes where Notify's notices go.
void NotifyFailure(const std::string& text);
// How many NotifyFailure notices this program has given so far: a step that must not claim success
// after one (a save that could not store everything) compares the count before and after.
unsigned long FailuresSoFar();
// A notice of a problem with a file of the user's that the step went around (a damaged file read as
// far as it goes and a copy of it kept, a linked file left alone): told where failures are, yet no
// failure of the run.
// Without a problem sink it goes where Notify's notices go.
void NotifyProblem(const std::string& text);
// A notice that the program waits for something outside it (another program's lock), given once the
// wait lasts long enough for the user to wonder: shown at once, apart from what commands print.
// Without a waiting sink it goes where Notify's notices go.
void NotifyWaiting(const std::string& text);
// Installs `sink` (an empty one restores standard error) and returns the one it replaces.
NoticeSink SetNoticeSink(NoticeSink sink);

// The same for NotifyFailure's notices (an empty sink sends them to Notify's).
NoticeSink SetFailureSink(NoticeSink sink);

// A sink for one scope, the previous one back afterwards.
template <NoticeSink (*Install)(NoticeSink)>
class SinkScope {
public:
    explicit SinkScope(NoticeSink sink) : previous_(Install(std::move(sink))) {}
    ~SinkScope() { Install(std::move(previous_)); }
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;

private:
    NoticeSink previous_;
};

// The same for NotifyWaiting's notices (an empty sink sends them to Notify's).
NoticeSink SetWaitingSink(NoticeSink sink);

// The same for NotifyProblem's notices (an empty sink sends them to Notify's).
NoticeSink SetProblemSink(NoticeSink sink);

using NoticeScope = SinkScope<&SetNoticeSink>;
using ProblemNoticeScope = SinkScope<&SetProblemSink>;
using WaitingNoticeScope = SinkScope<&SetWaitingSink>;
using FailureNoticeScope = SinkScope<&SetFailureSink>;

}  // namespace vb
