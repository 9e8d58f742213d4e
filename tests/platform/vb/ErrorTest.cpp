/*
 * Checks how ResumeNext reports the errors it ignores: it writes a trace to stderr only when the
 * QV_DEBUG environment variable names the resume channel. DebugChannel sets or clears that
 * variable for one test and puts back the old value when it goes out of scope. IgnoreOneFault
 * captures stderr around one ignored error 91 and returns what was written.
 */
#include <gtest/gtest.h>

#include "platform/vb/Error.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// QV_DEBUG for one test, restored afterwards so that the other tests run as the user's shell set them.
class DebugChannel {
public:
    explicit DebugChannel(const char* value) {
        // The old value is copied into old_ before setenv can replace the text getenv pointed to.
        if (const char* old = std::getenv("QV_DEBUG")) old_ = old, hadOld_ = true;
        if (value) setenv("QV_DEBUG", value, 1); else unsetenv("QV_DEBUG");
    }
    ~DebugChannel() {
        if (hadOld_) setenv("QV_DEBUG", old_.c_str(), 1); else unsetenv("QV_DEBUG");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

std::string IgnoreOneFault() {
    testing::internal::CaptureStderr();
    const bool ran = vb::ResumeNext([] { throw vb::Error(vb::kErrObjectRequired); });
    // false from ResumeNext means the step raised an error that it swallowed.
    EXPECT_FALSE(ran);
    return testing::internal::GetCapturedStderr();
}

TEST(IgnoredFaults, TheResumeChannelNamesTheErrorAndThePlaceOfTheStep) {
    DebugChannel on("other,resume");
    const std::string trace = IgnoreOneFault();
    EXPECT_NE(trace.find("ignored error 91 (Object variable or With block variable not set)"), std::string::npos)
        << trace;
    // The place is the source path without any leading "../", followed by a colon, and the name of
    // the function that called ResumeNext.
    EXPECT_NE(trace.find("tests/platform/vb/ErrorTest.cpp:"), std::string::npos) << trace;
    EXPECT_NE(trace.find("IgnoreOneFault"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("../"), std::string::npos) << trace;
}

// The place is one argument of its own type: a stray string or number cannot stand in for it.
template <class... Args>
concept ResumesWith = requires(void (*step)(), Args... args) { vb::ResumeNext(step, args...); };
// A step alone compiles, but a string, or a string, a number and a string, in the place's position
// does not.
static_assert(ResumesWith<>);
static_assert(!ResumesWith<const char*>);
static_assert(!ResumesWith<const char*, int, const char*>);

TEST(IgnoredFaults, StepsAreSilentUnlessTheChannelIsNamed) {
    // Unset, empty, a longer word and a cut-short name all stay silent, so only a whole
    // comma-separated name turns the channel on.
    for (const char* value : {static_cast<const char*>(nullptr), "", "resumed", "dao,res"}) {
        DebugChannel channel(value);
        EXPECT_EQ(IgnoreOneFault(), "") << (value ? value : "(unset)");
    }
}

TEST(IgnoredFaults, OurOwnBugsAreNeitherIgnoredNorTraced) {
    DebugChannel on("resume");
    testing::internal::CaptureStderr();
    // A std::logic_error passes through ResumeNext unchanged and leaves no trace even with the
    // channel on.
    EXPECT_THROW(vb::ResumeNext([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(vb::ResumeNext([] {}));
}

}  // namespace
