#pragma once
// The suite's menu and toolbar in the IDE, with the four code-automation commands.  Interface order
// after the controls: oG, CreateCommandbars, ConnectToEvents, DestroyCommandbars, CCInsert,
// CCRemove, EHInsert, EHRemove.
#include <memory>

#include "platform/office/Fwd.h"

namespace globals {
class CGlobals;
}

namespace contracts {

class CMainCommandbar {
public:
    virtual ~CMainCommandbar() = default;
    // The two menu items the code-window keyboard runs with Execute, as a click would.
    virtual office::CommandBarButtonPtr cbcMenuCodeDatabase() const = 0;
    virtual office::CommandBarButtonPtr cbcMenuHistory() const = 0;
    virtual std::shared_ptr<globals::CGlobals> oG() const = 0;
    virtual void SetoG(std::shared_ptr<globals::CGlobals> value) = 0;
    virtual void CreateCommandbars() = 0;
    virtual void ConnectToEvents() = 0;
    virtual void DestroyCommandbars() = 0;
    virtual void CCInsert() = 0;
    virtual void CCRemove() = 0;
    virtual void EHInsert() = 0;
    virtual void EHRemove() = 0;
};

}  // namespace contracts
