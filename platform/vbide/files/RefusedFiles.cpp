/*
 * Collects the files a save could not write, each with its error and shown by native path or by
 * name, and words them as one report or one error; Text's heading depends on whether the program
 * is ending.
 */
#include "platform/vbide/files/RefusedFiles.h"

#include "platform/vb/RunEnding.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

void RefusedFiles::Add(const std::string& ideFile, const std::string& name, const vb::Error& error) {
    const std::string native = ToNativePath(ideFile);
    // An empty native path shows the item by its name instead.
    files_.push_back({native.empty() ? name + " (never saved)" : native, error});
}

void RefusedFiles::Append(const RefusedFiles& more) {
    files_.insert(files_.end(), more.files_.begin(), more.files_.end());
}

std::string RefusedFiles::Text(const std::function<std::string(const vb::Error&)>& reason, bool othersSaved) const {
    const std::size_t n = files_.size();
    std::string fate;
    // A nonzero reason means the program is ending, so changes are not kept in memory.
    if (vb::RunEnding::Reason() != 0) {
        fate = std::string("the program is ending: it names ") + (n == 1 ? "it" : "them") +
               " with the other files it leaves changed";
    } else {
        fate = std::string(othersSaved ? "the others are saved, " : "") + (n == 1 ? "it keeps its" : "these keep their") +
               " changes in memory";
    }
    // For two files with othersSaved: "these files could not be saved (2 files; the others are
    // saved, these keep their changes in memory):".
    std::string text = std::string(n == 1 ? "this file" : "these files") + " could not be saved (" + std::to_string(n) +
                       (n == 1 ? " file" : " files") + "; " + fate + "):";
    for (const auto& f : files_) {
        text += "\n  " + f.shown + "\n    " +
                (reason ? reason(f.error) : "error " + std::to_string(f.error.Number()) + ": " + f.error.Description());
    }
    return text;
}

vb::Error RefusedFiles::AsError() const {
    // With no files the number falls back to kErrInvalidCall.
    return vb::Error(files_.empty() ? vb::kErrInvalidCall : files_.front().error.Number(), Text());
}

}  // namespace vbide
