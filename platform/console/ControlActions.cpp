/*
 * Carries a script's steps out as user actions. FindControl resolves a dotted or indexed name
 * within a host, and SetControlValue sets a value in the way the control's concrete type takes it.
 * ClickControl clicks a control or an item it shows, and ClickWindow sends mouse messages to a
 * bare window. Types are told apart by dynamic_cast in a fixed order, items match without regard
 * to case, and each failure is a CommandError naming what was not found or not usable.
 */
#include "platform/console/ControlActions.h"

#include <functional>
#include <limits>
#include <string_view>

#include "platform/console/CommandError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ListItem.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"

namespace console {

namespace {

bool Same(const std::string& a, const std::string& b) {
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

// Accepts on, true, yes and 1, or off, false, no and 0, in any case. Any other word is refused
// rather than read as off.
bool IsOn(const std::string& v) {
    const std::string l = vb::LCase(v);
    if (l == "on" || l == "true" || l == "yes" || l == "1") return true;
    if (l == "off" || l == "false" || l == "no" || l == "0") return false;
    throw CommandError("\"" + v + "\" is not on or off");
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Click and RightClick differ only in the button passed to UserClickAt: 1 for the left button, 2
// for the right.
void ClickAt(forms::Control& c, float x, float y, ClickKind kind) {
    switch (kind) {
        case ClickKind::Click: c.UserClickAt(x, y, 1); break;
        case ClickKind::DoubleClick: c.UserDblClickAt(x, y); break;
        case ClickKind::RightClick: c.UserClickAt(x, y, 2); break;
    }
}

// Rows have fixed heights: probe the middle of each row until the control reports the item there.
template <class Hit>
bool ProbeRows(forms::Control& c, float x, long rowHeight, Hit&& hit, ClickKind kind) {
    // Probes start half a row down. With a row height of 240 and a control 1000 high, y is 120,
    // 360, 600 and 840, and the first hit is clicked. Returns false when no probe hits.
    for (float y = static_cast<float>(rowHeight) / 2; y < static_cast<float>(c.Height());
         y += static_cast<float>(rowHeight)) {
        if (hit(x, y)) {
            ClickAt(c, x, y, kind);
            return true;
        }
    }
    return false;
}

void ClickTreeNode(forms::TreeView& tree, const std::string& item, ClickKind kind) {
    forms::NodePtr node;
    // There are two passes. A full path match wins first, and only when none matches is the first
    // node in collection order whose caption alone matches taken. Nodes are counted from 1.
    for (long i = 1; i <= tree.Nodes().Count() && !node; ++i) {
        auto n = tree.Nodes().Item(i);
        if (Same(n->FullPath(), item)) node = n;
    }
    for (long i = 1; i <= tree.Nodes().Count() && !node; ++i) {
        auto n = tree.Nodes().Item(i);
        if (Same(n->Text(), item)) node = n;
    }
    if (!node) throw CommandError("the tree " + tree.Name() + " has no node " + Quoted(item));
    // Brings the node into view so that its row is among those probed below.
    node->EnsureVisible();
    // The probe x sits 60 past the node's indent. With Indentation 300, a root (Level 0) is probed
    // at 360 and a node at Level 2 at 960.
    const float x = static_cast<float>((node->Level() + 1) * tree.Indentation() + 60);
    // A row counts only when the hit test returns this very node, not another node with the same
    // text.
    const bool found = ProbeRows(tree, x, tree.RowHeight(),
                                 [&](float px, float py) { return tree.HitTest(px, py) == node; }, kind);
    if (!found) throw CommandError("the node " + Quoted(item) + " is not shown in " + tree.Name());
}

void ClickListRow(forms::ListView& list, const std::string& item, ClickKind kind) {
    const float x = 60;
    bool found = false;
    // Rows start below the column headers. Probing at x 60 hits the first column, and a row
    // matches by its item's Text.
    const float top = list.HeaderHeight();
    for (float y = top + forms::ListView::kRowHeight / 2.0f; y < static_cast<float>(list.Height()) && !found;
         y += forms::ListView::kRowHeight) {
        const auto hit = list.HitTest(x, y);
        if (hit && Same(hit->Text(), item)) {
            ClickAt(list, x, y, kind);
            found = true;
        }
    }
    if (!found) throw CommandError("the list " + list.Name() + " shows no item " + Quoted(item));
}

long ListIndexOf(long count, const std::function<std::string(long)>& text, const std::string& item) {
    for (long i = 0; i < count; ++i) {
        if (Same(text(i), item)) return i;
    }
    return -1;
}

}  // namespace

void ClickWindow(win::HWND window, ClickKind kind) {
    auto& d = win::Desktop::Instance();
    const win::RECT r = d.Rect(window);
    // The click lands at the centre of the window's rectangle. A 200 by 100 window gives x 100 and
    // y 50, packed with y in the high word and x in the low word as 0x00320064.
    const auto x = static_cast<win::LPARAM>((r.right - r.left) / 2);
    const auto y = static_cast<win::LPARAM>((r.bottom - r.top) / 2);
    const win::LPARAM at = (y << 16) | (x & 0xFFFF);
    switch (kind) {
        case ClickKind::Click:
            d.Send(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
            d.Send(window, win::WM_LBUTTONUP, 0, at);
            break;
        case ClickKind::DoubleClick:
            d.Send(window, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
            d.Send(window, win::WM_LBUTTONUP, 0, at);
            d.Send(window, win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, at);
            d.Send(window, win::WM_LBUTTONUP, 0, at);
            break;
        case ClickKind::RightClick:
            d.Send(window, win::WM_RBUTTONDOWN, win::MK_RBUTTON, at);
            d.Send(window, win::WM_RBUTTONUP, 0, at);
            break;
    }
}

forms::Control& FindControl(forms::ControlHost& host, const std::string& target, const std::string& windowName) {
    // "oEditor.txtCode": a control inside a user control sited on the window.
    const auto dot = target.find('.');
    if (dot != std::string::npos) {
        auto* inner = dynamic_cast<forms::ControlHost*>(&FindControl(host, target.substr(0, dot), windowName));
        if (!inner) throw CommandError(target.substr(0, dot) + " holds no controls");
        return FindControl(*inner, target.substr(dot + 1), windowName);
    }
    std::string name = target;
    int index = -1;
    const auto open = target.find('(');
    // Option1(2) finds Option1 with index 2, and a name without brackets keeps index -1. The
    // bracketed text must be read by DigitsValue and fit an int, or the target is refused.
    if (open != std::string::npos && target.back() == ')') {
        name = target.substr(0, open);
        const auto digits = vb::DigitsValue(std::string_view(target).substr(open + 1, target.size() - open - 2));
        if (!digits || *digits > std::numeric_limits<int>::max())
            throw CommandError(Quoted(target) + " is not a control name");
        index = static_cast<int>(*digits);
    }
    const auto c = host.Find(name, index);
    if (!c) throw CommandError(windowName + " has no control " + target);
    return *c;
}

void SetControlValue(forms::Control& control, const std::string& value) {
    if (auto* t = dynamic_cast<forms::TextBox*>(&control)) {
        t->Text(value);
    } else if (auto* cb = dynamic_cast<forms::CheckBox*>(&control)) {
        // "2" sets the check box's third, grayed state directly; other values go through IsOn to 1
        // or 0.
        cb->Value(value == "2" ? 2 : (IsOn(value) ? 1 : 0));
    } else if (auto* ob = dynamic_cast<forms::OptionButton*>(&control)) {
        ob->Value(IsOn(value));
    } else if (auto* combo = dynamic_cast<forms::ComboBox*>(&control)) {
        // A value in the list is chosen as the user would choose it, and any other value becomes
        // the combo's typed text. A list box refuses such a value instead.
        const long i = ListIndexOf(combo->ListCount(), [&](long k) { return combo->List(k); }, value);
        if (i >= 0)
            combo->UserChoose(i);
        else
            combo->Text(value);
    } else if (auto* list = dynamic_cast<forms::ListBox*>(&control)) {
        const long i = ListIndexOf(list->ListCount(), [&](long k) { return list->List(k); }, value);
        if (i < 0) throw CommandError("the list " + control.Name() + " has no item " + Quoted(value));
        list->ListIndex(i);
    } else if (auto* dir = dynamic_cast<forms::DirListBox*>(&control)) {
        // The user goes to that folder (76 when it is not there).
        dir->Path(value);
    } else if (auto* drive = dynamic_cast<forms::DriveListBox*>(&control)) {
        drive->Drive(value);
    } else {
        throw CommandError(control.Name() + " (" + control.TypeName() + ") has no value to set");
    }
}

void ClickControl(forms::Control& control, const std::string& item, ClickKind kind) {
    // A click the control would ignore is refused, as a disabled menu item is: done in silence, it
    // would show only later, as a dialog left open or a step that did nothing.
    const std::string name =
        control.Index() >= 0 ? control.Name() + "(" + std::to_string(control.Index()) + ")" : control.Name();
    if (!control.Enabled()) throw CommandError(name + " is disabled: it cannot be clicked");
    if (!control.VisibleInHost()) throw CommandError(name + " is hidden: it cannot be clicked");
    // With no item, a plain click goes through UserClick and the other kinds hit the centre, for
    // example (600, 200) for a control 1200 wide and 400 high.
    if (item.empty()) {
        const float x = static_cast<float>(control.Width()) / 2;
        const float y = static_cast<float>(control.Height()) / 2;
        if (kind == ClickKind::Click)
            control.UserClick();
        else
            ClickAt(control, x, y, kind);
        return;
    }
    if (auto* tree = dynamic_cast<forms::TreeView*>(&control)) return ClickTreeNode(*tree, item, kind);
    if (auto* list = dynamic_cast<forms::ListView*>(&control)) return ClickListRow(*list, item, kind);
    if (auto* box = dynamic_cast<forms::ListBox*>(&control)) {
        const long i = ListIndexOf(box->ListCount(), [&](long k) { return box->List(k); }, item);
        if (i < 0) throw CommandError("the list " + control.Name() + " has no item " + Quoted(item));
        box->UserChoose(i);
        // A double or right click selects the item first, then clicks the box itself at its centre
        // rather than at the item's row.
        if (kind != ClickKind::Click) ClickControl(control, "", kind);
        return;
    }
    if (auto* combo = dynamic_cast<forms::ComboBox*>(&control)) {
        const long i = ListIndexOf(combo->ListCount(), [&](long k) { return combo->List(k); }, item);
        if (i < 0) throw CommandError("the combo box " + control.Name() + " has no item " + Quoted(item));
        combo->UserChoose(i);
        return;
    }
    // A toolbar's items are its buttons, by key, caption or tool tip.
    if (auto* bar = dynamic_cast<forms::Toolbar*>(&control)) {
        // Buttons count from 1. Separators are skipped, and the first button whose key, caption or
        // tool tip matches is clicked, whatever the click kind.
        for (long i = 1; i <= bar->ButtonCount(); ++i) {
            const auto b = bar->Buttons(i);
            if (b->Style() == forms::tbrSeparator) continue;
            if (!Same(b->Key(), item) && !Same(b->Caption(), item) && !Same(b->ToolTipText(), item)) continue;
            if (!b->Enabled()) throw CommandError("the button " + Quoted(item) + " of " + control.Name() + " is disabled");
            bar->UserClickButton(i);
            return;
        }
        throw CommandError("the toolbar " + control.Name() + " has no button " + Quoted(item));
    }
    // A user control's items are those of the list or tree it holds.
    if (auto* user = dynamic_cast<forms::UserControl*>(&control)) {
        // The first inner tree, list view, list box or combo box gets the item. A user control
        // with none of these falls through to the error below.
        for (const auto& inner : user->Controls()) {
            if (dynamic_cast<forms::TreeView*>(inner.get()) || dynamic_cast<forms::ListView*>(inner.get()) ||
                dynamic_cast<forms::ListBox*>(inner.get()) || dynamic_cast<forms::ComboBox*>(inner.get()))
                return ClickControl(*inner, item, kind);
        }
    }
    throw CommandError(control.Name() + " (" + control.TypeName() + ") has no items");
}

}  // namespace console
