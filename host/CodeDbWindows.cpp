/*
 * Keeps weak handles to the code database and macro definitions components, noted by NoteLarder
 * and NoteLexicon, and turns them into the loaded windows that commands work on. LarderWindow and
 * LexiconWindow lock those handles and yield a form only while it is loaded, so a component that
 * has gone or a form that is unloaded simply drops out of CodeDbWindows. RenderCodeDbWindow picks
 * a renderer by the form's concrete type, and each renderer puts its own list between the shared
 * toolbar, code box and help line pieces. RenderCodeDatabaseFile opens a database file read only
 * and lists four of its tables in index order.
 */
#include "host/CodeDbWindows.h"

#include <vector>

#include "host/Console.h"
#include "larder/CLarder.h"
#include "lexicon/CLexicon.h"
#include "codedb/HotKeyCode.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/vb/Strings.h"

namespace host {

namespace {

// Weak, so noting a component does not keep it alive: lock() yields null once every owner has let
// it go, and the function-local static exists before any note is made.
std::weak_ptr<larder::CLarder>& Larder() {
    static std::weak_ptr<larder::CLarder> larder;
    return larder;
}

std::weak_ptr<lexicon::CLexicon>& Lexicon() {
    static std::weak_ptr<lexicon::CLexicon> lexicon;
    return lexicon;
}

}  // namespace

larder::FLarder* LarderWindow() {
    const auto l = Larder().lock();
    // Null when the component is gone, when it has no form, or when its form is not loaded; the
    // pointer returned stays valid only while some other owner keeps the component.
    return l && l->Form() && l->Form()->Loaded() ? l->Form().get() : nullptr;
}

lexicon::FLexicon* LexiconWindow() {
    const auto l = Lexicon().lock();
    return l && l->Form() && l->Form()->Loaded() ? l->Form().get() : nullptr;
}

std::vector<forms::Form*> CodeDbWindows() {
    std::vector<forms::Form*> out;
    if (auto* l = LarderWindow()) out.push_back(l);
    if (auto* x = LexiconWindow()) out.push_back(x);
    return out;
}

std::string CodeDbWindowState(const forms::Form& window) {
    return std::string("window, ") + (window.Visible() ? "shown" : "hidden");
}

namespace {

// "[Save]", "[Save (disabled)]": a button by its caption, else its tool tip.
std::string Buttons(const std::vector<const forms::Toolbar*>& bars) {
    std::string s;
    for (const auto* bar : bars) {
        // Buttons are numbered from 1 through ButtonCount inclusive, and separators are skipped.
        for (long i = 1; i <= bar->ButtonCount(); ++i) {
            const auto b = bar->Buttons(i);
            if (b->Style() == forms::tbrSeparator) continue;
            const std::string name = b->Caption().empty() ? b->ToolTipText() : b->Caption();
            // A blank goes only between entries, so an enabled Save and a disabled Print give
            // "[Save] [Print (disabled)]".
            s += (s.empty() ? "" : " ") + std::string("[") + name + (b->Enabled() ? "" : " (disabled)") + "]";
        }
    }
    // The line appears even when no bar has a button, and then it ends right after "toolbar: ".
    return "  toolbar: " + s + "\n";
}

std::string CodeBox(const forms::TextBox& box) {
    // A hidden box shows none of its text; a visible one lists its text line by line, split on CR
    // LF.
    if (!box.Visible()) return "  code: (hidden)\n";
    std::string s = std::string("  code") + (box.Enabled() ? "" : " (disabled)") + (box.HasFocus() ? " [focus]" : "") +
                    ":\n";
    for (const auto& line : vb::Split(box.Text(), "\r\n")) s += "    | " + line + "\n";
    return s;
}

std::string HelpLine(const forms::MarkupLabel& label) {
    return "  help: " + label.PlainText() + "\n";
}

std::string RenderLarder(larder::FLarder& w) {
    std::string s = Buttons({w.Toolbar3.get(), w.Toolbar5.get(), w.Toolbar1.get(), w.Toolbar2.get()});
    s += std::string("  tree") + (w.TreeView1->HasFocus() ? " [focus]" : "") + ":\n";
    const auto selected = w.TreeView1->SelectedItem();
    // The selected node is marked with "> ", and while its label is being edited, the edit text
    // shows in place of the node's text.
    auto line = [&](const forms::Node& n, const char* indent) {
        const bool current = &n == selected.get();
        const bool editing = current && w.TreeView1->Editing();
        s += std::string(current ? "  > " : "    ") + indent + (editing ? w.TreeView1->EditText() + " (renaming)" : n.Text()) +
             "\n";
    };
    // Walks only two levels: each top-level node and then its direct children, indented two more
    // blanks; deeper nodes are not listed.
    for (const forms::Node* n = w.TreeView1->Nodes().Top().Child().get(); n; n = n->Next().get()) {
        line(*n, "");
        for (auto c = n->Child(); c; c = c->Next()) line(*c, "  ");
    }
    if (w.TreeView1->Nodes().Count() == 0) s += "    (empty)\n";
    s += CodeBox(*w.txtCode);
    if (w.EditPending()) s += "  (unsaved change)\n";
    return s + HelpLine(*w.SHLabel1);
}

std::string RenderLexicon(lexicon::FLexicon& w) {
    std::string s = Buttons({w.Toolbar0.get(), w.Toolbar1.get(), w.Toolbar2.get(), w.Toolbar3.get()});
    const auto& list = *w.lstHotKeys;
    s += std::string("  hot keys") + (list.HasFocus() ? " [focus]" : "") + ":\n";
    for (long i = 0; i < list.ListCount(); ++i) {
        // Takes CurrentCode to hold at least ListCount entries, one for each row of the list in
        // the same order.
        const std::string& code = w.CurrentCode()[static_cast<std::size_t>(i)];
        std::string first = code.substr(0, code.find("\r\n"));
        // Shows only the code's first line, cut to 40 characters plus "...": a 50-character first
        // line shows its first 40.
        if (first.size() > 40) first = first.substr(0, 40) + "...";
        s += std::string(i == list.ListIndex() ? "  > " : "    ") + (list.Selected(i) ? "[x] " : "[ ] ") + list.List(i) +
             (code.empty() ? "" : "  " + first) + "\n";
    }
    s += CodeBox(*w.txtCode);
    return s + HelpLine(*w.SHLabel1);
}

}  // namespace

// Replaces any component noted before, keeping only a weak handle to it.
void NoteLarder(const std::shared_ptr<larder::CLarder>& component) { Larder() = component; }
void NoteLexicon(const std::shared_ptr<lexicon::CLexicon>& component) { Lexicon() = component; }

std::string RenderCodeDbWindow(forms::Form& window) {
    std::string s = window.Caption() + "  [" + CodeDbWindowState(window) + "]\n";
    // The form's concrete type decides the body, and any other form gets only its caption line.
    if (auto* l = dynamic_cast<larder::FLarder*>(&window)) return s + RenderLarder(*l);
    if (auto* x = dynamic_cast<lexicon::FLexicon*>(&window)) return s + RenderLexicon(*x);
    return s;
}

void CloseCodeDbWindow(forms::Form& window) {
    if (!window.Visible()) throw CommandError("the window \"" + window.Caption() + "\" is not shown");
    window.CloseBox();
}

void ExpandCodeDbNode(forms::Form& window, const std::string& node, bool expand) {
    auto* w = dynamic_cast<larder::FLarder*>(&window);
    if (!w) throw CommandError("\"" + window.Caption() + "\" has no tree");
    // The first node whose text or full path matches, ignoring case, is the one expanded; later
    // nodes with the same text are never reached.
    for (const auto& n : w->TreeView1->Nodes().All()) {
        if (vb::StrComp(n->Text(), node, vb::CompareMethod::Text) == 0 ||
            vb::StrComp(n->FullPath(), node, vb::CompareMethod::Text) == 0) {
            w->TreeView1->UserExpand(n, expand);
            return;
        }
    }
    throw CommandError("the tree of \"" + window.Caption() + "\" has no node \"" + node + "\"");
}

std::string RenderCodeDatabaseFile(const std::string& path) {
    // A listing is read only: a file of an earlier version stays as it is.
    const auto db = dao::OpenDatabase(path, true);
    std::string s;
    auto text = [](const dao::Value& v) {
        if (v.IsNull()) return std::string("(null)");
        const std::string t = v.AsText();
        const auto end = t.find("\r\n");
        // A null value prints as (null); text prints its first line in quotes, followed by " ..."
        // when more lines come after it.
        return "\"" + t.substr(0, end) + "\"" + (end == std::string::npos ? "" : " ...");
    };
    // Each table is read through the named index, so rows come in that index's order. MoveFirst is
    // called only when the count is positive. The heading gives RecordCount rather than the number
    // of rows printed, so the MacroDefs and CPBuffers lists can be shorter than their counts.
    auto table = [&](const char* name, const char* index, auto&& row) {
        auto rs = db->OpenRecordset(name, dao::dbOpenTable);
        rs->SetIndex(index);
        std::string rows;
        const long count = rs->RecordCount();
        if (count > 0) rs->MoveFirst();
        for (; !rs->Eof(); rs->MoveNext()) rows += row(*rs);
        s += std::string(name) + " (" + std::to_string(count) + (count == 1 ? " row" : " rows") + ")\n" + rows;
    };
    table("Categories", "Categ", [&](dao::Recordset& rs) {
        return "  " + rs.Fields("Categ").Value().AsText() + "  " + text(rs.Fields("Name").Value()) + "\n";
    });
    table("CodeChunks", "PrimaryKey", [&](dao::Recordset& rs) {
        return "  " + rs.Fields("CodeId").Value().AsText() + "  category " + rs.Fields("Categ").Value().AsText() + "  " +
               text(rs.Fields("Name").Value()) + "  " + text(rs.Fields("Code").Value()) + "\n";
    });
    table("MacroDefs", "Key", [&](dao::Recordset& rs) {
        const dao::Value code = rs.Fields("Code").Value();
        // A null Enabled counts as off.
        const bool on = !rs.Fields("Enabled").Value().IsNull() && rs.Fields("Enabled").Value().AsBoolean();
        // A row that has no code and is off prints nothing, but it still counts in the heading.
        if ((code.IsNull() || code.AsText().empty()) && !on) return std::string();
        const long key = static_cast<long>(rs.Fields("Key").Value().AsLong());
        const std::string name = codedb::HotKeyName(key);
        // The hot key's name is added in parentheses only when HotKeyName gives a non-empty one.
        return "  " + std::to_string(key) + (name.empty() ? "" : " (" + name + ")") + (on ? "  on  " : "  off  ") +
               text(code) + "\n";
    });
    table("CPBuffers", "Key", [&](dao::Recordset& rs) {
        const dao::Value code = rs.Fields("Code").Value();
        if (code.IsNull() || code.AsText().empty()) return std::string();
        return "  " + rs.Fields("Key").Value().AsText() + "  " + text(code) + "\n";
    });
    db->Close();
    return s;
}

}  // namespace host
