#pragma once
// The binary file a designer keeps beside its text (a form's .frx) goes along when the designer is
// saved under a new name.  The file found at that new name is the user's, not the save's: it is
// replaced only on the user's word, and only while it is still the file the user was asked about.
#include <string>

#include "platform/fso/FileSystem.h"

namespace vbide {

class CarriedFile {
public:
    // Judges `to` before anything of the save is written: nothing there, a file that holds the
    // bytes of `from` already (nothing to write), or another file, about which the user is asked
    // "<to> already exists. ... Replace it?" (No the default).  No raises kErrOverwriteDeclined
    // for `savedNative`, the text file the save was to write, which stays unwritten.
    CarriedFile(std::string from, std::string to, const std::string& savedNative);

    // Puts a copy of `from` at `to` as judged: into the free name only while it is still free,
    // over the file judged only while it is still that one (asked again otherwise).
    void Write() const;

private:
    enum class Found { Free, Same, Other };
    std::string from_;
    std::string to_;
    std::string savedNative_;
    Found found_ = Found::Free;
    fso::FileStamp judged_;
};

}  // namespace vbide
