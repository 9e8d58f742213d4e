#pragma once
// The prompt on a terminal, through GNU readline: line editing, a history kept across sessions
// ($XDG_STATE_HOME/quorvane/history, else ~/.local/state/quorvane/history) and Tab completion
// of command words and of names the IDE holds.  Ctrl-C while a line is read ends that line unrun and
// is reported by TakeInterrupt.  One at a time (readline is one per process).
#include <functional>
#include <string>
#include <vector>

#include "host/Console.h"

namespace host {

class LineEditor : public AnswerSource {
public:
    // The words that may stand where the user presses Tab, given the line up to that word (UTF-8).
    using Completer = std::function<std::vector<std::string>(const std::string& lineBefore)>;

    LineEditor();
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    void SetCompleter(Completer completer);

    bool ReadLine(const std::string& prompt, std::string& line) override;
    bool AtEnd() const override { return ended_; }
    void Remember(const std::string& line) override;
    bool TakeInterrupt() override;

    // The history file this run reads and appends to ("" when there is no home folder).
    static std::string HistoryFile();

private:
    std::string historyFile_;
    bool ended_ = false;
    bool interrupted_ = false;
};

}  // namespace host
