#pragma once
// What holds controls: a form, a user control, a user document.  It owns the controls (made with
// Add, as the designer would), keeps their tab order, and handles the keys the host deals with
// before a control sees them: Tab, Enter for the default button, Esc for the cancel button, and
// KeyPreview.  F1 that the key events let through opens the help topic of the focused control.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/vb/Error.h"
#include "platform/win/Types.h"

namespace forms {

// "Control array element does not exist".
inline constexpr long kErrNoSuchControl = 340;

class ControlHost {
public:
    virtual ~ControlHost();

    // Adds a control as the designer would; `index` >= 0 makes it an element of a control array
    // (also `Load ctl(i)` at run time: on a loaded host its window is made at once).  `container`
    // (a Frame or PictureBox) holds it; nullptr: the host.  A name and index in use raise 360.
    template <class T>
    std::shared_ptr<T> Add(const std::string& name, int index = -1, Control* container = nullptr) {
        auto c = std::make_shared<T>();
        Adopt(c, name, index, container);
        return c;
    }
    const std::vector<ControlPtr>& Controls() const { return controls_; }
    // nullptr when there is no such control.
    ControlPtr Find(const std::string& name, int index = -1) const;
    // Error 340 when there is no such control.
    ControlPtr Item(const std::string& name, int index = -1) const;
    template <class T>
    std::shared_ptr<T> Get(const std::string& name, int index = -1) const {
        auto c = std::dynamic_pointer_cast<T>(Item(name, index));
        if (!c) throw vb::Error(vb::kErrTypeMismatch);
        return c;
    }

    // Controls from the back to the front (the order they were made, changed by ZOrder).
    std::vector<Control*> ZOrderList() const;
    void Restack(Control& c, bool toFront);
    // Controls in tab order (TabIndex).
    std::vector<Control*> TabOrder() const;
    void SetTabIndex(Control& c, int index);  // moves it and renumbers the others, as the designer does
    Control* ActiveControl() const { return active_; }

    bool KeyPreview() const { return keyPreview_; }
    void KeyPreview(bool v) { keyPreview_ = v; }

    // The window the host's controls live in.
    virtual win::HWND HostWindow() const = 0;
    // The host whose keys rule (a user control passes them up to the form it is sited on).
    virtual ControlHost* TopHost() { return this; }
    virtual bool HostLoaded() const = 0;

    // --- For the controls ---
    void DispatchKeyDown(Control& target, int vk);
    void DispatchChar(Control& target, int ch);
    void DispatchKeyUp(Control& target, int vk);
    void NoteFocus(Control* c);
    // A click into the host's window while the focus is in another window: the window becomes the
    // active one, and the focus goes to the control that had it there last (else the first in tab
    // order), so that whatever the other window was editing ends.
    void ActivateOnClick();
    // The next control that can take the focus after `from` in tab order (previous when !forward),
    // over all hosts sited in this one; nullptr when there is none.
    Control* NextInTabOrder(Control* from, bool forward) const;
    Control* FirstInTabOrder() const { return NextInTabOrder(nullptr, true); }
    // The help topic of F1 on `c`: its own HelpContextID or its nearest container's, else the host's.
    long HelpContextOf(const Control& c) const;
    // The option buttons of a group: same host, same container.
    std::vector<Control*> Siblings(const Control& c) const;

protected:
    virtual void RaisePreviewKeyDown(int& /*keyCode*/, int& /*shift*/) {}
    virtual void RaisePreviewKeyPress(int& /*keyAscii*/) {}
    virtual void RaisePreviewKeyUp(int& /*keyCode*/, int& /*shift*/) {}
    // The host's own help topic, for controls that have none.
    virtual long HostHelpContext() const { return 0; }
    // The font new controls start with; nullptr keeps the control's default.
    virtual const StdFont* HostFont() const { return nullptr; }
    void CreateControlWindows();
    void DestroyControlWindows();
    // Gives the host window the place the host holds in twips.  `moving` is up meanwhile: the
    // WM_SIZE and WM_MOVE that follow must keep those twips, not read back rounded pixels.
    static void PlaceHostWindow(win::HWND hwnd, bool& moving, long left, long top, long width, long height);
    // The controls with no container, in tab order, containers with their contents below them.
    std::string RenderControls(int indent) const;
    std::string RenderContents(const Control* container, int indent) const;

private:
    void Adopt(const ControlPtr& c, const std::string& name, int index, Control* container);
    void CollectFocusable(std::vector<Control*>& out) const;

    std::vector<ControlPtr> controls_;
    Control* active_ = nullptr;
    bool keyPreview_ = false;
    bool suppressChar_ = false;
};

}  // namespace forms
