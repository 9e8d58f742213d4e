#include "platform/console/TerminalAnswers.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/console/EndSignals.h"
#include "platform/vb/Encoding.h"

namespace console {

namespace {

// A key of line editing (an arrow, Home, Ctrl+A) typed where the terminal's own line mode reads the
// line arrives as its bytes: an escape sequence or a control character, never meant as text.
bool HoldsEditingKey(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7f;
    });
}

constexpr const char* kEditingKeyNotTaken =
    "(that line held a key of line editing, as an arrow or Ctrl+A, and was not taken: this prompt edits lines "
    "only when standard output goes to the terminal too)\n";

}  // namespace

// Waits until the terminal has a line to read, doing what is due meanwhile; false when a signal cut
// the wait short, as it would have cut the read.
bool TerminalAnswers::WaitForKeys() {
    for (;;) {
        const long long due = idle_();
        if (EndSignals::Requested() != 0) return false;
        pollfd keys{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&keys, 1, due < 0 ? -1 : static_cast<int>(std::min(due, 60000LL)));
        if (ready != 0) return ready > 0;
    }
}

bool TerminalAnswers::ReadLine(const std::string& prompt, std::string& line) {
    for (;;) {
        if (!ReadOneLine(prompt, line)) return false;
        if (interrupted_ || !HoldsEditingKey(line)) return true;
        out_ << kEditingKeyNotTaken;
    }
}

bool TerminalAnswers::ReadOneLine(const std::string& prompt, std::string& line) {
    interrupted_ = false;
    out_ << vb::Utf8FromAnsi(prompt) << std::flush;
    std::string utf8;
    bool read = false;
    if (!ended_) {
        if (keysFromTerminal_ && idle_ && !WaitForKeys()) {
            in_.setstate(std::ios::eofbit | std::ios::failbit);
        } else {
            read = static_cast<bool>(std::getline(in_, utf8));
        }
    }
    // A terminal that hung up ends the run as SIGHUP does; one still there gave Ctrl-D.
    if (!ended_ && !read && keysFromTerminal_ && EndSignals::Requested() == 0 &&
        !EndSignals::NoteHangUp(STDIN_FILENO) && in_.eof()) {
        // Ctrl-D at the start of a line: the terminal ends the read with nothing.  The stream (and
        // standard input's own end-of-file mark) are cleared for the next line.
        in_.clear();
        std::clearerr(stdin);
        out_ << "^D\n";
        interrupted_ = true;
        line.clear();
        return true;
    }
    if (ended_ || !in_) {
        ended_ = true;
        out_ << "\n";
        return false;
    }
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = vb::AnsiFromUtf8(utf8);
    return true;
}

bool TerminalAnswers::TakeInterrupt() {
    return std::exchange(interrupted_, false);
}

}  // namespace console
