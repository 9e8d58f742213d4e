/*
 * Exercises controls that hold other controls or stand between code and the scripted user: user
 * controls and their property bags, container user controls, a user document inside a foreign
 * window, the common dialog, the toolbar, and the drive and folder lists. TestPanel plays a
 * component's user control: its Resize lays out its text box, its box's Change raises its own
 * IsValid event, and its property events load and save a single BorderType value. Dialogs, popups
 * and help go through the fixture's scripted interaction, whose queued answers and recorded
 * requests the tests check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/UserControl.h"
#include "platform/forms/UserDocument.h"
#include "tests/support/BuildPaths.h"

using namespace forms;

namespace {
// A user control as a component writes one: its own parts, its own event, a property bag.
class TestPanel : public UserControl {
public:
    // The box takes the full width and all but the bottom 705 twips, and layout is skipped when
    // the panel is shorter than that: a 2000-high panel gives a 1295-high box.
    TestPanel() : UserControl("Panel") {
        txtCode = Add<TextBox>("txtCode");
        c_.push_back(Resize.Connect([this] {
            if (ScaleHeight() >= 705) txtCode->Move(0, 0, ScaleWidth(), ScaleHeight() - 705);
        }));
        // IsValid is raised on every text change, with whether the box now holds text.
        c_.push_back(txtCode->Change.Connect([this] { IsValid.Raise(!txtCode->Text().empty()); }));
        // A new instance gets 1; reading falls back to 1 when the bag lacks the entry, and writing
        // passes 1 as the default, so an unchanged value is not stored.
        c_.push_back(InitProperties.Connect([this] { borderType = 1; }));
        c_.push_back(ReadProperties.Connect([this](const PropertyBag& bag) {
            borderType = std::get<long>(bag.ReadProperty("BorderType", 1L));
        }));
        c_.push_back(WriteProperties.Connect([this](PropertyBag& bag) { bag.WriteProperty("BorderType", borderType, 1L); }));
    }
    // PropertyChanged records BorderType in ChangedProperties until the next SaveTo.
    void SetBorderType(long v) {
        borderType = v;
        PropertyChanged("BorderType");
    }
    vb::Event<bool> IsValid;  // raised with RaiseEvent in the language
    std::shared_ptr<TextBox> txtCode;
    // Starts at 0, so a test can tell that InitNew or ReadFrom set it.
    long borderType = 0;

private:
    std::vector<vb::Connection> c_;
};
}  // namespace

TEST_F(FormsTest, UserControlRaisesItsOwnEventsAndLaysOutOnResize) {
    Form f("FEHInsert");
    auto panel = f.Add<TestPanel>("ctlEH");
    std::vector<bool> valid;
    auto c = panel->IsValid.Connect([&](bool v) { valid.push_back(v); });
    panel->Move(15, 450, 4000, 2000);
    f.Show();
    EXPECT_EQ(panel->txtCode->Height(), 2000 - 705);
    EXPECT_EQ(panel->txtCode->Width(), 4000);
    EXPECT_TRUE(panel->txtCode->HasFocus());  // entered through its own parts
    panel->txtCode->UserType("x");
    panel->txtCode->UserKey(win::VK_BACK);
    // Typing x raises true, then backspace empties the box and raises false.
    EXPECT_EQ(valid, (std::vector<bool>{true, false}));
    panel->Move(15, 450, 5000, 3000);
    EXPECT_EQ(panel->txtCode->Height(), 3000 - 705);
    // The panel's parts are child windows of the panel, not of the form.
    EXPECT_EQ(win::GetParent(panel->txtCode->hWnd()), panel->hWnd());
    EXPECT_EQ(f.Render(),
              "FEHInsert Form: \"FEHInsert\"\n"
              "  ctlEH Panel\n"
              "    txtCode TextBox: \"\" focused\n");
}

TEST_F(FormsTest, AContainerUserControlHoldsTheFormsControls) {
    // A splitter as the code database window places it: two panels of the form inside it, found
    // by their Tag.
    Form f("FEditor");
    auto splitter = f.Add<UserControl>("Splitter1");
    splitter->ControlContainer(true);
    // Passing the splitter as container puts the panels' windows under it, and ContainedControls
    // lists them in the order they were added.
    auto left = f.Add<TestPanel>("pnlLeft", -1, splitter.get());
    left->Tag("Pane0");
    auto right = f.Add<TestPanel>("pnlRight", -1, splitter.get());
    right->Tag("Pane1");
    auto status = f.Add<TextBox>("txtStatus");
    f.Show();

    std::vector<std::string> tags;
    for (Control* c : splitter->ContainedControls()) tags.push_back(c->Tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"Pane0", "Pane1"}));
    EXPECT_EQ(win::GetParent(left->hWnd()), splitter->hWnd());
    EXPECT_EQ(win::GetParent(status->hWnd()), f.hWnd());
    EXPECT_EQ(f.Render(),
              "FEditor Form: \"FEditor\"\n"
              "  Splitter1 UserControl focused\n"
              "    pnlLeft Panel\n"
              "      txtCode TextBox: \"\"\n"
              "    pnlRight Panel\n"
              "      txtCode TextBox: \"\"\n"
              "  txtStatus TextBox: \"\"\n");
    // The contents go with their container.
    splitter->Visible(false);
    // Hiding the container hides what it holds, while a control placed on the form itself stays
    // visible.
    EXPECT_FALSE(left->VisibleInHost());
    EXPECT_FALSE(win::IsWindowVisible(right->hWnd()));
    EXPECT_TRUE(status->VisibleInHost());

    // A plain user control keeps the form's controls out, and has the run time's surface defaults.
    UserControl plain;
    EXPECT_FALSE(plain.IsContainer());
    EXPECT_EQ(plain.BackColor(), 0x8000000F);
    EXPECT_EQ(plain.BackStyle(), 1);
    EXPECT_EQ(plain.BorderStyle(), 0);
}

TEST_F(FormsTest, SizeResizesAUserControlWhereItStands) {
    Form f("F");
    auto panel = f.Add<TestPanel>("ctlPanel");
    panel->Move(15, 450, 4000, 2000);
    f.Show();
    // Size keeps Left and Top, rounds 4999.6 to 5000 twips and runs the panel's Resize; a negative
    // size raises 380.
    panel->Size(4999.6f, 3000.0f);
    EXPECT_EQ(panel->Left(), 15);
    EXPECT_EQ(panel->Top(), 450);
    EXPECT_EQ(panel->Width(), 5000);
    EXPECT_EQ(panel->txtCode->Height(), 3000 - 705);  // its Resize ran
    EXPECT_EQ(ErrOf([&] { panel->Size(-1, 10); }), 380);
}

TEST_F(FormsTest, PropertyBagsKeepOnlyWhatDiffersFromTheDefault) {
    TestPanel fresh;
    // InitNew runs InitProperties, and saving the default 1 leaves BorderType out of the bag.
    fresh.InitNew();
    EXPECT_EQ(fresh.borderType, 1);
    PropertyBag bag;
    fresh.SaveTo(bag);
    EXPECT_FALSE(bag.Contains("BorderType"));
    // Changing it to 4 is recorded, the save stores it and clears the record, and a new panel
    // reads 4 back.
    fresh.SetBorderType(4);
    EXPECT_EQ(fresh.ChangedProperties().count("BorderType"), 1u);
    fresh.SaveTo(bag);
    EXPECT_TRUE(fresh.ChangedProperties().empty());
    TestPanel loaded;
    loaded.ReadFrom(bag);
    EXPECT_EQ(loaded.borderType, 4);
}

TEST_F(FormsTest, UserDocumentFillsItsFrameAndFollowsItsSize) {
    desk().RegisterClass("DockingView");
    // The document fills a visible 300 by 200 pixel window, so its first Resize reports 3000 twips
    // of height; shrinking its window to 100 pixels gives 1500.
    const win::HWND frame = win::CreateWindowExA(0, "DockingView", "Tool", win::WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, 0);
    UserDocument doc("docExplorer");
    std::vector<std::string> trail;
    auto c1 = doc.Initialize.Connect([&] { trail.push_back("Initialize"); });
    auto c2 = doc.Resize.Connect([&] { trail.push_back("Resize " + std::to_string(doc.ScaleHeight())); });
    auto c3 = doc.Show.Connect([&] { trail.push_back("Show"); });
    auto c4 = doc.Hide.Connect([&] { trail.push_back("Hide"); });
    auto c5 = doc.Terminate.Connect([&] { trail.push_back("Terminate"); });
    doc.Create(frame);
    win::MoveWindow(doc.hWnd(), 0, 0, 300, 100, 1);
    // Hiding its window raises Hide, and Destroy ends with Terminate.
    win::ShowWindow(doc.hWnd(), win::SW_HIDE);
    doc.Destroy();
    EXPECT_EQ(trail, (std::vector<std::string>{"Initialize", "Resize 3000", "Show", "Resize 1500", "Hide",
                                               "Terminate"}));
}

TEST_F(FormsTest, CommonDialogFileDialogsGoThroughTheInteraction) {
    CommonDialog dlg;
    dlg.DialogTitle("Save Project As");
    dlg.Filter("Project Files (*.vbp)|*.vbp");
    dlg.DefaultExt("vbp");
    dlg.Flags(0x200804);
    dlg.FileName("Billing.vbp");
    // The queued answer becomes the file name with DefaultExt appended; the recorded request holds
    // the file name and flags as they were before the answer.
    script_.AnswerFileDialog("/work/Sales");
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName(), "/work/Sales.vbp");  // the default extension is added
    ASSERT_EQ(script_.FileDialogs().size(), 1u);
    EXPECT_TRUE(script_.FileDialogs()[0].save);
    EXPECT_EQ(script_.FileDialogs()[0].fileName, "Billing.vbp");
    EXPECT_EQ(script_.FileDialogs()[0].flags, 0x200804);
    // A cancel leaves FileName as it was; with CancelError set, a cancel raises 32755 instead.
    script_.CancelFileDialog();
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName(), "/work/Sales.vbp");  // kept on cancel
    dlg.CancelError(true);
    script_.CancelFileDialog();
    EXPECT_EQ(ErrOf([&] { dlg.ShowOpen(); }), 32755);
    // The third recorded request comes from ShowOpen and still carries the title set before the
    // first save.
    EXPECT_EQ(script_.FileDialogs()[2].dialogTitle, "Save Project As");  // properties kept between uses
}

TEST_F(FormsTest, CommonDialogHelpIsRecorded) {
    CommonDialog dlg;
    // ShowHelp before any help file is set raises 32751; afterwards one request is recorded, with
    // command 1 for cdlHelpContext.
    EXPECT_EQ(ErrOf([&] { dlg.ShowHelp(); }), 32751);
    dlg.HelpFile("/opt/addin\\QRVN30.HLP");
    dlg.HelpContext(101);
    dlg.HelpCommand(cdlHelpContext);
    dlg.ShowHelp();
    ASSERT_EQ(script_.HelpCalls().size(), 1u);
    EXPECT_EQ(script_.HelpCalls()[0].helpFile, "/opt/addin\\QRVN30.HLP");
    EXPECT_EQ(script_.HelpCalls()[0].helpContext, 101);
    EXPECT_EQ(script_.HelpCalls()[0].helpCommand, 1);
}

TEST_F(FormsTest, ToolbarButtonsAndDropDownMenus) {
    Toolbar tbr;
    // Buttons added at index 0 are numbered in the order added: btnBack 1, the separator 2,
    // btnRefresh 3.
    auto back = tbr.AddButton(0, "btnBack", "", tbrDropdown);
    tbr.AddButton(0, "sep", "", tbrSeparator);
    auto refresh = tbr.AddButton(0, "btnRefresh");
    for (int i = 0; i < 3; ++i) back->AddButtonMenu(0, Numbered("mnuB", i), "entry " + std::to_string(i));
    // The hidden mnuB2 is left out of the popup, which offers only entry 0 and entry 1.
    back->ButtonMenus("mnuB2")->Visible(false);
    std::vector<std::string> trail;
    auto c1 = tbr.ButtonClick.Connect([&](ButtonPtr b) { trail.push_back("ButtonClick " + b->Key()); });
    auto c2 = tbr.ButtonDropDown.Connect([&](ButtonPtr b) { trail.push_back("DropDown " + b->Key()); });
    auto c3 = tbr.ButtonMenuClick.Connect([&](ButtonMenuPtr m) {
        trail.push_back("MenuClick " + m->Key() + " of " + m->Parent()->Key());
    });
    tbr.UserClickButton("btnRefresh");
    // The disabled button's click raises nothing, so only one ButtonClick is recorded.
    refresh->Enabled(false);
    tbr.UserClickButton("btnRefresh");
    // Dropping down btnBack raises ButtonDropDown, shows the popup, then raises ButtonMenuClick
    // for the queued entry 1, which is mnuB1.
    script_.AnswerPopup("entry 1");
    tbr.UserDropDown(1);
    EXPECT_EQ(trail, (std::vector<std::string>{"ButtonClick btnRefresh", "DropDown btnBack", "MenuClick mnuB1 of btnBack"}));
    ASSERT_EQ(script_.Popups().size(), 1u);
    EXPECT_EQ(script_.Popups()[0].entries, (std::vector<std::string>{"entry 0", "entry 1"}));
    EXPECT_EQ(tbr.Buttons(3)->Key(), "btnRefresh");
    // A missing key raises 35601; Render marks the drop-down with (v), the separator with | and
    // the disabled button.
    EXPECT_EQ(ErrOf([&] { tbr.Buttons("btnNext"); }), 35601);
    EXPECT_EQ(tbr.Render(), "Toolbar: [btnBack(v)] | [btnRefresh(disabled)]\n");
}

TEST_F(FormsTest, DriveAndFolderLists) {
    struct Case {
        const char* path;
        const char* drive;
    };
    // DrivePart upper-cases a letter drive, keeps the server and share of a UNC path and / for a
    // rooted path; a relative path has no drive.
    for (const Case c : {Case{"c:\\data\\x", "C:"}, Case{"\\\\server\\share\\dir", "\\\\server\\share"},
                         Case{"/home/user", "/"}, Case{"data/x", ""}, Case{"D:", "D:"}}) {
        EXPECT_EQ(DrivePart(c.path), c.drive) << c.path;
    }
    DriveListBox drive;
    int driveChanges = 0;
    auto c = drive.Change.Connect([&] { ++driveChanges; });
    // This machine's one drive is "/": another one cannot be chosen, and the drive stays.
    EXPECT_EQ(drive.Drive(), "/");
    // A path on another drive, or one with no drive, raises 68; a path on / leaves Drive at / and
    // raises no Change.
    EXPECT_EQ(ErrOf([&] { drive.Drive("e:\\x"); }), 68);
    EXPECT_EQ(ErrOf([&] { drive.Drive("data/x"); }), 68);
    drive.Drive("/tmp");
    EXPECT_EQ(drive.Drive(), "/");
    EXPECT_EQ(driveChanges, 0);

    const std::string root = std::string(test_support::BinaryDir()) + "/test-dirlist";
    // The folder is removed first so that leftovers do not change the count of sub-folders.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/beta");
    std::filesystem::create_directories(root + "/Alpha");
    DirListBox dir;
    int dirChanges = 0;
    auto d = dir.Change.Connect([&] { ++dirChanges; });
    // Setting Path lists the two sub-folders with Alpha first, and List(-1) is the folder itself;
    // a missing folder raises 76 and keeps both the path and the change count.
    dir.Path(root);
    ASSERT_EQ(dir.ListCount(), 2);
    EXPECT_EQ(dir.List(0), root + "/Alpha");
    EXPECT_EQ(dir.List(-1), root);
    EXPECT_EQ(ErrOf([&] { dir.Path(root + "/missing"); }), 76);
    EXPECT_EQ(dir.Path(), root);
    EXPECT_EQ(dirChanges, 1);
    // Opening a sub-folder refills the list the folder's name came from.
    dir.UserOpen(0);
    EXPECT_EQ(dir.Path(), root + "/Alpha");
    EXPECT_EQ(dirChanges, 2);
    std::filesystem::remove_all(root);
}

TEST_F(FormsTest, TheDriveListHoldsTheMachinesDrives) {
    Form form("FChooser");
    auto driveX = form.Add<DriveListBox>("driveX");
    auto dirX = form.Add<DirListBox>("dirX");
    int dirChanges = 0;
    auto d = dirX->Change.Connect([&] { ++dirChanges; });
    forms::Load(form);
    form.Show();
    std::vector<std::string> trail;
    auto c = driveX->Change.Connect([&] { trail.push_back("Change " + driveX->Drive()); });
    // This system has one drive, the root of its own paths, and the list starts on it.
    ASSERT_EQ(driveX->ListCount(), 1);
    EXPECT_EQ(driveX->List(0), "/");
    EXPECT_EQ(driveX->ListIndex(), 0);
    EXPECT_EQ(driveX->List(1), "");
    // The folder list next to it opens on the current folder, without a change to report.
    EXPECT_EQ(dirX->Path(), std::filesystem::current_path().string());
    EXPECT_EQ(dirX->ListIndex(), -1);
    EXPECT_EQ(dirChanges, 0);
    // Choosing the entry it is on changes nothing.
    driveX->UserChoose(0);
    EXPECT_TRUE(trail.empty());
    // Indices other than 0 and drives other than / raise errors and leave the selection on 0.
    EXPECT_EQ(ErrOf([&] { driveX->ListIndex(1); }), 380);
    EXPECT_EQ(ErrOf([&] { driveX->ListIndex(-1); }), 380);
    EXPECT_EQ(ErrOf([&] { driveX->Drive("c:\\data"); }), 68);
    EXPECT_EQ(driveX->ListIndex(), 0);
}
