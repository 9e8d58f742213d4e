#pragma once
// The host application's command bars (its menu bar, toolbars and pop-up menus) and the built-in
// commands their controls carry.  Bar names compare without letter case and are unique.
//
// The host fills its bars at start-up: it registers each built-in command (identifier, caption,
// face, action) and adds built-in bars whose controls are copies of those commands.  It ends a
// session with EndSession, which takes away every temporary bar and control; the place and
// visibility of the lasting bars go out through ExportLayout and come back through ImportLayout.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/BarLayout.h"
#include "platform/office/Constants.h"
#include "platform/office/Fwd.h"

namespace office {

class CommandBars : public std::enable_shared_from_this<CommandBars> {
  public:
    using const_iterator = std::vector<CommandBarPtr>::const_iterator;

    static CommandBarsPtr Create();
    ~CommandBars();
    CommandBars(const CommandBars&) = delete;
    CommandBars& operator=(const CommandBars&) = delete;

    long Count() const { return static_cast<long>(bars_.size()); }
    // Error 5 for an index outside 1..Count or a name no bar has.
    CommandBarPtr Item(long index) const;
    CommandBarPtr Item(const std::string& name) const;
    // Non-throwing lookup: nullptr when no bar has that name.
    CommandBarPtr Find(const std::string& name) const noexcept;
    const_iterator begin() const { return bars_.begin(); }
    const_iterator end() const { return bars_.end(); }

    // A new bar, hidden; `position` msoBarLeft..msoBarPopup (else error 5).  A name already taken
    // raises error 5; an empty name gives "Custom1", "Custom2", ...  A temporary bar vanishes when
    // the session ends.
    CommandBarPtr Add(const std::string& name = "", long position = msoBarFloating, bool menuBar = false,
                      bool temporary = false);

    // The first control, searching the bars in order and each pop-up's controls after the pop-up,
    // that matches every criterion given; Nothing when none does.
    CommandBarControlPtr FindControl(std::optional<long> type = {}, std::optional<long> id = {},
                                     std::optional<std::string> tag = {}) const;

    // --- The host's side ---
    // Registers a built-in command; error 5 for identifier 1 or below, or one already registered.
    BuiltInCommandPtr RegisterCommand(long id, const std::string& caption, long faceId,
                                      std::function<void()> action = {});
    // Nothing when the identifier names no built-in command.
    BuiltInCommandPtr Command(long id) const;
    // A bar of the host's own: it cannot be deleted and lasts from session to session.
    CommandBarPtr AddBuiltIn(const std::string& name, long position, bool menuBar = false);
    // The session ends: every temporary bar and every temporary control is deleted.
    void EndSession();
    // The place and visibility of every lasting toolbar and menu bar, in bar order.
    std::vector<BarLayout> ExportLayout() const;
    // Applies each entry to the bar of that name (entries of bars not present are ignored).
    void ImportLayout(const std::vector<BarLayout>& layout);

  private:
    friend class CommandBar;
    CommandBars() = default;

    CommandBarPtr AddBar(const std::string& name, long position, bool menuBar, bool temporary, bool builtIn);
    // The last row taken on a side by bars other than `except`; 0 when none.
    long LastRow(long position, const CommandBar* except) const;
    void Forget(const CommandBar& bar);

    std::vector<CommandBarPtr> bars_;
    std::vector<BuiltInCommandPtr> commands_;
};

}  // namespace office
