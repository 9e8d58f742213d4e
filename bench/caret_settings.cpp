// caret_settings
//
// The caret walks, one `key Down` at a time, through a module of 100 procedures in `quorvane` (the
// host program with the suite, run in this process on a script).  Each procedure the caret enters
// is the suite's current member, which it keeps in the settings store.  The figure: how many of the
// walk's commands wrote the settings file (its identity, size or times changed while the command
// ran), and the processor time of the walk.  Goal: at most one write while the moves happen; the
// file holds the last member once the program has ended.  A script runs on the virtual clock, which
// stands still here: the figure is what the moves themselves write, not the store's once-a-second
// writes of a user's slower walk.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "CpuClock.h"
#include "Verdict.h"
#include "host/HostProgram.h"
#include "host/QuorvaneSuite.h"
#include "platform/fso/FileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProcedures = 100;
constexpr int kGoalWrites = 1;

// A script handed to the program a line at a time: before each line, `between` sees the state the
// commands so far left (the program asks for the next line only once the last one has run).
class LineByLine : public std::streambuf {
public:
    LineByLine(std::vector<std::string> lines, std::function<void(std::size_t next)> between)
        : lines_(std::move(lines)), between_(std::move(between)) {}

protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (next_ >= lines_.size()) return traits_type::eof();
        between_(next_);
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> lines_;
    std::function<void(std::size_t)> between_;
    std::size_t next_ = 0;
    std::string current_;
};

std::string Module() {
    std::string text = "Attribute VB_Name = \"modWalk\"\r\nOption Explicit\r\n";
    for (int i = 1; i <= kProcedures; ++i) {
        text += "\r\nPublic Sub Proc" + std::to_string(i) + "()\r\n    Dim n As Long\r\n    n = " + std::to_string(i) +
                "\r\nEnd Sub\r\n";
    }
    return text;
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

int main() {
    const fs::path dir = bench::BenchFolder();
    Write(dir / "Walk.vbp", "Type=Exe\r\nModule=modWalk; modWalk.bas\r\nName=\"Walk\"\r\n");
    const std::string module = Module();
    Write(dir / "modWalk.bas", module);
    fs::create_directories(dir / "db");
    fs::copy_file(QV_CODE_DB, dir / "db" / "Ziruduzoda.dov");
    fs::permissions(dir / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
    const std::string settings = (dir / "settings.ini").string();
    Write(settings, "[Quorvane\\Assistants]\nCodeDbPath=" + (dir / "db").string() + "\n");

    // The caret from the first line to the last, a line per command.
    const long lines = static_cast<long>(std::count(module.begin(), module.end(), '\n')) - 1;
    std::vector<std::string> script = {"code modWalk 1 1"};
    const std::size_t firstMove = script.size();
    for (long i = 1; i < lines; ++i) script.push_back("key Down");
    const std::size_t afterLastMove = script.size();
    script.push_back("echo done");

    int writes = 0;
    fso::FileStamp last;
    double walkStart = 0, walkSeconds = 0;
    LineByLine input(script, [&](std::size_t next) {
        const fso::FileStamp now = fso::StampOf(settings);
        if (next == firstMove) {
            walkStart = bench::CpuSeconds();
        } else if (next > firstMove && next <= afterLastMove && !(now == last)) {
            ++writes;
        }
        if (next == afterLastMove) walkSeconds = bench::CpuSeconds() - walkStart;
        last = now;
    });
    std::istream in(&input);
    std::ostringstream out, err;
    const int status = host::RunHostProgram({"--settings", settings, "--script", "-", (dir / "Walk.vbp").string()},
                                            host::QuorvaneSuite(), in, out, err);
    if (status != 0) {
        std::fprintf(stderr, "caret_settings: quorvane ended with status %d\n%s%s", status, out.str().c_str(),
                     err.str().c_str());
        return 1;
    }
    std::string stored;
    fso::ReadFile(settings, stored);
    const std::string lastMember = "CurrentHistItem=Walk/modWalk/Proc" + std::to_string(kProcedures);
    const bool kept = stored.find(lastMember) != std::string::npos;
    std::printf("caret moves: %ld lines through %d procedures in %.3f s of processor time\n", lines - 1, kProcedures,
                walkSeconds);
    std::printf("settings-file writes while the caret moved: %d\n", writes);
    std::printf("the file at the end holds the last member (%s): %s\n", lastMember.c_str(), kept ? "yes" : "no");
    const bool holds = writes <= kGoalWrites && kept;
    std::printf("goal: at most %d settings-file write while the caret moves through %d procedures, the last "
                "member stored at the end: %d, %s\n",
                kGoalWrites, kProcedures, writes, bench::Verdict(holds));
    return holds ? 0 : 1;
}
