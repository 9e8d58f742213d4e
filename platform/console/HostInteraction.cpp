#include "platform/console/HostInteraction.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/console/CommandError.h"
#include "platform/console/CommandLine.h"
#include "platform/console/DialogScript.h"
#include "platform/console/EndSignals.h"
#include "platform/console/ErrorText.h"
#include "platform/console/KeyNames.h"
#include "platform/forms/Form.h"
#include "platform/forms/ProgressBar.h"
#include "platform/office/BarText.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

namespace console {

namespace {

using forms::InteractionFailure;

constexpr const char* kAnswerNames[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};

std::string U(const std::string& ansi) {
    return vb::Utf8FromAnsi(ansi);
}

// A prompt's line breaks become indented lines; an empty line stays empty (no blanks at its end).
std::string PromptText(const std::string& prompt) {
    std::string s = vb::Replace(prompt, "\r\n", "\n");
    s = vb::Replace(s, "\r", "\n");
    std::string shown;
    for (std::size_t i = 0; i < s.size(); ++i) {
        shown.push_back(s[i]);
        if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] != '\n') shown += "    ";
    }
    return shown;
}

// A file the dialog proposes, as the user would answer it: relative to the working folder when it
// lies inside it.
std::string ProposedFile(const std::string& ideName) {
    const std::string path = PathAsWritten(ideName);
    if (path.empty() || path[0] != '/') return path;
    std::error_code failed;
    const auto here = std::filesystem::current_path(failed);
    if (failed) return path;
    const std::string inside = std::filesystem::path(path).lexically_relative(here).generic_string();
    return inside.empty() || inside.rfind("..", 0) == 0 ? path : inside;
}

std::string ButtonList(long buttons) {
    std::string list;
    // Appended: `"/" + AnswerName(a)` trips a false -Wrestrict in GCC 12 at -O3.
    for (long a : forms::MsgBoxAnswers(buttons))
        list.append(list.empty() ? "" : "/").append(HostInteraction::AnswerName(a));
    return list;
}

bool SameEntry(const std::string& a, const std::string& b) {
    return vb::StrComp(office::WithoutAccessKey(a), office::WithoutAccessKey(b), vb::CompareMethod::Text) == 0;
}

// 2000 as "2,000".
std::string Grouped(long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    if (n < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The answer when nobody is left to give one: whatever does nothing, never Yes.
long Declined(const std::vector<long>& allowed) {
    for (long a : {forms::vbCancel, forms::vbNo, forms::vbOK, forms::vbIgnore, forms::vbAbort}) {
        if (std::find(allowed.begin(), allowed.end(), a) != allowed.end()) return a;
    }
    return allowed.front();
}

}  // namespace

HostInteraction::HostInteraction(std::ostream& out, ShellHandler shell) : out_(out), shell_(std::move(shell)) {}

long HostInteraction::AnswerCode(const std::string& name) {
    for (long i = 1; i <= 7; ++i) {
        if (vb::StrComp(name, kAnswerNames[i], vb::CompareMethod::Text) == 0) return i;
    }
    // What people type at a question: a button's first letter (each button's is its own).
    if (name.size() == 1) {
        for (long i = 1; i <= 7; ++i) {
            if (vb::LCaseChar(name[0]) == vb::LCaseChar(kAnswerNames[i][0])) return i;
        }
    }
    return 0;
}

std::string HostInteraction::AnswerName(long code) {
    return code >= 1 && code <= 7 ? kAnswerNames[code] : std::to_string(code);
}

void HostInteraction::QueueMsgBox(long answer) {
    msgBoxes_.push_back(answer);
}

void HostInteraction::QueueDialog(DialogScript steps, std::string formName) {
    dialogs_.push_back({std::move(steps), std::move(formName)});
}

void HostInteraction::QueueFile(std::optional<std::string> fileName) {
    files_.push_back(std::move(fileName));
}

void HostInteraction::QueuePopup(std::string entry) {
    popups_.push_back(std::move(entry));
}

std::string HostInteraction::Unused() const {
    std::string s;
    auto add = [&](std::size_t n, const char* what) {
        if (n == 0) return;
        s += (s.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(msgBoxes_.size(), "message box answer(s)");
    add(dialogs_.size(), "dialog answer(s)");
    add(files_.size(), "file dialog answer(s)");
    add(popups_.size(), "pop-up menu answer(s)");
    return s;
}

long HostInteraction::MsgBox(const forms::MessageBoxRequest& box) {
    // The IDE's paths in the text are the user's own files: shown as the user writes them.
    out_ << "MsgBox [" << U(box.title) << "] (" << ButtonList(box.buttons) << "): " << U(PromptText(AsWritten(box.prompt)))
         << "\n";
    const long answer = AskMsgBox(box);
    out_ << "  -> " << AnswerName(answer) << "\n";
    return answer;
}

HostInteraction::Reply HostInteraction::Ask(const std::string& prompt, std::string& line) {
    // A program asked to end asks nobody, not even a script that has no answer queued: whatever is
    // asked gets the answer that changes nothing.
    if (EndSignals::Requested() != 0 || !terminal_->ReadLine(prompt, line) || EndSignals::Requested() != 0)
        return Reply::Ended;
    return terminal_->TakeInterrupt() ? Reply::Interrupted : Reply::Typed;
}

long HostInteraction::AskMsgBox(const forms::MessageBoxRequest& box) {
    const auto allowed = forms::MsgBoxAnswers(box.buttons);
    // A script's answers were written for the run it planned, not for a way out: a Yes queued for
    // a later command must not overwrite another program's file while the run ends.
    if (EndSignals::Requested() != 0) return Declined(allowed);
    if (!msgBoxes_.empty()) {
        const long answer = msgBoxes_.front();
        msgBoxes_.pop_front();
        if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
            throw InteractionFailure("the message box has no " + AnswerName(answer) + " button (it has " +
                                     ButtonList(box.buttons) + ")");
        }
        return answer;
    }
    if (allowed.size() == 1) return allowed.front();
    if (!terminal_ && EndSignals::Requested() == 0) {
        throw InteractionFailure("a message box (" + ButtonList(box.buttons) +
                                 ") needs an answer: put \"answer msgbox ...\" " + where_);
    }
    for (;;) {
        std::string line;
        if (Ask("answer (" + ButtonList(box.buttons) + ")? ", line) != Reply::Typed) return Declined(allowed);
        const long answer = AnswerCode(vb::Trim(line));
        if (std::find(allowed.begin(), allowed.end(), answer) != allowed.end()) return answer;
        // A command typed here is no answer: the question stands until one of its buttons is chosen.
        out_ << "  the question must be answered first: the box has " << ButtonList(box.buttons) << "\n";
    }
}

void HostInteraction::RunModal(forms::Form& form) {
    out_ << "Dialog " << U(form.Name()) << " opens:\n" << U(form.Render());
    if (!dialogs_.empty() && EndSignals::Requested() == 0) {
        QueuedDialog d = std::move(dialogs_.front());
        dialogs_.pop_front();
        if (!d.formName.empty() && vb::StrComp(d.formName, form.Name(), vb::CompareMethod::Text) != 0) {
            throw InteractionFailure("the dialog answer was for " + d.formName + ", but " + form.Name() + " opened");
        }
        d.steps.Run(form, out_);
        if (IsOpen(form)) throw InteractionFailure("the dialog " + form.Name() + " was left open");
        out_ << "Dialog " << U(form.Name()) << " closed\n";
        return;
    }
    if (!terminal_ && EndSignals::Requested() == 0) {
        throw InteractionFailure("the dialog " + form.Name() +
                                 " needs an answer: put \"answer dialog ...\" " + where_);
    }
    while (IsOpen(form)) {
        std::string line;
        if (const Reply reply = Ask(form.Name() + "> ", line); reply != Reply::Typed) {
            // What a user does to leave a dialog unchanged: Esc, and the close box where Esc is
            // nobody's key.
            if (reply == Reply::Interrupted) {
                out_ << "  " << terminal_->InterruptKey() << ": Esc\n";
                const KeyStroke esc = ParseKey("Esc");
                if (win::Desktop::Instance().Focus()) win::Desktop::Instance().PressKey(esc.vk, esc.shift);
            }
            if (IsOpen(form)) form.CloseBox();
            if (IsOpen(form)) throw InteractionFailure("the dialog " + form.Name() + " would not close");
            break;
        }
        try {
            DialogScript::Parse(SplitCommandLine(line)).Run(form, out_);
        } catch (const CommandError& e) {
            out_ << "  " << U(e.what()) << "\n";
        } catch (const vb::Error& e) {
            // A typing mistake at the terminal (CommandError) or the platform refusing a step
            // (vb::Error): the user sees it and tries again; the dialog stays open.
            out_ << "  " << U(e.what()) << "\n";
        }
    }
    out_ << "Dialog " << U(form.Name()) << " closed\n";
}

bool HostInteraction::FileDialog(const forms::FileDialogRequest& request, std::string& chosen) {
    out_ << (request.save ? "Save" : "Open") << " file dialog [" << U(request.dialogTitle) << "] "
         << U(ProposedFile(request.fileName));
    // The filter says what kind of file the dialog offers (a class is saved as *.cls, say).
    if (!request.filter.empty()) out_ << "  (" << U(request.filter) << ")";
    out_ << "\n";
    std::optional<std::string> answer;
    if (!files_.empty() && EndSignals::Requested() == 0) {
        answer = files_.front();
        files_.pop_front();
    } else if (terminal_ || EndSignals::Requested() != 0) {
        // Enter takes the name the dialog proposes, as in the dialog itself.
        const std::string proposed = ProposedFile(request.fileName);
        const std::string prompt = proposed.empty() ? std::string("file name (empty cancels)? ")
                                                    : "file name (Enter takes \"" + proposed + "\", Ctrl-C cancels)? ";
        std::string line;
        if (Ask(prompt, line) == Reply::Typed) {
            const std::string typed = vb::Trim(line);
            const std::string name = typed.empty() ? proposed : typed;
            if (typed != "--cancel" && !name.empty()) answer = name;
        }
    } else {
        throw InteractionFailure("a file dialog needs an answer: put \"answer file ...\" " + where_);
    }
    if (!answer) {
        out_ << "  -> cancelled\n";
        return false;
    }
    chosen = *answer;
    out_ << "  -> " << U(chosen) << "\n";
    return true;
}

void HostInteraction::ShowHelp(const forms::HelpRequest& request) {
    out_ << "Help: " << U(request.helpFile) << " context " << request.helpContext << "\n";
}

std::string HostInteraction::ShowPopup(const forms::PopupRequest& request) {
    out_ << "Pop-up menu " << U(request.name) << ":\n";
    if (!request.rendering.empty()) {
        // The drawing's first line names the bar again; its items follow, indented already.
        const auto firstLine = request.rendering.find('\n');
        out_ << U(firstLine == std::string::npos ? std::string() : request.rendering.substr(firstLine + 1));
    } else {
        for (const auto& e : request.entries) out_ << "  " << U(e) << "\n";
    }
    auto match = [&](const std::string& wanted) -> std::optional<std::string> {
        if (wanted.empty()) return std::string();
        for (const auto& e : request.entries) {
            if (SameEntry(e, wanted)) return e;
        }
        return std::nullopt;
    };
    std::string picked;
    if (!popups_.empty() && EndSignals::Requested() == 0) {
        const std::string wanted = popups_.front();
        popups_.pop_front();
        const auto m = match(wanted);
        if (!m) throw InteractionFailure("the pop-up menu " + request.name + " has no entry \"" + wanted + "\"");
        picked = *m;
    } else if (terminal_ || EndSignals::Requested() != 0) {
        for (;;) {
            std::string line;
            if (Ask("entry (empty dismisses)? ", line) != Reply::Typed) break;
            const auto m = match(vb::Trim(line));
            if (m) {
                picked = *m;
                break;
            }
            out_ << "  no such entry: the pop-up menu must be answered first (an entry, or Enter to dismiss it)\n";
        }
    } else {
        throw InteractionFailure("a pop-up menu needs an answer: put \"answer popup ...\" " + where_);
    }
    out_ << "  -> " << (picked.empty() ? std::string("dismissed") : U(picked)) << "\n";
    return picked;
}

void HostInteraction::Repaint(const forms::Form& form) {
    std::string bars;
    for (const auto& control : form.Controls()) {
        const auto* bar = dynamic_cast<const forms::ProgressBar*>(control.get());
        if (!bar || !bar->Visible()) continue;
        // Appended piece by piece: GCC 12 sees a false -Wrestrict in the joined form.
        if (!bars.empty()) bars.append(", ");
        bars.append(Grouped(std::lround(bar->Value()))).append(" of ").append(Grouped(std::lround(bar->Max())));
        if (!bar->Tag().empty()) bars.append(" ").append(bar->Tag());
    }
    if (bars.empty()) return;
    out_ << U(form.Caption()) << ": " << U(bars) << "\n";
}

win::HINSTANCE HostInteraction::ShellExecute(const forms::ShellExecuteRequest& request) {
    if (shell_) return shell_(request, out_);
    out_ << "ShellExecute " << U(request.operation) << " " << U(request.file) << ": not opened here\n";
    return 31;  // SE_ERR_NOASSOC
}

}  // namespace console
