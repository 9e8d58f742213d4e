/*
 * Maps the Win32 window calls onto the process-wide Desktop. Most functions check the handle with
 * IsWindow, forward to one Desktop method and turn its bool into BOOL 1 or 0. The check comes
 * first because Desktop accessors such as ClassName, Caption and Parent throw std::logic_error on
 * an unknown handle, while these calls must report 0. Strings reach caller buffers through
 * CopyOut. ShellExecuteA answers through a handler kept in a function-local static that
 * SetShellExecuteHandler swaps.
 */
#include "platform/win/Api.h"

#include <algorithm>
#include <cstring>

#include "platform/vb/Ascii.h"
#include "platform/win/Desktop.h"

namespace win {

namespace {

// Desktop::Instance creates the desktop on first use, so these calls work before anything else has
// set one up.
Desktop& D() { return Desktop::Instance(); }

// Lengths are compared first, so a mismatch returns without scanning; then each byte is compared
// after ASCII lower-casing, so "form1" matches "Form1".
bool SameText(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (vb::AsciiLower(a[i]) != vb::AsciiLower(b[i])) return false;
    }
    return true;
}

// A null className or caption skips that test, so FindWindowExA(0, 0, nullptr, nullptr) returns
// the first window in the list.
bool Matches(HWND h, const char* className, const char* caption) {
    if (className && !SameText(D().ClassName(h), className)) return false;
    if (caption && !SameText(D().Caption(h), caption)) return false;
    return true;
}

// Keeps at most maxCount - 1 bytes: "Form1" with maxCount 4 writes "For" plus NUL and returns 3,
// and maxCount 1 writes only the NUL. A null buffer or a non-positive maxCount writes nothing.
int CopyOut(const std::string& text, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    const int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

ShellExecuteHandler& ShellHandler() {
    static ShellExecuteHandler handler;
    return handler;
}

}  // namespace

HWND FindWindowA(const char* className, const char* caption) { return FindWindowExA(0, 0, className, caption); }

// Parent 0 or the desktop window searches the top-level windows in the order they were linked. The
// list is a copy, and a childAfter that is not in it gives 0.
HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* caption) {
    if (parent != 0 && !D().IsWindow(parent)) return 0;
    const auto list = D().Children(parent);
    auto it = list.begin();
    if (childAfter != 0) {
        it = std::find(list.begin(), list.end(), childAfter);
        if (it == list.end()) return 0;
        ++it;
    }
    for (; it != list.end(); ++it) {
        if (Matches(*it, className, caption)) return *it;
    }
    return 0;
}

HWND CreateWindowExA(LONG exStyle, const char* className, const char* caption, LONG style, int x, int y,
                     int width, int height, HWND parent, HWND /*menu*/, HINSTANCE instance, LPARAM /*param*/) {
    // A null class name fails here, before the desktop is asked; menu and param are not used.
    if (!className) return 0;
    WindowCreate p;
    p.exStyle = exStyle;
    p.className = className;
    p.caption = caption ? caption : "";
    p.style = style;
    // Width and height become the right and bottom edges: x 10, y 20, width 100, height 50 gives
    // {10, 20, 110, 70}.
    p.rect = RECT{x, y, x + width, y + height};
    p.parent = parent;
    p.instance = instance;
    return D().Create(p);
}

BOOL DestroyWindow(HWND h) { return D().Destroy(h) ? 1 : 0; }

HWND SetParent(HWND child, HWND newParent) { return D().SetParent(child, newParent); }

HWND GetParent(HWND h) {
    if (!D().IsWindow(h)) return 0;
    const HWND p = D().Parent(h);
    // A top-level window has parent 0, so an owned top-level window reports its owner instead.
    return p != 0 ? p : D().Owner(h);
}

BOOL IsWindow(HWND h) { return D().IsWindow(h) ? 1 : 0; }
BOOL ShowWindow(HWND h, int command) { return D().Show(h, command) ? 1 : 0; }
BOOL IsWindowVisible(HWND h) { return D().IsVisible(h) ? 1 : 0; }
BOOL IsIconic(HWND h) { return D().IsIconic(h) ? 1 : 0; }

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL /*repaint*/) {
    // Negative sizes are rejected; SetRect then sends WM_MOVE and WM_SIZE for whatever changed.
    if (!D().IsWindow(h) || width < 0 || height < 0) return 0;
    D().SetRect(h, RECT{x, y, x + width, y + height});
    return 1;
}

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* placement) {
    if (!placement || placement->length != kWindowPlacementSize || !D().IsWindow(h)) return 0;
    placement->flags = 0;
    // IsVisible also requires every ancestor to be visible, so a window inside a hidden parent
    // reports SW_HIDE; a maximised state is never reported.
    placement->showCmd = !D().IsVisible(h) ? SW_HIDE : D().IsIconic(h) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = D().Rect(h);
    return 1;
}

HWND SetCapture(HWND h) { return D().SetCapture(h); }
BOOL ReleaseCapture() {
    // SetCapture(0) clears the capture, because 0 is never a window.
    D().SetCapture(0);
    return 1;
}
HWND GetCapture() { return D().Capture(); }
HWND GetFocus() { return D().Focus(); }
HWND SetFocus(HWND h) { return D().SetFocus(h); }

int GetClassNameA(HWND h, char* buffer, int maxCount) {
    if (!D().IsWindow(h)) return 0;
    return CopyOut(D().ClassName(h), buffer, maxCount);
}

int GetWindowTextA(HWND h, char* buffer, int maxCount) {
    if (!D().IsWindow(h)) return 0;
    return CopyOut(D().Caption(h), buffer, maxCount);
}

BOOL SetWindowTextA(HWND h, const char* text) {
    if (!D().IsWindow(h)) return 0;
    // Goes through Send so hooks and the window procedure see WM_SETTEXT; the caption changes only
    // when the message reaches DefWindowProcA or code that sets it.
    D().Send(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return 1;
}

DWORD GetWindowThreadProcessId(HWND h, DWORD* processId) {
    if (!D().IsWindow(h)) {
        if (processId) *processId = 0;
        return 0;
    }
    if (processId) *processId = D().ProcessId(h);
    return 1;  // one thread
}

DWORD GetCurrentProcessId() { return D().CurrentProcessId(); }
HWND GetDesktopWindow() { return D().DesktopWindow(); }
LONG GetWindowLongA(HWND h, int index) { return D().GetLong(h, index); }
LONG SetWindowLongA(HWND h, int index, LONG value) { return D().SetLong(h, index, value); }
LRESULT SendMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return D().Send(h, msg, wParam, lParam); }
BOOL PostMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) { return D().Post(h, msg, wParam, lParam) ? 1 : 0; }

LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    Desktop& d = D();
    if (!d.IsWindow(h)) return 0;
    switch (msg) {
        case WM_CLOSE: d.Destroy(h); return 0;
        case WM_SETTEXT: d.SetCaption(h, lParam ? reinterpret_cast<const char*>(lParam) : ""); return 1;
        case WM_GETICON: return d.Icon(h, wParam);
        case WM_SETICON: return d.SetIcon(h, wParam, lParam);
        default: return 0;
    }
}

short GetKeyState(int vk) {
    // The low toggle bit is never set, and a released key reads 0.
    return static_cast<short>(D().IsKeyDown(vk) ? 0xFF80 : 0);
}

HINSTANCE ShellExecuteA(HWND h, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand) {
    const auto& handler = ShellHandler();
    if (!handler) return 31;
    // Null pointers become "" because the handler takes std::string references, which cannot be
    // built from null.
    return handler(h, operation ? operation : "", file ? file : "", parameters ? parameters : "",
                   directory ? directory : "", showCommand);
}

ShellExecuteHandler SetShellExecuteHandler(ShellExecuteHandler handler) {
    // The old handler is moved out before the new one goes in, so the caller can reinstall it
    // later.
    ShellExecuteHandler old = std::move(ShellHandler());
    ShellHandler() = std::move(handler);
    return old;
}

}  // namespace win
