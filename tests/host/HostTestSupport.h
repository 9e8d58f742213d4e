#pragma once
// Runs the host program in the test's process, with a script and the test add-in.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestAddIn.h"
#include "host/HostProgram.h"
#include "platform/console/AnswerSource.h"
#include "tests/support/BuildPaths.h"

namespace host_test {

struct HostRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline Log NewLog() { return std::make_shared<std::vector<std::string>>(); }

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample project's file in a folder made by SampleCopy.
inline std::string Project(const std::filesystem::path& dir) { return (dir / "StockList.vbp").string(); }

inline HostRun RunScript(const std::string& script, std::vector<std::string> args, const Log& log) {
    args.insert(args.begin(), {"--script", "-"});
    std::istringstream in(script);
    std::ostringstream out, err;
    HostRun r;
    r.status = host::RunHostProgram(args, TestSuite(log), in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A fresh copy of the sample project in a folder of its own under the build tree.
inline std::filesystem::path SampleCopy(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(test_support::BinaryDir()) / "host-test-files" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(test_support::SourceDir()) / "examples" / "StockList", dir, fs::copy_options::recursive);
    return dir;
}

// A terminal whose lines were typed ahead; "^C" stands for a press of Ctrl-C, which ends the line
// read at the time unrun, as the line editor does.
class TypedTerminal : public console::AnswerSource {
  public:
    explicit TypedTerminal(std::vector<std::string> typed) : typed_(std::move(typed)) {}

    bool ReadLine(const std::string& /*prompt*/, std::string& line) override {
        interrupted_ = false;
        if (next_ == typed_.size()) {
            ended_ = true;
            return false;
        }
        line = typed_[next_++];
        interrupted_ = line == "^C";
        if (interrupted_) line.clear();
        return true;
    }
    bool AtEnd() const override { return ended_; }
    bool TakeInterrupt() override { return std::exchange(interrupted_, false); }
    bool AllRead() const { return next_ == typed_.size(); }

  private:
    std::vector<std::string> typed_;
    std::size_t next_ = 0;
    bool ended_ = false;
    bool interrupted_ = false;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace host_test
