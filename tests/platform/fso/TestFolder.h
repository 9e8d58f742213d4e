#pragma once
// A fresh folder under the build directory for one test, removed again afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace qvtest {

class TestFolder {
  public:
    TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "folder";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::string(QV_BINARY_DIR) + "/test-files/" + name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Files in the folder (dot files included), to show that no temporary file was left behind.
    std::size_t Count() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++n;
        return n;
    }

  private:
    std::string path_;
};

// Root ignores permission bits, so tests of unwritable folders only mean something for others.
inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

}  // namespace qvtest
