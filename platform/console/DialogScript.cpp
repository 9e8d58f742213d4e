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

constexpr StepShape kSteps[] = {
    {"set", 2, 2},  {"click", 1, 2}, {"dblclick", 1, 2}, {"rightclick", 1, 2},
    {"key", 1, 99}, {"type", 1, 1},  {"close", 0, 0},    {"show", 0, 0},
};

void CheckStep(const std::vector<std::string>& step) {
    const std::string verb = vb::LCase(step[0]);
    for (const auto& s : kSteps) {
        if (verb != s.verb) continue;
        const std::size_t n = step.size() - 1;
        if (n < s.minArgs || n > s.maxArgs) throw CommandError("wrong number of words for the dialog step \"" + verb + "\"");
        return;
    }
    throw CommandError("\"" + step[0] + "\" is not a dialog step (set, click, dblclick, rightclick, key, type, close, show)");
}

bool IsOpen(const forms::Form& form) {
    return form.Loaded() && form.Visible();
}

}  // namespace

DialogScript DialogScript::Parse(const std::vector<Word>& words) {
    DialogScript script;
    std::vector<std::string> current;
    auto finish = [&] {
        if (current.empty()) return;
        CheckStep(current);
        script.steps_.push_back(std::move(current));
        current.clear();
    };
    for (const auto& w : words) {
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

void DialogScript::Run(forms::Form& form, std::ostream& out) const {
    for (const auto& step : steps_) {
        if (!IsOpen(form)) return;
        const std::string verb = vb::LCase(step[0]);
        const std::string where = "the dialog " + form.Name();
        if (verb == "set") {
            SetControlValue(FindControl(form, step[1], where), step[2]);
        } else if (verb == "click" || verb == "dblclick" || verb == "rightclick") {
            const ClickKind kind = verb == "click"      ? ClickKind::Click
                                   : verb == "dblclick" ? ClickKind::DoubleClick
                                                        : ClickKind::RightClick;
            ClickControl(FindControl(form, step[1], where), step.size() > 2 ? step[2] : "", kind);
        } else if (verb == "key") {
            for (std::size_t i = 1; i < step.size() && IsOpen(form); ++i) {
                const KeyStroke k = ParseKey(step[i]);
                win::Desktop::Instance().PressKey(k.vk, k.shift);
            }
        } else if (verb == "type") {
            win::Desktop::Instance().TypeText(step[1]);
        } else if (verb == "close") {
            form.CloseBox();
        } else if (verb == "show") {
            out << vb::Utf8FromAnsi(form.Render());
        }
    }
}

}  // namespace console
