#include "platform/vb/Notices.h"

#include <cstdio>
#include <mutex>

#include "platform/vb/Encoding.h"

namespace vb {

namespace {

std::mutex mutex;
NoticeSink sink;
NoticeSink failureSink;

}  // namespace

void Notify(const std::string& text) {
    NoticeSink current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = sink;
    }
    if (current) {
        current(text);
        return;
    }
    std::fprintf(stderr, "%s\n", Utf8FromAnsi(text).c_str());
}

void NotifyFailure(const std::string& text) {
    NoticeSink current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = failureSink;
    }
    if (current) {
        current(text);
        return;
    }
    Notify(text);
}

NoticeSink SetFailureSink(NoticeSink next) {
    std::lock_guard<std::mutex> lock(mutex);
    NoticeSink previous = std::move(failureSink);
    failureSink = std::move(next);
    return previous;
}

NoticeSink SetNoticeSink(NoticeSink next) {
    std::lock_guard<std::mutex> lock(mutex);
    NoticeSink previous = std::move(sink);
    sink = std::move(next);
    return previous;
}

}  // namespace vb
