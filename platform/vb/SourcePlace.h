#pragma once
// Where a statement stands in the sources: std::source_location where the compiler gives it, and the
// same interface over the compilers' own built-ins where it does not (clang 14 with GCC 12's library,
// which the fuzzers build with, lacks the built-in std::source_location needs).
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace vb {

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
class SourcePlace {
public:
    // As with std::source_location, a default argument `SourcePlace::current()` is taken where the
    // call that leaves it out stands.
    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) noexcept {
        SourcePlace place;
        place.file_ = file;
        place.line_ = line;
        place.function_ = function;
        return place;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr const char* function_name() const noexcept { return function_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
    const char* function_ = "";
};
#endif

}  // namespace vb
