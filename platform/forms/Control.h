#pragma once
// The base of every control: a window on the desktop inside its form (or user control/document),
// a place in twips, visibility, enabled state, tab order and the events every control shares.
//
// Input arrives as window messages to the control's window (so message hooks on it see what the
// user does): mouse messages give the Mouse*/Click/DblClick events, keys go through the top host
// (Tab, Enter for the default button, Esc for the cancel button, KeyPreview) before KeyDown/KeyPress.
// A handler that zeroes KeyCode or KeyAscii (both passed by reference) stops the key there.
//
// The User* members act as a user would: they send the messages a real mouse or keyboard would.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/Placement.h"
#include "platform/forms/StdFont.h"
#include "platform/vb/Event.h"
#include "platform/win/Picture.h"
#include "platform/win/Types.h"

namespace forms {

class ControlHost;

// "Invalid property value".
inline constexpr long kErrInvalidPropertyValue = 380;

class Control : public std::enable_shared_from_this<Control>, public Placement<Control> {
public:
    Control(std::string typeName, std::string windowClass);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not part of a control array
    const std::string& TypeName() const { return typeName_; }
    ControlHost* Host() const { return host_; }
    Control* Container() const { return container_; }
    win::HWND hWnd() const { return hwnd_; }

    // Left, Top, Width, Height: see Placement.
    // A negative width or height raises error 380.
    void Move(long left, std::optional<long> top = {}, std::optional<long> width = {},
              std::optional<long> height = {});

    bool Visible() const { return visible_; }
    virtual void Visible(bool v);
    // Visible and inside visible containers (the form itself not counted).
    bool VisibleInHost() const;
    bool Enabled() const { return enabled_; }
    virtual void Enabled(bool v);
    int TabIndex() const { return tabIndex_; }
    void TabIndex(int v);
    bool TabStop() const { return tabStop_; }
    void TabStop(bool v) { tabStop_ = v; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }
    const std::string& ToolTipText() const { return toolTip_; }
    void ToolTipText(const std::string& v) { toolTip_ = v; }
    StdFont& Font() { return font_; }
    const StdFont& Font() const { return font_; }
    void Font(const StdFont& f) { font_ = f; }
    // The help topic F1 opens while the control has the focus; 0 defers to its container, then to
    // the form (App.HelpFile is the file).
    long HelpContextID() const { return helpContextID_; }
    void HelpContextID(long v) { helpContextID_ = v; }

    // Gives the control the focus; error 5 when it cannot take it (hidden, disabled, no window).
    void SetFocus();
    bool HasFocus() const;
    virtual bool CanHaveFocus() const { return true; }
    void Refresh() {}
    // 0 brings the control in front of its siblings, 1 sends it behind them.
    void ZOrder(int position = 0);
    // vbDefault, vbHourglass..., vbCustom with MouseIcon.
    int MousePointer() const { return mousePointer_; }
    void MousePointer(int v) { mousePointer_ = v; }
    const win::PicturePtr& MouseIcon() const { return mouseIcon_; }
    void MouseIcon(win::PicturePtr icon) { mouseIcon_ = std::move(icon); }

    vb::Event<> Click;
    vb::Event<> DblClick;
    vb::Event<> GotFocus;
    vb::Event<> LostFocus;
    vb::Event<int&, int&> KeyDown;  // KeyCode, Shift
    vb::Event<int&, int&> KeyUp;
    vb::Event<int&> KeyPress;       // KeyAscii
    vb::Event<int, int, float, float> MouseDown;  // Button, Shift, X, Y (twips)
    vb::Event<int, int, float, float> MouseUp;
    vb::Event<int, int, float, float> MouseMove;

    // --- What a user does ---
    void UserClick();  // a left click in the middle of the control
    void UserClickAt(float x, float y, int button = 1, int shift = 0);
    void UserDblClickAt(float x, float y, int shift = 0);
    // Mouse moves and releases go to the control that got the button press until it is released
    // (a drag), at the same place on the screen; so a drag is Down on one control, then Move and Up
    // over whichever controls the pointer crosses.
    void UserMouseMove(float x, float y, int button = 0, int shift = 0);
    void UserMouseDown(float x, float y, int button = 1, int shift = 0);
    void UserMouseUp(float x, float y, int button = 1, int shift = 0);
    // Focuses the control (if it is not focused) and presses the key.
    void UserKey(int vk, int shift = 0);
    void UserType(const std::string& text);

    // The control as text: one line "Name(Index) Type: value [states]" (and lines below it for
    // lists, trees and containers), each indented by `indent` spaces.
    virtual std::string Render(int indent = 0) const;

    // --- For the forms engine ---
    void Site(ControlHost* host, Control* container, std::string name, int index);
    void SetTabIndexRaw(int v) { tabIndex_ = v; }
    void CreateWindow();
    void DestroyWindow();
    virtual win::LRESULT WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l);
    // The default action of a key (after the events let it through).
    virtual void OnKeyDown(int& keyCode, int shift);
    virtual void OnChar(int& keyAscii);
    virtual bool IsContainer() const { return false; }
    // A CommandButton answers Enter itself when focused, and may be the default or cancel button.
    virtual bool TakesEnter() const { return false; }
    virtual bool IsDefaultButton() const { return false; }
    virtual bool IsCancelButton() const { return false; }
    // What Enter/Esc do to the default/cancel button, or Space to a focused button: a click.
    virtual void Press() { Click.Raise(); }

protected:
    // The text after "Type: " in the rendering; "" for nothing.
    virtual std::string RenderValue() const { return ""; }
    virtual std::string RenderStates() const;
    virtual void OnWindowCreated() {}
    virtual void OnWindowDestroyed() {}
    virtual void OnMouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    // The click of a button release; raises Click for the left button.
    virtual void OnClick(int button, float x, float y);
    virtual void OnDblClick(float /*x*/, float /*y*/) { DblClick.Raise(); }
    virtual void OnSize() {}
    std::string Indent(int n) const { return std::string(static_cast<std::size_t>(n), ' '); }
    std::string Id() const;  // "Name" or "Name(Index)"

private:
    void SyncRect();

    std::string typeName_;
    std::string windowClass_;
    std::string name_;
    int index_ = -1;
    ControlHost* host_ = nullptr;
    Control* container_ = nullptr;
    win::HWND hwnd_ = 0;
    std::uint64_t generation_ = 0;  // of the desktop the window lives on
    bool visible_ = true;
    bool enabled_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool buttonDown_ = false;  // a click needs its own button-down (not the double click's)
    std::string tag_;
    std::string toolTip_;
    long helpContextID_ = 0;
    StdFont font_;
    int mousePointer_ = 0;
    win::PicturePtr mouseIcon_;
};

using ControlPtr = std::shared_ptr<Control>;

// Quoted for renderings: the text between double quotes, control characters shown as \r, \n, \t.
std::string Quote(const std::string& text);

// How much a rendering says: every attribute (Full: a multi-line text as one quoted line,
// decorative lines and shapes with their twips, system colours), or what a person sees of the
// window (Plain).  Full unless a RenderDetailScope says otherwise.
enum class RenderDetail { Full, Plain };
RenderDetail CurrentRenderDetail();

class RenderDetailScope {
public:
    explicit RenderDetailScope(RenderDetail detail);
    ~RenderDetailScope();
    RenderDetailScope(const RenderDetailScope&) = delete;
    RenderDetailScope& operator=(const RenderDetailScope&) = delete;

private:
    RenderDetail previous_;
};

// A colour as the IDE's property window writes it ("&H8000000F"), for the detailed renderings.
std::string ColorText(long color);

}  // namespace forms
