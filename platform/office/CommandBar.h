#pragma once
// A command bar: a menu bar, a toolbar docked on one side or floating, or a pop-up menu.  Its place
// (position, row, top, left) and visibility are plain values the host keeps across sessions; a new
// bar docked on a side starts in a row of its own below the others there.
//
// A pop-up bar is never "visible" as a toolbar is; ShowPopup opens it as a modal menu through the
// installed forms::Interaction, which answers with the entry the user picked (or none).
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Fwd.h"

namespace office {

class CommandBar : public std::enable_shared_from_this<CommandBar> {
  public:
    ~CommandBar();
    CommandBar(const CommandBar&) = delete;
    CommandBar& operator=(const CommandBar&) = delete;

    // Every member raises error 91 once the bar is deleted.
    // A pop-up control's bar is named after the pop-up's caption.
    std::string Name() const;
    long Type() const;  // msoBarTypeNormal, msoBarTypeMenuBar or msoBarTypePopup
    bool BuiltIn() const;
    CommandBarControlsPtr Controls() const;

    // Setting Visible or Position of a pop-up bar raises error 5.
    bool Visible() const;
    void Visible(bool visible);
    // msoBarLeft..msoBarFloating for a toolbar or menu bar (anything else raises error 5);
    // msoBarPopup for a pop-up bar.
    long Position() const;
    void Position(long position);
    long Top() const;
    void Top(long top);
    long Left() const;
    void Left(long left);
    // msoBarRowLast moves the bar to a new row below the others of its side; other negative values
    // raise error 5.
    long RowIndex() const;
    void RowIndex(long rowIndex);
    // msoBarProtection flags (0..127, else error 5).
    long Protection() const;
    void Protection(long protection);

    // Opens a pop-up bar at the mouse pointer and returns when the user has picked an entry (which
    // is clicked before ShowPopup returns) or dismissed the menu.  Error 5 for another kind of bar.
    void ShowPopup();
    // Error 5 for a built-in bar; a pop-up control's bar goes only with its pop-up.
    void Delete();

    // --- What a user can pick on the bar ---
    // Nothing on a hidden toolbar or menu bar.  Otherwise the enabled, visible buttons by caption without its
    // "&" (the tooltip for a button without a caption); a pop-up's entries as "Pop-up > Entry"; a combo box's
    // list entries likewise.
    std::vector<std::string> Entries() const;
    // Clicks or chooses that entry; false when the bar has no such entry.
    bool UserPick(const std::string& entry);
    // The control behind an entry (nullptr when the bar has no such entry).
    CommandBarControlPtr EntryControl(const std::string& entry) const;

    // --- For holders and the host ---
    bool IsDeleted() const noexcept { return deleted_; }
    bool Temporary() const noexcept { return temporary_; }

  private:
    friend class CommandBars;
    friend class CommandBarControls;
    friend class CommandBarControl;
    friend class CommandBarPopup;

    struct Entry {
        std::string name;
        CommandBarControlPtr control;
        long listIndex = 0;  // the entry of a combo box
    };

    CommandBar(std::weak_ptr<CommandBars> root, std::string name, long position, bool menuBar, bool temporary,
               bool builtIn);
    static CommandBarPtr Make(const CommandBarsPtr& root, const std::string& name, long position,
                              bool menuBar, bool temporary, bool builtIn);
    static CommandBarPtr MakeSubBar(const CommandBarsPtr& root, const CommandBarPopupPtr& popup);

    void CheckAlive() const;
    CommandBarsPtr Root() const { return root_.lock(); }
    const CommandBarControlsPtr& Items() const { return controls_; }
    void MarkDeleted();
    void CollectEntries(const std::string& prefix, std::vector<Entry>& out) const;

    std::weak_ptr<CommandBars> root_;
    std::weak_ptr<CommandBarPopup> popup_;  // set for a pop-up control's bar
    std::string name_;
    long position_;
    bool menuBar_;
    bool temporary_;
    bool builtIn_;
    bool subBar_ = false;
    bool deleted_ = false;
    bool visible_ = false;
    long top_ = 0;
    long left_ = 0;
    long rowIndex_ = 0;
    long protection_ = 0;
    CommandBarControlsPtr controls_;
};

}  // namespace office
