// What the user does with keyboard and mouse (text selection, typing, keys, focus, menus,
// toolbars, clicks, a tool window's tree) and the answers given ahead to the questions that follow.
#include <algorithm>
#include <map>

#include "host/CodeDbWindows.h"
#include "host/CommandArgs.h"
#include "host/CommandTable.h"
#include "host/Console.h"
#include "host/ExplorerView.h"
#include "host/IdeHost.h"
#include "host/ListWindowsView.h"
#include "host/ScreenText.h"
#include "host/WindowDirectory.h"
#include "platform/console/AnswerCommand.h"
#include "platform/forms/Form.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Desktop.h"

namespace host {

namespace {

// "File > Save Project", "&File>Save Project": the menu path as the bar names its entries.
std::string EntryName(const std::string& path) {
    // Each part between ">" loses its access-key marker and outer blanks, and the parts are joined
    // with " > ", so "&File>Save Project" and "File > Save Project" both become "File > Save
    // Project".
    std::string out;
    for (const auto& part : vb::Split(path, ">")) {
        if (!out.empty()) out += " > ";
        out += vb::Trim(office::WithoutAccessKey(part));
    }
    return out;
}

// Entries are compared without letter case, and only the first entry with the wanted name is
// picked; a later entry with the same name is never tried.
void PickOnBar(const CommandCall& c, const std::string& barName, const std::string& entry) {
    auto print = [&](const std::string& text) { c.Print(text); };
    IdeHost& ide = c.ide;
    const auto bar = ide.Session().CommandBars()->Find(barName);
    if (!bar) throw CommandError("there is no command bar \"" + barName + "\" (\"show bars\" lists them)");
    const std::string wanted = EntryName(entry);
    for (const auto& e : bar->Entries()) {
        if (vb::StrComp(e, wanted, vb::CompareMethod::Text) != 0) continue;
        const auto control = bar->EntryControl(e);
        // The pick is made whether or not the entry's control has an action; one without an action
        // only gets a note after a successful pick, while a refused pick raises an error instead.
        const bool acts = control && control->HasAction();
        if (!bar->UserPick(e)) throw CommandError("\"" + entry + "\" could not be clicked");
        if (!acts) print("(\"" + e + "\" does nothing yet)\n");
        return;
    }
    throw CommandError("the bar \"" + barName + "\" has no enabled item \"" + wanted + "\" (\"show menu\" shows it)");
}

// Takes two or four numbers, never three: two give a caret position, where the end is the start,
// and four give a range.
void SelectText(const CommandCall& c) {
    const auto& a = c.args;
    c.Need(2, 4);
    if (a.size() == 3) c.Usage();
    const auto pane = c.ide.Session().ActiveCodePane();
    if (!pane) throw CommandError("no code window is active (\"code COMPONENT\" opens one)");
    const long sl = Number(a[0], "line number"), sc = Number(a[1], "column");
    const long el = a.size() > 2 ? Number(a[2], "line number") : sl;
    const long ec = a.size() > 2 ? Number(a[3], "column") : sc;
    NeedCaretLine(pane->CodeModule(), std::max(sl, el));
    pane->SetSelection(sl, sc, el, ec);
}

// Typing reaches the focus, but the IDE's frame, its project and properties windows, a form
// designer and a tool window's own frame take no text: say so rather than type into nothing.
void NeedTypingTarget() {
    // Keyed by window class name: a focused window of any of these classes takes no text, and any
    // other class is let through.
    static const std::map<std::string, const char*> deaf = {
        {vbide::kMainWindowClass, "the IDE's main window"},   {"MDIClient", "the IDE's main window"},
        {vbide::kOwnerWindowClass, "the IDE's main window"},  {vbide::kDesignerWindowClass, "a form designer"},
        {vbide::kProjectWindowClass, "the project window"},   {vbide::kPropertiesWindowClass, "the properties window"},
        {vbide::kToolWindowClass, "a tool window's frame"},
    };
    auto& d = win::Desktop::Instance();
    // A missing focus is an error of its own, so that nothing is typed when no window would
    // receive it.
    const win::HWND focus = d.Focus();
    if (!focus) throw CommandError("nothing has the keyboard focus");
    const auto it = deaf.find(d.ClassName(focus));
    if (it == deaf.end()) return;
    throw CommandError(std::string(it->second) +
                       " has the focus, and typing there does nothing (\"code COMPONENT\" opens a code window, "
                       "\"focus WINDOW CONTROL\" reaches a text box)");
}

// The focus is checked before the text is sent, so typing into a window that drops it fails with a
// message and is never silently lost.
void Type(const CommandCall& c) {
    c.Need(1, 1);
    NeedTypingTarget();
    win::Desktop::Instance().TypeText(A(c.args[0]));
}

void Key(const CommandCall& c) {
    if (c.args.empty()) c.Usage();
    std::vector<KeyStroke> keys;
    // Every key name is parsed before any key is pressed, so one bad name in "key Enter Foo" stops
    // the command with nothing pressed.
    for (const auto& w : c.args) keys.push_back(ParseKey(A(w)));
    auto& d = win::Desktop::Instance();
    for (const auto& k : keys) {
        // The focus is checked before each press rather than once, so a key that leaves nothing
        // focused stops the keys after it.
        if (!d.Focus()) throw CommandError("nothing has the keyboard focus");
        d.PressKey(k.vk, k.shift);
    }
}

// The IDE's window that holds a tool window's controls (its docked host).
vbide::WindowPtr IdeWindowOf(const NamedWindow& w, const char* what) {
    // `what` ends the message, as in "has no controls to click", for a named window that has no
    // IDE window behind it.
    if (!w.ide) throw CommandError("the window \"" + w.caption + "\" has no " + what);
    return w.ide;
}

void Focus(const CommandCall& c) {
    c.Need(1, 2);
    const NamedWindow w = FindWindow(c.ide.Session(), A(c.args[0]));
    if (c.args.size() == 1 && w.kind == NamedWindow::Kind::Explorer) return FocusExplorer();
    if (c.args.size() == 1 && w.kind == NamedWindow::Kind::List) return FocusListWindow(w.caption);
    if (auto* form = w.form) {
        // With one argument the form's first control in tab order takes the focus; a form that
        // returns none for it leaves the focus where it was.
        auto* target = c.args.size() == 1 ? form->FirstInTabOrder()
                                          : &FindControl(*form, A(c.args[1]), "the window \"" + form->Caption() + "\"");
        if (target) target->SetFocus();
        return;
    }
    const auto window = IdeWindowOf(w, "controls");
    if (c.args.size() == 1) {
        window->SetFocus();
        return;
    }
    const auto doc = window->Document();
    if (!doc) throw CommandError("the window \"" + window->Caption() + "\" has no controls");
    // The IDE window is focused first and the control inside it after, so the window that holds
    // the control is the active one.
    window->SetFocus();
    FindControl(*doc, A(c.args[1]), "the window \"" + window->Caption() + "\"").SetFocus();
}

void Menu(const CommandCall& c) {
    c.Need(1, 1);
    // The menu command always picks on the bar named "Menu Bar"; other bars go through the toolbar
    // command.
    PickOnBar(c, "Menu Bar", A(c.args[0]));
}

void Toolbar(const CommandCall& c) {
    c.Need(2, 2);
    // A window name the explorer answers to sends the click to the explorer's own buttons instead
    // of a command bar.
    if (IsExplorerWindow(A(c.args[0]))) return ClickExplorerButton(A(c.args[1]));
    PickOnBar(c, A(c.args[0]), A(c.args[1]));
}

void ClickInWindow(const CommandCall& c, ClickKind kind) {
    // Takes one to three arguments: the window, then a control, then an item within that control
    // ("" when none is given).
    c.Need(1, 3);
    const NamedWindow w = FindWindow(c.ide.Session(), A(c.args[0]));
    // The explorer's items are the nodes of its tree.
    if (c.args.size() == 2 && w.kind == NamedWindow::Kind::Explorer) return ClickExplorerNode(A(c.args[1]), kind);
    // The workbench's and the task list's items are the rows of their lists.
    if (c.args.size() == 2 && w.kind == NamedWindow::Kind::List) return ClickListRow(w.caption, A(c.args[1]), kind);
    if (auto* form = w.form) {
        // A form named alone is clicked as a window through its handle, not through any of its
        // controls.
        if (c.args.size() == 1) return ClickWindow(form->hWnd(), kind);
        auto& control = FindControl(*form, A(c.args[1]), "the window \"" + form->Caption() + "\"");
        return ClickControl(control, c.args.size() > 2 ? A(c.args[2]) : "", kind);
    }
    const auto window = IdeWindowOf(w, "controls to click");
    if (c.args.size() == 1) {
        ClickWindow(window->hWnd(), kind);
        return;
    }
    const auto doc = window->Document();
    if (!doc) throw CommandError("the window \"" + window->Caption() + "\" has no controls to click");
    auto& control = FindControl(*doc, A(c.args[1]), "the window \"" + window->Caption() + "\"");
    ClickControl(control, c.args.size() > 2 ? A(c.args[2]) : "", kind);
}

void Click(const CommandCall& c) {
    ClickInWindow(c, ClickKind::Click);
}

void DblClick(const CommandCall& c) {
    ClickInWindow(c, ClickKind::DoubleClick);
}

void RightClick(const CommandCall& c) {
    ClickInWindow(c, ClickKind::RightClick);
}

void Answer(const CommandCall& c) {
    // The answer is queued for the next question, so it has to be given before the command that
    // asks it.
    console::QueueAnswer(c.interaction, c.args);
}

void ExpandOrCollapse(const CommandCall& c, bool expand) {
    c.Need(2, 2);
    const NamedWindow w = FindWindow(c.ide.Session(), A(c.args[0]));
    // A suite form's tree is handled before the explorer check, so a named form never reaches the
    // explorer's tree.
    if (w.form) return ExpandCodeDbNode(*w.form, A(c.args[1]), expand);
    if (w.kind != NamedWindow::Kind::Explorer)
        throw CommandError("\"" + w.caption + "\" has no tree to " + (expand ? "expand" : "collapse"));
    ExpandExplorerNode(A(c.args[1]), expand);
}

void Expand(const CommandCall& c) {
    ExpandOrCollapse(c, true);
}

void Collapse(const CommandCall& c) {
    ExpandOrCollapse(c, false);
}

void CloseWindow(const CommandCall& c) {
    c.Need(1, 1);
    const NamedWindow w = FindWindow(c.ide.Session(), A(c.args[0]));
    // Only windows backed by a suite form can be closed here; the suite's close box hides the form
    // rather than destroying it.
    if (!w.form) throw CommandError("the window \"" + w.caption + "\" has no close box of the suite's here");
    CloseCodeDbWindow(*w.form);
}

}  // namespace

std::vector<CommandSpec> InputCommands() {
    // Each entry gives the command word, its usage line, its help text and its handler, in the
    // order the help lists them.
    return {
        {"select-text", "select-text LINE COLUMN [LINE COLUMN]",
         "select text in the active code window (end column one past the last character)", &SelectText},
        {"type", "type TEXT (quote text with blanks)", "type text into the window that has the focus", &Type},
        {"key", "key KEY... (e.g. Enter, F12, Ctrl+Shift+C)", "press keys in the window that has the focus", &Key},
        {"focus", "focus WINDOW [CONTROL]", "give a window (or one of its controls) the focus", &Focus},
        {"menu", "menu \"Menu > Item\"", "click an item of the IDE's menu bar", &Menu},
        {"toolbar", "toolbar BAR ITEM", "click an item of a toolbar", &Toolbar},
        {"click", "click WINDOW [CONTROL [ITEM]]", "click a window, a control or an item in it", &Click},
        {"dblclick", "dblclick WINDOW [CONTROL [ITEM]]", "double-click a window, a control or an item", &DblClick},
        {"rightclick", "rightclick WINDOW [CONTROL [ITEM]]", "right-click a window, a control or an item",
         &RightClick},
        {"expand", "expand WINDOW NODE|--all",
         "open a branch of a tool window's tree (--all: fill and open every branch)", &Expand},
        {"collapse", "collapse WINDOW NODE|--all", "close a branch of a tool window's tree", &Collapse},
        {"close-window", "close-window WINDOW", "close a window of the suite with its close box (it hides)",
         &CloseWindow},
        {"answer", console::kAnswerUsage,
         "answer the next message box, dialog, file dialog or pop-up menu (give it before the command)", &Answer},
    };
}

}  // namespace host
