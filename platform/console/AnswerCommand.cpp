/*
 * Parses the words after "answer" and queues one canned reply on the HostInteraction. The first
 * word chooses the reply kind, and each branch checks the word count that its form needs.
 */
#include "platform/console/AnswerCommand.h"

#include <optional>
#include <string>

#include "platform/console/CommandError.h"
#include "platform/console/DialogScript.h"
#include "platform/console/HostInteraction.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"

namespace console {

namespace {

bool IsDialogStep(const std::string& word) {
    static const char* steps[] = {"set", "click", "dblclick", "rightclick", "key", "type", "close", "show"};
    for (const char* s : steps) {
        if (vb::LCase(word) == s) return true;
    }
    return false;
}

void Need(const std::vector<Word>& a, std::size_t count) {
    if (a.size() != count) throw CommandError(std::string("usage: ") + kAnswerUsage);
}

}  // namespace

void QueueAnswer(HostInteraction& interaction, const std::vector<Word>& a) {
    // Every form needs at least two words, so a[1] exists before each branch checks its own count.
    if (a.size() < 2) throw CommandError(std::string("usage: ") + kAnswerUsage);
    const std::string what = vb::LCase(a[0].text);
    const std::string value = vb::AnsiFromUtf8(a[1].text);
    if (what == "msgbox") {
        Need(a, 2);
        // AnswerCode gives 0 for a word it does not know, and that is refused here.
        const long code = HostInteraction::AnswerCode(a[1].text);
        if (!code) throw CommandError("\"" + value + "\" is no answer (OK, Cancel, Abort, Retry, Ignore, Yes, No)");
        interaction.QueueMsgBox(code);
    } else if (what == "dialog") {
        std::size_t first = 1;
        std::string form;
        // In "answer dialog frmFind click cmdOK", frmFind is unquoted and no step word, so it
        // names the form and the steps start at a[2]. In "answer dialog click cmdOK" the form
        // stays empty. A quoted first word is always a step.
        if (!a[1].quoted && !IsDialogStep(a[1].text)) {
            form = value;
            first = 2;
        }
        std::vector<Word> steps;
        for (std::size_t i = first; i < a.size(); ++i) steps.push_back(Word{vb::AnsiFromUtf8(a[i].text), a[i].quoted});
        auto script = DialogScript::Parse(steps);
        if (script.Empty()) throw CommandError("the dialog answer has no steps (e.g. click cmdOK)");
        interaction.QueueDialog(std::move(script), form);
    } else if (what == "file") {
        Need(a, 2);
        if (a[1].text == "--cancel")
            interaction.QueueFile(std::nullopt);
        else
            interaction.QueueFile(a[1].text);
    } else if (what == "popup") {
        Need(a, 2);
        interaction.QueuePopup(a[1].text == "--dismiss" ? std::string() : value);
    } else {
        throw CommandError(std::string("usage: ") + kAnswerUsage);
    }
}

}  // namespace console
