/*
 * Builds the add-in's popup menu on the IDE's menu bar and its own toolbar from two tables,
 * kMenuItems and kToolbarButtons. Each row names the member that receives the created button, its
 * text, shortcut, face key, group break and click method. CreateCommandbars must run before
 * ConnectToEvents, which reads those members to get each control's events. DestroyCommandbars
 * deletes the controls and stores the toolbar settings that changed since creation, judged against
 * toolbarAtStart_. Clicks reach windows held by the globals object, and each IDE call sits in its
 * own vb::ResumeNext so a failing step does not stop the steps after it.
 */
#include "main/CMainCommandbar.h"

#include "contracts/CAgenda.h"
#include "contracts/CLarder.h"
#include "contracts/CLexicon.h"
#include "contracts/CSylvan.h"
#include "contracts/CWorkbench.h"
#include "contracts/DialogsScrivener.h"
#include "contracts/FInvisibleProcessor.h"
#include "contracts/Scrivener.h"
#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "main/CoreSettings.h"
#include "main/FFake.h"
#include "main/FOptions.h"
#include "main/IdeAccess.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ImageList.h"
#include "platform/fso/FileSystem.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarButton.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/office/Constants.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vbide/events/Events.h"
#include "platform/win/Desktop.h"
#include "platform/win/Screen.h"

namespace core {

namespace {

// The name given to the command bars' Add when the toolbar is created.
constexpr const char* kToolbarName = "Quorvane Toolbar";

// The toolbar's entries in the store, in the order of CMainCommandbar::toolbarAtStart_.
struct ToolbarSetting {
    // The store entry that receives this setting.
    const SettingKey& key;
    // Renders the live toolbar's value as stored text, for example Visible as "True" or "False"
    // and Top as a number string.
    std::string (*text)(const office::CommandBar& bar);
};
// Loops index this table by position up to toolbarAtStart_.size(), so that array must not be
// longer than these four rows.
const ToolbarSetting kToolbarSettings[] = {
    {keys::CBToolbarVisible,
     [](const office::CommandBar& bar) { return std::string(bar.Visible() ? "True" : "False"); }},
    {keys::CBToolbarTop, [](const office::CommandBar& bar) { return vb::CStr(bar.Top()); }},
    {keys::CBToolbarLeft, [](const office::CommandBar& bar) { return vb::CStr(bar.Left()); }},
    {keys::CBToolbarRI, [](const office::CommandBar& bar) { return vb::CStr(bar.RowIndex()); }},
};
// The built-in face given to the help menu item, whose row has no image key.
constexpr long kHelpFaceId = 926;
using win::vbDefault, win::vbHourglass;

// One button per row; member is a pointer to the field that holds it, so one loop serves every
// button.
struct ItemSpec {
    office::CommandBarButtonPtr CMainCommandbar::*member;
    const char* text;  // the menu item's caption, the toolbar button's tooltip
    const char* shortcut;
    // The image key in the fake form's icon list; null leaves the button without a pasted face.
    // Only menu rows may be null, since the toolbar loop pastes every row's face.
    const char* face;
    // True puts a group divider before the button.
    bool beginGroup;
    void (CMainCommandbar::*action)();
};

// The popup lists these items in table order, as each one is appended at the end.
constexpr ItemSpec kMenuItems[] = {
    {&CMainCommandbar::cbcMenuProjectExplorer, "&Project Explorer", "Ctrl+Q", "imgMainIcon", false,
     &CMainCommandbar::ProjectExplorer_Click},
    {&CMainCommandbar::cbcMenuWorkbench, "&Workbench", "Ctrl+U", nullptr, false, &CMainCommandbar::Workbench_Click},
    {&CMainCommandbar::cbcMenuAgenda, "&Task List", nullptr, nullptr, false, &CMainCommandbar::Agenda_Click},
    {&CMainCommandbar::cbcMenuMacrodefinitions, "&Macrodefinitions Manager", nullptr, "imgLexicon", true,
     &CMainCommandbar::Macrodefinitions_Click},
    {&CMainCommandbar::cbcMenuCodeDatabase_, "Code &Database Manager", "Ctrl+Shift+Space", "imgLarder", false,
     &CMainCommandbar::CodeDatabase_Click},
    {&CMainCommandbar::cbcMenuHistory_, "&History", "Ctrl+K", nullptr, false, &CMainCommandbar::History_Click},
    {&CMainCommandbar::cbcMenuEHInsert, "&Insert Error Handlers/Line Numbers", "Ctrl+F11", "imgEHInsert", true,
     &CMainCommandbar::EHInsert},
    {&CMainCommandbar::cbcMenuEHRemove, "&Remove Error Handlers/Line Numbers", "Shift+F11", nullptr, false,
     &CMainCommandbar::EHRemove},
    {&CMainCommandbar::cbcMenuCCInsert, "&Insert Custom Code", "Ctrl+F12", "imgCCInsert", false,
     &CMainCommandbar::CCInsert},
    {&CMainCommandbar::cbcMenuCCRemove, "&Remove Custom Code", "Shift+F12", nullptr, false,
     &CMainCommandbar::CCRemove},
    {&CMainCommandbar::cbcMenuConfigure, "C&onfigure Quorvane", nullptr, nullptr, true,
     &CMainCommandbar::Configure_Click},
    {&CMainCommandbar::cbcMenuOnlineDocumentation, "Quorvane &Help", nullptr, nullptr, true,
     &CMainCommandbar::OnlineDocumentation_Click},
    {&CMainCommandbar::cbcMenuAbout, "&About Quorvane", nullptr, nullptr, false, &CMainCommandbar::About_Click},
};

// Each caption here becomes a tooltip, and every row carries a face key. The rows share click
// methods with the menu items, so both entries run the same action.
constexpr ItemSpec kToolbarButtons[] = {
    {&CMainCommandbar::cbcToolbarProjectExplorer, "Project Explorer", "Ctrl+Q", "imgMainIcon", false,
     &CMainCommandbar::ProjectExplorer_Click},
    {&CMainCommandbar::cbcToolbarWorkbench, "Workbench", "Ctrl+U", "imgWorkbench", false,
     &CMainCommandbar::Workbench_Click},
    {&CMainCommandbar::cbcToolbarAgenda, "Task List", nullptr, "imgAgenda", false, &CMainCommandbar::Agenda_Click},
    {&CMainCommandbar::cbcToolbarMacrodefinitions, "Macrodefinitions Manager", nullptr, "imgLexicon", true,
     &CMainCommandbar::Macrodefinitions_Click},
    {&CMainCommandbar::cbcToolbarCodeDatabase, "Code Database Manager", "Ctrl+Shift+Space", "imgLarder", false,
     &CMainCommandbar::CodeDatabase_Click},
    {&CMainCommandbar::cbcToolbarHistory, "History", "Ctrl+K", "imgHistory", false, &CMainCommandbar::History_Click},
    {&CMainCommandbar::cbcToolbarEHInsert, "Insert Error Handlers/Line Numbers", "Ctrl+F11", "imgEHInsert", true,
     &CMainCommandbar::EHInsert},
    {&CMainCommandbar::cbcToolbarEHRemove, "Remove Error Handlers/Line Numbers", "Shift+F11", "imgEHRemove", false,
     &CMainCommandbar::EHRemove},
    {&CMainCommandbar::cbcToolbarCCInsert, "Insert Custom Code", "Ctrl+F12", "imgCCInsert", false,
     &CMainCommandbar::CCInsert},
    {&CMainCommandbar::cbcToolbarCCRemove, "Remove Custom Code", "Shift+F12", "imgCCRemove", false,
     &CMainCommandbar::CCRemove},
};

// The face goes through the clipboard, as the command-bar library takes pictures only from there.
void PasteFace(office::CommandBarButton& button, const forms::ImageList& icons, const std::string& key) {
    auto& clipboard = win::Clipboard();
    // Each step is guarded apart, so the clipboard is cleared even when the paste fails.
    vb::ResumeNext([&] { clipboard.SetData(icons.ListImages().Item(key)->Picture()); });
    vb::ResumeNext([&] { button.PasteFace(); });
    vb::ResumeNext([&] { clipboard.Clear(); });
}

office::CommandBarButtonPtr AddButton(const office::CommandBarControlsPtr& controls) {
    // No Before position appends the control, and the final true makes it temporary, so the IDE
    // does not keep it after the session.
    return office::As<office::CommandBarButton>(
        vb::Need(controls).Add(office::msoControlButton, office::kCustomControlId, "", std::nullopt, true));
}

}  // namespace

// Only the factory is stored; the dialogs object is made on the first call to Dialogs.
CMainCommandbar::CMainCommandbar(DialogsFactory dialogs) : dialogsFactory_(std::move(dialogs)) {}

CMainCommandbar::~CMainCommandbar() = default;

void CMainCommandbar::CreateCommandbars() {
    // The faces pass through the clipboard; what the user had there is put back afterwards.
    const win::ClipboardObject usersClipboard = win::Clipboard();

    // The form is loaded only for its image list, and icons refers into it until the unload at the
    // end.
    FFake fake;
    vb::ResumeNext([&] { forms::Load(fake); });
    const auto& icons = *fake.imgIcons;
    const auto bars = IdeCommandBars(vb::Need(oG_).VBInstance());

    vb::ResumeNext([&] {
        const auto menuBar = vb::Need(bars).Item("Menu Bar");
        const long n = menuBar->Controls()->Count();
        cbMenuQV = office::As<office::CommandBarPopup>(
            menuBar->Controls()->Add(office::msoControlPopup, office::kCustomControlId, "", n - 1, true));
        cbMenuQV->Caption("Quor&vane");
    });
    for (const auto& item : kMenuItems) {
        vb::ResumeNext([&] {
            auto& button = this->*item.member;
            button = AddButton(vb::Need(cbMenuQV).Controls());
            vb::ResumeNext([&] { button->Caption(item.text); });
            if (item.shortcut) vb::ResumeNext([&] { button->ShortcutText(item.shortcut); });
            if (item.beginGroup) vb::ResumeNext([&] { button->BeginGroup(true); });
            if (item.face) PasteFace(*button, icons, item.face);
        });
    }
    // Checked first because its creation may have failed inside the loop.
    if (cbcMenuOnlineDocumentation) vb::ResumeNext([&] { cbcMenuOnlineDocumentation->FaceId(kHelpFaceId); });

    vb::ResumeNext([&] {
        // Added at the top, not as a menu bar, and temporary.
        cbToolbarQV = vb::Need(bars).Add(kToolbarName, office::msoBarTop, false, true);
        // Keeps the user from customizing the toolbar.
        vb::ResumeNext([&] { cbToolbarQV->Protection(office::msoBarNoCustomize); });
        vb::ResumeNext([&] { cbToolbarQV->RowIndex(ReadLong(keys::CBToolbarRI)); });
    });
    for (const auto& item : kToolbarButtons) {
        vb::ResumeNext([&] {
            auto& button = this->*item.member;
            button = AddButton(vb::Need(cbToolbarQV).Controls());
            vb::ResumeNext([&] { button->TooltipText(item.text); });
            if (item.shortcut) vb::ResumeNext([&] { button->ShortcutText(item.shortcut); });
            if (item.beginGroup) vb::ResumeNext([&] { button->BeginGroup(true); });
            PasteFace(*button, icons, item.face);
        });
    }

    // A stored -1 leaves that coordinate where the command bars put the toolbar.
    if (cbToolbarQV) {
        vb::ResumeNext([&] {
            const short top = ReadShort(keys::CBToolbarTop);
            if (top != -1) cbToolbarQV->Top(top);
        });
        vb::ResumeNext([&] {
            const short left = ReadShort(keys::CBToolbarLeft);
            if (left != -1) cbToolbarQV->Left(left);
        });
        vb::ResumeNext([&] { cbToolbarQV->Visible(ReadFlag(keys::CBToolbarVisible)); });
        // The values are recorded after the stored ones are applied, so DestroyCommandbars writes
        // back only what the user changed during the session.
        for (std::size_t i = 0; i < toolbarAtStart_.size(); ++i) {
            vb::ResumeNext([&] { toolbarAtStart_[i] = kToolbarSettings[i].text(*cbToolbarQV); });
        }
    }

    vb::ResumeNext([&] { forms::Unload(fake); });
    // Puts back what the user had on the clipboard before the faces went through it.
    win::Clipboard() = usersClipboard;
}

void CMainCommandbar::ConnectToEvents() {
    const auto events = IdeEvents(vb::Need(oG_).VBInstance());
    const auto connect = [&](const ItemSpec& item) {
        Sink sink;
        vb::ResumeNext([&] {
            // Rows whose button was never created still get a sink pushed; sinks_ keeps every
            // events object and connection alive.
            sink.events = vb::Need(events).CommandBarEvents(this->*item.member);
            const auto action = item.action;
            sink.click = sink.events->Click.Connect(
                [this, action](office::CommandBarControlPtr, bool&, bool&) { (this->*action)(); });
        });
        sinks_.push_back(std::move(sink));
    };
    for (const auto& item : kMenuItems) connect(item);
    for (const auto& item : kToolbarButtons) connect(item);
}

// Buttons go before the popup that holds them. The toolbar settings are read from the live bar, so
// they are compared before it is deleted. For example, if Top moved from 40 to 80, "80" is
// written, while an unchanged visibility writes nothing.
void CMainCommandbar::DestroyCommandbars() {
    for (const auto& item : kMenuItems) {
        if (auto& button = this->*item.member) vb::ResumeNext([&] { button->Delete(); });
    }
    if (cbMenuQV) vb::ResumeNext([&] { cbMenuQV->Delete(); });
    for (const auto& item : kToolbarButtons) {
        if (auto& button = this->*item.member) vb::ResumeNext([&] { button->Delete(); });
    }
    if (cbToolbarQV) {
        for (std::size_t i = 0; i < toolbarAtStart_.size(); ++i) {
            const auto& setting = kToolbarSettings[i];
            vb::ResumeNext([&] {
                const std::string now = setting.text(*cbToolbarQV);
                if (now != toolbarAtStart_[i]) WriteSetting(setting.key, now);
            });
        }
        vb::ResumeNext([&] { cbToolbarQV->Delete(); });
    }
}

// --- Clicks ---

void CMainCommandbar::ProjectExplorer_Click() {
    // Each window click gives focus to a window held by the globals; History instead asks the code
    // assistant to show its history.
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Explorer()).SetFocus(); });
}

void CMainCommandbar::Workbench_Click() {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Workbench()).SetFocus(); });
}

void CMainCommandbar::Agenda_Click() {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Agenda()).SetFocus(); });
}

void CMainCommandbar::Macrodefinitions_Click() {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Lexicon()).SetFocus(); });
}

void CMainCommandbar::CodeDatabase_Click() {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Larder()).SetFocus(); });
}

void CMainCommandbar::History_Click() {
    vb::ResumeNext([&] { vb::Need(vb::Need(oG_).Scrivener()).ShowHistory(); });
}

// The hourglass stands only while the dialog reads its settings, not while it is open.
void CMainCommandbar::Configure_Click() {
    auto& screen = win::Screen();
    screen.MousePointer(vbHourglass);
    // A fresh options form is made on each click and given the globals before its settings load.
    auto options = std::make_shared<FOptions>();
    options->SetoG(oG_);
    vb::ResumeNext([&] { options->FormLoadHelper(); });
    screen.MousePointer(vbDefault);
    // Shown modally, so the call returns once the dialog is closed.
    vb::ResumeNext([&] { options->Show(forms::vbModal); });
}

void CMainCommandbar::OnlineDocumentation_Click() {
    vb::ResumeNext([&] {
        auto& dialog = vb::Need(vb::Need(vb::Need(oG_).InvisibleProcessor()).CommonDialog1());
        // The help file is looked for in the add-in's own folder and opened at its topic finder
        // through the invisible processor's common dialog.
        dialog.HelpFile(fso::JoinPath(fso::AppPath(), kHelpFileName));
        dialog.HelpCommand(forms::cdlHelpFinder);
        dialog.ShowHelp();
    });
}

void CMainCommandbar::About_Click() {
    vb::ResumeNext([] { globals::CDialogs::ShowAbout(); });
}

contracts::DialogsScrivener& CMainCommandbar::Dialogs() {
    // Made once from the factory and reused. With no factory, or a factory that gives nothing,
    // vb::Need meets a null pointer.
    if (!dialogs_ && dialogsFactory_) dialogs_ = dialogsFactory_();
    return vb::Need(dialogs_);
}

}  // namespace core
