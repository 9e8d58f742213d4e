#include "platform/console/LineEditor.h"

#include <sys/select.h>
#include <time.h>
#include <termios.h>
#include <unistd.h>

// readline's headers need stdio's FILE first.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include <readline/history.h>
#include <readline/readline.h>

#include "platform/console/CommandInterrupt.h"
#include "platform/console/EndSignals.h"
#include "platform/fso/UserFolders.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"

namespace console {

namespace {

constexpr int kHistoryLines = 1000;

LineEditor::Completer* activeCompleter = nullptr;
LineEditor::IdleStep activeIdle;

// A word with blanks (a window's caption) goes in quoted, unless the user opened the quote; a folder
// keeps its quote open, for the rest of the path.
std::string AsInserted(const std::string& word) {
    const bool quote = ::rl_completion_quote_character == 0 && word.find(' ') != std::string::npos;
    if (!quote) return word;
    return word.ends_with('/') ? "\"" + word : "\"" + word + "\"";
}

char** Complete(const char* text, int start, int /*end*/) {
    ::rl_attempted_completion_over = 1;  // no file names: the words are the program's
    std::vector<std::string> candidates;
    // Inside a quoted word the text starts after its quote, which is no part of the words before.
    const int before = ::rl_completion_quote_character != 0 && start > 0 ? start - 1 : start;
    const std::string typed = text;
    if (activeCompleter && *activeCompleter) candidates = (*activeCompleter)(std::string(::rl_line_buffer, before), typed);
    const auto matches = LineEditor::Matches(candidates, typed);
    if (matches.empty()) return nullptr;
    // readline's list: what replaces the typed word, then the words to show.
    auto* list = static_cast<char**>(std::malloc((matches.size() + 2) * sizeof(char*)));
    if (!list) return nullptr;
    std::string common = matches.front();
    for (const auto& m : matches) {
        std::size_t n = 0;
        while (n < common.size() && n < m.size() && vb::LCaseChar(common[n]) == vb::LCaseChar(m[n])) ++n;
        common.resize(n);
    }
    // Words found by a later word share no beginning with what was typed: that stays as it is.
    if (matches.size() > 1 && vb::LCase(common).compare(0, typed.size(), vb::LCase(typed)) != 0) common = typed;
    list[0] = ::strdup(AsInserted(matches.size() == 1 ? matches.front() : common).c_str());
    // A folder is completed to go on in: neither a blank nor a closing quote after it.
    if (matches.size() == 1 && matches.front().ends_with('/')) {
        ::rl_completion_suppress_append = 1;
        ::rl_completion_suppress_quote = 1;
    }
    std::size_t n = 1;
    if (matches.size() > 1)
        for (const auto& m : matches) list[n++] = ::strdup(m.c_str());
    list[n] = nullptr;
    return list;
}

// Between two lines the terminal is in its own line mode, where Ctrl-D ends the input: a Ctrl-D
// typed ahead while a command runs would then read as the end of the input, not as the key.  So
// while commands run the terminal's end-of-file character is switched off (the key arrives as its
// byte), and the terminal's own settings come back for readline, which takes its Ctrl-D from them,
// and at the program's end, however it ends.
struct TerminalModes {
    bool held = false;
    termios own{};
    termios betweenLines{};
};
TerminalModes terminalModes;

void RestoreTerminal() {
    if (terminalModes.held) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminalModes.own);
}

void HoldTerminal() {
    if (terminalModes.held || ::isatty(STDIN_FILENO) == 0) return;
    if (::tcgetattr(STDIN_FILENO, &terminalModes.own) != 0) return;
    terminalModes.betweenLines = terminalModes.own;
    terminalModes.betweenLines.c_cc[VEOF] = _POSIX_VDISABLE;
    terminalModes.held = true;
    static const bool restoredAtExit = std::atexit(&RestoreTerminal) == 0;
    (void)restoredAtExit;
}

void BetweenLines() {
    if (terminalModes.held) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminalModes.betweenLines);
}

bool lineInterrupted = false;  // the line now read was ended by Ctrl-C
// The terminal gave no more keys (closed, or the program was asked to end): readline's "end of
// the line" is then the end of the input, not the Ctrl-D key.
bool inputEnded = false;

// readline's key reader, which also ends the line when Ctrl-C is pressed, and the input when the
// program is asked to end (the signals held back until the wait for a key, so that none is ever
// missed between the check and the wait).
int ReadKey(FILE* stream) {
    const int fd = ::fileno(stream);
    sigset_t interrupt, others;
    ::sigemptyset(&interrupt);
    ::sigaddset(&interrupt, SIGINT);
    EndSignals::AddTo(interrupt);
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &others);
    int result = EOF;
    for (;;) {
        long long dueMs = -1;
        if (activeIdle) {
            // The program's own work runs with the signals let through, so that a wait in it (another
            // program's lock) ends when the program is asked to end; the checks below see them.
            ::pthread_sigmask(SIG_SETMASK, &others, nullptr);
            dueMs = activeIdle();
            ::pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
        }
        if (EndSignals::Requested() != 0) break;
        if (TakeInterruptPress()) {
            lineInterrupted = true;
            // The line is shown ended as a terminal shows it, then accepted and thrown away.
            ::rl_point = ::rl_end;
            ::rl_insert_text("^C");
            ::rl_redisplay();
            result = '\n';
            break;
        }
        timespec due{static_cast<time_t>(dueMs / 1000), static_cast<long>(dueMs % 1000) * 1000000L};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        const int ready = ::pselect(fd + 1, &fds, nullptr, nullptr, dueMs < 0 ? nullptr : &due, &others);
        if ((ready < 0 && errno == EINTR) || ready == 0) continue;
        if (ready < 0) break;
        unsigned char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1) result = c;
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::pthread_sigmask(SIG_SETMASK, &others, nullptr);
    if (result == EOF) {
        inputEnded = true;
        // Without line mode a terminal gives nothing only when it has hung up.
        EndSignals::NoteHangUp(fd);
    }
    return result;
}

}  // namespace

std::vector<std::string> LineEditor::Matches(const std::vector<std::string>& offered, const std::string& typed) {
    const std::string want = vb::LCase(typed);
    std::vector<std::string> first, later;
    for (const auto& word : offered) {
        const std::string lower = vb::LCase(word);
        if (lower.compare(0, want.size(), want) == 0) {
            if (std::find(first.begin(), first.end(), word) == first.end()) first.push_back(word);
            continue;
        }
        for (std::size_t blank = lower.find(' '); blank != std::string::npos; blank = lower.find(' ', blank + 1)) {
            if (lower.compare(blank + 1, want.size(), want) != 0) continue;
            if (std::find(later.begin(), later.end(), word) == later.end()) later.push_back(word);
            break;
        }
    }
    return first.empty() ? later : first;
}

std::string LineEditor::HistoryFile(const std::string& program) {
    const std::string folder = fso::UserFolder("XDG_STATE_HOME", ".local/state", program);
    return folder.empty() ? "" : folder + "/history";
}

LineEditor::LineEditor(std::string program) : program_(std::move(program)), historyFile_(HistoryFile(program_)) {
    ::rl_readline_name = program_.c_str();
    ::rl_attempted_completion_function = &Complete;
    // Captions hold blanks, dashes and parentheses: only blanks end a word, and quotes group one.
    ::rl_completer_word_break_characters = " \t";
    ::rl_completer_quote_characters = "\"";
    // Ctrl-C is ours to handle (see ReadKey), not readline's.
    ::rl_catch_signals = 0;
    ::rl_getc_function = &ReadKey;
    ::using_history();
    if (!historyFile_.empty()) ::read_history(historyFile_.c_str());
    HoldTerminal();
    BetweenLines();
}

LineEditor::~LineEditor() {
    RestoreTerminal();
    ::rl_attempted_completion_function = nullptr;
    ::rl_getc_function = &::rl_getc;
    activeCompleter = nullptr;
    activeIdle = nullptr;
    ::clear_history();
}

void LineEditor::SetIdle(IdleStep idle) {
    activeIdle = std::move(idle);
}

void LineEditor::SetCompleter(Completer completer) {
    static Completer held;
    held = std::move(completer);
    activeCompleter = &held;
}

bool LineEditor::ReadLine(const std::string& prompt, std::string& line) {
    // What the program printed comes before the prompt readline draws.
    std::cout.flush();
    std::fflush(stdout);
    interrupted_ = false;
    // A question asked before the prompt runs (at start) catches Ctrl-C for itself; a press made
    // since the last line (while a command finished) ends this one at once.
    const InterruptCatcher catcher;
    lineInterrupted = false;
    inputEnded = false;
    RestoreTerminal();
    char* read = ended_ || EndSignals::Requested() != 0 ? nullptr : ::readline(vb::Utf8FromAnsi(prompt).c_str());
    BetweenLines();
    if (!read && !ended_ && !inputEnded && EndSignals::Requested() == 0) {
        // Ctrl-D on an empty line is a key like Ctrl-C (the prompt's "quit", a question's Cancel);
        // only the end of the input ends the input.
        std::fputs("^D\n", stdout);
        interrupted_ = true;
        interruptKey_ = "Ctrl-D";
        line.clear();
        return true;
    }
    // A line the input's end or a signal cut short was never entered: it is not run.
    if (read && (inputEnded || EndSignals::Requested() != 0)) {
        std::free(read);
        read = nullptr;
    }
    if (!read) {
        ended_ = true;
        std::fputs("\n", stdout);
        return false;
    }
    interrupted_ = lineInterrupted;
    interruptKey_ = "Ctrl-C";
    line = interrupted_ ? std::string() : vb::AnsiFromUtf8(read);
    std::free(read);
    return true;
}

bool LineEditor::TakeInterrupt() {
    const bool was = interrupted_;
    interrupted_ = false;
    return was;
}

void LineEditor::Remember(const std::string& line) {
    const std::string utf8 = vb::Utf8FromAnsi(line);
    ::add_history(utf8.c_str());
    if (historyFile_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(historyFile_).parent_path(), ec);
    // Appended line by line, so that two sessions at once both keep theirs.
    if (::append_history(1, historyFile_.c_str()) != 0) ::write_history(historyFile_.c_str());
    ::history_truncate_file(historyFile_.c_str(), kHistoryLines);
}

}  // namespace console
