/*
 * Carries a designer's binary companion file to its new name. The constructor judges the target
 * once, before the save writes anything, and asks the user only when another file is there; Write
 * then copies the source as judged. A refusal, a name taken in the meantime or a failed write
 * raises a vb::Error that stops the save.
 */
#include "platform/vbide/files/CarriedFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"
#include "platform/vbide/files/UserFiles.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"

namespace vbide {

namespace {

// `to` and `why` run together, so each `why` passed here begins with a blank.
[[noreturn]] void Kept(const std::string& savedNative, const std::string& to, const std::string& why) {
    // "'<file>' was not saved: <why>, and ..." is how the saves list what the user kept.
    throw vb::Error(kErrOverwriteDeclined, "'" + savedNative + "' was not saved: " + to + why +
                                               ", and it is kept as it is; save under another name (Save As), or "
                                               "move it away and save again");
}

}  // namespace

CarriedFile::CarriedFile(std::string from, std::string to, const std::string& savedNative)
    : from_(std::move(from)), to_(std::move(to)), savedNative_(savedNative) {
    // The stamp is taken before the comparison and the question, so it records the file the user
    // was asked about.
    judged_ = fso::StampOf(to_);
    std::string there;
    std::string carried;
    std::error_code ec;
    // symlink_status counts a dangling link as present; with an error the status has no type,
    // which reads as absent and leaves the name Free.
    if (!std::filesystem::exists(std::filesystem::symlink_status(to_, ec))) return;
    // A link, a folder or a read-only file there is refused by the write with its reason: a question
    // first would ask about nothing.
    if (fso::WriteProblem(to_) != fso::FileProblem::None) {
        found_ = Found::Other;
        return;
    }
    // If either read fails, the file counts as Other and the user is asked.
    if (fso::ReadFile(to_, there) && fso::ReadFile(from_, carried) && there == carried) {
        found_ = Found::Same;
        return;
    }
    found_ = Found::Other;
    const long answer = forms::MsgBox(to_ + " already exists.\r\nSaving " + savedNative_ +
                                          " puts a copy of " + from_ + " in its place.\r\nDo you want to replace it?",
                                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, kIdeMessageTitle);
    // Any answer but Yes throws out of the constructor, so no CarriedFile is made.
    if (answer != forms::vbYes) Kept(savedNative_, to_, " is there already");
}

void CarriedFile::Write() const {
    switch (found_) {
        case Found::Same: return;
        case Found::Free: {
            bool taken = false;
            std::string why;
            // WriteNewFile sets `taken` when the name was filled after the constructor looked.
            if (fso::WriteNewFile(to_, ReadUserFile(from_), taken, &why)) return;
            if (taken) Kept(savedNative_, to_, " was made by another program while it was saved");
            throw vb::Error(kErrPathFileAccess,
                            "Path/File access error: '" + to_ + "' cannot be written" + (why.empty() ? "" : ": " + why));
        }
        // The judged stamp is passed along so that only the file that was judged gets replaced.
        case Found::Other: WriteUserFile(to_, ReadUserFile(from_), nullptr, judged_); return;
    }
}

}  // namespace vbide
