/*
 * Parses a dialog script's words into steps and runs them on an open form. Parse splits the words
 * at each unquoted ";" (alone or at a word's end), drops empty steps and checks each verb's word
 * count against kSteps. Run takes the steps in order, checking before each step (and before each
 * key of a key step) that the form is still open. When it has closed, Run throws CommandError,
 * listing as text every step not yet run. Controls are found and driven through ControlActions,
 * and keys and text go through win::Desktop.
 */
#include "platform/console/DialogScript.h"

#include "platform/console/CommandError.h"
#include "platform/console/ControlActions.h"
#include "platform/console/KeyNames.h"
#include "platform/forms/Form.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

namespace console {

namespace {

struct StepShape {
    const char* verb;
    std::size_t minArgs;
    std::size_t maxArgs;
};

// Counts exclude the verb: "click cmdOK" has 1 word after it, "click lstA 2" has 2, and "close"
// has none.
constexpr StepShape kSteps[] = {
    {"set", 2, 2},  {"click", 1, 2}, {"dblclick", 1, 2}, {"rightclick", 1, 2},
    {"key", 1, 99}, {"type", 1, 1},  {"close", 0, 0},    {"show", 0, 0},
};

void CheckStep(const std::vector<std::string>& step) {
    const std::string verb = vb::LCase(step[0]);
    for (const auto& s : kSteps) {
        if (verb != s.verb) continue;
        // "set txtName" gives n = 1, below the minimum of 2, so it throws before Run ever sees a
        // step whose step[1] or step[2] is missing.
        const std::size_t n = step.size() - 1;
        if (n < s.minArgs || n > s.maxArgs) throw CommandError("wrong number of words for the dialog step \"" + verb + "\"");
        return;
    }
    throw CommandError("\"" + step[0] + "\" is not a dialog step (set, click, dblclick, rightclick, key, type, close, show)");
}

}  // namespace

bool IsOpen(const forms::Form& form) {
    return form.Loaded() && form.Visible();
}

DialogScript DialogScript::Parse(const std::vector<Word>& words) {
    DialogScript script;
    std::vector<std::string> current;
    auto finish = [&] {
        // Skipped for ";;" or a trailing ";", so no empty step reaches CheckStep, which reads
        // step[0].
        if (current.empty()) return;
        CheckStep(current);
        script.steps_.push_back(std::move(current));
        current.clear();
    };
    for (const auto& w : words) {
        // A quoted ";" or "x;" is text, never a separator.
        if (!w.quoted && w.text == ";") {
            finish();
            continue;
        }
        // "click cmdOK;" ends a step too.
        if (!w.quoted && w.text.size() > 1 && w.text.back() == ';') {
            current.push_back(w.text.substr(0, w.text.size() - 1));
            finish();
            continue;
        }
        current.push_back(w.text);
    }
    finish();
    return script;
}

namespace {

std::string StepText(const std::vector<std::string>& step) {
    std::string s;
    for (const auto& word : step) {
        // Quotes a word that is empty or holds a blank, tab, ";" or quote, doubling inner quotes:
        // the word say "hi" becomes "say ""hi""".
        const bool quote = word.empty() || word.find_first_of(" \t;\"") != std::string::npos;
        s += (s.empty() ? "" : " ") + (quote ? "\"" + vb::Replace(word, "\"", "\"\"") + "\"" : word);
    }
    return s;
}

// Steps that come after the one that closed the dialog are a mistake in what the user wrote (a
// check that never ran), never something to drop quietly.
[[noreturn]] void ClosedBefore(const forms::Form& form, const std::vector<std::string>& rest) {
    std::string text;
    // Steps are joined with " ; ", so two unrun steps read "click cmdOK ; show".
    for (const auto& step : rest) text += (text.empty() ? "" : " ; ") + step;
    throw CommandError("the dialog " + form.Name() + " closed before the step" + (rest.size() > 1 ? "s " : " ") +
                       text + " (not run)");
}

}  // namespace

void DialogScript::Run(forms::Form& form, std::ostream& out) const {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const auto& step = steps_[i];
        // Checked before every step, so a step never runs on a form that an earlier step closed.
        if (!IsOpen(form)) {
            std::vector<std::string> rest;
            for (std::size_t j = i; j < steps_.size(); ++j) rest.push_back(StepText(steps_[j]));
            ClosedBefore(form, rest);
        }
        const std::string verb = vb::LCase(step[0]);
        const std::string where = "the dialog " + form.Name();
        if (verb == "set") {
            SetControlValue(FindControl(form, step[1], where), step[2]);
        } else if (verb == "click" || verb == "dblclick" || verb == "rightclick") {
            const ClickKind kind = verb == "click"      ? ClickKind::Click
                                   : verb == "dblclick" ? ClickKind::DoubleClick
                                                        : ClickKind::RightClick;
            // Without an item the item is "", which clicks the control itself.
            ClickControl(FindControl(form, step[1], where), step.size() > 2 ? step[2] : "", kind);
        } else if (verb == "key") {
            for (std::size_t k = 1; k < step.size(); ++k) {
                // A key may close the dialog mid-step. If "key Tab Enter Esc" closes it on Enter,
                // the unrun text starts with "key Esc", followed by the later steps.
                if (!IsOpen(form)) {
                    std::vector<std::string> keys(step.begin() + static_cast<std::ptrdiff_t>(k), step.end());
                    keys.insert(keys.begin(), "key");
                    std::vector<std::string> rest{StepText(keys)};
                    for (std::size_t j = i + 1; j < steps_.size(); ++j) rest.push_back(StepText(steps_[j]));
                    ClosedBefore(form, rest);
                }
                const KeyStroke stroke = ParseKey(step[k]);
                win::Desktop::Instance().PressKey(stroke.vk, stroke.shift);
            }
        } else if (verb == "type") {
            win::Desktop::Instance().TypeText(step[1]);
        } else if (verb == "close") {
            form.CloseBox();
        } else if (verb == "show") {
            // Render's text is ANSI, and it is written to `out` as UTF-8.
            out << vb::Utf8FromAnsi(form.Render());
        }
    }
}

}  // namespace console
