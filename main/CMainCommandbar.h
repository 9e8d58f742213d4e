#pragma once
// The suite's commands in the IDE: the "Quor&vane" menu before the menu bar's last two controls and
// the "Quorvane Toolbar", each control with a click sink of its own, and the four code-automation
// commands.  Everything it adds is temporary and deleted again by DestroyCommandbars, which keeps
// the toolbar's place and visibility in the settings store for the next connection.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contracts/CMainCommandbar.h"
#include "platform/office/Fwd.h"
#include "platform/vb/Event.h"
#include "platform/vbide/model/Fwd.h"

namespace contracts {
class DialogsScrivener;
class Scrivener;
}  // namespace contracts

namespace core {

class CMainCommandbar : public contracts::CMainCommandbar {
public:
    // The code assistant's dialogs are made on first use, through `dialogs`.
    using DialogsFactory = std::function<std::shared_ptr<contracts::DialogsScrivener>()>;
    explicit CMainCommandbar(DialogsFactory dialogs);
    ~CMainCommandbar() override;
    CMainCommandbar(const CMainCommandbar&) = delete;
    CMainCommandbar& operator=(const CMainCommandbar&) = delete;

    office::CommandBarPopupPtr cbMenuQV;
    office::CommandBarPtr cbToolbarQV;
    office::CommandBarButtonPtr cbcMenuProjectExplorer, cbcMenuWorkbench, cbcMenuAgenda, cbcMenuCodeDatabase_,
        cbcMenuConfigure, cbcMenuOnlineDocumentation, cbcMenuHistory_, cbcMenuMacrodefinitions, cbcMenuEHInsert,
        cbcMenuEHRemove, cbcMenuCCInsert, cbcMenuCCRemove, cbcMenuAbout;
    office::CommandBarButtonPtr cbcToolbarProjectExplorer, cbcToolbarWorkbench, cbcToolbarAgenda,
        cbcToolbarCodeDatabase, cbcToolbarHistory, cbcToolbarMacrodefinitions, cbcToolbarEHInsert,
        cbcToolbarEHRemove, cbcToolbarCCInsert, cbcToolbarCCRemove;

    office::CommandBarButtonPtr cbcMenuCodeDatabase() const override { return cbcMenuCodeDatabase_; }
    office::CommandBarButtonPtr cbcMenuHistory() const override { return cbcMenuHistory_; }

    std::shared_ptr<globals::CGlobals> oG() const override { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) override { oG_ = std::move(value); }
    void CreateCommandbars() override;
    void ConnectToEvents() override;
    void DestroyCommandbars() override;
    void CCInsert() override;
    void CCRemove() override;
    void EHInsert() override;
    void EHRemove() override;

    // The clicks, one action per command; the menu item and the toolbar button of a command share it.
    void ProjectExplorer_Click();
    void Workbench_Click();
    void Agenda_Click();
    void Macrodefinitions_Click();
    void CodeDatabase_Click();
    void History_Click();
    void Configure_Click();
    void OnlineDocumentation_Click();
    void About_Click();

private:
    // What a command's walk calls for each member, with the project and component it works in.
    using MemberCall = std::function<void(contracts::Scrivener&, const std::string& project,
                                          const std::string& component, const std::string& member)>;
    void Walk(short Scope, const std::string& caption, bool setCaption, const MemberCall& call);
    void WalkProcedure(const MemberCall& call);
    void WalkComponent(const std::string& caption, bool setCaption, const MemberCall& call);
    void WalkProject(const std::string& caption, bool setCaption, const MemberCall& call);
    contracts::DialogsScrivener& Dialogs();

    std::shared_ptr<globals::CGlobals> oG_;
    DialogsFactory dialogsFactory_;
    std::shared_ptr<contracts::DialogsScrivener> dialogs_;
    // The 23 sinks, menu items first, each with the connection of its Click.
    struct Sink {
        office::CommandBarEventsPtr events;
        vb::Connection click;
    };
    std::vector<Sink> sinks_;
    // The toolbar's stored state as it stood once set up (none where it could not be read): the
    // end stores only what changed since, never a default the store did not hold.
    std::array<std::optional<std::string>, 4> toolbarAtStart_;
};

}  // namespace core
