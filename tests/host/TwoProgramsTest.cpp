// One project open in two programs at once: the second to save meets a file the first changed since
// it was read, and nothing either wrote is lost without a question.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>

#include "HostTestSupport.h"

namespace {

using host_test::Has;
using host_test::HostRun;
using host_test::NewLog;
using host_test::Project;
using host_test::ReadBytes;
using host_test::RunScript;
using host_test::SampleCopy;

namespace fs = std::filesystem;

// A script read from a pipe line by line as the program asks for it, so that the program waits
// between its commands for the test to send the next ones.
class PipeReader : public std::streambuf {
public:
    explicit PipeReader(int fd) : fd_(fd) {}

private:
    int_type underflow() override {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }
    int fd_;
    char buffer_[4096];
};

// Output sent on at once, so that the test sees each command's output when it is printed.
class PipeWriter : public std::streambuf {
public:
    explicit PipeWriter(int fd) : fd_(fd) {}

private:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t w = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return done;
            done += w;
        }
        return done;
    }
    int fd_;
};

// `quorvane --script -` in a process of its own, fed its script as the test goes.
class SecondProgram {
public:
    explicit SecondProgram(const std::string& project) {
        int script[2];
        int output[2];
        if (::pipe(script) != 0 || ::pipe(output) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(script[1]);
            ::close(output[0]);
            PipeReader in(script[0]);
            PipeWriter out(output[1]);
            std::istream inStream(&in);
            std::ostream outStream(&out);
            const int status = host::RunHostProgram({"--script", "-", project}, host_test::TestSuite(NewLog()),
                                                    inStream, outStream, outStream);
            ::_exit(status);
        }
        ::close(script[0]);
        ::close(output[1]);
        toChild_ = script[1];
        fromChild_ = output[0];
    }
    ~SecondProgram() {
        if (toChild_ >= 0) ::close(toChild_);
        if (fromChild_ >= 0) ::close(fromChild_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    SecondProgram(const SecondProgram&) = delete;
    SecondProgram& operator=(const SecondProgram&) = delete;

    // Sends commands and waits until the program has run them: the last one echoes `marker`.
    void Run(const std::string& commands, const std::string& marker) {
        Send(commands + "echo " + marker + "\n");
        while (!Has(output_, marker + "\n") && ReadSome()) {
        }
    }
    // Sends the last commands, ends the script and waits for the program's end.
    int Finish(const std::string& commands) {
        Send(commands);
        ::close(toChild_);
        toChild_ = -1;
        while (ReadSome()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return output_; }

private:
    void Send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t w = ::write(toChild_, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) throw std::runtime_error("the second program stopped reading its script");
            done += static_cast<std::size_t>(w);
        }
    }
    bool ReadSome() {
        char buffer[4096];
        ssize_t n = 0;
        do {
            n = ::read(fromChild_, buffer, sizeof buffer);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string output_;
};

// A edits modMain and saves while B, which opened the project before, has its own edit of modMain;
// then B saves.  B is asked; No keeps A's file and B's change unsaved, Yes writes B's text.
TEST(TwoPrograms, TheSecondSaveOfAChangedFileAsksFirst) {
    struct Case {
        const char* answer;
        const char* onDisk;     // whose edit modMain.bas holds at the end
        const char* notOnDisk;
        const char* saveSays;
        bool stillChanged;      // B ends with modMain not saved
    };
    const Case cases[] = {
        {"No", "' edited by A", "' edited by B", "not saved (another program changed it): ", true},
        {"Yes", "' edited by B", "' edited by A", "saved\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto dir = SampleCopy(std::string("two-programs-") + c.answer);
        const fs::path modMain = dir / "modMain.bas";

        SecondProgram b(Project(dir));
        b.Run("code modMain 3\ntype \"' edited by B\"\n", "B-has-edited");

        const HostRun a = RunScript("code modMain 3\ntype \"' edited by A\"\nsave\nexpect saved\n", {Project(dir)}, NewLog());
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_TRUE(Has(ReadBytes(modMain), "' edited by A"));

        const int status = b.Finish(std::string("answer msgbox ") + c.answer + "\nsave\n");
        EXPECT_EQ(status, 0) << b.Output();
        const std::string& out = b.Output();
        EXPECT_TRUE(Has(out, "modMain.bas has changed on disk since it was opened. Overwrite it?")) << out;
        EXPECT_TRUE(Has(out, c.saveSays)) << out;
        const std::string disk = ReadBytes(modMain);
        EXPECT_TRUE(Has(disk, c.onDisk)) << disk;
        EXPECT_FALSE(Has(disk, c.notOnDisk)) << disk;
        // At its end the program lists what it did not save.
        EXPECT_EQ(Has(out, "were not saved") && Has(out, "  " + modMain.string() + "\n"), c.stillChanged) << out;
    }
}

}  // namespace
