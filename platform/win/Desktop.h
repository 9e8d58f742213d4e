#pragma once
// The desktop: every window of the process, its class, text, place and state; the focus and the
// keyboard; posted messages and timers; the clipboard, the screen and the App object.  One per
// process (Instance), made afresh by Reset so each test starts from an empty desktop.
//
// Messages: Send delivers synchronously, first through the window's hooks in the order they were
// installed (each may consume the message and set the result), then to the window procedure.  Post
// queues; DoEvents delivers the queued messages and fires due timers.
//
// Window rectangles are in pixels, relative to the parent's client area (the desktop's for
// top-level windows); the client area of a window is its whole rectangle.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/vb/Event.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Screen.h"
#include "platform/win/Types.h"

namespace win {

class Timer;

// The window procedure of a class or window.
using WndProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A hook on one window.  Returns true when it consumed the message (the window procedure and later
// hooks do not see it); `result` is then what SendMessage returns.
using MessageHook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;

struct WindowCreate {
    LONG exStyle = 0;
    std::string className;
    std::string caption;
    LONG style = 0;
    RECT rect;  // pixels
    HWND parent = 0;
    HINSTANCE instance = 0;
};

class Desktop {
public:
    static Desktop& Instance();
    // Destroys every window, class, timer registration, message and clipboard content; keyboard
    // released, focus nowhere, pointer default.  Timers made before stay inert until re-enabled.
    static void Reset();
    // The desktop if one exists (for destructors that must not make one); else nullptr.
    static Desktop* Existing();
    // Changes with every Reset: a window handle kept from before a Reset means nothing after it.
    static std::uint64_t CurrentGeneration();

    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // --- Classes ---
    // Registers a window class; the procedure is used by windows that do not set their own.
    // Registering an existing class replaces nothing and returns false.
    bool RegisterClass(const std::string& name, WndProc proc = {});
    bool IsClassRegistered(const std::string& name) const;

    // --- Windows ---
    HWND DesktopWindow() const { return desktopWindow_; }
    // 0 when the class is not registered or the parent is not a window.
    HWND Create(const WindowCreate& params);
    bool Destroy(HWND h);
    bool IsWindow(HWND h) const;

    std::string ClassName(HWND h) const;
    std::string Caption(HWND h) const;
    void SetCaption(HWND h, const std::string& caption);
    // Grows with every caption SetCaption changes: a window's owner that made its caption knows it
    // still stands while this has not moved.
    std::uint64_t CaptionChanges() const { return captionChanges_; }
    // 0 for a top-level window.
    HWND Parent(HWND h) const;
    HWND SetParent(HWND h, HWND parent);  // returns the old parent, 0 on failure
    HWND Owner(HWND h) const;
    void SetOwner(HWND h, HWND owner);
    std::vector<HWND> Children(HWND parent) const;  // 0 = the top-level windows; creation order
    bool IsAncestor(HWND ancestor, HWND h) const;   // true when h is ancestor or below it
    HWND TopLevelOf(HWND h) const;

    LONG GetLong(HWND h, int index) const;
    LONG SetLong(HWND h, int index, LONG value);  // returns the old value

    RECT Rect(HWND h) const;
    // A point of the window's client area in screen pixels, and back (the mouse moving from one
    // window to another keeps its place on the screen).
    POINT ClientToScreen(HWND h, POINT p) const;
    POINT ScreenToClient(HWND h, POINT p) const;
    // Moves and sizes; sends WM_MOVE and/or WM_SIZE when they change.
    void SetRect(HWND h, const RECT& r);
    bool IsVisible(HWND h) const;                 // own WS_VISIBLE and all parents'
    bool IsIconic(HWND h) const;
    bool Show(HWND h, int command);               // ShowWindow; returns whether it was visible
    bool IsEnabled(HWND h) const;
    void Enable(HWND h, bool enabled);

    HICON SmallIcon(HWND h) const { return Icon(h, ICON_SMALL); }
    HICON Icon(HWND h, WPARAM which) const;          // ICON_SMALL or ICON_BIG
    HICON SetIcon(HWND h, WPARAM which, HICON icon);  // returns the old one
    DWORD ProcessId(HWND h) const;
    // Windows of another program (for tests): windows created from now on, or this one.
    void SetProcessId(HWND h, DWORD pid);
    DWORD CurrentProcessId() const { return currentPid_; }

    // The window's own procedure (replacing the class's); returns the previous one.
    WndProc SetWindowProc(HWND h, WndProc proc);
    // Installs a hook; it stays until the connection is dropped or the window is destroyed.
    [[nodiscard]] vb::Connection AddHook(HWND h, MessageHook hook);

    // --- Messages ---
    LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0);
    bool Post(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0);
    std::size_t PendingMessages() const { return queue_.size(); }
    // Delivers the messages queued when it starts, then fires the due timers (each at most once).
    void DoEvents();

    // --- Focus and keyboard ---
    HWND Focus() const { return focus_; }
    // Moves the focus: WM_KILLFOCUS to the old window, WM_ACTIVATE to top-level windows that lose or
    // gain it, WM_CHILDACTIVATE to an MDI child that the focus enters, WM_SETFOCUS to the new window.
    // Returns the previous focus; 0 (and nothing moves) for a window that does not exist.
    HWND SetFocus(HWND h);
    HWND ActiveWindow() const { return active_; }
    // Mouse capture (SetCapture/ReleaseCapture): the window that gets the mouse while a button is held.
    HWND Capture() const { return capture_; }
    HWND SetCapture(HWND h);  // returns the previous capture

    void SetKeyDown(int vk, bool down);
    bool IsKeyDown(int vk) const { return keysDown_.count(vk) != 0; }
    // The shift mask (vbShiftMask | vbCtrlMask | vbAltMask) of the keys held now.
    int ShiftState() const;
    // A user's key: WM_KEYDOWN, WM_CHAR for keys that type a character, WM_KEYUP, to the focus.
    // `shift` keys, and only those, are held while it is pressed.  Nothing happens without a focus.
    void PressKey(int vk, int shift = 0);
    // Types text into the focus: one WM_CHAR per character (no WM_KEYDOWN).
    void TypeText(const std::string& text);

    // --- Time ---
    // Moves the virtual clock forward by ms, firing due timers at their times, in time order, and
    // delivering posted messages before each.  Throws std::logic_error unless the current clock is
    // a vb::VirtualClock.  `between`, when given, is called with the time gone so far before each
    // step; it may throw to end the wait there.
    //
    // While nothing happens but quiet ticks (see Timer::Quiet) and no message waits, the firings
    // due before the first one that could act are skipped, so a long wait costs what happens in it
    // rather than its length.  What happened before the call is unknown here: every timer fires
    // once in it before its word counts.
    void AdvanceTime(std::int64_t ms, const std::function<void(std::int64_t)>& between = {});

    // --- Objects of the run time ---
    ClipboardObject& Clipboard() { return clipboard_; }
    ScreenObject& Screen() { return screen_; }
    AppObject& App() { return app_; }

    // Raised after a window is created and before it is destroyed (tests, the host's renderer).
    vb::Event<HWND> WindowCreated;
    vb::Event<HWND> WindowDestroying;

private:
    friend class Timer;
    Desktop();

    struct HookSlot {
        MessageHook hook;
        bool alive = true;
    };
    struct Window {
        HWND handle = 0;
        std::string className;
        std::string caption;
        HWND parent = 0;
        HWND owner = 0;
        LONG style = 0;
        LONG exStyle = 0;
        LONG userData = 0;
        LONG id = 0;
        HINSTANCE instance = 0;
        RECT rect;
        HICON smallIcon = 0;
        HICON bigIcon = 0;
        DWORD pid = 0;
        WndProc proc;
        std::vector<std::shared_ptr<HookSlot>> hooks;
        std::vector<HWND> children;
    };
    struct Posted {
        HWND h;
        UINT msg;
        WPARAM w;
        LPARAM l;
    };

    Window* Find(HWND h);
    const Window* Find(HWND h) const;
    Window& Require(HWND h);
    const Window& Require(HWND h) const;
    void Unlink(Window& w);
    void Link(Window& w, HWND parent);
    HWND MdiChildOf(HWND h) const;
    // One pass fires each due timer at most once: a timer fired in the pass carries its number.
    void FireDueTimers(std::int64_t now);
    Timer* EarliestDue(std::int64_t upTo, std::uint64_t skipPass) const;
    // Something happened that a timer's handler may see: what the timers said of their ticks before
    // no longer holds.
    void Changed() { ++changes_; }
    // Moves every quiet timer past its firings that nothing could make act, up to `upTo`.
    void SkipQuietFirings(std::int64_t upTo);

    std::map<std::string, WndProc> classes_;  // key: lower-case name
    std::map<HWND, std::unique_ptr<Window>> windows_;
    std::vector<HWND> topLevel_;
    HWND nextHandle_ = 0x10010;
    HWND desktopWindow_ = 0x10010;
    HWND focus_ = 0;
    HWND active_ = 0;
    HWND capture_ = 0;
    DWORD currentPid_ = 4242;
    DWORD newWindowPid_ = 4242;
    std::set<int> keysDown_;
    std::deque<Posted> queue_;
    // By id, which grows, so appending keeps the order that breaks ties.  A wait on the virtual clock
    // scans it at every firing, so it is a flat list (a handful of timers).
    std::vector<std::pair<std::uint64_t, Timer*>> timers_;
    std::uint64_t nextTimerId_ = 1;
    std::uint64_t nextPass_ = 1;
    std::uint64_t changes_ = 1;
    std::uint64_t captionChanges_ = 1;
    std::uint64_t generation_ = 0;
    ClipboardObject clipboard_;
    ScreenObject screen_;
    AppObject app_;
};

// Shorthands for the run time's global objects.
inline ClipboardObject& Clipboard() { return Desktop::Instance().Clipboard(); }
inline ScreenObject& Screen() { return Desktop::Instance().Screen(); }
inline AppObject& App() { return Desktop::Instance().App(); }
// `DoEvents` of the language.
inline void DoEvents() { Desktop::Instance().DoEvents(); }

}  // namespace win
