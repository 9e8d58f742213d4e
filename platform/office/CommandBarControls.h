#pragma once
// The controls of one bar, in the order they stand (1-based).  Add makes buttons, pop-ups and combo
// boxes, of one's own (identifier 1) or as copies of a built-in command.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/Constants.h"
#include "platform/office/Fwd.h"

namespace office {

class CommandBarControls {
  public:
    using const_iterator = std::vector<CommandBarControlPtr>::const_iterator;

    explicit CommandBarControls(std::weak_ptr<CommandBar> bar);
    CommandBarControls(const CommandBarControls&) = delete;
    CommandBarControls& operator=(const CommandBarControls&) = delete;

    // Every member raises error 91 once the bar is deleted.
    long Count() const;
    // Error 5 for an index outside 1..Count.
    CommandBarControlPtr Item(long index) const;
    // The first control with this caption (compared as written, "&" included); error 5 when none.
    CommandBarControlPtr Item(const std::string& caption) const;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // `type` msoControlButton, msoControlPopup or msoControlComboBox; `id` 1 for a control of one's
    // own or the identifier of a built-in command (the new control copies its caption and face);
    // `before` 1..Count+1, appended when not given.  Anything else raises error 5.  A temporary
    // control vanishes when the host's session ends.
    CommandBarControlPtr Add(long type = msoControlButton, long id = kCustomControlId,
                             const std::string& parameter = "", std::optional<long> before = {},
                             bool temporary = false);

    CommandBarPtr Parent() const;

  private:
    friend class CommandBarControl;
    friend class CommandBar;

    void CheckAlive() const;
    long IndexOf(const CommandBarControl& control) const;
    void Remove(const CommandBarControl& control);

    std::weak_ptr<CommandBar> bar_;
    std::vector<CommandBarControlPtr> items_;
};

}  // namespace office
