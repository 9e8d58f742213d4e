// The suite's keys in the IDE's code window: the processor window's hook on the focused code window
// sees each key-down (the code window gets it too) and the window's close.  Ctrl+Shift and Ctrl+Alt
// copy, paste and type macros, Ctrl and Shift run the suite's commands and walk the history, and
// plain typing keeps the explorer and the navigation history in step with the caret's member.
#include <algorithm>

#include "contracts/CMainCommandbar.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/CtlSylvan.h"
#include "contracts/Scrivener.h"
#include "contracts/SylvanHost.h"
#include "globals/CGlobals.h"
#include "globals/CMemberPath.h"
#include "globals/ProjectResolver.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/FInvisibleProcessor.h"
#include "main/IdeAccess.h"
#include "main/PendingHistItem.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Timer.h"
#include "platform/office/CommandBarButton.h"
#include "platform/vb/Error.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"

namespace core {

namespace {

using win::VK_CONTROL, win::VK_F11, win::VK_F12, win::VK_MENU, win::VK_OEM_4, win::VK_OEM_6, win::VK_SHIFT,
    win::VK_SPACE;

bool Held(int vk) {
    return (static_cast<unsigned short>(win::GetKeyState(vk)) & 0xFF00u) == 0xFF00u;
}

bool IsDigit(int key) { return key >= '0' && key <= '9'; }
bool IsLetter(int key) { return key >= 'A' && key <= 'Z'; }

// Typing keys: editing and navigation keys, digits, letters, keypad and punctuation.
bool IsTypingKey(int key) { return key == 8 || key == 9 || key == 10 || key == 13 || (key >= 32 && key <= 126) || (key >= 160 && key <= 255); }

long LineBreaks(const std::string& text) {
    long n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

}  // namespace

void FInvisibleProcessor::msghkCodeWindow_Message(long MsgVal, win::WPARAM wParam, win::LPARAM /*lParam*/,
                                                  win::LRESULT& /*lplRetVal*/) {
    if (MsgVal == win::WM_KEYDOWN && !vb::Need(module_).fRunMode) {
        SwitchMainTimer(false);
        // Timer back on whatever the key did.
        struct Restart {
            FInvisibleProcessor& p;
            ~Restart() { p.SwitchMainTimer(true); }
        } restart{*this};
        DispatchKey(static_cast<int>(wParam));
    } else if (MsgVal == win::WM_CLOSE) {
        BookClosedCodeWindow();
    }
}

void FInvisibleProcessor::DispatchKey(int key) {
    const bool control = Held(VK_CONTROL), shift = Held(VK_SHIFT), alt = Held(VK_MENU);
    if (control && shift) {
        CtrlShiftKey(key);
    } else if (control && alt) {
        CtrlAltKey(key);
    } else if (control) {
        CtrlKey(key);
    } else if (shift) {
        if (key == VK_F11) {
            vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).EHRemove(); });
            FocusReturn();
        } else if (key == VK_F12) {
            vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).CCRemove(); });
            FocusReturn();
        }
    } else if (IsTypingKey(key)) {
        TypingKey();
    }
}

void FInvisibleProcessor::CtrlShiftKey(int key) {
    if (module_->sFocusClass != "VbaWindow") return;
    if (key == VK_SPACE) {
        vb::ResumeNext([&] { vb::Need(vb::Need(module_->oMainCommandbar).cbcMenuCodeDatabase()).Execute(); });
        return;
    }
    if (!(IsDigit(key) || IsLetter(key)) || key == 'I' || key == 'J') return;
    auto& oG = vb::Need(oG_);
    long caretLine = 0;
    vb::ResumeNext([&] { caretLine = vb::Need(oG.Scrivener()).GetLineNumber(); });
    if (caretLine <= 0) return;

    if (key == 'C') {
        vb::ResumeNext([&] {
            auto& scrivener = vb::Need(oG.Scrivener());
            scrivener.SetQUORVCPBuffer(scrivener.GeneratePseudoCode(SelectedText()));
        });
        FocusReturn();
    } else if (key == 'V') {
        vb::ResumeNext([&] {
            auto& scrivener = vb::Need(oG.Scrivener());
            const std::string buffer = scrivener.QUORVCPBuffer();
            if (!buffer.empty()) InsertAtCaret(scrivener.ParsePseudoCode(buffer));
        });
        FocusReturn();
    } else if (IsDigit(key)) {
        vb::ResumeNext([&] { vb::Need(oG.Scrivener()).SetAdditionalCPBuffer(key - '0', SelectedText()); });
        FocusReturn();
    } else {
        ExpandMacro(key);
    }
}

void FInvisibleProcessor::CtrlAltKey(int key) {
    if (module_->sFocusClass != "VbaWindow") return;
    if (!IsLetter(key) || key == 'I' || key == 'J' || key == 'C' || key == 'V') return;
    long caretLine = 0;
    vb::ResumeNext([&] { caretLine = vb::Need(vb::Need(oG_).Scrivener()).GetLineNumber(); });
    if (caretLine <= 0) return;
    ExpandMacro(key + 100);
}

void FInvisibleProcessor::CtrlKey(int key) {
    auto& oG = vb::Need(oG_);
    switch (key) {
    case 'Q': vb::ResumeNext([&] { vb::Need(oG.Explorer()).SetFocus(); }); break;
    case 'U': vb::ResumeNext([&] { vb::Need(oG.Workbench()).SetFocus(); }); break;
    case 'K':
        vb::ResumeNext([&] { vb::Need(vb::Need(module_->oMainCommandbar).cbcMenuHistory()).Execute(); });
        TrackCodeWindow();
        FocusReturn();
        break;
    case 'M':
        vb::ResumeNext([&] {
            vb::Need(vb::Need(vb::Need(oG.Explorer()).oContainer()).SylvanControl()).ClickedSync();
        });
        vb::ResumeNext([&] { vb::Need(oG.Explorer()).SetFocus(); });
        break;
    case VK_OEM_4:
    case VK_OEM_6:
        vb::ResumeNext([&] {
            // The caret's project's own history, whose entries mean that project beside a copy.
            const auto project = globals::CMemberPath::CaretProject(oG.VBInstance());
            const globals::ProjectResolver::ActingProjectScope acting(oG, project);
            auto& history = vb::Need(vb::Need(vb::Need(oG.LoadedProjects()).ItemFor(vb::Need(project))).HistItems());
            const bool back = key == VK_OEM_4;
            const std::string entry = back ? history.HistBackItem(0) : history.HistNextItem(0);
            if (!entry.empty()) vb::Need(oG.Explorer()).OpenHistObject(entry, back ? "Back" : "Next");
        });
        break;
    case VK_F11:
        vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).EHInsert(); });
        FocusReturn();
        break;
    case VK_F12:
        vb::ResumeNext([&] { vb::Need(module_->oMainCommandbar).CCInsert(); });
        FocusReturn();
        break;
    default:
        if (IsDigit(key) && module_->sFocusClass == "VbaWindow") {
            vb::ResumeNext([&] {
                auto& scrivener = vb::Need(oG.Scrivener());
                if (scrivener.GetLineNumber() <= 0) return;
                const std::string buffer = scrivener.AdditionalCPBuffer(key - '0');
                if (!buffer.empty()) InsertAtCaret(buffer);
            });
            FocusReturn();
        }
        break;
    }
}

void FInvisibleProcessor::TypingKey() {
    if (module_->sFocusClass != "VbaWindow") return;
    auto& oG = vb::Need(oG_);
    vb::ResumeNext([&] {
        const auto caretProject = globals::CMemberPath::CaretProject(oG.VBInstance());
        const globals::ProjectResolver::ActingProjectScope acting(oG, caretProject);
        const std::string member = vb::Need(oG.Scrivener()).GetMemberName();
        const std::string component = vb::Need(globals::CMemberPath::CaretComponent(oG.VBInstance())).Name();
        const std::string project = vb::Need(caretProject).Name();
        const std::string& s = oG.PathSeparator();
        std::string path = project + s + component;
        if (!member.empty()) {
            path += s + member;
            if (oG.AutoRefresh() == 1) vb::ResumeNext([&] { vb::Need(oG.Explorer()).InsureExist(path); });
        }
        // The same path in a same-named copy is another place.
        const auto madeIn = oG.CurrentHistProject();
        if (vbide::SameName(path, oG.CurrentHistItem()) && (!madeIn || madeIn == caretProject)) return;
        BookHistItem(oG, oG.CurrentHistItem(), madeIn, oG.CurrentHistItemLine(), oG.CurrentHistItemColumn());
        oG.SetCurrentHistItem(path, caretProject);
    });
}

void FInvisibleProcessor::BookClosedCodeWindow() {
    auto& oG = vb::Need(oG_);
    BookHistItem(oG, oG.CurrentHistItem(), oG.CurrentHistProject(), oG.CurrentHistItemLine(),
                 oG.CurrentHistItemColumn());
    oG.SetCurrentHistItem("", nullptr);
}

void FInvisibleProcessor::FocusReturn() {
    win::SetFocus(static_cast<win::HWND>(vb::Need(oG_).IDEWindowHandle()));
    if (msghkCodeWindow_.hWnd() != 0) win::SetFocus(msghkCodeWindow_.hWnd());
}

// The exact selected text: whole lines are read, then cut at the columns.  A selection that ends
// at the start of a line leaves that line out.
std::string FInvisibleProcessor::SelectedText() {
    auto& oG = vb::Need(oG_);
    auto& pane = vb::Need(IdeActiveCodePane(oG.VBInstance()));
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane.GetSelection(sl, sc, el, ec);
    const long count = el == sl ? 1 : (ec == 1 ? el - sl : el - sl + 1);
    auto& module = vb::Need(pane.CodeModule());
    std::string lines = sl <= module.CountOfLines() ? module.Lines(sl, count) : std::string();
    return vb::Need(oG.Scrivener()).GetTextSelection(lines, sl, el, sc, ec);
}

// Pastes and macros go in at one point: the start of the selection, which stays selected text in
// front of which `text` now stands (a selection over several lines is not split at its last line).
// Below the module's last line the text becomes a new line.  The caret ends where the selection
// ended, moved past the text.
void FInvisibleProcessor::InsertAtCaret(const std::string& text) {
    auto& oG = vb::Need(oG_);
    auto& scrivener = vb::Need(oG.Scrivener());
    auto& pane = vb::Need(IdeActiveCodePane(oG.VBInstance()));
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane.GetSelection(sl, sc, el, ec);
    auto& module = vb::Need(pane.CodeModule());
    if (sl <= module.CountOfLines()) {
        // The module is told what stood behind the caret: that text keeps the line's own end.
        const std::string line = module.Lines(sl, 1);
        const std::size_t behind = line.size() - std::min(line.size(), static_cast<std::size_t>(std::max(sc, 1L) - 1));
        module.PutInLine(sl, scrivener.InsertTextInLine(line, text, sc), behind);
    } else {
        module.InsertLines(sl, scrivener.InsertTextInLine("", text, sc));
    }
    if (el == sl) {
        scrivener.TranslateCarret(el, ec, text);
    } else {
        el += LineBreaks(text);
    }
    pane.SetSelection(el, ec, el, ec);
}

void FInvisibleProcessor::ExpandMacro(int hotKey) {
    auto& oG = vb::Need(oG_);
    auto& screen = win::Screen();
    screen.MousePointer(win::vbHourglass);
    vb::ResumeNext([&] {
        const auto database = oG.NeedCodeDatabase();
        if (!database) return;
        const auto macros = database->OpenRecordset("MacroDefs", dao::dbOpenTable);
        macros->SetIndex("Key");
        macros->Seek("=", dao::Value(hotKey));
        if (macros->NoMatch()) return;
        const dao::Value code = macros->Fields("Code").Value();
        const dao::Value enabled = macros->Fields("Enabled").Value();
        if (code.IsNull() || code.AsText().empty() || enabled.IsNull() || !enabled.AsBoolean()) return;
        InsertAtCaret(vb::Need(oG.Scrivener()).ParsePseudoCode(code.AsText()));
    });
    screen.MousePointer(win::vbDefault);
    FocusReturn();
}

}  // namespace core
