/*
 * Checks that host::ShellPolicy, built with `false`, lets only an existing, non-executable plain
 * document through the "open" verb (or an empty verb) with no parameters: it writes "would open"
 * and returns 42. Every other request returns below 32 and writes its reason to the stream. Each
 * test gets a fresh folder of its own, Make creates files in it, and Open builds a request and
 * empties `out_` before each call.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "host/ShellPolicy.h"
#include "tests/support/BuildPaths.h"

namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

class ShellPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs every test in its own process at once: each needs a folder of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(test_support::BinaryDir()) / "host-test-files" / "shell" / info->name();
        // Files left over from an earlier run are removed first, so "missing.txt" really is
        // missing and each Make starts from an empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string Make(const std::string& name, bool executable = false) {
        const fs::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the file exists and
        // holds text before its permissions change.
        std::ofstream(p) << "text";
        // Only the owner's execute bit is added, so "report.txt" keeps a document's extension but
        // is still marked as a program.
        if (executable) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
        return p.string();
    }
    win::HINSTANCE Open(const std::string& file, const std::string& verb = "open", const std::string& params = "") {
        forms::ShellExecuteRequest r;
        r.operation = verb;
        r.file = file;
        r.parameters = params;
        // Emptied on each call, so every HasSubstr check sees only the latest request's message.
        out_.str("");
        // A script's policy: even an allowed document is only reported.
        return host::ShellPolicy(false).Execute(r, out_);
    }
    fs::path dir_;
    std::ostringstream out_;
};

TEST_F(ShellPolicyTest, OnlyExistingPlainDocumentsOpen) {
    EXPECT_EQ(Open(Make("ReadMe.txt")), 42);
    EXPECT_THAT(out_.str(), HasSubstr("would open"));
    // An empty verb is accepted like "open".
    EXPECT_EQ(Open(Make("Notes.pdf"), ""), 42);

    struct Case {
        std::string file;
        const char* why;
    };
    // Each refused path is paired with a piece of its expected reason; "missing.txt" is never
    // created and `dir_` itself is a folder.
    const Case refused[] = {
        {Make("setup.exe"), "program or script"},
        {Make("install.BAT"), "program or script"},
        {Make("run.sh"), "program or script"},
        {Make("tool.py"), "program or script"},
        {Make("start.desktop"), "program or script"},
        {Make("report.txt", true), "marked as a program"},
        {(dir_ / "missing.txt").string(), "does not exist"},
        {dir_.string(), "not a document"},
    };
    for (const auto& c : refused) {
        EXPECT_LT(Open(c.file), 32) << c.file;
        EXPECT_THAT(out_.str(), HasSubstr(c.why)) << out_.str();
    }
}

TEST_F(ShellPolicyTest, OtherVerbsAndParametersAreRefused) {
    const std::string doc = Make("ReadMe.txt");
    EXPECT_LT(Open(doc, "print"), 32);
    EXPECT_LT(Open(doc, "runas"), 32);
    // "open" with parameters is refused as well, and the check after it reads only this last
    // call's output.
    EXPECT_LT(Open(doc, "open", "--flag"), 32);
    EXPECT_THAT(out_.str(), HasSubstr("parameters"));
}

}  // namespace
