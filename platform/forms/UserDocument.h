#pragma once
// A user document: the content of a tool window.  Its window is made inside a parent window the
// caller gives (the IDE's tool-window frame); it holds controls like a form does.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/ControlHost.h"
#include "platform/vb/Event.h"
#include "platform/win/Types.h"

namespace forms {

class UserDocument : public ControlHost {
public:
    explicit UserDocument(std::string name);
    ~UserDocument() override;

    const std::string& Name() const { return name_; }
    // Makes the window inside `parent` (0: the desktop) at the parent's size; Initialize, Resize, Show.
    void Create(win::HWND parent);
    // Hide, destroy the windows, Terminate.
    void Destroy();

    win::HWND hWnd() const { return hwnd_; }
    win::HWND HostWindow() const override { return hwnd_; }
    bool HostLoaded() const override { return hwnd_ != 0; }

    long Width() const { return width_; }
    long Height() const { return height_; }
    long ScaleWidth() const { return width_; }
    long ScaleHeight() const { return height_; }
    void Move(long left, long top, long width, long height);

    vb::Event<> Initialize;
    vb::Event<> Resize;
    vb::Event<> Show;
    vb::Event<> Hide;
    vb::Event<> Terminate;
    vb::Event<int&, int&> KeyDown;
    vb::Event<int&> KeyPress;
    vb::Event<int&, int&> KeyUp;

    std::string Render() const;

protected:
    void RaisePreviewKeyDown(int& keyCode, int& shift) override { KeyDown.Raise(keyCode, shift); }
    void RaisePreviewKeyPress(int& keyAscii) override { KeyPress.Raise(keyAscii); }
    void RaisePreviewKeyUp(int& keyCode, int& shift) override { KeyUp.Raise(keyCode, shift); }

private:
    win::LRESULT WindowProc(win::UINT msg, win::WPARAM w, win::LPARAM l);

    std::string name_;
    win::HWND hwnd_ = 0;
    std::uint64_t generation_ = 0;  // of the desktop the window lives on
    long left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool moving_ = false;
    bool wasVisible_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using UserDocumentPtr = std::shared_ptr<UserDocument>;

}  // namespace forms
