#pragma once
// A pop-up control: a menu entry that opens its own bar of controls.  Deleting it deletes what it
// holds.
#include "platform/office/CommandBarControl.h"

namespace office {

class CommandBarPopup : public CommandBarControl {
  public:
    // The bar the pop-up opens (type msoBarTypePopup; it is not one of the CommandBars).
    CommandBarPtr CommandBar() const;
    CommandBarControlsPtr Controls() const;

  private:
    friend class CommandBarControls;
    CommandBarPopup(long id, BuiltInCommandPtr command, std::string parameter, bool temporary);
    // Makes the pop-up's bar; needs the pop-up to be owned by a shared_ptr already.
    void Attach(const CommandBarsPtr& root);
    void MarkDeleted() override;

    CommandBarPtr bar_;
};

}  // namespace office
