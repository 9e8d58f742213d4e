#pragma once
// The frame of a tool window that lives either docked in the IDE (a tool window holding a user
// document) or floating (a window of the IDE's own tool-window class holding a form).  Both hosts
// are made once and kept for the whole connection; only the one of the current style is shown, and
// Current names it.  The component owns one frame, gives it its row of the tool table and the
// steps that are its own (ToolFrameOwner), and forwards its frame members to it.
#include <memory>
#include <string>

#include "platform/vbide/model/Fwd.h"
#include "platform/win/Types.h"
#include "shared/ToolFrameRow.h"

namespace globals {
class CGlobals;
}
namespace forms {
class Form;
class UserDocument;
}  // namespace forms
namespace vbide {
class AddIn;
}

namespace shared {

class ToolHost;

inline constexpr long kStyleFloating = 0;
inline constexpr long kStyleDocked = 1;

class ToolFrameOwner {
public:
    virtual ~ToolFrameOwner() = default;
    // A new floating host (not loaded yet).
    virtual std::shared_ptr<forms::Form> NewFloatingHost() = 0;
    // The last step of Show, and of ChangeStyle after its Show.
    virtual void AfterShow() {}
    virtual void AfterChangeStyle() {}
};

class ToolFrame {
public:
    // The style is read from the settings here, as the component is created.
    ToolFrame(const ToolFrameRow& row, ToolFrameOwner& owner);
    ~ToolFrame();
    ToolFrame(const ToolFrame&) = delete;
    ToolFrame& operator=(const ToolFrame&) = delete;

    const ToolFrameRow& Row() const { return row_; }
    void SetoG(std::shared_ptr<globals::CGlobals> oG) { oG_ = std::move(oG); }

    // False when the frame was destroyed, or its windows, while the parent search let the IDE process
    // messages: the caller then touches nothing of its own either (it may be gone with the frame).
    bool CreateWindows(const std::shared_ptr<vbide::AddIn>& addIn);
    vbide::WindowPtr DockedWindow() const { return dockedWindow_; }
    win::HWND NormalWindowHandle() const { return normalWindow_; }
    std::shared_ptr<forms::Form> NormalWindow() const { return form_; }
    long WindowStyle() const { return style_; }
    void Show();
    void Hide();
    void ChangeStyle(long newStyle);
    void SetFocus();
    bool Visible() const;
    void DestroyWindows();
    // Stores the style held (the component's end).
    void StoreStyle() const;

    // The host of the current style (nullptr before the windows exist), and both hosts.
    std::shared_ptr<ToolHost> Current() const;
    // Points Current at whichever host `host` is; anything else leaves it unchanged.
    void SetCurrent(const std::shared_ptr<ToolHost>& host);
    bool HasCurrent() const { return hasCurrent_; }
    bool CurrentIsDocument() const { return currentIsDocument_; }
    std::shared_ptr<forms::UserDocument> Document() const { return document_; }
    std::shared_ptr<forms::Form> Form() const { return form_; }

    // How many times the parent search may look before the frame gives up floating.
    static constexpr int kParentSearchTries = 100;

private:
    win::HWND FindParentWindow();
    void MakeFloatingWindow(win::HWND parent);
    bool Docked() const { return style_ == kStyleDocked; }
    std::string Setting(const std::string& section, const std::string& key, const std::string& def) const;

    const ToolFrameRow& row_;
    ToolFrameOwner& owner_;
    std::shared_ptr<globals::CGlobals> oG_;
    long style_ = kStyleFloating;
    vbide::WindowPtr dockedWindow_;
    std::shared_ptr<forms::UserDocument> document_;
    std::shared_ptr<forms::Form> form_;
    win::HWND normalWindow_ = 0;
    bool currentIsDocument_ = false;
    bool hasCurrent_ = false;
    bool destroyed_ = false;
    // The style the settings asked for when the floating window could not be made (stored as it was).
    long requestedStyle_ = -1;
    // Watched across the message processing of the parent search: the frame may be gone after it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shared
