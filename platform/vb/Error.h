#pragma once
// The language's run-time error: a number and a description, as `Err.Number` / `Err.Description`.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/vb/SourcePlace.h"

namespace vb {

class Error : public std::runtime_error {
public:
    Error(long number, const std::string& description);
    explicit Error(long number);

    long Number() const noexcept { return number_; }
    const std::string& Description() const noexcept { return description_; }

    // The run time's own text for the numbers the platform raises ("Object required" for 91, ...).
    static std::string DefaultDescription(long number);

private:
    long number_;
    std::string description_;
};

// Numbers the platform raises.
inline constexpr long kErrInvalidCall = 5;
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrSubscript = 9;
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrSubNotDefined = 35;
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrFileExists = 58;
inline constexpr long kErrDeviceUnavailable = 68;
inline constexpr long kErrPermission = 70;
inline constexpr long kErrPathNotFound = 76;
inline constexpr long kErrObjectRequired = 91;
inline constexpr long kErrElementNotFound = 35601;
inline constexpr long kErrKeyNotUnique = 35602;

// An object reference used as the language uses one: Nothing raises "Object required" (91).
template <class T>
T& Need(const std::shared_ptr<T>& p) {
    if (!p) throw Error(kErrObjectRequired);
    return *p;
}

// Tells, on standard error, of a platform error a step ignored, when QV_DEBUG names "resume"
// (QV_DEBUG=resume, or a list such as QV_DEBUG=resume,other): an ignored read fault otherwise looks
// exactly like an empty result. `place` is where the step stands.
void TraceIgnored(const Error& error, const SourcePlace& place);

// "On Error Resume Next" for one step: runs `step` and ignores a platform error only.
// Anything else (our own bugs) propagates. Returns false when the step failed.
// `place` defaults to the caller's, for the trace above.
template <class F>
bool ResumeNext(F&& step, const SourcePlace& place = SourcePlace::current()) {
    try {
        step();
        return true;
    } catch (const Error& e) {
        TraceIgnored(e, place);
        return false;
    }
}

// Runs `step` and hands back the platform error it raised, if any (for code that inspects Err.Number).
template <class F>
long TryStep(F&& step) {
    try {
        step();
        return 0;
    } catch (const Error& e) {
        return e.Number();
    }
}

}  // namespace vb
