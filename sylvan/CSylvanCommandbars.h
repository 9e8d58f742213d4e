#pragma once
// The explorer's right-click menu: project and component commands, open and view, colour marks,
// Add To Workbench, the IDE's own add commands, the start-up project list, Dock&able and &Hide.
// Built once (shared pop-up pattern); CSylvan::ShowPopup sets its items for the node clicked and
// handles the Clicked... events the items raise.
#include <string>

#include "platform/vb/Event.h"
#include "shared/PopupCommandbars.h"

namespace sylvan {

class CSylvanCommandbars : public shared::PopupCommandbars {
public:
    CSylvanCommandbars();

    office::CommandBarButtonPtr cbcAddProject, cbcSaveProject, cbcSaveProjectAs, cbcRemoveProject;
    office::CommandBarButtonPtr cbcOpenDocument, cbcViewObject, cbcViewCode;
    office::CommandBarButtonPtr cbcAddToWorkbench;
    office::CommandBarPopupPtr cbpAdd;
    office::CommandBarButtonPtr cbcAddClassModule, cbcAddForm, cbcAddMDIForm, cbcAddModule, cbcAddPropertyPage,
        cbcAddUserControl, cbcAddUserDocument;
    office::CommandBarButtonPtr cbcSaveComponent, cbcSaveComponentAs, cbcRemoveComponent;
    office::CommandBarButtonPtr cbcRefreshProject, cbcRefreshComponent, cbcRefreshComponents;
    office::CommandBarComboBoxPtr cbcStartupProject;
    office::CommandBarButtonPtr cbcProjectProperties;

    void ConnectToEvents() override;
    void CreateCommandbars() override;
    void RemoveStringFromCombo(const std::string& strToRemove);
    // A name already listed is not listed again (the second host's scan adds every project anew).
    void AddToStartupCombo(const std::string& strToAdd);
    using PopupCommandbars::PopUp;

    vb::Event<> ClickedOpenDocument, ClickedViewObject, ClickedViewCode, ClickedAddToWorkbench,
        ClickedSaveProjectAs, ClickedRemoveProject, ClickedSaveComponent, ClickedSaveComponentAs,
        ClickedRemoveComponent, ClickedRefreshProject, ClickedRefreshComponents, ClickedRefreshComponent;
    vb::Event<const std::string&> ClickedStartupProject;
    // A colour item was clicked (its radio state already set).
    vb::Event<long> ClickedColor;

    // The IDE identifiers of the commands the menu runs or copies.
    static constexpr long kIdProjectProperties = 2578;
    static constexpr long kIdAddProject = 3196;
    static constexpr long kIdSaveProject = 3;
    static constexpr long kIdAddForm = 3038;
    static constexpr long kIdAddMDIForm = 3040;
    static constexpr long kIdAddModule = 3039;
    static constexpr long kIdAddClassModule = 2579;
    static constexpr long kIdAddUserControl = 3041;
    static constexpr long kIdAddPropertyPage = 3042;
    static constexpr long kIdAddUserDocument = 3044;

protected:
    void ColorClicked(long color) override { ClickedColor.Raise(color); }
    void AfterDockable(contracts::ToolWindowFrame& owner) override;

private:
    // Runs the IDE's own command with that identifier, as found among the IDE's bars.
    void ExecuteIdeCommand(long id);
    bool Version6OrLater() const;
};

}  // namespace sylvan
