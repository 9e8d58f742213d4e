/*
 * Keeps a host's controls in one vector whose order is the z-order (back to front), while each
 * control's TabIndex gives a separate tab order, and routes the keyboard for them. Adopt sites a
 * control, gives it the host font and the next tab index, and makes its window if the host is
 * loaded. Keys pass through DispatchKeyDown, DispatchChar and DispatchKeyUp, which share
 * suppressChar_ so that the character after a Tab, a default-button Enter or a cancel-button
 * Escape is dropped. Focus moves walk CollectFocusable, which descends into nested hosts, and
 * NoteFocus passes the remembered control up to TopHost.
 */
#include "platform/forms/ControlHost.h"

#include <algorithm>

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Interaction.h"
#include "platform/win/Desktop.h"

namespace forms {

ControlHost::~ControlHost() = default;

void ControlHost::Adopt(const ControlPtr& c, const std::string& name, int index, Control* container) {
    // The duplicate check comes before siting, so a refused Add leaves the control unsited and the
    // list unchanged.
    if (Find(name, index)) throw vb::Error(360, "Object already loaded");
    c->Site(this, container, name, index);
    if (const StdFont* font = HostFont()) c->Font(*font);
    // New controls go to the end of the tab order, as the designer places them.
    int next = 0;
    for (const auto& other : controls_) next = std::max(next, other->TabIndex() + 1);
    controls_.push_back(c);
    // The control is first pushed with the new index, then renumbered. For example, with tab
    // indexes 0, 1 and 4 in use, next is 5. SetTabIndex clamps 5 to the 3 others and renumbers, so
    // the new control gets 3 and the one that had 4 gets 2.
    SetTabIndex(*c, next);
    if (HostLoaded()) c->CreateWindow();
}

// A linear search matching name and index together. A plain control has index -1, so Find of a
// name alone never returns element 0 of a control array.
ControlPtr ControlHost::Find(const std::string& name, int index) const {
    for (const auto& c : controls_) {
        if (c->Name() == name && c->Index() == index) return c;
    }
    return nullptr;
}

ControlPtr ControlHost::Item(const std::string& name, int index) const {
    auto c = Find(name, index);
    if (!c) throw vb::Error(kErrNoSuchControl);
    return c;
}

std::vector<Control*> ControlHost::ZOrderList() const {
    std::vector<Control*> out;
    // Raw pointers in vector order; they stay valid only while the host keeps the controls.
    for (const auto& c : controls_) out.push_back(c.get());
    return out;
}

void ControlHost::Restack(Control& c, bool toFront) {
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const ControlPtr& p) { return p.get() == &c; });
    // A control that is not in this host is ignored.
    if (it == controls_.end()) return;
    // The extra shared_ptr keeps the control alive while it is out of the vector between erase and
    // insert.
    ControlPtr keep = *it;
    controls_.erase(it);
    if (toFront)
        controls_.push_back(keep);
    else
        controls_.insert(controls_.begin(), keep);
}

std::vector<Control*> ControlHost::TabOrder() const {
    std::vector<Control*> out;
    for (const auto& c : controls_) out.push_back(c.get());
    // stable_sort keeps the z-order among controls with equal TabIndex.
    std::stable_sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return out;
}

// Rebuilds the whole order: it takes c out, reinserts it at index (capped at the count of the
// others) and numbers all controls 0..n-1, so the indexes stay dense. For example, with A0 B1 C2,
// SetTabIndex(A, 5) inserts at min(5, 2) = 2, giving B0 C1 A2.
void ControlHost::SetTabIndex(Control& c, int index) {
    std::vector<Control*> order = TabOrder();
    std::erase(order, &c);
    const auto at = static_cast<std::size_t>(std::min<int>(index, static_cast<int>(order.size())));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &c);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndexRaw(static_cast<int>(i));
}

void ControlHost::NoteFocus(Control* c) {
    active_ = c;
    // A host sited in another also records the focus in its top host, so the form's
    // ActivateOnClick can return to a control inside a user control.
    if (TopHost() != this) TopHost()->NoteFocus(c);
}

void ControlHost::CollectFocusable(std::vector<Control*>& out) const {
    for (Control* c : TabOrder()) {
        // Hidden, disabled and windowless controls are skipped, together with their contents when
        // they are hosts.
        if (!c->VisibleInHost() || !c->Enabled() || !c->hWnd()) continue;
        // A user control with focusable parts of its own is entered through them.
        if (auto* inner = dynamic_cast<ControlHost*>(c)) {
            std::vector<Control*> parts;
            inner->CollectFocusable(parts);
            if (!parts.empty()) {
                out.insert(out.end(), parts.begin(), parts.end());
                continue;
            }
        }
        // A host with nothing focusable inside is taken like any control: it goes in only if it
        // can have focus and has TabStop.
        if (c->CanHaveFocus() && c->TabStop()) out.push_back(c);
    }
}

void ControlHost::ActivateOnClick() {
    // Works on the top host, so a click inside a user control activates its form.
    ControlHost* top = TopHost();
    win::Desktop& d = win::Desktop::Instance();
    const win::HWND window = top->HostWindow();
    if (!window || !d.IsWindow(window)) return;
    const win::HWND focus = d.Focus();
    // If the focus is already in the same top-level window, nothing moves: clicks inside the
    // active form leave the focus alone.
    if (focus && d.TopLevelOf(focus) == d.TopLevelOf(window)) return;
    Control* to = top->active_;
    // The remembered control is passed over when it lost its window or can no longer take the
    // focus. If no control qualifies, the focus is not set.
    if (!to || !to->hWnd() || !to->Enabled() || !to->VisibleInHost() || !to->CanHaveFocus()) to = top->FirstInTabOrder();
    if (to && to->hWnd()) d.SetFocus(to->hWnd());
}

Control* ControlHost::NextInTabOrder(Control* from, bool forward) const {
    std::vector<Control*> list;
    CollectFocusable(list);
    if (list.empty()) return nullptr;
    auto it = std::find(list.begin(), list.end(), from);
    // A from that is not in the list (nullptr, or a control that cannot take the focus) gives the
    // first entry going forward and the last going back.
    if (it == list.end()) return forward ? list.front() : list.back();
    std::size_t i = static_cast<std::size_t>(it - list.begin());
    const std::size_t n = list.size();
    // Wraps around. With 3 entries, forward from 2 gives (2+1)%3 = 0 and backward from 0 gives
    // (0+3-1)%3 = 2.
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    return list[i];
}

std::vector<Control*> ControlHost::Siblings(const Control& c) const {
    std::vector<Control*> out;
    for (const auto& other : controls_) {
        // Matching on both container and type name keeps option buttons inside a Frame apart from
        // those on the host itself; c itself is in the result.
        if (other->Container() == c.Container() && other->TypeName() == c.TypeName()) out.push_back(other.get());
    }
    return out;
}

// Steps in order: Tab navigation, Enter to the default button, Escape to the cancel button, the
// host's preview event, the control's KeyDown event, F1 help, then the control's own handling.
// Either event can set the code to 0 to stop the later steps.
void ControlHost::DispatchKeyDown(Control& target, int vk) {
    // Holds the target alive, since a handler may unload or remove it while this runs.
    auto keep = target.shared_from_this();
    // Cleared first so a flag left from an earlier key never swallows this key's character.
    suppressChar_ = false;
    win::Desktop& d = win::Desktop::Instance();
    const int shift = d.ShiftState();
    // Ctrl+Tab and Alt+Tab go on to the events instead of moving the focus, and Shift reverses the
    // direction. A navigating Tab never reaches KeyDown.
    if (vk == win::VK_TAB && !(shift & (win::vbCtrlMask | win::vbAltMask))) {
        // Set even when no control can take the focus, so the Tab character is never typed into
        // the target.
        suppressChar_ = true;
        if (Control* next = NextInTabOrder(&target, !(shift & win::vbShiftMask))) d.SetFocus(next->hWnd());
        return;
    }
    // A target that takes Enter itself keeps it. Otherwise the first enabled default button in tab
    // order is pressed and no KeyDown is raised.
    if (vk == win::VK_RETURN && !target.TakesEnter()) {
        for (Control* c : TabOrder()) {
            if (c->IsDefaultButton() && c->Enabled()) {
                suppressChar_ = true;
                c->Press();
                return;
            }
        }
    }
    if (vk == win::VK_ESCAPE) {
        for (Control* c : TabOrder()) {
            if (c->IsCancelButton() && c->Enabled()) {
                suppressChar_ = true;
                c->Press();
                return;
            }
        }
    }
    // Copies, so handlers can change or zero the code and shift state they are passed.
    int code = vk;
    int sh = shift;
    if (keyPreview_) {
        RaisePreviewKeyDown(code, sh);
        if (code == 0) return;
    }
    target.KeyDown.Raise(code, sh);
    if (code == 0) return;
    if (code == win::VK_F1) {
        // The form's help key: the topic of the focused control (or its form), in App.HelpFile.
        if (const long context = target.Host() ? target.Host()->HelpContextOf(target) : 0) {
            CurrentInteraction().ShowHelp(
                HelpRequest{win::Desktop::Instance().App().HelpFile(), context, cdlHelpContext, ""});
            return;
        }
    }
    // F1 also gets here when no help context was found.
    target.OnKeyDown(code, sh);
}

long ControlHost::HelpContextOf(const Control& c) const {
    // The first nonzero HelpContextID from c up through its containers wins. For example, a text
    // box with 0 inside a frame with 12 gives 12; if all are 0, the host's own context is used.
    for (const Control* k = &c; k; k = k->Container()) {
        if (k->HelpContextID() != 0) return k->HelpContextID();
    }
    return HostHelpContext();
}

void ControlHost::DispatchChar(Control& target, int ch) {
    auto keep = target.shared_from_this();
    // One-shot: the character after a handled Tab, Enter or Escape is dropped, and the flag is
    // cleared so the next one is delivered.
    if (suppressChar_) {
        suppressChar_ = false;
        return;
    }
    int ascii = ch;
    if (keyPreview_) {
        RaisePreviewKeyPress(ascii);
        if (ascii == 0) return;
    }
    target.KeyPress.Raise(ascii);
    if (ascii == 0) return;
    target.OnChar(ascii);
}

void ControlHost::DispatchKeyUp(Control& target, int vk) {
    auto keep = target.shared_from_this();
    // The key press is over: a character it did not type (Tab that moved the focus away) must not
    // swallow the next one typed.
    suppressChar_ = false;
    int code = vk;
    int sh = win::Desktop::Instance().ShiftState();
    // A preview handler that zeroes the code keeps KeyUp from the control.
    if (keyPreview_) {
        RaisePreviewKeyUp(code, sh);
        if (code == 0) return;
    }
    target.KeyUp.Raise(code, sh);
}

void ControlHost::CreateControlWindows() {
    // Containers first, so their contents can be created inside them.
    for (const auto& c : controls_) {
        if (c->IsContainer() && !c->Container()) c->CreateWindow();
    }
    // Each pass makes the windows of controls that still lack one and whose container, if any, now
    // has one. Nested containers are thus created level by level, each container before its
    // contents.
    for (int pass = 0; pass < 8; ++pass) {
        for (const auto& c : controls_) {
            if (!c->hWnd() && (!c->Container() || c->Container()->hWnd())) c->CreateWindow();
        }
    }
}

void ControlHost::PlaceHostWindow(win::HWND hwnd, bool& moving, long left, long top, long width,
                                  long height) {
    // The Done guard clears moving on every exit, a throw from SetRect included, so later WM_SIZE
    // and WM_MOVE read the window's pixels again.
    moving = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{moving};
    win::Desktop::Instance().SetRect(hwnd, win::TwipsRect(left, top, width, height));
}

void ControlHost::DestroyControlWindows() {
    // active_ is cleared first so focus code never reaches a control without a window.
    active_ = nullptr;
    // Reverse vector order, so a control that comes after its container in the vector loses its
    // window before the container does.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) (*it)->DestroyWindow();
}

std::string ControlHost::RenderContents(const Control* container, int indent) const {
    std::string out;
    for (Control* c : TabOrder()) {
        // Only controls placed directly in container, in tab order; nullptr picks those on the
        // host itself. Each container is followed by its contents, indented by 2 more.
        if (c->Container() != container) continue;
        out += c->Render(indent);
        if (c->IsContainer()) out += RenderContents(c, indent + 2);
    }
    return out;
}

std::string ControlHost::RenderControls(int indent) const { return RenderContents(nullptr, indent); }

}  // namespace forms
