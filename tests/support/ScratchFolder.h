#pragma once
// A fresh folder of one test's own, removed with everything in it when the object goes.  Its name
// is unique (made by mkdtemp under the system's temporary folder), so that tests run in parallel,
// two checkouts testing at once, or a run killed half-way never meet an old folder.
#include <cstddef>
#include <filesystem>
#include <string>

namespace test_support {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The same folder for code that builds paths with std::filesystem.
    std::filesystem::path Dir() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Entries in the folder (dot files included), to show that no temporary file was left behind.
    std::size_t Count() const;

private:
    std::string path_;
};

// Root ignores permission bits, so tests of unwritable files and folders only mean something for others.
bool RunningAsRoot();

}  // namespace test_support
