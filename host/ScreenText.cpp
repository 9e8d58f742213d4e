/*
 * Turns the IDE model into the text a user would read on screen. RenderWindow starts every window
 * with its caption and IdeWindowState, then adds what that kind of window shows: the main window's
 * display model, the RenderProjectTree output indented by two spaces, a code window's caret and
 * selection above a full RenderCode listing, a designer's controls, or a tool window's document.
 * RenderProjectTree and RenderLoadErrors walk the same projects and group load errors, the first
 * as a tree and the second as flat lines.
 */
#include "host/ScreenText.h"

#include <algorithm>
#include <vector>

#include "host/Console.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"

namespace host {

namespace {

std::string Kind(long type) {
    switch (type) {
        case vbide::vbext_wt_CodeWindow: return "code window";
        case vbide::vbext_wt_Designer: return "designer";
        case vbide::vbext_wt_ProjectWindow: return "project window";
        case vbide::vbext_wt_PropertyWindow: return "properties window";
        case vbide::vbext_wt_Immediate: return "immediate window";
        case vbide::vbext_wt_ToolWindow: return "tool window";
        case vbide::vbext_wt_MainWindow: return "main window";
        default: return "window";
    }
}

// Each name returned here must match an entry of kGroups in RenderProjectTree exactly, since
// components are placed by comparing these strings; a name missing there would leave its
// components out of the tree.
std::string ComponentGroup(long type) {
    switch (type) {
        case vbide::vbext_ct_VBForm:
        case vbide::vbext_ct_VBMDIForm: return "Forms";
        case vbide::vbext_ct_StdModule: return "Modules";
        case vbide::vbext_ct_ClassModule: return "Class Modules";
        case vbide::vbext_ct_UserControl: return "User Controls";
        case vbide::vbext_ct_PropPage: return "Property Pages";
        case vbide::vbext_ct_DocObject: return "User Documents";
        case vbide::vbext_ct_ActiveXDesigner: return "Designers";
        case vbide::vbext_ct_ResFile:
        case vbide::vbext_ct_RelatedDocument: return "Related Documents";
        default: return "Other";
    }
}

// Empty for a null component or one without a designer; a control named Text1 at index 2 of an
// array gives "  Text1(2) " followed by its ProgId.
std::string RenderDesigner(const vbide::VBComponentPtr& component) {
    std::string s;
    if (!component || !component->HasDesigner()) return s;
    for (const auto& c : *component->Designer()->VBControls()) {
        s += "  " + c->Name();
        // Appended piece by piece: `"(" + std::to_string(...)` trips a false -Wrestrict in GCC 12 at -O3.
        if (c->IsInArray()) s.append("(").append(std::to_string(c->Index())).append(")");
        s.append(" ").append(c->ProgId()).append("\n");
    }
    return s;
}

}  // namespace

std::string IdeWindowState(const vbide::Window& w) {
    std::string s = Kind(w.Type());
    s += w.Visible() ? ", shown" : ", hidden";
    // Docked or floating is told only for a dockable window, so one that cannot dock reads just
    // "code window, hidden".
    if (w.Dockable()) s += w.Docked() ? ", docked" : ", floating";
    return s;
}

std::string RenderCode(const vbide::CodeModulePtr& module, long from, long to, long caretLine) {
    const long count = module->CountOfLines();
    // Bounds are clamped: a start below 1 becomes 1, and an end of 0, a negative one or one past
    // the last line becomes the line count. A start past the end leaves the loop unrun and returns
    // "".
    if (from < 1) from = 1;
    if (to <= 0 || to > count) to = count;
    std::string s;
    for (long line = from; line <= to; ++line) {
        std::string number = std::to_string(line);
        number.insert(0, number.size() < 4 ? 4 - number.size() : 0, ' ');
        s += (line == caretLine ? ">" : " ") + number + "| " + module->Lines(line, 1) + "\n";
    }
    return s;
}

std::string RenderProjectTree(const vbide::VBEPtr& vbe) {
    std::string s;
    const auto active = vbe->ActiveVBProject();
    const auto selected = vbe->SelectedVBComponent();
    for (const auto& p : *vbe->VBProjects()) {
        const std::string file = vbide::FileNameOf(p->FileName());
        s += p->Name() + " (" + (file.empty() ? "not saved" : file) + ")" + (p == active ? "  [active]" : "") + "\n";
        static const char* kGroups[] = {"Forms",         "Modules",        "Class Modules",     "User Controls",
                                        "Property Pages", "User Documents", "Designers", "Related Documents",
                                        "Other"};
        // Groups come out in the fixed order of kGroups, each a fresh pass over the project's
        // components; a group with no components prints no heading.
        for (const char* group : kGroups) {
            std::string lines;
            for (const auto& c : *p->VBComponents()) {
                if (ComponentGroup(c->Type()) != group) continue;
                const std::string cf = vbide::FileNameOf(c->FileNames(1));
                lines += "    " + c->Name() + (cf.empty() ? "" : " (" + cf + ")") + (c == selected ? "  [selected]" : "") +
                         "\n";
            }
            if (!lines.empty()) s += std::string("  ") + group + "\n" + lines;
        }
        // What the IDE could not load stays listed in the project file; the user must see it.
        if (!p->LoadErrors().empty()) {
            s += "  Not loaded\n";
            for (const auto& e : p->LoadErrors()) s += "    " + console::AsWritten(e) + "\n";
        }
    }
    for (const auto& e : vbe->VBProjects()->GroupLoadErrors())
        s += "Not loaded from the group: " + console::AsWritten(e) + "\n";
    // Only when there is no project and no group load error, since a group error alone already
    // fills s.
    if (s.empty()) s = "(no project is open)\n";
    return s;
}

std::string RenderLoadErrors(const vbide::VBEPtr& vbe) {
    std::string s;
    for (const auto& p : *vbe->VBProjects())
        for (const auto& e : p->LoadErrors()) s += "not loaded: " + p->Name() + ": " + console::AsWritten(e) + "\n";
    for (const auto& e : vbe->VBProjects()->GroupLoadErrors())
        s += "not loaded: group: " + console::AsWritten(e) + "\n";
    return s;
}

std::string RenderWindow(vbide::IdeSession& session, const vbide::WindowPtr& window) {
    std::string s = window->Caption() + "  [" + IdeWindowState(*window) + "]\n";
    switch (window->Type()) {
        case vbide::vbext_wt_MainWindow:
            s += "  display: " + std::string(session.DisplayModel() == vbide::vbext_dm_MDI ? "MDI" : "SDI") + "\n";
            break;
        case vbide::vbext_wt_ProjectWindow: {
            std::string tree = RenderProjectTree(session.VBE());
            // The tree always ends with "\n", even its empty fallback, so dropping that last
            // character before indenting each following line cuts no text.
            s += "  " + vb::Replace(tree.substr(0, tree.size() - 1), "\n", "\n  ") + "\n";
            break;
        }
        case vbide::vbext_wt_CodeWindow: {
            const auto component = window->Component();
            if (!component) break;
            const auto pane = session.PaneOf(component->CodeModule());
            long sl = 0, sc = 0, el = 0, ec = 0;
            // GetSelection fills start then end; the end is reported as the caret, and the range
            // is added only when start and end differ.
            pane->GetSelection(sl, sc, el, ec);
            s += "  caret " + std::to_string(el) + "," + std::to_string(ec);
            if (sl != el || sc != ec)
                s += "  selection " + std::to_string(sl) + "," + std::to_string(sc) + " - " + std::to_string(el) + "," +
                     std::to_string(ec);
            // The whole module is listed (from 1, to 0 meaning the end) with the pane's caret line
            // marked.
            s.append("\n").append(RenderCode(component->CodeModule(), 1, 0, pane->Caret().line));
            break;
        }
        case vbide::vbext_wt_Designer: s += RenderDesigner(window->Component()); break;
        case vbide::vbext_wt_ToolWindow:
            if (const auto doc = window->Document()) s += doc->Render();
            break;
        default: break;
    }
    return s;
}

}  // namespace host
