// The options dialog: what it shows when opened, its pages and enabling rules, and what OK and
// Cancel do to the settings store and to the suite's live state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "SuiteMenuFixture.h"
#include "tests/support/CodeDbBuilder.h"
#include "main/CtlOptionsSelector.h"
#include "main/FOptions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UpDown.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "platform/registry/Settings.h"
#include "shared/DBPanel.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Adds helpers to the suite fixture for opening the options dialog, choosing its pages and reading
// which frame shows.
class OptionsTest : public SuiteMenuTest {
protected:
    void StartBilling() {
        Start(IdeBuilder().project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").build());
        ConnectAtStartup();
    }
    // Opens the dialog from the menu; `user` acts in it and must close it.
    void Configure(const std::function<void(core::FOptions&)>& user) {
        // The modal handler is registered before the pick opens the form, and it runs inside
        // `UserPick`. That is why capturing `user` by reference is fine. The reference
        // `dynamic_cast` throws `std::bad_cast` if the modal form is not an `FOptions`.
        script_.OnModal([&](forms::Form& form) { user(dynamic_cast<core::FOptions&>(form)); }, "FOptions");
        ASSERT_TRUE(ide().CommandBars()->Item("Menu Bar")->UserPick("Quorvane > Configure Quorvane"));
    }
    static void Click(forms::Control& c) { c.UserClick(); }
    // Node indexes are 1-based. The path joins the levels with a backslash, as in `Other\Saving`.
    // The selection is cleared before `NodeClick` is raised, and an unknown path fails the test.
    static void Page(core::FOptions& o, const std::string& path) {
        auto& tree = *o.CtlOptionsSelector1->TreeView1;
        for (long i = 1; i <= tree.Nodes().Count(); ++i) {
            const auto node = tree.Nodes().Item(i);
            if (node->FullPath() == path) {
                tree.SelectedItem(nullptr);
                tree.NodeClick.Raise(node);
                return;
            }
        }
        FAIL() << "no page " << path;
    }
    // Returns the index of the one visible options frame, or -1 when none shows. Two visible
    // frames are reported as a failure, and the later index is returned.
    static long VisiblePage(core::FOptions& o) {
        long shown = -1;
        for (int i = 0; i < core::FOptions::kPages; ++i) {
            if (o.frmOptions[i]->Visible()) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = i;
            }
        }
        return shown;
    }
};

// With no stored settings, the dialog opens on the Project Explorer group node, which shows no
// page. Every option box is ticked except backup, the number boxes show 1 and 10, and the database
// folder is the add-in folder. `cmdMain[1]` closes the dialog without writing, as the cancel test
// shows.
TEST_F(OptionsTest, OpensWithTheStoredAndTheLiveValues) {
    StartBilling();
    Configure([&](core::FOptions& o) {
        EXPECT_EQ(o.Caption(), "Quorvane - Options");
        EXPECT_EQ(o.Label3->Caption(), "Project Explorer");
        EXPECT_TRUE(o.Label10->Visible());
        EXPECT_EQ(VisiblePage(o), -1);
        EXPECT_TRUE(o.optPEViewDock[0]->Value());
        EXPECT_TRUE(o.optWViewDock[0]->Value());
        EXPECT_TRUE(o.optTViewDock[0]->Value());
        EXPECT_TRUE(o.optWkspDblClick[0]->Value());
        for (const auto* box : {&o.chkToolbar, &o.chkMember, &o.chkSaveRefresh, &o.chkAutoRefresh, &o.chkUnderscore,
                                &o.chkAutoSave, &o.chkAsk, &o.chkControlSpy, &o.chkControlSpyConfirm}) {
            EXPECT_EQ((*box)->Value(), forms::vbChecked) << (*box)->Name();
        }
        EXPECT_EQ(o.chkBackup->Value(), forms::vbUnchecked);
        EXPECT_EQ(o.txtAutoSave->Text(), "1");
        EXPECT_EQ(o.txtHistory->Text(), "10");
        EXPECT_EQ(o.txtDbPath->Text(), Path("addin"));
        EXPECT_EQ(o.lblDbStatus->Caption(), "This folder contains a 'Ziruduzoda.dov' file.");
        Click(*o.cmdMain[1]);
    });
}

// Each stored value must reappear in its control. A feature stored as off disables the controls
// that depend on it. Ticking the feature's box on its page enables them again, without closing the
// dialog.
TEST_F(OptionsTest, StoredFormsAreReadBack) {
    SaveSetting("Settings", "ToolbarVisible", "False");
    SaveSetting("Settings", "Backup", "1");
    SaveSetting("Quorvane - Workbench", "WindowStyle", "1");
    SaveSetting("Quorvane - Workbench", "DoubleClick", "1");
    SaveSetting("AutoReplace", "Enabled", "0");
    SaveSetting("AutoSave", "Enabled", "0");
    SaveSetting("AutoSave", "Interval", "15");
    StartBilling();
    Configure([&](core::FOptions& o) {
        EXPECT_EQ(o.chkToolbar->Value(), forms::vbUnchecked);
        EXPECT_EQ(o.chkBackup->Value(), forms::vbChecked);
        EXPECT_TRUE(o.optWViewDock[1]->Value());
        EXPECT_TRUE(o.optWkspDblClick[1]->Value());
        EXPECT_EQ(o.txtAutoSave->Text(), "15");
        // Switched-off features have their dependent boxes disabled.
        EXPECT_FALSE(o.chkControlSpyConfirm->Enabled());
        EXPECT_FALSE(o.txtAutoSave->Enabled());
        EXPECT_FALSE(o.udAutoSave->Enabled());
        EXPECT_FALSE(o.chkAsk->Enabled());
        Page(o, "Other\\Saving");
        Click(*o.chkAutoSave);
        EXPECT_TRUE(o.txtAutoSave->Enabled());
        EXPECT_TRUE(o.udAutoSave->Enabled());
        EXPECT_TRUE(o.chkAsk->Enabled());
        Page(o, "Other\\Control Renaming");
        Click(*o.chkControlSpy);
        EXPECT_TRUE(o.chkControlSpyConfirm->Enabled());
        Click(*o.cmdMain[1]);
    });
}

struct PageCase {
    const char* path;
    long page;
    const char* title;
};

class OptionsPageTest : public OptionsTest, public ::testing::WithParamInterface<PageCase> {};

// The History page is shown first, so the group rows, which expect -1, prove that choosing a group
// hides an open page.
TEST_P(OptionsPageTest, ChoosingANodeShowsItsPage) {
    StartBilling();
    Configure([&](core::FOptions& o) {
        Page(o, "Other\\History");  // something shown before
        Page(o, GetParam().path);
        EXPECT_EQ(VisiblePage(o), GetParam().page);
        EXPECT_EQ(o.Label3->Caption(), GetParam().title);
        Click(*o.cmdMain[1]);
    });
}

// Group nodes show no page and only change the title. Leaf nodes map to frames 0 to 8 in tree
// order.
INSTANTIATE_TEST_SUITE_P(Pages, OptionsPageTest,
                         ::testing::Values(PageCase{"Project Explorer", -1, "Project Explorer"},
                                           PageCase{"Project Explorer\\View", 0, "Project Explorer - View"},
                                           PageCase{"Project Explorer\\Behavior", 1, "Project Explorer - Behavior"},
                                           PageCase{"Workbench\\View", 2, "Workbench - View"},
                                           PageCase{"Workbench\\Behavior", 3, "Workbench - Behavior"},
                                           PageCase{"Task List\\View", 4, "Task List - View"},
                                           PageCase{"Other", -1, "Other"},
                                           PageCase{"Other\\Saving", 5, "Other - Saving"},
                                           PageCase{"Other\\Code Database", 6, "Other - Code Database"},
                                           PageCase{"Other\\History", 7, "Other - History"},
                                           PageCase{"Other\\Control Renaming", 8, "Other - Control Renaming"}));

// Typed input keeps digits only, and at most two of them, so `a7b12` becomes `71`. The up arrows
// go past two digits and stop at 120 for auto-save and at 60 for history.
TEST_F(OptionsTest, NumberBoxesTakeTwoDigitsAndTheArrowsGoFurther) {
    StartBilling();
    Configure([&](core::FOptions& o) {
        Page(o, "Other\\Saving");
        o.txtAutoSave->SetFocus();
        o.txtAutoSave->UserType("a7b12");
        EXPECT_EQ(o.txtAutoSave->Text(), "71");
        for (int i = 0; i < 200; ++i) o.udAutoSave->UserUp();
        EXPECT_EQ(o.txtAutoSave->Text(), "120");
        Page(o, "Other\\History");
        for (int i = 0; i < 200; ++i) o.udHistory->UserUp();
        EXPECT_EQ(o.txtHistory->Text(), "60");
        Click(*o.cmdMain[1]);
    });
}

// `iMinutes` is set to 3 first, to show that OK resets it. The window styles are applied through
// one `ChangeStyle` call per window, in this order, including Workbench, whose style did not
// change.
TEST_F(OptionsTest, OkWritesEveryPageAndAppliesIt) {
    StartBilling();
    doubles_.log->calls.clear();
    G().InvisibleProcessor()->SetiMinutes(3);
    Configure([&](core::FOptions& o) {
        o.optPEViewDock[1]->Value(true);
        o.chkToolbar->Value(forms::vbUnchecked);
        o.chkUnderscore->Value(forms::vbUnchecked);
        o.chkMember->Value(forms::vbUnchecked);
        o.chkSaveRefresh->Value(forms::vbUnchecked);
        o.chkAutoRefresh->Value(forms::vbUnchecked);
        o.optWkspDblClick[1]->Value(true);
        o.optTViewDock[1]->Value(true);
        o.chkAutoSave->Value(forms::vbUnchecked);
        o.txtAutoSave->Text("0");
        o.chkBackup->Value(forms::vbChecked);
        o.txtHistory->Text("25");
        o.chkControlSpyConfirm->Value(forms::vbUnchecked);
        Click(*o.cmdMain[0]);
    });
    const std::string addin = Path("addin");
    // A page left as it showed a missing key's default writes nothing ("<none>").
    const std::vector<std::tuple<const char*, const char*, const char*>> written = {
        {"Quorvane - Project Explorer", "WindowStyle", "1"},
        {"Settings", "ToolbarVisible", "False"},
        {"Startup", "Underscore", "0"},
        {"Startup", "RememberMember", "0"},
        {"Settings", "AutoRefresh", "0"},
        {"Settings", "RefreshAfterSave", "0"},
        {"Quorvane - Workbench", "WindowStyle", "<none>"},
        {"Quorvane - Workbench", "DoubleClick", "1"},
        {"Quorvane - Task List", "WindowStyle", "1"},
        {"AutoSave", "Enabled", "0"},
        {"AutoSave", "Confirmation", "<none>"},
        {"AutoSave", "Interval", "0"},
        {"Settings", "Backup", "1"},
        {"Assistants", "CodeDbPath", addin.c_str()},
        {"History", "UpdateInterval", "25"},
        {"AutoReplace", "Enabled", "<none>"},
        {"AutoReplace", "Confirmation", "0"},
    };
    for (const auto& [section, key, value] : written) EXPECT_EQ(Setting(section, key), value) << section << "/" << key;

    EXPECT_EQ(doubles_.log->calls, (std::vector<std::string>{"Explorer.ChangeStyle(1)", "Workbench.ChangeStyle(0)",
                                                             "Agenda.ChangeStyle(1)"}));
    EXPECT_EQ(G().AutoRefresh(), 0);
    EXPECT_EQ(G().RefreshAfterSave(), 0);
    EXPECT_EQ(G().HistoryUpdateInterval(), 25);
    const auto processor = G().InvisibleProcessor();
    EXPECT_FALSE(processor->fAutoSave());
    EXPECT_TRUE(processor->fAskForConfirmation());
    EXPECT_EQ(processor->iAutoSaveInterval(), 0);
    EXPECT_EQ(processor->iMinutes(), 0);
}

// Emptied number boxes write no key and keep the live values: an interval of 1, `iMinutes` of 3
// and a history interval of 10.
TEST_F(OptionsTest, EmptyNumberBoxesLeaveTheirValues) {
    StartBilling();
    G().InvisibleProcessor()->SetiMinutes(3);
    Configure([&](core::FOptions& o) {
        o.txtAutoSave->Text("");
        o.txtHistory->Text("");
        Click(*o.cmdMain[0]);
    });
    EXPECT_EQ(G().InvisibleProcessor()->iAutoSaveInterval(), 1);
    EXPECT_EQ(G().InvisibleProcessor()->iMinutes(), 3);
    EXPECT_EQ(Setting("AutoSave", "Interval"), "<none>");
    EXPECT_EQ(G().HistoryUpdateInterval(), 10);
    EXPECT_EQ(Setting("History", "UpdateInterval"), "<none>");
}

// The page selector and the number and folder boxes sit in the suite's one bordered panel: flat
// shadow, filled with the window background.
TEST_F(OptionsTest, PanelsAreTheSuitesBorderedPanel) {
    // Visits the form's controls in order and checks only those whose name starts with `DBPanel`;
    // `rfind(..., 0) == 0` is a prefix test. The final string pins both which panels exist and
    // their order.
    StartBilling();
    Configure([&](core::FOptions& o) {
        std::string names;
        for (const auto& c : o.Controls()) {
            if (c->Name().rfind("DBPanel", 0) != 0) continue;
            names += c->Name() + " ";
            const auto panel = std::dynamic_pointer_cast<shared::DBPanel>(c);
            if (!panel) {
                ADD_FAILURE() << c->Name() << " is a " << c->TypeName();
                continue;
            }
            EXPECT_EQ(panel->BorderType(), shared::dbBorderFlatShadow) << c->Name();
            EXPECT_EQ(panel->BackColor(), static_cast<long>(0x80000005)) << c->Name();
            EXPECT_EQ(panel->BackStyle(), 1) << c->Name();
            EXPECT_EQ(panel->lnBottom().BorderColor(), shared::kButtonShadow) << c->Name();
        }
        EXPECT_EQ(names, "DBPanel1 DBPanelAutoSave DBPanelDbPath DBPanelHistory ");
        Click(*o.cmdMain[1]);
    });
}

// Cancel after edits must write no setting, leave the live history interval at 10, make no calls,
// and keep the very same database object.
TEST_F(OptionsTest, CancelWritesNothing) {
    StartBilling();
    const auto database = G().CodeDatabase();
    doubles_.log->calls.clear();
    Configure([&](core::FOptions& o) {
        o.chkBackup->Value(forms::vbChecked);
        o.txtHistory->Text("30");
        o.cmdMain[1]->Press();
    });
    EXPECT_EQ(Setting("Settings", "Backup"), "<none>");
    EXPECT_EQ(G().HistoryUpdateInterval(), 10);
    EXPECT_TRUE(doubles_.log->calls.empty());
    EXPECT_EQ(G().CodeDatabase(), database);
}

// The help button opens context 101 with command 1 and leaves the dialog visible; Cancel then
// closes it.
TEST_F(OptionsTest, HelpOpensTheDialogsTopicAndLeavesItOpen) {
    StartBilling();
    Configure([&](core::FOptions& o) {
        Click(*o.cmdMain[2]);
        EXPECT_TRUE(o.Visible());
        Click(*o.cmdMain[1]);
    });
    ASSERT_EQ(script_.HelpCalls().size(), 1u);
    EXPECT_EQ(script_.HelpCalls()[0].helpFile, Path("addin") + "/QRVN30.HLP");
    EXPECT_EQ(script_.HelpCalls()[0].helpContext, 101);
    EXPECT_EQ(script_.HelpCalls()[0].helpCommand, 1);
}

// OK with the folder unchanged keeps the same open database object and the buffers copied during
// this session.
TEST_F(OptionsTest, OkKeepsTheOpenDatabaseAndTheSessionsBuffers) {
    StartBilling();
    const auto database = G().CodeDatabase();
    ASSERT_NE(database, nullptr);
    scrivener().SetAdditionalCPBuffer(4, "copied this session");
    Configure([&](core::FOptions& o) { Click(*o.cmdMain[0]); });
    EXPECT_EQ(G().CodeDatabase(), database);
    EXPECT_EQ(scrivener().AdditionalCPBuffer(4), "copied this session");
}

// The other folder gets a database holding buffer 4. The folder dialog is answered in advance, so
// the button fills the path. After OK, buffer 4 comes from the new database, and buffer 5, copied
// before the switch, must be stored in the first database's `CPBuffers` table under key 5.
TEST_F(OptionsTest, AnotherFolderReopensTheDatabaseAfterStoringTheBuffers) {
    StartBilling();
    std::filesystem::create_directories(Path("other"));
    test_support::CodeDbBuilder(Path("other")).Buffer(4, "from the other database").Build();
    scrivener().SetAdditionalCPBuffer(5, "copied this session");
    script_.AnswerFileDialog(Path("other"));
    Configure([&](core::FOptions& o) {
        Page(o, "Other\\Code Database");
        Click(*o.cmdDbPath);
        EXPECT_EQ(o.txtDbPath->Text(), Path("other"));
        EXPECT_EQ(o.lblDbStatus->Caption(), "This folder contains a 'Ziruduzoda.dov' file.");
        Click(*o.cmdMain[0]);
    });
    EXPECT_EQ(G().CodeDbPath(), Path("other"));
    EXPECT_EQ(scrivener().AdditionalCPBuffer(4), "from the other database");

    // The first database kept what was copied before the switch.
    const auto first = dao::OpenDatabase(databaseFile_);
    const auto rows = first->OpenRecordset("CPBuffers", dao::dbOpenTable);
    rows->SetIndex("Key");
    rows->Seek("=", dao::Value(5));
    ASSERT_FALSE(rows->NoMatch());
    EXPECT_EQ(rows->Fields("Code").Value().AsText(), "copied this session");
}

// Both windows with pending edits are asked to settle them, Larder first. When Lexicon refuses,
// the path, the open database and the stored folder all stay, and no window hears of a change.
// When both settle, the change is announced to them in the same order.
TEST_F(OptionsTest, AnotherFolderWaitsForTheWindowsEditsAndTellsThemAfterwards) {
    StartBilling();
    std::filesystem::create_directories(Path("other"));
    test_support::CodeDbBuilder(Path("other")).Build();
    const std::string before = G().CodeDbPath();
    const auto database = G().CodeDatabase();
    ASSERT_TRUE(doubles_.larder && doubles_.lexicon);
    const auto choose = [&](core::FOptions& o) {
        o.txtDbPath->Text(Path("other"));
        Click(*o.cmdMain[0]);
    };
    // The windows' calls about the database, in order.
    auto calls = [&] {
        std::vector<std::string> out;
        for (const auto& c : doubles_.log->calls)
            if (c.find("SettlePendingEdit") != std::string::npos || c.find("DatabaseChanged") != std::string::npos)
                out.push_back(c);
        return out;
    };

    // Cancel in the macro window: the database and its folder stay, the code database window
    // having settled its edit already.
    doubles_.lexicon->settles = false;
    doubles_.log->calls.clear();
    Configure(choose);
    EXPECT_EQ(G().CodeDbPath(), before);
    EXPECT_EQ(G().CodeDatabase(), database);
    EXPECT_EQ(registry::GetSetting("Quorvane", "Assistants", "CodeDbPath", ""), before);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Larder.SettlePendingEdit", "Lexicon.SettlePendingEdit"}));

    doubles_.lexicon->settles = true;
    doubles_.log->calls.clear();
    Configure(choose);
    EXPECT_EQ(G().CodeDbPath(), Path("other"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"Larder.SettlePendingEdit", "Lexicon.SettlePendingEdit",
                                                    "Larder.DatabaseChanged", "Lexicon.DatabaseChanged"}));
}

// A cancelled folder dialog leaves the path as it was. Typing a folder that lacks the file updates
// the status label while the dialog is still open.
TEST_F(OptionsTest, FolderWithoutTheDatabaseIsSaidSo) {
    StartBilling();
    script_.CancelFileDialog();
    Configure([&](core::FOptions& o) {
        const std::string before = o.txtDbPath->Text();
        Click(*o.cmdDbPath);  // cancelled
        EXPECT_EQ(o.txtDbPath->Text(), before);
        o.txtDbPath->Text(Path("nowhere"));
        EXPECT_EQ(o.lblDbStatus->Caption(), "This folder does not contain a 'Ziruduzoda.dov' file.");
        Click(*o.cmdMain[1]);
    });
}

// The page selector on its own.
class OptionsSelectorTest : public ::testing::Test {
protected:
    // `script_` is declared before `scope_`, so it is built first and is ready when `scope_` takes
    // it. The desktop is reset before and after each test. Every `SelectionMade` event is recorded
    // as `index caption`.
    OptionsSelectorTest() : scope_(script_) {
        win::Desktop::Reset();
        selector_ = form_.Add<core::CtlOptionsSelector>("CtlOptionsSelector1");
        connection_ = selector_->SelectionMade.Connect(
            [this](short& index, std::string& caption) { raised_.push_back(std::to_string(index) + " " + caption); });
        forms::Load(form_);
    }
    ~OptionsSelectorTest() override { win::Desktop::Reset(); }

    forms::ScriptedInteraction script_;
    forms::InteractionScope scope_;
    forms::Form form_{"FHost"};
    std::shared_ptr<core::CtlOptionsSelector> selector_;
    // Holds the subscription that `Connect` returns, which feeds `raised_`.
    vb::Connection connection_;
    std::vector<std::string> raised_;
};

// Loading selects the PE node without raising an event. Clicking the same node twice raises the
// event twice. A collapse of a group is undone, so groups stay expanded. Moving the selector
// resizes the tree to the new width and height.
TEST_F(OptionsSelectorTest, GroupsStayOpenAndClicksNameTheirPage) {
    auto& tree = *selector_->TreeView1;
    EXPECT_EQ(tree.SelectedItem()->Key(), "PE");
    EXPECT_TRUE(raised_.empty());
    for (const char* group : {"PE", "W", "T", "O"}) {
        EXPECT_TRUE(tree.Nodes().Item(group)->Expanded()) << group;
        EXPECT_TRUE(tree.Nodes().Item(group)->Bold()) << group;
    }
    tree.NodeClick.Raise(tree.Nodes().Item("PE"));
    tree.NodeClick.Raise(tree.Nodes().Item("WBehavior"));
    tree.NodeClick.Raise(tree.Nodes().Item("WBehavior"));
    EXPECT_EQ(raised_, (std::vector<std::string>{"-1 Project Explorer", "3 Workbench - Behavior",
                                                 "3 Workbench - Behavior"}));

    const auto other = tree.Nodes().Item("O");
    tree.Collapse.Raise(other);
    EXPECT_TRUE(other->Expanded());

    selector_->Move(0, 0, 2000, 3000);
    EXPECT_EQ(tree.Width(), 2000);
    EXPECT_EQ(tree.Height(), 3000);
}

}  // namespace
}  // namespace core_test
