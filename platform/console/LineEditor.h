#pragma once
// The prompt on a terminal, through GNU readline: line editing, a history kept across sessions in
// a file of each program's own ($XDG_STATE_HOME/PROGRAM/history, else
// ~/.local/state/PROGRAM/history) and Tab completion of the words the program offers.  Ctrl-C
// while a line is read ends that line unrun and is reported by TakeInterrupt.  One at a time
// (readline is one per process).  Ctrl-D on an empty line is reported the same way (a key, not the
// end of the input); the input ends when the terminal gives no more keys, or the program is asked to
// end (EndSignals.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/console/AnswerSource.h"

namespace console {

class LineEditor : public AnswerSource {
public:
    // The words that may stand where the user presses Tab, given the line up to that word and what
    // stands of the word (UTF-8).  A word that ends in "/" is a folder: the user goes on typing in
    // it, so no blank follows it.
    using Completer = std::function<std::vector<std::string>(const std::string& lineBefore, const std::string& typed)>;
    // What the program does while it waits for a key: it does what is due and returns the
    // milliseconds until it next has something to do, -1 when it has nothing (the wait then has no
    // end, and the program wakes for nothing but the user).
    using IdleStep = std::function<long long()>;

    // `program` names the history's folder and the readline settings' application.
    explicit LineEditor(std::string program);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    void SetCompleter(Completer completer);
    void SetIdle(IdleStep idle);

    bool ReadLine(const std::string& prompt, std::string& line) override;
    bool AtEnd() const override { return ended_; }
    void Remember(const std::string& line) override;
    bool TakeInterrupt() override;
    std::string InterruptKey() const override { return interruptKey_; }

    // The words of `offered` that complete `typed`, letter case aside: those that begin with it;
    // when none does, those with a later word that does (a window's caption by any of its words).
    static std::vector<std::string> Matches(const std::vector<std::string>& offered, const std::string& typed);

    // The history file of `program` ("" when there is no home folder).
    static std::string HistoryFile(const std::string& program);

private:
    std::string program_;
    std::string historyFile_;
    bool ended_ = false;
    bool interrupted_ = false;
    std::string interruptKey_ = "Ctrl-C";
};

}  // namespace console
