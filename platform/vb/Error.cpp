#include "platform/vb/Error.h"

namespace vb {

Error::Error(long number, const std::string& description)
    : std::runtime_error(description.empty() ? DefaultDescription(number) : description),
      number_(number),
      description_(description.empty() ? DefaultDescription(number) : description) {}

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
        default: return "Application-defined or object-defined error";
    }
}

}  // namespace vb
