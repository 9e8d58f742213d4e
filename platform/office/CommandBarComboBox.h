#pragma once
// A combo box on a command bar: a caption, a list of entries (1-based) and the text shown in its
// edit part.  Choosing an entry, as a user does, sets the text and raises the sinks' Click.
#include <string>
#include <vector>

#include "platform/office/CommandBarControl.h"

namespace office {

class CommandBarComboBox : public CommandBarControl {
  public:
    // Inserts before entry `index` (1..ListCount+1), appends when 0; anything else raises error 5.
    void AddItem(const std::string& text, long index = 0);
    // Error 5 for an index outside 1..ListCount.
    void RemoveItem(long index);
    std::string List(long index) const;
    long ListCount() const;

    // Setting the text selects the first entry equal to it, or none.
    std::string Text() const;
    void Text(const std::string& text);
    // 0 when no entry is selected; setting 1..ListCount selects that entry and shows it, 0 selects
    // none; anything else raises error 5.
    long ListIndex() const;
    void ListIndex(long index);

    // --- What a user does ---
    // Chooses entry `index`: false when the box is hidden or disabled or there is no such entry.
    bool UserChoose(long index);

  private:
    friend class CommandBarControls;
    CommandBarComboBox(long id, BuiltInCommandPtr command, std::string parameter, bool temporary);

    std::vector<std::string> items_;
    std::string text_;
    long listIndex_ = 0;
};

}  // namespace office
