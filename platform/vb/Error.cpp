/*
 * Builds the run-time error and writes the optional trace of errors that ResumeNext ignores. An
 * Error with an empty description takes the default text for its number, and that text is used
 * both for what() and for Description(). TraceIgnored writes only when the QV_DEBUG list names
 * "resume". It shortens the caller's source path with FromRoot.
 */
#include "platform/vb/Error.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vb {

namespace {

bool Traced(std::string_view channel) {
    // The variable is read on every call, so a change made while the program runs takes effect on
    // the next ignored error.
    const char* value = std::getenv("QV_DEBUG");
    if (!value) return false;
    std::string_view list(value);
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Items must match exactly and case counts: "resume,other" matches, "resumes" does not.
        // For the last item, substr with npos takes the rest.
        if (list.substr(0, comma) == channel) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The place as a path from the repository's root: the compiler sees the sources under whatever
// folder (or relative path) the build used, which says nothing to the reader of the trace.
std::string_view FromRoot(std::string_view file) {
    // The root comes from this file's own path. If it is "/src/qv/platform/vb/Error.cpp", the root
    // is "/src/qv/", and "/src/qv/app/x.cpp" becomes "app/x.cpp". If the path is relative, the
    // root is empty.
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "platform/vb/Error.cpp";
    if (self.size() >= tail.size() && self.substr(self.size() - tail.size()) == tail) {
        const auto root = self.substr(0, self.size() - tail.size());
        if (file.substr(0, root.size()) == root) file.remove_prefix(root.size());
    }
    while (file.substr(0, 3) == "../") file.remove_prefix(3);
    return file;
}

}  // namespace

void TraceIgnored(const Error& error, const SourcePlace& place) {
    // Checked first, so an untraced ignored error costs only the lookup of the variable.
    if (!Traced("resume")) return;
    const auto file = FromRoot(place.file_name());
    // %.*s is used because a string_view need not end in a null.
    std::fprintf(stderr, "QV_DEBUG resume: ignored error %ld (%s) at %.*s:%u in %s\n", error.Number(),
                 error.Description().c_str(), static_cast<int>(file.size()), file.data(),
                 static_cast<unsigned>(place.line()), place.function_name());
}

// The default goes into both the base class and description_, so what() and Description() agree.
Error::Error(long number, const std::string& description)
    : std::runtime_error(description.empty() ? DefaultDescription(number) : description),
      number_(number),
      description_(description.empty() ? DefaultDescription(number) : description) {}

// The empty description delegates to the default: Error(13) reads "Type mismatch".
Error::Error(long number) : Error(number, std::string()) {}

std::string Error::DefaultDescription(long number) {
    switch (number) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 35: return "Sub or Function not defined";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 62: return "Input past end of file";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 91: return "Object variable or With block variable not set";
        case 94: return "Invalid use of Null";
        case 380: return "Invalid property value";
        case 3021: return "No current record.";
        case 35601: return "Element not found";
        case 35602: return "Key is not unique in collection";
        // Any number not listed, including 0, gets the generic text.
        default: return "Application-defined or object-defined error";
    }
}

}  // namespace vb
