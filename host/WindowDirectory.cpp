/*
 * Builds one list of every window a user can name and finds a typed name in it. AllWindows puts
 * the IDE's main window first, then each IDE window. An IDE window whose caption is a suite tool
 * window's, and whose host reports a state, is recast as that tool window. Next come suite tool
 * windows the IDE does not list yet, then the code database windows. FindWindow and WindowList
 * rebuild the list on each call, so they describe the windows as they stand at that moment.
 */
#include "host/WindowDirectory.h"

#include <algorithm>

#include "host/CodeDbWindows.h"
#include "host/Console.h"
#include "host/ExplorerView.h"
#include "host/ListWindowsView.h"
#include "host/ScreenText.h"
#include "platform/forms/Form.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "shared/ToolFrameRow.h"

namespace host {

namespace {

// Text comparison ignores letter case; StrComp returns 0 when the two strings are equal.
bool SameCaption(const std::string& a, const std::string& b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

// The suite's tool window of that caption, with the state of the host it stands in now: the
// IDE's docked window stays in the IDE's list while the window floats, hidden.
bool SuiteToolWindow(const std::string& caption, NamedWindow& w) {
    // This caption check is exact and case-sensitive. An empty state means the host reports
    // nothing for this window, and the caller then treats it as something else.
    if (caption == shared::kExplorerFrame.caption) {
        w.state = ExplorerWindowState();
        w.kind = NamedWindow::Kind::Explorer;
    } else {
        w.state = ListWindowState(caption);
        w.kind = NamedWindow::Kind::List;
    }
    return !w.state.empty();
}

}  // namespace

std::vector<NamedWindow> AllWindows(vbide::IdeSession& session) {
    std::vector<NamedWindow> all;
    const auto main = session.MainWindow();
    // FindWindow's "main" and WindowList's unindented first line both rely on the main window
    // being front().
    all.push_back({NamedWindow::Kind::Ide, main->Caption(), "main window", main, nullptr});
    for (const auto& window : *session.Windows()) {
        NamedWindow w{NamedWindow::Kind::Ide, window->Caption(), "", window, nullptr};
        // A failed SuiteToolWindow has already overwritten kind and state, so both are set again
        // here.
        if (!SuiteToolWindow(w.caption, w)) {
            w.kind = NamedWindow::Kind::Ide;
            w.state = IdeWindowState(*window);
        }
        all.push_back(std::move(w));
    }
    // A tool window the IDE has no window for yet is the user's all the same.
    for (const char* caption : {shared::kExplorerFrame.caption, shared::kWorkbenchFrame.caption,
                                shared::kAgendaFrame.caption}) {
        // This check is case-sensitive, unlike the name matching in FindWindow.
        const bool listed = std::any_of(all.begin(), all.end(), [&](const NamedWindow& w) { return w.caption == caption; });
        NamedWindow w{NamedWindow::Kind::Ide, caption, "", nullptr, nullptr};
        if (!listed && SuiteToolWindow(caption, w)) all.push_back(std::move(w));
    }
    for (auto* form : CodeDbWindows())
        all.push_back({NamedWindow::Kind::CodeDb, form->Caption(), CodeDbWindowState(*form), nullptr, form});
    return all;
}

NamedWindow FindWindow(vbide::IdeSession& session, const std::string& name) {
    const auto all = AllWindows(session);
    // "main", in any letter case, always gives the main window, even when some other window's
    // caption is "main".
    if (SameCaption(name, "main")) return all.front();
    for (const auto& w : all) {
        if (SameCaption(w.caption, name)) return w;
    }
    std::vector<const NamedWindow*> fits;
    // An empty name would be found in every caption, so it is left with no fits and gets the "no
    // window" error.
    if (!name.empty()) {
        for (const auto& w : all) {
            if (vb::InStr(w.caption, name, vb::CompareMethod::Text) > 0) fits.push_back(&w);
        }
    }
    // Example: "work" against "Workbench" and "Code Database" fits only "Workbench", which is
    // returned.
    if (fits.size() == 1) return *fits.front();
    if (fits.empty()) throw CommandError("no window \"" + name + "\" is open (\"show windows\" lists them)");
    std::string list;
    // Builds, for example, "Workbench", "Workspace" with each caption quoted.
    for (const auto* w : fits) list += (list.empty() ? "\"" : ", \"") + w->caption + "\"";
    throw CommandError("\"" + name + "\" fits several windows: " + list + "; give more of the caption");
}

std::string WindowList(vbide::IdeSession& session) {
    const auto all = AllWindows(session);
    std::string s = all.front().caption + "  [" + all.front().state + "]\n";
    for (std::size_t i = 1; i < all.size(); ++i) s += "  " + all[i].caption + "  [" + all[i].state + "]\n";
    return s;
}

}  // namespace host
