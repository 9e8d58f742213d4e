#pragma once
// The Win32 calls by their own names, over the desktop.  Failures are reported as Win32 reports
// them (0 / FALSE), never by exceptions.  A null string pointer means "any" where Win32 allows NULL;
// "" matches only an empty caption.  Class names and captions compare case-insensitively.
#include <functional>
#include <string>

#include "platform/win/Types.h"

namespace win {

HWND FindWindowA(const char* className, const char* caption);
// Children of `parent` (0: top-level windows) after `childAfter` (0: from the first).
HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* caption);
// 0 when the class is not registered or the parent is not a window.  Position and size in pixels.
HWND CreateWindowExA(LONG exStyle, const char* className, const char* caption, LONG style, int x,
                     int y, int width, int height, HWND parent, HWND menu, HINSTANCE instance,
                     LPARAM param);
BOOL DestroyWindow(HWND h);
HWND SetParent(HWND child, HWND newParent);  // newParent 0: the desktop
HWND GetParent(HWND h);
BOOL IsWindow(HWND h);
BOOL ShowWindow(HWND h, int command);  // nonzero when it was visible before
BOOL IsWindowVisible(HWND h);
BOOL IsIconic(HWND h);
BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint);
// FALSE unless placement->length is 44.  rcNormalPosition is the rectangle in the parent's pixels.
BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* placement);
HWND SetCapture(HWND h);  // returns the previous capture window
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetFocus();
HWND SetFocus(HWND h);
// Copies at most maxCount - 1 characters and a terminating NUL; returns the characters copied.
int GetClassNameA(HWND h, char* buffer, int maxCount);
int GetWindowTextA(HWND h, char* buffer, int maxCount);
BOOL SetWindowTextA(HWND h, const char* text);
DWORD GetWindowThreadProcessId(HWND h, DWORD* processId);
DWORD GetCurrentProcessId();
HWND GetDesktopWindow();
LONG GetWindowLongA(HWND h, int index);
LONG SetWindowLongA(HWND h, int index, LONG value);
LRESULT SendMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// What a window procedure hands on: WM_CLOSE destroys, WM_GETICON/WM_SETICON read and set the
// window's icons, WM_SETTEXT sets the caption; anything else gives 0.
LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// A held key reads 0xFF80 (both high-byte bits set, as callers test `(r & 0xFF00) == 0xFF00`).
short GetKeyState(int vk);

// ShellExecute never starts anything here: the request goes to the installed handler (the forms
// engine's Interaction), whose answer is returned; > 32 means success.  Without a handler the
// answer is 31 (no association).
HINSTANCE ShellExecuteA(HWND h, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);
using ShellExecuteHandler = std::function<HINSTANCE(HWND, const std::string& operation,
                                                    const std::string& file,
                                                    const std::string& parameters,
                                                    const std::string& directory, int showCommand)>;
// Installs the handler (empty: none); returns the previous one.
ShellExecuteHandler SetShellExecuteHandler(ShellExecuteHandler handler);

}  // namespace win
