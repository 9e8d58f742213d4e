#pragma once
// The files a save of many could not write (their line ends, a link in their place, a full disk),
// each with its error: the save goes on with the others and lists these at its end, with their
// number, as one failure.  A user's own stop (a cancelled dialog, a program asked to end) is no
// refusal: it ends the save.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/Error.h"

namespace vbide {

class RefusedFiles {
public:
    struct File {
        std::string shown;  // the file as the user knows it: its path, or "Name (never saved)"
        vb::Error error;
    };

    // `ideFile` in the IDE's form; "" for an item that has no file yet, shown by its `name`.
    void Add(const std::string& ideFile, const std::string& name, const vb::Error& error);
    void Append(const RefusedFiles& more);
    bool Empty() const { return files_.empty(); }
    std::size_t Count() const { return files_.size(); }
    const std::vector<File>& Files() const { return files_; }

    // "these files could not be saved (2 files; ...):" and each file with its reason, as `reason`
    // words an error ("error 5: ..." by default).  What the heading says of the others and of the
    // changes is what is true when it is said: `othersSaved` when the save wrote every other file;
    // once the program is ending (vb::RunEnding) the changes are no longer kept in memory, and the
    // end names these files with the others it leaves.
    std::string Text(const std::function<std::string(const vb::Error&)>& reason = {}, bool othersSaved = true) const;
    // The same as one error, numbered as the first file's.
    vb::Error AsError() const;

private:
    std::vector<File> files_;
};

}  // namespace vbide
