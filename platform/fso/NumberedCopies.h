#pragma once
// Copies kept beside a file under numbered names, the file's name and a suffix: "modMain.bas.recovered",
// "modMain.bas.recovered2", and on.  A new copy is numbered past the highest that exists, so that the
// numbers keep telling the older copy from the newer even after the user deleted some; none is
// ever written over another, nor over anything else that stands in its place.
#include <string>
#include <vector>

namespace fso {

class NumberedCopies {
public:
    // Every copy of `file` that exists, lowest number first.
    static std::vector<std::string> Existing(const std::string& file, const std::string& suffix);
    // The same for each of `files`, in their order, reading each folder once: a project of thousands
    // of files in one folder is opened without a listing per file.
    static std::vector<std::vector<std::string>> Existing(const std::vector<std::string>& files,
                                                          const std::string& suffix);
    // Writes `text` (whole, or not at all) as the copy numbered past the highest; "" when it cannot be
    // written.
    static std::string WriteNext(const std::string& file, const std::string& suffix, const std::string& text);
    // Gives the file at `from` (in the same folder) the name of the copy numbered past the highest,
    // taken only while it is free; "" when it cannot be moved, errno then telling why.
    static std::string MoveToNext(const std::string& file, const std::string& suffix, const std::string& from);
};

}  // namespace fso
