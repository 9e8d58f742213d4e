#include "host/CommandInterpreter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/CodeDbWindows.h"
#include "host/Console.h"
#include "host/ExplorerView.h"
#include "host/IdeHost.h"
#include "host/ListWindowsView.h"
#include "host/ScreenText.h"
#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/office/BarText.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/registry/SettingsData.h"
#include "platform/vb/Encoding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Desktop.h"

namespace host {

namespace {

std::string A(const Word& w) {
    return vb::AnsiFromUtf8(w.text);
}

std::string Lower(const Word& w) {
    return vb::LCase(w.text);
}

void Need(const std::vector<Word>& a, std::size_t min, std::size_t max, const char* usage) {
    if (a.size() < min || a.size() > max) throw CommandError(std::string("usage: ") + usage);
}

long Number(const Word& w, const char* what) {
    const std::string& t = w.text;
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
        throw CommandError("\"" + A(w) + "\" is not a " + what);
    return std::stol(t);
}

// "500ms", "5s", "2m", "1h".
std::int64_t Duration(const Word& w) {
    const std::string t = vb::LCase(w.text);
    std::size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
    if (digits == 0 || digits > 9) throw CommandError("\"" + A(w) + "\" is not a duration (e.g. 500ms, 5s, 2m, 1h)");
    const std::int64_t n = std::stoll(t.substr(0, digits));
    const std::string unit = t.substr(digits);
    if (unit == "ms") return n;
    if (unit == "s") return n * 1000;
    if (unit == "m" || unit == "min") return n * 60 * 1000;
    if (unit == "h") return n * 3600 * 1000;
    throw CommandError("\"" + A(w) + "\" is not a duration (e.g. 500ms, 5s, 2m, 1h)");
}

long ComponentKind(const std::string& kind) {
    static const std::map<std::string, long> kinds = {
        {"form", vbide::vbext_ct_VBForm},
        {"module", vbide::vbext_ct_StdModule},
        {"class", vbide::vbext_ct_ClassModule},
        {"mdiform", vbide::vbext_ct_VBMDIForm},
        {"usercontrol", vbide::vbext_ct_UserControl},
        {"propertypage", vbide::vbext_ct_PropPage},
        {"userdocument", vbide::vbext_ct_DocObject},
    };
    const auto it = kinds.find(vb::LCase(kind));
    if (it == kinds.end())
        throw CommandError("\"" + kind +
                           "\" is no kind of component (form, module, class, mdiform, usercontrol, propertypage, "
                           "userdocument)");
    return it->second;
}

long ProjectKind(const std::string& kind) {
    static const std::map<std::string, long> kinds = {
        {"exe", vbide::vbext_pt_StandardExe},
        {"activex-exe", vbide::vbext_pt_ActiveXExe},
        {"dll", vbide::vbext_pt_ActiveXDll},
        {"ocx", vbide::vbext_pt_ActiveXControl},
    };
    const auto it = kinds.find(vb::LCase(kind));
    if (it == kinds.end()) throw CommandError("\"" + kind + "\" is no kind of project (exe, activex-exe, dll, ocx)");
    return it->second;
}

// "File > Save Project", "&File>Save Project": the menu path as the bar names its entries.
std::string EntryName(const std::string& path) {
    std::string out;
    for (const auto& part : vb::Split(path, ">")) {
        if (!out.empty()) out += " > ";
        out += vb::Trim(office::WithoutAccessKey(part));
    }
    return out;
}

std::string JoinWords(const std::vector<Word>& a, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i].text;
    return s;
}

bool IsDialogStep(const std::string& word) {
    static const char* steps[] = {"set", "click", "dblclick", "rightclick", "key", "type", "close", "show"};
    for (const char* s : steps) {
        if (vb::LCase(word) == s) return true;
    }
    return false;
}

}  // namespace

void CommandInterpreter::RenameControl(const vbide::VBComponentPtr& owner, const std::string& name, long index,
                                       const std::string& newName) {
    if (!owner->HasDesigner()) throw CommandError("the component " + owner->Name() + " has no controls");
    vbide::VBControlPtr control;
    for (const auto& c : *owner->Designer()->VBControls()) {
        if (vbide::SameName(c->Name(), name) && (index < 0 ? !c->IsInArray() : c->Index() == index)) control = c;
    }
    if (!control) {
        throw CommandError(owner->Name() + " has no control " + name +
                           (index < 0 ? std::string() : "(" + std::to_string(index) + ")"));
    }
    ide_.Session().Operations().RenameControl(owner, control, newName);
}

CommandInterpreter::CommandInterpreter(IdeHost& ide, HostInteraction& interaction, OutputRecorder& output)
    : ide_(ide), interaction_(interaction), output_(output) {
    commands_ = {
        {"help", {&CommandInterpreter::CmdHelp, "help [COMMAND]", "list the commands, or explain one"}},
        {"history", {&CommandInterpreter::CmdHistory, "history", "list the commands entered so far"}},
        {"echo", {&CommandInterpreter::CmdEcho, "echo TEXT...", "print a line of text"}},
        {"open", {&CommandInterpreter::CmdOpen, "open FILE.vbp|FILE.vbg", "open a project or project group"}},
        {"close", {&CommandInterpreter::CmdClose, "close PROJECT | close --all", "close a project, or all of them"}},
        {"add",
         {&CommandInterpreter::CmdAdd, "add project [exe|dll|ocx|activex-exe] | add KIND [NAME|PROJECT.NAME]",
          "add a project, or a form, module, class, mdiform, usercontrol, propertypage, userdocument"}},
        {"remove", {&CommandInterpreter::CmdRemove, "remove component COMPONENT", "remove a component"}},
        {"rename",
         {&CommandInterpreter::CmdRename,
          "rename project NAME NEW | rename component COMPONENT NEW | rename control COMPONENT.CONTROL NEW",
          "rename a project, a component or a control"}},
        {"select", {&CommandInterpreter::CmdSelect, "select COMPONENT", "select a component in the project window"}},
        {"activate",
         {&CommandInterpreter::CmdActivate, "activate COMPONENT | activate project NAME",
          "show a component's designer (or code), or make a project the active one"}},
        {"code",
         {&CommandInterpreter::CmdCode, "code COMPONENT [LINE [COLUMN]]",
          "open a component's code window with the caret at a line and column"}},
        {"select-text",
         {&CommandInterpreter::CmdSelectText, "select-text LINE COLUMN [LINE COLUMN]",
          "select text in the active code window (end column one past the last character)"}},
        {"type", {&CommandInterpreter::CmdType, "type TEXT", "type text into the window that has the focus"}},
        {"key",
         {&CommandInterpreter::CmdKey, "key KEY... (e.g. Enter, F12, Ctrl+Shift+C)",
          "press keys in the window that has the focus"}},
        {"focus",
         {&CommandInterpreter::CmdFocus, "focus WINDOW [CONTROL]", "give a window (or one of its controls) the focus"}},
        {"menu", {&CommandInterpreter::CmdMenu, "menu \"Menu > Item\"", "click an item of the IDE's menu bar"}},
        {"toolbar", {&CommandInterpreter::CmdToolbar, "toolbar BAR ITEM", "click an item of a toolbar"}},
        {"click", {&CommandInterpreter::CmdClick, "click WINDOW [CONTROL [ITEM]]", "click a window, a control or an item in it"}},
        {"dblclick",
         {&CommandInterpreter::CmdDblClick, "dblclick WINDOW [CONTROL [ITEM]]", "double-click a window, a control or an item"}},
        {"rightclick",
         {&CommandInterpreter::CmdRightClick, "rightclick WINDOW [CONTROL [ITEM]]", "right-click a window, a control or an item"}},
        {"answer",
         {&CommandInterpreter::CmdAnswer,
          "answer msgbox OK|Cancel|Abort|Retry|Ignore|Yes|No | answer dialog [FORM] STEP [; STEP]... | "
          "answer file FILE|--cancel | answer popup ENTRY|--dismiss",
          "answer the next message box, dialog, file dialog or pop-up menu (give it before the command)"}},
        {"wait", {&CommandInterpreter::CmdWait, "wait DURATION (500ms, 5s, 2m, 1h)", "let time pass"}},
        {"run", {&CommandInterpreter::CmdRun, "run", "start the program (run mode)"}},
        {"end", {&CommandInterpreter::CmdEnd, "end", "end the program (design mode)"}},
        {"save",
         {&CommandInterpreter::CmdSave, "save [PROJECT] | save component COMPONENT | save --all",
          "save the active (or named) project, a component, or every file of every project"}},
        {"show",
         {&CommandInterpreter::CmdShow,
          "show windows | window NAME [--keys] | project | code COMPONENT [FROM [TO]] | menu [BAR] | bars | settings [FILTER] "
          "| file PATH [FROM [TO]] | database FILE.dov",
          "print what the user would see"}},
        {"expand",
         {&CommandInterpreter::CmdExpand, "expand WINDOW NODE|--all",
          "open a branch of a tool window's tree (--all: fill and open every branch)"}},
        {"collapse",
         {&CommandInterpreter::CmdCollapse, "collapse WINDOW NODE|--all", "close a branch of a tool window's tree"}},
        {"close-window",
         {&CommandInterpreter::CmdCloseWindow, "close-window WINDOW",
          "close a window of the suite with its close box (it hides)"}},
        {"expect",
         {&CommandInterpreter::CmdExpect, "expect TEXT", "fail unless the previous command printed TEXT"}},
        {"expect-not",
         {&CommandInterpreter::CmdExpectNot, "expect-not TEXT", "fail if the previous command printed TEXT"}},
    };
}

void CommandInterpreter::Print(const std::string& ansi) {
    output_.Stream() << vb::Utf8FromAnsi(ansi);
}

void CommandInterpreter::Execute(const std::string& line) {
    const auto words = SplitCommandLine(line);
    if (words.empty()) return;
    const std::string name = Lower(words[0]);
    const auto it = commands_.find(name);
    if (it == commands_.end()) throw CommandError("unknown command \"" + A(words[0]) + "\" (\"help\" lists them)");
    const bool isExpect = name == "expect" || name == "expect-not";
    if (!isExpect) output_.Clear();
    const Args args(words.begin() + 1, words.end());
    (this->*(it->second.handler))(args);
    // What the command posted reaches its windows before the next command, as in a message loop.
    ide_.Pump();
    output_.Stream().flush();
    if (!isExpect) lastShown_ = output_.Recorded();
}

bool CommandInterpreter::RunLine(const std::string& line, const std::string& where, std::ostream& err) {
    try {
        Execute(line);
        return true;
    } catch (const CommandError& e) {
        err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    } catch (const vb::Error& e) {
        err << where << ": error " << e.Number() << ": " << vb::Utf8FromAnsi(e.Description()) << "\n";
    } catch (const forms::InteractionFailure& e) {
        err << where << ": " << vb::Utf8FromAnsi(e.what()) << "\n";
    }
    return false;
}

bool CommandInterpreter::RunScript(std::istream& script, const std::string& name, std::ostream& err) {
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        history_.push_back(line);
        const std::string where = name + ":" + std::to_string(number);
        if (!RunLine(line, where, err)) {
            err << "  in: " << line << "\n";
            return false;
        }
    }
    const std::string unused = interaction_.Unused();
    if (!unused.empty()) {
        err << name << ":" << number << ": the script ended with " << unused << " not used\n";
        return false;
    }
    return true;
}

bool CommandInterpreter::RunInteractive(AnswerSource& terminal, std::ostream& err) {
    bool ok = true;
    Print("Type \"help\" for the commands, \"quit\" to leave.\n");
    output_.Stream().flush();
    std::string line;
    while (true) {
        ide_.Pump();
        if (!terminal.ReadLine("quorvane> ", line)) break;
        const std::string trimmed = vb::Trim(line);
        if (trimmed == "quit" || trimmed == "exit") break;
        if (trimmed.empty()) continue;
        history_.push_back(vb::Utf8FromAnsi(line));
        // The terminal hands over Windows-1252; the commands take what a script file holds.
        if (!RunLine(vb::Utf8FromAnsi(line), "command " + std::to_string(history_.size()), err)) ok = false;
        err.flush();
    }
    return ok;
}

std::string CommandInterpreter::Help(const std::string& command) const {
    if (!command.empty()) {
        const auto it = commands_.find(vb::LCase(command));
        if (it == commands_.end()) throw CommandError("unknown command \"" + command + "\"");
        return std::string(it->second.usage) + "\n  " + it->second.summary + "\n";
    }
    std::string s = "Commands (docs/script.md has the details):\n";
    for (const auto& [name, c] : commands_) {
        std::string padded = name;
        padded.resize(12, ' ');
        s += "  " + padded + c.summary + "\n";
    }
    return s;
}

// --- General ---

void CommandInterpreter::CmdHelp(const Args& a) {
    Need(a, 0, 1, "help [COMMAND]");
    Print(Help(a.empty() ? "" : A(a[0])));
}

void CommandInterpreter::CmdHistory(const Args& a) {
    Need(a, 0, 0, "history");
    for (std::size_t i = 0; i < history_.size(); ++i) output_.Stream() << "  " << i + 1 << "  " << history_[i] << "\n";
}

void CommandInterpreter::CmdEcho(const Args& a) {
    output_.Stream() << JoinWords(a, 0) << "\n";
}

// --- Projects and components ---

void CommandInterpreter::CmdOpen(const Args& a) {
    Need(a, 1, 1, "open FILE.vbp|FILE.vbg");
    // The path is the user's, used as given.
    const auto project = ide_.Open(a[0].text);
    Print("opened " + project->Name() + "\n");
}

void CommandInterpreter::CmdClose(const Args& a) {
    Need(a, 1, 1, "close PROJECT | close --all");
    auto& ops = ide_.Session().Operations();
    if (a[0].text == "--all") {
        ops.CloseAll();
        return;
    }
    ops.CloseProject(ide_.Project(A(a[0])));
}

void CommandInterpreter::CmdAdd(const Args& a) {
    const char* usage = "add project [exe|dll|ocx|activex-exe] | add KIND [NAME|PROJECT.NAME]";
    Need(a, 1, 2, usage);
    auto& ops = ide_.Session().Operations();
    if (Lower(a[0]) == "project") {
        const auto p = ops.AddProject(a.size() > 1 ? ProjectKind(A(a[1])) : vbide::vbext_pt_StandardExe);
        Print("added " + p->Name() + "\n");
        return;
    }
    const long kind = ComponentKind(A(a[0]));
    vbide::VBProjectPtr project = ide_.VBE()->ActiveVBProject();
    std::string name = a.size() > 1 ? A(a[1]) : "";
    const auto dot = name.find('.');
    if (dot != std::string::npos) {
        project = ide_.Project(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    if (!project) throw CommandError("no project is open");
    const auto c = ops.AddComponent(project, kind);
    if (!name.empty()) ops.RenameComponent(c, name);
    Print("added " + project->Name() + "." + c->Name() + "\n");
}

void CommandInterpreter::CmdRemove(const Args& a) {
    Need(a, 2, 2, "remove component COMPONENT");
    if (Lower(a[0]) != "component") throw CommandError("usage: remove component COMPONENT");
    ide_.Session().Operations().RemoveComponent(ide_.Component(A(a[1])));
}

void CommandInterpreter::CmdRename(const Args& a) {
    const char* usage =
        "rename project NAME NEW | rename component COMPONENT NEW | rename control COMPONENT.CONTROL NEW";
    Need(a, 3, 3, usage);
    auto& ops = ide_.Session().Operations();
    const std::string what = Lower(a[0]);
    if (what == "project") {
        ops.RenameProject(ide_.Project(A(a[1])), A(a[2]));
    } else if (what == "component") {
        ops.RenameComponent(ide_.Component(A(a[1])), A(a[2]));
    } else if (what == "control") {
        std::string control;
        long index = -1;
        const auto owner = ide_.ControlOwner(A(a[1]), control, index);
        RenameControl(owner, control, index, A(a[2]));
    } else {
        throw CommandError(std::string("usage: ") + usage);
    }
}

void CommandInterpreter::CmdSelect(const Args& a) {
    Need(a, 1, 1, "select COMPONENT");
    ide_.Session().Operations().SelectComponent(ide_.Component(A(a[0])));
}

void CommandInterpreter::CmdActivate(const Args& a) {
    Need(a, 1, 2, "activate COMPONENT | activate project NAME");
    auto& ops = ide_.Session().Operations();
    if (a.size() == 2) {
        if (Lower(a[0]) != "project") throw CommandError("usage: activate COMPONENT | activate project NAME");
        ops.ActivateProject(ide_.Project(A(a[1])));
        return;
    }
    ops.ActivateComponent(ide_.Component(A(a[0])));
}

// --- Code windows and keys ---

void CommandInterpreter::CmdCode(const Args& a) {
    Need(a, 1, 3, "code COMPONENT [LINE [COLUMN]]");
    const auto pane = ide_.Session().Operations().ViewCode(ide_.Component(A(a[0])));
    if (a.size() > 1) {
        const long line = Number(a[1], "line number");
        const long column = a.size() > 2 ? Number(a[2], "column") : 1;
        pane->SetSelection(line, column, line, column);
    }
}

void CommandInterpreter::CmdSelectText(const Args& a) {
    Need(a, 2, 4, "select-text LINE COLUMN [LINE COLUMN]");
    if (a.size() == 3) throw CommandError("usage: select-text LINE COLUMN [LINE COLUMN]");
    const auto pane = ide_.Session().ActiveCodePane();
    if (!pane) throw CommandError("no code window is active (\"code COMPONENT\" opens one)");
    const long sl = Number(a[0], "line number"), sc = Number(a[1], "column");
    const long el = a.size() > 2 ? Number(a[2], "line number") : sl;
    const long ec = a.size() > 2 ? Number(a[3], "column") : sc;
    pane->SetSelection(sl, sc, el, ec);
}

void CommandInterpreter::CmdType(const Args& a) {
    Need(a, 1, 1, "type TEXT (quote text with blanks)");
    auto& d = win::Desktop::Instance();
    if (!d.Focus()) throw CommandError("nothing has the keyboard focus");
    d.TypeText(A(a[0]));
}

void CommandInterpreter::CmdKey(const Args& a) {
    if (a.empty()) throw CommandError("usage: key KEY... (e.g. Enter, F12, Ctrl+Shift+C)");
    std::vector<KeyStroke> keys;
    for (const auto& w : a) keys.push_back(ParseKey(A(w)));
    auto& d = win::Desktop::Instance();
    for (const auto& k : keys) {
        if (!d.Focus()) throw CommandError("nothing has the keyboard focus");
        d.PressKey(k.vk, k.shift);
    }
}

void CommandInterpreter::CmdFocus(const Args& a) {
    Need(a, 1, 2, "focus WINDOW [CONTROL]");
    if (a.size() == 1 && IsExplorerWindow(A(a[0]))) return FocusExplorer();
    if (a.size() == 1 && IsListWindow(A(a[0]))) return FocusListWindow(A(a[0]));
    if (auto* form = FindCodeDbWindow(A(a[0]))) {
        auto* target = a.size() == 1 ? form->FirstInTabOrder()
                                     : &FindControl(*form, A(a[1]), "the window \"" + form->Caption() + "\"");
        if (target) target->SetFocus();
        return;
    }
    const auto window = FindIdeWindow(ide_.Session(), A(a[0]));
    if (a.size() == 1) {
        window->SetFocus();
        return;
    }
    const auto doc = window->Document();
    if (!doc) throw CommandError("the window \"" + window->Caption() + "\" has no controls");
    window->SetFocus();
    FindControl(*doc, A(a[1]), "the window \"" + window->Caption() + "\"").SetFocus();
}

// --- Menus, toolbars, windows ---

void CommandInterpreter::PickOnBar(const std::string& barName, const std::string& entry) {
    const auto bar = ide_.Session().CommandBars()->Find(barName);
    if (!bar) throw CommandError("there is no command bar \"" + barName + "\" (\"show bars\" lists them)");
    const std::string wanted = EntryName(entry);
    for (const auto& e : bar->Entries()) {
        if (vb::StrComp(e, wanted, vb::CompareMethod::Text) != 0) continue;
        if (!bar->UserPick(e)) throw CommandError("\"" + entry + "\" could not be clicked");
        return;
    }
    throw CommandError("the bar \"" + barName + "\" has no enabled item \"" + wanted + "\" (\"show menu\" shows it)");
}

void CommandInterpreter::CmdMenu(const Args& a) {
    Need(a, 1, 1, "menu \"Menu > Item\"");
    PickOnBar("Menu Bar", A(a[0]));
}

void CommandInterpreter::CmdToolbar(const Args& a) {
    Need(a, 2, 2, "toolbar BAR ITEM");
    if (IsExplorerWindow(A(a[0]))) return ClickExplorerButton(A(a[1]));
    PickOnBar(A(a[0]), A(a[1]));
}

void CommandInterpreter::ClickInWindow(const Args& a, int kind) {
    Need(a, 1, 3, "click WINDOW [CONTROL [ITEM]]");
    // The explorer's items are the nodes of its tree.
    if (a.size() == 2 && IsExplorerWindow(A(a[0]))) return ClickExplorerNode(A(a[1]), static_cast<ClickKind>(kind));
    // The workbench's and the task list's items are the rows of their lists.
    if (a.size() == 2 && IsListWindow(A(a[0]))) return ClickListRow(A(a[0]), A(a[1]), static_cast<ClickKind>(kind));
    if (auto* form = FindCodeDbWindow(A(a[0]))) {
        if (a.size() == 1) return ClickWindow(form->hWnd(), static_cast<ClickKind>(kind));
        auto& control = FindControl(*form, A(a[1]), "the window \"" + form->Caption() + "\"");
        return ClickControl(control, a.size() > 2 ? A(a[2]) : "", static_cast<ClickKind>(kind));
    }
    const auto window = FindIdeWindow(ide_.Session(), A(a[0]));
    if (a.size() == 1) {
        ClickWindow(window->hWnd(), static_cast<ClickKind>(kind));
        return;
    }
    const auto doc = window->Document();
    if (!doc) throw CommandError("the window \"" + window->Caption() + "\" has no controls to click");
    auto& control = FindControl(*doc, A(a[1]), "the window \"" + window->Caption() + "\"");
    ClickControl(control, a.size() > 2 ? A(a[2]) : "", static_cast<ClickKind>(kind));
}

void CommandInterpreter::CmdClick(const Args& a) {
    ClickInWindow(a, static_cast<int>(ClickKind::Click));
}

void CommandInterpreter::CmdDblClick(const Args& a) {
    ClickInWindow(a, static_cast<int>(ClickKind::DoubleClick));
}

void CommandInterpreter::CmdRightClick(const Args& a) {
    ClickInWindow(a, static_cast<int>(ClickKind::RightClick));
}

// --- Answers ---

void CommandInterpreter::CmdAnswer(const Args& a) {
    const char* usage =
        "answer msgbox ANSWER | answer dialog [FORM] STEP [; STEP]... | answer file FILE|--cancel | "
        "answer popup ENTRY|--dismiss";
    if (a.size() < 2) throw CommandError(std::string("usage: ") + usage);
    const std::string what = Lower(a[0]);
    if (what == "msgbox") {
        Need(a, 2, 2, usage);
        const long code = HostInteraction::AnswerCode(a[1].text);
        if (!code) throw CommandError("\"" + A(a[1]) + "\" is no answer (OK, Cancel, Abort, Retry, Ignore, Yes, No)");
        interaction_.QueueMsgBox(code);
    } else if (what == "dialog") {
        std::size_t first = 1;
        std::string form;
        if (!a[1].quoted && !IsDialogStep(a[1].text)) {
            form = A(a[1]);
            first = 2;
        }
        Args steps;
        for (std::size_t i = first; i < a.size(); ++i) steps.push_back(Word{A(a[i]), a[i].quoted});
        auto script = DialogScript::Parse(steps);
        if (script.Empty()) throw CommandError("the dialog answer has no steps (e.g. click cmdOK)");
        interaction_.QueueDialog(std::move(script), form);
    } else if (what == "file") {
        Need(a, 2, 2, usage);
        if (a[1].text == "--cancel")
            interaction_.QueueFile(std::nullopt);
        else
            interaction_.QueueFile(a[1].text);
    } else if (what == "popup") {
        Need(a, 2, 2, usage);
        interaction_.QueuePopup(a[1].text == "--dismiss" ? std::string() : A(a[1]));
    } else {
        throw CommandError(std::string("usage: ") + usage);
    }
}

// --- Time, run mode, saving ---

void CommandInterpreter::CmdWait(const Args& a) {
    Need(a, 1, 1, "wait DURATION (500ms, 5s, 2m, 1h)");
    ide_.Wait(Duration(a[0]));
}

void CommandInterpreter::CmdRun(const Args& a) {
    Need(a, 0, 0, "run");
    ide_.Session().Operations().StartProgram();
}

void CommandInterpreter::CmdEnd(const Args& a) {
    Need(a, 0, 0, "end");
    ide_.Session().Operations().EndProgram();
}

void CommandInterpreter::CmdSave(const Args& a) {
    const char* usage = "save [PROJECT] | save component COMPONENT | save --all";
    Need(a, 0, 2, usage);
    auto& ops = ide_.Session().Operations();
    bool done = true;
    if (a.empty()) {
        const auto active = ide_.VBE()->ActiveVBProject();
        if (!active) throw CommandError("no project is open");
        done = ops.SaveProject(active);
    } else if (a[0].text == "--all") {
        Need(a, 1, 1, usage);
        // Every file, changed or not, as the IDE writes it: each component, then each project file,
        // then the group file.
        for (const auto& p : *ide_.VBE()->VBProjects()) {
            for (const auto& c : *p->VBComponents()) {
                if (!done) break;
                done = ops.SaveComponent(c);
            }
            if (!done) break;
            p->SetIsDirty(true);
            done = ops.SaveProject(p);
            if (!done) break;
        }
        if (done) done = ops.SaveAll();
    } else if (Lower(a[0]) == "component") {
        Need(a, 2, 2, usage);
        done = ops.SaveComponent(ide_.Component(A(a[1])));
    } else {
        Need(a, 1, 1, usage);
        done = ops.SaveProject(ide_.Project(A(a[0])));
    }
    Print(done ? "saved\n" : "the save was cancelled\n");
}

// --- Showing and checking ---

void CommandInterpreter::CmdShow(const Args& a) {
    const char* usage =
        "show windows | window NAME [--keys] | project | code COMPONENT [FROM [TO]] | menu [BAR] | bars | settings [FILTER] | "
        "file PATH [FROM [TO]] | database FILE.dov";
    if (a.empty()) throw CommandError(std::string("usage: ") + usage);
    const std::string what = Lower(a[0]);
    auto& session = ide_.Session();
    if (what == "windows") {
        Need(a, 1, 1, usage);
        Print(WindowList(session) + CodeDbWindowList());
    } else if (what == "window") {
        Need(a, 2, 3, usage);
        const bool keys = a.size() == 3 && Lower(a[2]) == "--keys";
        if (a.size() == 3 && !keys) throw CommandError(std::string("usage: ") + usage);
        if (auto* form = FindCodeDbWindow(A(a[1]))) {
            Print(RenderCodeDbWindow(*form));
        } else if (IsExplorerWindow(A(a[1]))) {
            Print(RenderExplorer(keys));
        } else if (IsListWindow(A(a[1]))) {
            Print(RenderListWindow(A(a[1])));
        } else {
            Print(RenderWindow(session, FindIdeWindow(session, A(a[1]))));
        }
    } else if (what == "project") {
        Need(a, 1, 1, usage);
        Print(RenderProjectTree(ide_.VBE()));
    } else if (what == "code") {
        Need(a, 2, 4, usage);
        const auto c = ide_.Component(A(a[1]));
        const long from = a.size() > 2 ? Number(a[2], "line number") : 1;
        const long to = a.size() > 3 ? Number(a[3], "line number") : 0;
        Print(RenderCode(c->CodeModule(), from, to));
    } else if (what == "menu") {
        Need(a, 1, 2, usage);
        const std::string name = a.size() > 1 ? A(a[1]) : "Menu Bar";
        const auto bar = session.CommandBars()->Find(name);
        if (!bar) throw CommandError("there is no command bar \"" + name + "\" (\"show bars\" lists them)");
        Print(office::RenderBar(*bar));
    } else if (what == "bars") {
        Need(a, 1, 1, usage);
        for (const auto& bar : *session.CommandBars()) {
            Print(bar->Name() + (bar->Visible() ? "" : "  (hidden)") + "\n");
        }
    } else if (what == "settings") {
        Need(a, 1, 2, usage);
        const std::string filter = a.size() > 1 ? A(a[1]) : "";
        std::string text;
        fso::ReadFile(reg::SettingsFilePath(), text);  // a missing or unusable store shows as empty
        reg::SettingsData data;
        data.Parse(text);
        bool any = false;
        for (const auto& s : data.Sections()) {
            const std::string header = s.app + "\\" + s.name;
            if (!filter.empty() && vb::InStr(header, filter, vb::CompareMethod::Text) == 0) continue;
            any = true;
            Print("[" + header + "]\n");
            for (const auto& [k, v] : s.entries) Print("  " + k + "=" + v + "\n");
        }
        if (!any) Print("(no settings)\n");
    } else if (what == "database") {
        Need(a, 2, 2, usage);
        Print(RenderCodeDatabaseFile(a[1].text));
    } else if (what == "file") {
        Need(a, 2, 4, usage);
        std::string bytes;
        fso::FileProblem problem = fso::FileProblem::None;
        if (!fso::ReadFile(a[1].text, bytes, &problem))
            throw CommandError("cannot read \"" + A(a[1]) + "\": it " + fso::ProblemText(problem));
        const long from = a.size() > 2 ? Number(a[2], "line number") : 1;
        const long to = a.size() > 3 ? Number(a[3], "line number") : 0;
        // The IDE's files are Windows-1252 with CRLF line ends.
        const auto lines = vb::Split(vb::Replace(bytes, "\r\n", "\n"), "\n");
        const long count = static_cast<long>(lines.size()) - (lines.empty() || !lines.back().empty() ? 0 : 1);
        for (long i = std::max(from, 1L); i <= count && (to <= 0 || i <= to); ++i) {
            Print(lines[static_cast<std::size_t>(i - 1)] + "\n");
        }
    } else {
        throw CommandError(std::string("usage: ") + usage);
    }
}

void CommandInterpreter::CmdExpand(const Args& a) {
    Need(a, 2, 2, "expand WINDOW NODE|--all");
    if (auto* form = FindCodeDbWindow(A(a[0]))) return ExpandCodeDbNode(*form, A(a[1]), true);
    if (!IsExplorerWindow(A(a[0]))) throw CommandError("\"" + A(a[0]) + "\" has no tree to expand");
    ExpandExplorerNode(A(a[1]), true);
}

void CommandInterpreter::CmdCollapse(const Args& a) {
    Need(a, 2, 2, "collapse WINDOW NODE|--all");
    if (auto* form = FindCodeDbWindow(A(a[0]))) return ExpandCodeDbNode(*form, A(a[1]), false);
    if (!IsExplorerWindow(A(a[0]))) throw CommandError("\"" + A(a[0]) + "\" has no tree to collapse");
    ExpandExplorerNode(A(a[1]), false);
}

void CommandInterpreter::CmdCloseWindow(const Args& a) {
    Need(a, 1, 1, "close-window WINDOW");
    auto* form = FindCodeDbWindow(A(a[0]));
    if (!form) throw CommandError("no window \"" + A(a[0]) + "\" of the suite has a close box here");
    CloseCodeDbWindow(*form);
}

void CommandInterpreter::CmdExpect(const Args& a) {
    if (a.empty()) throw CommandError("usage: expect TEXT");
    const std::string text = JoinWords(a, 0);
    if (lastShown_.find(text) == std::string::npos)
        throw CommandError("expected \"" + vb::AnsiFromUtf8(text) + "\" in what the previous command printed");
}

void CommandInterpreter::CmdExpectNot(const Args& a) {
    if (a.empty()) throw CommandError("usage: expect-not TEXT");
    const std::string text = JoinWords(a, 0);
    if (lastShown_.find(text) != std::string::npos)
        throw CommandError("did not expect \"" + vb::AnsiFromUtf8(text) + "\" in what the previous command printed");
}

}  // namespace host
