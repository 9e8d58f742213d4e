// Printing what the user would see (windows, the project tree, code, bars, settings, files) and
// checking what the previous command printed.
#include <algorithm>

#include "host/CodeDbWindows.h"
#include "host/CommandArgs.h"
#include "host/CommandInterpreter.h"
#include "host/CommandTable.h"
#include "host/Console.h"
#include "host/ExplorerView.h"
#include "host/IdeHost.h"
#include "host/ListWindowsView.h"
#include "host/ScreenText.h"
#include "host/WindowDirectory.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/registry/SettingsData.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"

namespace host {

namespace {

// Lists every section whose "app\section" header contains `filter`, ignoring case (InStr gives 0
// when absent); an empty filter lists all, and "(no settings)" is printed also when the filter
// matched nothing.
void ShowSettings(const CommandCall& c, const std::string& filter) {
    bool any = false;
    const registry::SettingsData settings = registry::AllSettings();
    for (const auto& s : settings.Sections()) {
        const std::string header = s.app + "\\" + s.name;
        if (!filter.empty() && vb::InStr(header, filter, vb::CompareMethod::Text) == 0) continue;
        any = true;
        c.Print("[" + header + "]\n");
        for (const auto& [k, v] : s.entries) c.Print("  " + k + "=" + v + "\n");
    }
    if (!any) c.Print("(no settings)\n");
}

void ShowFile(const CommandCall& c) {
    const auto& a = c.args;
    std::string bytes;
    fso::FileProblem problem = fso::FileProblem::None;
    std::string why;
    if (!fso::ReadFile(a[1].text, bytes, &problem, true, nullptr, &why))
        throw CommandError("cannot read \"" + A(a[1]) + "\": it " + fso::ProblemText(problem, why));
    const long from = a.size() > 2 ? Number(a[2], "line number") : 1;
    const long to = a.size() > 3 ? Number(a[3], "line number") : 0;
    // The IDE's files are Windows-1252 with CRLF line ends.
    const auto lines = vb::Split(vb::Replace(bytes, "\r\n", "\n"), "\n");
    // A final line end makes Split yield a last empty element that is not a line: "a\r\nb\r\n"
    // becomes ["a","b",""] with count 2, and "a\r\nb" also counts 2.
    const long count = static_cast<long>(lines.size()) - (lines.empty() || !lines.back().empty() ? 0 : 1);
    // FROM below 1 starts at 1 and TO of 0 or less runs to the end; a FROM past the last line
    // prints nothing at all.
    for (long i = std::max(from, 1L); i <= count && (to <= 0 || i <= to); ++i) {
        c.Print(lines[static_cast<std::size_t>(i - 1)] + "\n");
    }
}

void Show(const CommandCall& c) {
    const auto& a = c.args;
    if (a.empty()) c.Usage();
    // The subcommand word is matched in lower case, so "show Windows" works too.
    const std::string what = Lower(a[0]);
    auto& session = c.ide.Session();
    if (what == "windows") {
        c.Need(1, 1);
        c.Print(WindowList(session));
    } else if (what == "window") {
        // Counts passed to Need include the subcommand word: "window NAME" is 2 words, "window
        // NAME --keys" 3, and a third word other than --keys is a usage error.
        c.Need(2, 3);
        const bool keys = a.size() == 3 && Lower(a[2]) == "--keys";
        if (a.size() == 3 && !keys) c.Usage();
        const NamedWindow window = FindWindow(session, A(a[1]));
        switch (window.kind) {
            case NamedWindow::Kind::CodeDb: c.Print(RenderCodeDbWindow(*window.form)); break;
            case NamedWindow::Kind::Explorer: c.Print(RenderExplorer(keys)); break;
            case NamedWindow::Kind::List: c.Print(RenderListWindow(window.caption)); break;
            case NamedWindow::Kind::Ide: c.Print(RenderWindow(session, window.ide)); break;
        }
    } else if (what == "project") {
        c.Need(1, 1);
        c.Print(RenderProjectTree(c.ide.VBE()));
    } else if (what == "code") {
        c.Need(2, 4);
        const auto component = c.ide.Component(A(a[1]));
        const long from = a.size() > 2 ? Number(a[2], "line number") : 1;
        const long to = a.size() > 3 ? Number(a[3], "line number") : 0;
        // No caret line is passed, so no row is marked.
        const std::string code = RenderCode(component->CodeModule(), from, to);
        const long count = component->CodeModule()->CountOfLines();
        // RenderCode returns "" when FROM lies past the end, so the user gets the line count
        // instead: a 10-line Module1 asked from 20 prints "(no lines to show: Module1 has 10
        // lines)".
        c.Print(!code.empty() ? code
                              : "(no lines to show: " + component->Name() + " has " + std::to_string(count) +
                                    (count == 1 ? " line)\n" : " lines)\n"));
    } else if (what == "menu") {
        c.Need(1, 3);
        // --detail counts only as the last word: "menu" and "menu --detail" both show "Menu Bar",
        // "menu File --detail" shows File, and three words without --detail last are a usage
        // error.
        const bool detailAsked = Lower(a.back()) == "--detail";
        if (a.size() == 3 && !detailAsked) c.Usage();
        const std::string name = a.size() > (detailAsked ? 2u : 1u) ? A(a[1]) : "Menu Bar";
        const auto bar = session.CommandBars()->Find(name);
        if (!bar) throw CommandError("there is no command bar \"" + name + "\" (\"show bars\" lists them)");
        // Detail is also given whenever the global render detail is Full, even without --detail.
        c.Print(office::RenderBar(*bar, false, detailAsked || forms::CurrentRenderDetail() == forms::RenderDetail::Full));
    } else if (what == "bars") {
        c.Need(1, 1);
        // Every command bar is listed by name, hidden ones marked, in the order the collection
        // yields them.
        for (const auto& bar : *session.CommandBars()) {
            c.Print(bar->Name() + (bar->Visible() ? "" : "  (hidden)") + "\n");
        }
    } else if (what == "settings") {
        c.Need(1, 2);
        ShowSettings(c, a.size() > 1 ? A(a[1]) : "");
    } else if (what == "database") {
        c.Need(2, 2);
        c.Print(RenderCodeDatabaseFile(a[1].text));
    } else if (what == "file") {
        c.Need(2, 4);
        ShowFile(c);
    } else {
        c.Usage();
    }
}

void Expect(const CommandCall& c) {
    if (c.args.empty()) c.Usage();
    // The words are joined back into one text and searched for, case-sensitively, in the previous
    // command's output; the error shows it converted back to ANSI.
    const std::string text = JoinWords(c.args, 0);
    if (c.interpreter.LastShown().find(text) == std::string::npos)
        throw CommandError("expected \"" + vb::AnsiFromUtf8(text) + "\" in what the previous command printed");
}

void ExpectNot(const CommandCall& c) {
    if (c.args.empty()) c.Usage();
    // The mirror of Expect: it fails as soon as the text occurs anywhere in the previous output.
    const std::string text = JoinWords(c.args, 0);
    if (c.interpreter.LastShown().find(text) != std::string::npos)
        throw CommandError("did not expect \"" + vb::AnsiFromUtf8(text) + "\" in what the previous command printed");
}

}  // namespace

std::vector<CommandSpec> ShowCommands() {
    return {
        {"show",
         "show windows | window NAME [--keys] | project | code COMPONENT [FROM [TO]] | menu [BAR] [--detail] | bars "
         "| settings [FILTER] | file PATH [FROM [TO]] | database FILE.dov",
         "print what the user would see", &Show},
        {"expect", "expect TEXT", "fail unless the previous command printed TEXT", &Expect, true},
        {"expect-not", "expect-not TEXT", "fail if the previous command printed TEXT", &ExpectNot, true},
    };
}

}  // namespace host
