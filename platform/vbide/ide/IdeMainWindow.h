#pragma once
// The IDE's main window on the desktop (class "wndclass_desked_gsk") and what the display model
// puts beside it: in the MDI model an "MDIClient" child that holds the code windows and designers;
// in the SDI model a hidden top-level "IDEOwner" window with the main window's caption, owner of
// the IDE's top-level windows, while code windows and designers stand on their own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Types.h"

namespace vbide {

class IdeMainWindow {
public:
    IdeMainWindow() = default;
    ~IdeMainWindow();
    IdeMainWindow(const IdeMainWindow&) = delete;
    IdeMainWindow& operator=(const IdeMainWindow&) = delete;

    // Registers the IDE's window classes and makes the (visible) main window.
    void Create(long displayModel, const std::string& caption);
    void Destroy();

    win::HWND hWnd() const { return main_; }
    win::HWND MdiClient() const { return mdiClient_; }
    win::HWND Owner() const { return owner_; }
    long DisplayModel() const { return displayModel_; }
    // False once the desktop the windows were made on was reset.
    bool OnCurrentDesktop() const;

    // The main window and the IDEOwner window show the same caption.
    void SetCaption(const std::string& caption);

    // Where a code window or designer goes: the MDIClient (MDI), or 0 for a top-level window owned
    // by the main window (SDI).
    win::HWND DocumentParent() const;
    // The style and extended style of a code window or designer in the current model.
    win::LONG DocumentStyle() const;
    win::LONG DocumentExStyle() const;

    // Switches the model and moves the given code windows and designers to their new place.
    void SetDisplayModel(long displayModel, const std::vector<win::HWND>& documents);

private:
    void MakeModelWindows();
    void DropModelWindows();

    win::HWND main_ = 0;
    win::HWND mdiClient_ = 0;
    win::HWND owner_ = 0;
    long displayModel_ = 1;
    std::uint64_t generation_ = 0;  // of the desktop the windows live on
};

}  // namespace vbide
