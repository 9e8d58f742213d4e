#pragma once
// The platform's error as a Linux user reads it: "error 53: File not found: '/home/me/x.vbp'".
// The IDE writes paths with backslashes; the user wrote them with slashes, and sees them so.
#include <string>

namespace vb {
class Error;
}

namespace console {

// An IDE path of this system's file (it starts at the root: "\home\me\x.frm") as the user writes
// it; anything else as it is.
std::string PathAsWritten(const std::string& path);

// `text` with each quoted IDE path ('\home\me\x.vbp') written as a path of this system.
std::string AsWritten(const std::string& text);

// "error N: description", the description's paths as written (Windows-1252, like the description).
std::string ErrorText(const vb::Error& e);

}  // namespace console
