#pragma once
// The right-click menu of a tool window (explorer, workbench, task list): a temporary pop-up bar of
// the IDE's command bars, named after the window's caption followed by " CommandBar", built once
// when the add-in starts and reused by every right-click; only visibility, captions and pressed
// states change between showings.  Every such bar carries the colour submenu "&Set color..." with
// the eight colour marks (a radio group: exactly one is down) and ends with "Dock&able" (group
// start) and "&Hide".
//
// How a tool uses it (its `...Commandbars` class derives from PopupCommandbars):
//   1. Construct the base with the window's caption and the function that reads the tool's
//      component from the global object (what "Dock&able" and "&Hide" act on).
//   2. CreateCommandbars: AddBar(); then the tool's own items in menu order with AddButton,
//      AddPopup, AddCombo or AddCopy (a copy of an IDE command, by identifier); AddColorMenu where
//      the colours stand; AddDockableAndHide() last.  A face that is no IDE face is pasted inside a
//      PastedFace scope, which leaves the user's clipboard as it was.
//   3. ConnectToEvents: Sink(control, handler) for each item of the tool's own (buttons and combo
//      boxes; submenus get none), then ConnectCommonSinks() for the colours, "Dock&able", "&Hide".
//   4. Override ColorClicked (what a colour item does for the tool once the radio group is set) and,
//      when the tool does more after a style change, AfterDockable.
//   5. The component's ShowPopup sets the hourglass and brings its window forward, sets its own
//      items (SetMarker with the selected item's colour), then calls PopUp with its window style.
//   6. DestroyCommandbars deletes every item the bar was built with, submenu items before their
//      submenu, and the bar last.
// Every step goes on when a platform call fails: a bar that could not be built shows nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "holdings/ColorMarks.h"
#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"

namespace globals {
class CGlobals;
}
namespace contracts {
class ToolWindowFrame;
}
namespace forms {
class Form;
}

namespace shared {

class PopupCommandbars {
public:
    // The tool's component as the global object holds it (may be null).
    using OwnerOf = std::shared_ptr<contracts::ToolWindowFrame> (*)(const globals::CGlobals& oG);

    virtual ~PopupCommandbars();
    PopupCommandbars(const PopupCommandbars&) = delete;
    PopupCommandbars& operator=(const PopupCommandbars&) = delete;

    office::CommandBarPtr cbMain;
    office::CommandBarPopupPtr cbpColor;
    office::CommandBarButtonPtr cbcColorDefault, cbcColorRed, cbcColorGreen, cbcColorBlue, cbcColorXRed,
        cbcColorXGreen, cbcColorXBlue, cbcColorGray;
    office::CommandBarButtonPtr cbcDockable, cbcHide;
    std::shared_ptr<globals::CGlobals> oG;

    virtual void CreateCommandbars() = 0;
    virtual void ConnectToEvents() = 0;
    // Puts the colour item of that colour down and the others up; "Default" for 0 and for any value
    // that is none of the eight.
    void SetMarker(long Color);
    void DestroyCommandbars();

    // The bar's name for a window caption.
    static std::string BarName(const std::string& caption) { return caption + " CommandBar"; }

    // The eight colour marks in menu order: caption, value (also the item's Tag, in decimal).
    using ColorMark = holdings::ColorMark;
    static constexpr const auto& kColorMarks = holdings::kColorMarks;

protected:
    PopupCommandbars(std::string caption, OwnerOf owner);

    // --- Building (each returns Nothing when the platform refused) ---
    void AddBar();
    office::CommandBarButtonPtr AddButton(const office::CommandBarControlsPtr& controls, const std::string& caption,
                                          bool beginGroup = false, long faceId = 0);
    office::CommandBarPopupPtr AddPopup(const office::CommandBarControlsPtr& controls, const std::string& caption,
                                        bool beginGroup = false);
    office::CommandBarComboBoxPtr AddCombo(const office::CommandBarControlsPtr& controls,
                                           const std::string& caption, bool beginGroup = false);
    // A copy of the IDE's command with that identifier: its caption and face are the IDE's.
    office::CommandBarButtonPtr AddCopy(const office::CommandBarControlsPtr& controls, long id);
    void AddColorMenu(bool beginGroup);
    void AddDockableAndHide();
    // The bar's own controls (Nothing when the bar could not be added).
    office::CommandBarControlsPtr BarControls() const;
    static office::CommandBarControlsPtr ControlsOf(const office::CommandBarPopupPtr& popup);

    // --- Wiring ---
    void Sink(const office::CommandBarControlPtr& control, std::function<void()> onClick);
    void ConnectCommonSinks();

    // --- What the tool does ---
    virtual void ColorClicked(long color) = 0;
    // After "Dock&able" changed the owner's style.
    virtual void AfterDockable(contracts::ToolWindowFrame& /*owner*/) {}

    // Sets "Dock&able" down exactly when the window is docked, the default pointer, and opens the
    // bar at the mouse pointer.
    void PopUp(long windowStyle);

    std::shared_ptr<contracts::ToolWindowFrame> Owner() const;

private:
    void ColorItemClicked(const office::CommandBarButtonPtr& item, long color);
    void DockableClicked();
    void Remember(const office::CommandBarControlPtr& control, const office::CommandBarPopupPtr& parent);
    office::CommandBarPopupPtr PopupOf(const office::CommandBarControlsPtr& controls) const;
    std::vector<office::CommandBarButtonPtr> ColorItems() const;

    std::string caption_;
    OwnerOf owner_;
    struct Made {
        office::CommandBarControlPtr control;
        office::CommandBarPopupPtr parent;  // the submenu that holds it, if any
    };
    // Every control the bar was built with, in the order made.
    std::vector<Made> made_;
    struct SinkHolder {
        office::CommandBarEventsPtr events;
        vb::Connection click;
    };
    std::vector<SinkHolder> sinks_;
};

// Pastes faces that are pictures of the tool windows' hidden image list (not IDE faces).  The
// command-bar library takes a picture only from the clipboard: the scope keeps what the user had
// there and puts it back when it ends, so building a bar leaves the clipboard as it was.
class PastedFace {
public:
    explicit PastedFace(const std::string& imageKey);
    ~PastedFace();
    PastedFace(const PastedFace&) = delete;
    PastedFace& operator=(const PastedFace&) = delete;

    void Paste(const office::CommandBarButtonPtr& button);

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::shared_ptr<forms::Form> faces_;
};

}  // namespace shared
