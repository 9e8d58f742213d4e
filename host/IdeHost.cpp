#include "host/IdeHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/console/CommandInterrupt.h"
#include "platform/console/ErrorText.h"
#include "platform/console/EndSignals.h"
#include "host/Console.h"
#include "host/RecoveryCopies.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/RunEnding.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/files/RefusedFiles.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"

namespace host {

IdeHost::IdeHost(bool virtualTime) {
    win::Desktop::Reset();
    if (virtualTime) {
        virtualClock_ = std::make_unique<vb::VirtualClock>();
        vb::SetCurrentClock(virtualClock_.get());
    }
    vbe_ = vbide::VBE::Create();
    session_ = vbide::IdeSession::Create(vbe_);
}

IdeHost::~IdeHost() {
    // Without Shutdown (a failed start), the add-ins are not called from a destructor; the IDE's
    // windows still go with the session.
    session_.reset();
    vbe_.reset();
    if (virtualClock_) vb::SetCurrentClock(nullptr);
}

void IdeHost::Install(const SuiteInstaller& installer) {
    if (installer) installer(*session_);
}

vbide::VBProjectPtr IdeHost::Open(const std::string& path) {
    try {
        const std::vector<vbide::VBProjectPtr> before(vbe_->VBProjects()->begin(), vbe_->VBProjects()->end());
        const std::string groupBefore = vbe_->VBProjects()->GroupFileName();
        auto opened = session_->Operations().OpenProject(path);
        // What an earlier run that was ended from outside kept of these projects' unsaved files.
        std::vector<vbide::VBProjectPtr> fresh;
        for (const auto& p : *vbe_->VBProjects()) {
            if (std::find(before.begin(), before.end(), p) == before.end()) fresh.push_back(p);
        }
        const std::string group = vbe_->VBProjects()->GroupFileName();
        RecoveryCopies::RemoveLeftTemporaries(
            RecoveryCopies::WrittenFor(fresh, group.empty() ? group : vbide::ToNativePath(group)));
        const auto tell = [&](const std::string& what, const std::vector<RecoveryCopies::Copy>& copies) {
            for (const auto& line : RecoveryCopies::Tell(what, copies)) {
                if (tellKept_) {
                    tellKept_(line);
                } else {
                    vb::Notify(line);
                }
            }
        };
        for (const auto& p : fresh) tell(p->Name() + "'s files", RecoveryCopies::Of(*p));
        if (!group.empty() && group != groupBefore) {
            const std::string file = vbide::ToNativePath(group);
            tell("the group " + std::filesystem::path(file).filename().string(), RecoveryCopies::OfFile(file));
        }
        return opened;
    } catch (const vb::Error& e) {
        // Named as the user wrote it, with what is wrong in plain words where we know it.
        const std::string written = "cannot open \"" + vb::AnsiFromUtf8(path) + "\": ";
        if (e.Number() == vb::kErrFileNotFound) throw CommandError(written + "there is no such file");
        if (e.Number() == vb::kErrPathNotFound) throw CommandError(written + "its folder does not exist");
        throw CommandError(written + ErrorText(e));
    }
}

std::string IdeHost::Start() {
    // Set first: a start that a question or an add-in stopped half-way still needs its Shutdown,
    // or the IDE's objects (which hold each other) are never let go.
    started_ = true;
    session_->Startup(false);
    std::string errors;
    for (const auto& e : session_->LoadErrors()) errors += e + "\n";
    return errors;
}

void IdeHost::Shutdown() {
    if (session_->Ended()) return;
    session_->Shutdown();
}

bool IdeHost::Ended() const {
    return session_->Ended();
}

std::string IdeHost::SaveFailure(const std::vector<std::string>& kept, const std::map<std::string, std::string>& why) {
    if (kept.empty()) {
        return vb::RunEnding::Reason() != 0 ? "the save stopped at its next file, as the program was asked to end"
                                             : "the save was cancelled";
    }
    std::string text;
    for (const auto& f : kept) {
        if (!text.empty()) text += "\n";
        const auto reason = why.find(f);
        text += "not saved (" + (reason == why.end() ? std::string("another program changed it") : reason->second) +
                "): " + vbide::ToNativePath(f);
    }
    return text;
}

std::string IdeHost::RefusedText(const vbide::RefusedFiles& refused, bool othersSaved) {
    if (refused.Empty()) return std::string();
    return refused.Text([](const vb::Error& e) { return console::ErrorText(e); }, othersSaved);
}

std::string IdeHost::SaveFailure(const vbide::IdeOperations& ops) {
    if (ops.Refused().Empty()) return SaveFailure(ops.KeptFiles(), ops.KeptWhy());
    std::string text = RefusedText(ops.Refused(), ops.KeptFiles().empty());
    if (!ops.KeptFiles().empty()) text += "\n" + SaveFailure(ops.KeptFiles(), ops.KeptWhy());
    return text;
}

std::string IdeHost::StoppedSave(std::size_t changedBefore, const vbide::RefusedFiles& refused,
                                 const std::vector<std::string>& kept,
                                 const std::map<std::string, std::string>& why) const {
    // The end that follows lists the files left (or names their copies); the counts here say how far
    // the save got, so that the list reads as the rest, not as the whole.
    const std::size_t left = UnsavedFiles().size();
    const std::size_t saved = changedBefore > left ? changedBefore - left : 0;
    const auto were = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " was" : " were"); };
    std::string told = SaveFailure(std::vector<std::string>{});
    if (changedBefore + left > 0) told += ": of the files with changes, " + were(saved) + " saved and " + were(left) + " not";
    if (!refused.Empty()) told += "\n" + RefusedText(refused, false);
    if (!kept.empty()) told += "\n" + SaveFailure(kept, why);
    return told;
}

namespace {

// The project file has changes of its own to lose: the project itself changed (a project is changed
// whenever one of its components is, which leaves its file as it was), and a save would write other
// text than the file holds (a save that went past a refused file, or stopped, may leave it marked
// with its file written).
bool ProjectFileChanged(const vbide::VBProject& project) {
    return project.FileDirty() && project.FileDiffersFromSave();
}

}  // namespace

std::vector<IdeHost::UnsavedFile> IdeHost::Unsaved() const {
    std::vector<UnsavedFile> files;
    const auto add = [&](const std::string& idePath, const std::string& itemName, const vbide::VBProjectPtr& p,
                         const vbide::VBComponentPtr& c) {
        const std::string path = idePath.empty() ? std::string() : vbide::ToNativePath(idePath);
        files.push_back({path.empty() ? itemName + " (never saved)" : path, path, p, c});
    };
    for (const auto& p : *vbe_->VBProjects()) {
        if (!p->IsDirty()) continue;
        if (ProjectFileChanged(*p)) add(p->FileName(), p->Name(), p, nullptr);
        for (const auto& c : *p->VBComponents()) {
            if (c->IsDirty()) add(c->FileNames(1), c->Name(), p, c);
        }
    }
    // The group file is saved after its projects, and told after them.
    if (const auto projects = vbe_->VBProjects(); projects->GroupIsDirty()) {
        add(projects->GroupFileName(), vbide::VBProjects::kNewGroupName, nullptr, nullptr);
        files.back().group = true;
    }
    return files;
}

std::vector<std::string> IdeHost::UnsavedFiles() const {
    std::vector<std::string> files;
    for (const auto& f : Unsaved()) files.push_back(f.shown);
    return files;
}

void IdeHost::Wait(std::int64_t ms) {
    if (ms < 0) throw CommandError("time cannot go back");
    // The clock's date ends with the year 9999, as the language's dates do.
    constexpr double kLastDate = 2958466.0;  // 1 January 10000
    const double left = (kLastDate - vb::CurrentClock().NowDate()) * 86400000.0;
    if (static_cast<double>(ms) >= left) {
        throw CommandError("a wait of " + std::to_string(ms) + " ms would take the clock past the year 9999");
    }
    auto& desktop = win::Desktop::Instance();
    const auto stopIfAsked = [](std::int64_t waited) {
        if (console::EndSignals::Requested() != 0)
            throw CommandError("the wait was stopped after " + std::to_string(waited) +
                               " ms: the program was asked to end");
        if (CommandInterrupt::Requested())
            throw CommandError("the wait was stopped by Ctrl-C after " + std::to_string(waited) + " ms");
    };
    if (virtualClock_) {
        // Ctrl-C at the prompt, and a signal that ends the program, stop the wait between two steps
        // of the clock.
        desktop.AdvanceTime(ms, stopIfAsked);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(ms);
    do {
        desktop.DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stopIfAsked(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    } while (std::chrono::steady_clock::now() < end);
    desktop.DoEvents();
}

void IdeHost::Pump() {
    win::Desktop::Instance().DoEvents();
}

void IdeHost::LetFocusSettle() {
    constexpr std::int64_t kFocusTickMs = 250;
    if (virtualClock_) win::Desktop::Instance().AdvanceTime(kFocusTickMs);
}

vbide::VBProjectPtr IdeHost::Project(const std::string& name) const {
    // A project file names one project even when a copy of it with the same name is open beside it.
    if (name.size() > 4 && vbide::SameName(std::string_view(name).substr(name.size() - 4), ".vbp")) {
        std::error_code error;
        const auto wanted = std::filesystem::weakly_canonical(name, error);
        for (const auto& p : *vbe_->VBProjects()) {
            std::error_code other;
            const auto file = std::filesystem::weakly_canonical(vbide::ToNativePath(p->FileName()), other);
            if (!error && !other && !p->FileName().empty() && file == wanted) return p;
        }
        throw CommandError("no open project has the file \"" + name + "\"");
    }
    // Names compare without letter case, as the language compares them: two copies named so share
    // a name, and neither is taken for the user.
    std::vector<vbide::VBProjectPtr> named;
    for (const auto& p : *vbe_->VBProjects()) {
        if (vbide::SameName(p->Name(), name)) named.push_back(p);
    }
    if (named.empty()) throw CommandError("no project is named \"" + name + "\"");
    if (named.size() == 1) return named.front();
    std::string files;
    for (const auto& p : named) {
        files += files.empty() ? "" : ", ";
        files += p->FileName().empty() ? p->Name() + " (never saved)" : "\"" + vbide::ToNativePath(p->FileName()) + "\"";
    }
    throw CommandError("\"" + name + "\" names several open projects: " + files + "; give the project file");
}

vbide::VBComponentPtr IdeHost::Component(const std::string& target) const {
    const auto dot = target.find('.');
    if (dot != std::string::npos) {
        const auto project = Project(target.substr(0, dot));
        const std::string name = target.substr(dot + 1);
        if (auto c = project->VBComponents()->Find(name)) return c;
        throw CommandError("the project " + project->Name() + " has no component \"" + name + "\"");
    }
    if (const auto active = vbe_->ActiveVBProject()) {
        if (auto c = active->VBComponents()->Find(target)) return c;
    }
    vbide::VBComponentPtr found;
    for (const auto& p : *vbe_->VBProjects()) {
        auto c = p->VBComponents()->Find(target);
        if (!c) continue;
        if (found) throw CommandError("several projects have a component \"" + target + "\": write Project." + target);
        found = c;
    }
    if (!found) throw CommandError("no open project has a component \"" + target + "\"");
    return found;
}

vbide::VBComponentPtr IdeHost::ControlOwner(const std::string& target, std::string& controlName, long& index) const {
    std::string rest = target;
    index = -1;
    const auto open = rest.find('(');
    if (open != std::string::npos && rest.back() == ')') {
        const auto digits = vb::DigitsValue(std::string_view(rest).substr(open + 1, rest.size() - open - 2));
        if (!digits) throw CommandError("\"" + target + "\" is not a control");
        index = static_cast<long>(*digits);
        rest = rest.substr(0, open);
    }
    const auto dot = rest.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size())
        throw CommandError("write a control as Component.Control (or Project.Component.Control): \"" + target + "\"");
    controlName = rest.substr(dot + 1);
    return Component(rest.substr(0, dot));
}

}  // namespace host
