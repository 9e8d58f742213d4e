#include "host/LineEditor.h"

#include <sys/select.h>
#include <unistd.h>

// readline's headers need stdio's FILE first.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <readline/history.h>
#include <readline/readline.h>

#include "host/CommandInterrupt.h"
#include "platform/fso/UserFolders.h"
#include "platform/vb/Encoding.h"

namespace host {

namespace {

constexpr int kHistoryLines = 1000;

LineEditor::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

// A word with blanks (a window's caption) goes in quoted, unless the user opened the quote.
char* NextCandidate(const char* text, int state) {
    static std::size_t next = 0;
    if (state == 0) next = 0;
    const std::size_t length = std::strlen(text);
    while (next < candidates.size()) {
        const std::string& c = candidates[next++];
        if (c.compare(0, length, text) != 0) continue;
        const bool quote = ::rl_completion_quote_character == 0 && c.find(' ') != std::string::npos;
        return ::strdup((quote ? "\"" + c + "\"" : c).c_str());
    }
    return nullptr;
}

char** Complete(const char* text, int start, int /*end*/) {
    ::rl_attempted_completion_over = 1;  // no file names: the words are the IDE's
    candidates.clear();
    // Inside a quoted word the text starts after its quote, which is no part of the words before.
    const int before = ::rl_completion_quote_character != 0 && start > 0 ? start - 1 : start;
    if (activeCompleter && *activeCompleter) candidates = (*activeCompleter)(std::string(::rl_line_buffer, before));
    return ::rl_completion_matches(text, &NextCandidate);
}

bool lineInterrupted = false;  // the line now read was ended by Ctrl-C

// readline's key reader, which also ends the line when Ctrl-C is pressed (SIGINT held back
// until the wait for a key, so that a Ctrl-C is never missed between the check and the wait).
int ReadKey(FILE* stream) {
    const int fd = ::fileno(stream);
    sigset_t interrupt, others;
    ::sigemptyset(&interrupt);
    ::sigaddset(&interrupt, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &others);
    int result = EOF;
    for (;;) {
        if (TakeInterruptPress()) {
            lineInterrupted = true;
            // The line is shown ended as a terminal shows it, then accepted and thrown away.
            ::rl_point = ::rl_end;
            ::rl_insert_text("^C");
            ::rl_redisplay();
            result = '\n';
            break;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        const int ready = ::pselect(fd + 1, &fds, nullptr, nullptr, nullptr, &others);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        unsigned char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1) result = c;
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::pthread_sigmask(SIG_SETMASK, &others, nullptr);
    return result;
}

}  // namespace

std::string LineEditor::HistoryFile() {
    const std::string folder = fso::UserFolder("XDG_STATE_HOME", ".local/state", "quorvane");
    return folder.empty() ? "" : folder + "/history";
}

LineEditor::LineEditor() : historyFile_(HistoryFile()) {
    ::rl_readline_name = "quorvane";
    ::rl_attempted_completion_function = &Complete;
    // Captions hold blanks, dashes and parentheses: only blanks end a word, and quotes group one.
    ::rl_completer_word_break_characters = " \t";
    ::rl_completer_quote_characters = "\"";
    // Ctrl-C is ours to handle (see ReadKey), not readline's.
    ::rl_catch_signals = 0;
    ::rl_getc_function = &ReadKey;
    ::using_history();
    if (!historyFile_.empty()) ::read_history(historyFile_.c_str());
}

LineEditor::~LineEditor() {
    ::rl_attempted_completion_function = nullptr;
    ::rl_getc_function = &::rl_getc;
    activeCompleter = nullptr;
    ::clear_history();
}

void LineEditor::SetCompleter(Completer completer) {
    static Completer held;
    held = std::move(completer);
    activeCompleter = &held;
}

bool LineEditor::ReadLine(const std::string& prompt, std::string& line) {
    std::fflush(stdout);
    interrupted_ = false;
    // A question asked before the prompt runs (at start) catches Ctrl-C for itself; a press made
    // since the last line (while a command finished) ends this one at once.
    const InterruptCatcher catcher;
    lineInterrupted = false;
    char* read = ended_ ? nullptr : ::readline(vb::Utf8FromAnsi(prompt).c_str());
    if (!read) {
        ended_ = true;
        std::fputs("\n", stdout);
        return false;
    }
    interrupted_ = lineInterrupted;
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

}  // namespace host
