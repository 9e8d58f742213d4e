#include "host/LineEditor.h"

#include <pwd.h>
#include <unistd.h>

// readline's headers need stdio's FILE first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <readline/history.h>
#include <readline/readline.h>

#include "platform/vb/Encoding.h"

namespace host {

namespace {

constexpr int kHistoryLines = 1000;

LineEditor::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

char* NextCandidate(const char* text, int state) {
    static std::size_t next = 0;
    if (state == 0) next = 0;
    const std::size_t length = std::strlen(text);
    while (next < candidates.size()) {
        const std::string& c = candidates[next++];
        if (c.compare(0, length, text) == 0) return ::strdup(c.c_str());
    }
    return nullptr;
}

char** Complete(const char* text, int start, int /*end*/) {
    ::rl_attempted_completion_over = 1;  // no file names: the words are the IDE's
    candidates.clear();
    if (activeCompleter && *activeCompleter) candidates = (*activeCompleter)(std::string(::rl_line_buffer, start));
    return ::rl_completion_matches(text, &NextCandidate);
}

}  // namespace

std::string LineEditor::HistoryFile() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return std::string(state) + "/quorvane/history";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    return home.empty() ? "" : home + "/.local/state/quorvane/history";
}

LineEditor::LineEditor() : historyFile_(HistoryFile()) {
    ::rl_readline_name = "quorvane";
    ::rl_attempted_completion_function = &Complete;
    ::using_history();
    if (!historyFile_.empty()) ::read_history(historyFile_.c_str());
}

LineEditor::~LineEditor() {
    ::rl_attempted_completion_function = nullptr;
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
    char* read = ended_ ? nullptr : ::readline(vb::Utf8FromAnsi(prompt).c_str());
    if (!read) {
        ended_ = true;
        std::fputs("\n", stdout);
        return false;
    }
    line = vb::AnsiFromUtf8(read);
    std::free(read);
    return true;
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
