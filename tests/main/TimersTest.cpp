// Autosave every few minutes and the history recorder, on the virtual clock.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBars.h"
#include "platform/vbide/events/Events.h"
#include "platform/win/Api.h"

namespace core_test {
namespace {

using vbide::IdeBuilder;

// Milliseconds, the same unit Seconds() passes to AdvanceTime as 1000 per second.
constexpr std::int64_t kMinute = 60000;

// Autosave fixture: a project on disk, a virtual clock advanced one minute at a time, and the
// IDE's save command intercepted and recorded.
class AutoSaveTest : public CoreTest {
protected:
    void StartBilling(const std::string& interval, const std::string& confirmation) {
        // The settings are written before Start and ConnectAtStartup, so the suite reads them at
        // startup. The confirmation setting "1" means ask before saving and "0" means don't ask.
        SaveSetting("AutoSave", "Interval", interval);
        SaveSetting("AutoSave", "Confirmation", confirmation);
        // A project on disk: unchanged until the test changes it.
        WriteFile("Billing/Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
        WriteFile("Billing/modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");
        Start(IdeBuilder().open(Path("Billing/Billing.vbp")).build());
        ConnectAtStartup();
        // Count the IDE's save command and keep it from asking for file names.
        saveSink_ = ide().Events()->CommandBarEvents(ide().CommandBars()->FindControl(1, vbide::kCmdSaveProject));
        click_ = saveSink_->Click.Connect([this](office::CommandBarControlPtr, bool&, bool& cancel) {
            saveMinutes.push_back(minute_);
            // Cancelling keeps the IDE from saving for real, so tests never write the project or
            // answer its file dialogs.
            cancel = true;
        });
    }
    void Minutes(int n, bool dirty = true) {
        for (int i = 0; i < n; ++i) {
            // The dirty flag is set before each minute's tick, so the tick sees the state the test
            // asked for. Passing false keeps the project unchanged through the whole run.
            project("Billing")->SetIsDirty(dirty);
            // The minute is counted before time advances, so a save during the first advance is
            // recorded as minute 1.
            ++minute_;
            desk().AdvanceTime(kMinute);
        }
    }
    std::vector<int> saveMinutes;

private:
    // The minute number since StartBilling, as recorded into saveMinutes.
    int minute_ = 0;
    office::CommandBarEventsPtr saveSink_;
    vb::Connection click_;
};

TEST_F(AutoSaveTest, ChangedProjectIsSavedEveryIntervalFromStartup) {
    StartBilling("5", "0");
    Minutes(15);
    // With an interval of 5 there are points at minutes 5, 10 and 15, and the project is dirty at
    // each of them.
    EXPECT_EQ(saveMinutes, (std::vector<int>{5, 10, 15}));
}

// Seven minutes are counted against an interval of 10, and then the interval drops to 3. Because 7
// is already past 3, the next tick (minute 8) saves, and the count restarts, giving a second save
// at minute 11.
TEST_F(AutoSaveTest, IntervalShortenedBelowTheMinutesCountedSavesAtTheNextMinute) {
    StartBilling("10", "0");
    Minutes(7);
    processor().SetiAutoSaveInterval(3);
    Minutes(4);
    EXPECT_EQ(saveMinutes, (std::vector<int>{8, 11}));
}

TEST_F(AutoSaveTest, PointMissedWhileUnchangedIsNotMadeUp) {
    StartBilling("5", "0");
    Minutes(5, false);
    // The point at minute 5 passed while the project was clean and restarted the count. Minutes 6
    // to 9 are dirty but short of the next point, and the save comes at minute 10, not at once.
    Minutes(4);
    EXPECT_TRUE(saveMinutes.empty());
    Minutes(1);
    EXPECT_EQ(saveMinutes, (std::vector<int>{10}));
}

TEST_F(AutoSaveTest, OpenSaveFileAsDialogSkipsThePointWithoutAQuestion) {
    StartBilling("2", "1");
    // The dialog is found by its window class and caption. Confirmation is on, but no question is
    // asked while the dialog is open.
    desk().RegisterClass("#32770");
    win::WindowCreate dialog;
    dialog.className = "#32770";
    dialog.caption = "Save File As";
    const win::HWND h = desk().Create(dialog);
    Minutes(2);
    desk().Destroy(h);
    // Minute 2 was skipped while the dialog was open. Minute 3 falls between points, so the next
    // point is minute 4.
    Minutes(1);
    EXPECT_TRUE(saveMinutes.empty());
    EXPECT_TRUE(script_.MsgBoxes().empty());
    // A Yes answer is queued for the confirmation that minute 4 raises.
    script_.AnswerMsgBox(forms::vbYes);
    Minutes(1);
    EXPECT_EQ(saveMinutes, (std::vector<int>{4}));
}

TEST_F(AutoSaveTest, DeclinedConfirmationIsAskedAgainAtTheNextPoint) {
    StartBilling("1", "1");
    // The answer is queued before the tick that asks, so minute 1's question gets No and nothing
    // is saved.
    script_.AnswerMsgBox(forms::vbNo);
    Minutes(1);
    EXPECT_TRUE(saveMinutes.empty());
    // The answer may come with new options: they are read again after the question.
    SaveSetting("AutoSave", "Confirmation", "False");
    script_.AnswerMsgBox(forms::vbYes);
    Minutes(1);
    EXPECT_EQ(saveMinutes, (std::vector<int>{2}));
    // The setting changed before minute 2's question is read after that question is answered, so
    // asking is now off.
    EXPECT_FALSE(processor().fAskForConfirmation());
    Minutes(1);
    EXPECT_EQ(saveMinutes, (std::vector<int>{2, 3}));
    // Only minutes 1 and 2 asked; minute 3 saved without a question.
    EXPECT_EQ(script_.MsgBoxes().size(), 2u);
}

// The autosave is the IDE's own save: even unconfirmed, it never writes over a file another program
// changed since it was read; it asks, and No keeps their file and our change unsaved.
TEST_F(AutoSaveTest, AFileAnotherProgramChangedIsAskedAboutNotOverwritten) {
    // This test sets up without StartBilling, so no sink cancels the save: the IDE's real save
    // runs against the file changed on disk.
    SaveSetting("AutoSave", "Interval", "1");
    SaveSetting("AutoSave", "Confirmation", "0");
    WriteFile("Billing/Billing.vbp", "Type=Exe\r\nModule=modMain; modMain.bas\r\nName=\"Billing\"\r\n");
    WriteFile("Billing/modMain.bas", "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");
    Start(IdeBuilder().open(Path("Billing/Billing.vbp")).build());
    ConnectAtStartup();
    // Inserting a line marks the project dirty, so the first tick reaches a save.
    project("Billing")->VBComponents()->Item("modMain")->CodeModule()->InsertLines(1, "' ours");
    const std::string theirs = "Attribute VB_Name = \"modMain\"\r\n' theirs\r\nSub Main()\r\nEnd Sub\r\n";
    // The module file is rewritten after the IDE read it, which is the change the save must
    // detect.
    WriteFile("Billing/modMain.bas", theirs);
    script_.AnswerMsgBox(forms::vbNo);
    // Time is advanced directly, with no Minutes() call, so the dirty flag comes only from the
    // edit above.
    desk().AdvanceTime(kMinute);
    ASSERT_EQ(script_.MsgBoxes().size(), 1u);
    EXPECT_NE(script_.MsgBoxes()[0].box.prompt.find("modMain.bas has changed on disk since it was opened. Overwrite it?"),
              std::string::npos);
    EXPECT_EQ(ReadFile("Billing/modMain.bas"), theirs);
    EXPECT_TRUE(project("Billing")->IsDirty());
}

TEST_F(AutoSaveTest, ZeroOrNegativeIntervalNeverSaves) {
    // Each pass starts a new IDE; Disconnect and Shutdown at the end of a pass leave nothing
    // running for the next one.
    for (const char* interval : {"0", "-3"}) {
        SCOPED_TRACE(interval);
        StartBilling(interval, "0");
        Minutes(5);
        EXPECT_TRUE(saveMinutes.empty());
        Disconnect();
        ide().Shutdown();
    }
}

TEST_F(AutoSaveTest, RunningProgramDisablesTheSaveButtonAndThePoint) {
    StartBilling("1", "0");
    // While the program runs, minute 1's point is disabled and not saved later. Minute 2 is the
    // next point after the program ends.
    user().StartProgram();
    Minutes(1);
    user().EndProgram();
    EXPECT_TRUE(saveMinutes.empty());
    Minutes(1);
    EXPECT_EQ(saveMinutes, (std::vector<int>{2}));
}

class HistoryTest : public CoreTest {
protected:
    // The update interval is saved before startup, and the module's code window is opened so the
    // caret has a member to report.
    void StartBilling(const std::string& interval) {
        SaveSetting("History", "UpdateInterval", interval);
        Start(IdeBuilder()
                  .project("Billing")
                  .module("modMain", "Sub Main()\r\nEnd Sub\r\nSub Other()\r\nEnd Sub\r\n")
                  .build());
        ConnectAtStartup();
        user().ViewCode(component("Billing", "modMain"));
    }
    void Seconds(int n, const std::string& member) {
        // Sets the member name the scrivener double reports for the caret, then advances n seconds
        // of virtual time.
        doubles_.scrivener->memberName = member;
        desk().AdvanceTime(1000L * n);
    }
    std::shared_ptr<holdings::HistItems> History() { return entry("Billing")->HistItems(); }
};

TEST_F(HistoryTest, MemberBecomesCurrentAfterTheConfiguredNumberOfTicks) {
    StartBilling("10");
    // With interval 10, a member is not current after 10 ticks but becomes current on the 11th
    // consecutive tick.
    Seconds(10, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "");
    Seconds(1, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
}

TEST_F(HistoryTest, IntervalOneRecordsAtTheSecondTickAndPushesThePreviousItem) {
    StartBilling("1");
    // With interval 1, two ticks are enough.
    Seconds(2, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
    // One tick on Other is not enough, so Main stays current. The second tick makes Other current
    // and pushes Main to the front of the back list.
    Seconds(1, "Other");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
    Seconds(1, "Other");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Other");
    EXPECT_EQ(History()->HistBackItem(0), "Billing/modMain/Main");

    // Back to Main: it leaves the back list as it becomes current again.
    Seconds(2, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
    EXPECT_EQ(History()->HistBackItem(0), "Billing/modMain/Other");
    EXPECT_EQ(History()->HistBackItem(1), "");
}

// The code window's own project names the member, not the active project.
TEST_F(HistoryTest, AMemberOfAProjectThatIsNotActiveIsRecordedUnderItsOwnProject) {
    SaveSetting("History", "UpdateInterval", "1");
    Start(IdeBuilder()
              .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").active()
              .project("Stock").module("modStock", "Sub Count()\r\nEnd Sub\r\nSub Sum()\r\nEnd Sub\r\n")
              .build());
    ConnectAtStartup();
    user().ViewCode(component("Stock", "modStock"));
    // This check confirms the active project is still Billing, so the recorded path can only come
    // from the code window's project.
    ASSERT_EQ(ide().VBE()->ActiveVBProject()->Name(), "Billing");
    Seconds(2, "Count");
    EXPECT_EQ(oG().CurrentHistItem(), "Stock/modStock/Count");
    Seconds(2, "Sum");
    EXPECT_EQ(oG().CurrentHistItem(), "Stock/modStock/Sum");
    EXPECT_EQ(entry("Stock")->HistItems()->HistBackItem(0), "Stock/modStock/Count");
    // Billing's back list stays empty because Billing was never current.
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "");
}

// The item current in Billing's window goes into Billing's history when Stock's takes over:
// Stock's companion file would leave it out.
TEST_F(HistoryTest, TheCaretMovingToAnotherProjectBooksTheItemLeftIntoItsOwnProject) {
    SaveSetting("History", "UpdateInterval", "1");
    Start(IdeBuilder()
              .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").active()
              .project("Stock").module("modStock", "Sub Count()\r\nEnd Sub\r\n")
              .build());
    ConnectAtStartup();
    user().ViewCode(component("Billing", "modMain"));
    Seconds(2, "Main");
    // Billing's Main must be current before the caret moves, so there is an item to book into
    // Billing's history.
    ASSERT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
    user().ViewCode(component("Stock", "modStock"));
    Seconds(2, "Count");
    EXPECT_EQ(oG().CurrentHistItem(), "Stock/modStock/Count");
    EXPECT_EQ(entry("Billing")->HistItems()->HistBackItem(0), "Billing/modMain/Main");
    // The item left behind is not recorded in Stock's history.
    EXPECT_EQ(entry("Stock")->HistItems()->HistBackItem(0), "");
}

// Two copies of one project: the same member path in the other copy is another place, and the item
// left in the first copy goes into the first copy's history only.
TEST_F(HistoryTest, TheSameMemberInASameNamedCopyIsAnotherPlace) {
    SaveSetting("History", "UpdateInterval", "1");
    Start(IdeBuilder()
              .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n").active()
              .project("Billing").module("modMain", "Sub Main()\r\nEnd Sub\r\n")
              .build());
    ConnectAtStartup();
    // Both projects share one name, so they are told apart by index in VBProjects and looked up
    // with ItemFor rather than by name.
    const auto original = ide().VBE()->VBProjects()->Item(1L), copy = ide().VBE()->VBProjects()->Item(2L);
    const auto history = [&](const vbide::VBProjectPtr& p) { return oG().LoadedProjects()->ItemFor(*p)->HistItems(); };
    user().ViewCode(original->VBComponents()->Item("modMain"));
    Seconds(2, "Main");
    // Project objects are compared because the path "Billing/modMain/Main" is the same in both
    // copies.
    ASSERT_EQ(oG().CurrentHistProject(), original);
    user().ViewCode(copy->VBComponents()->Item("modMain"));
    Seconds(2, "Main");
    EXPECT_EQ(oG().CurrentHistProject(), copy);
    EXPECT_EQ(history(original)->HistBackItem(0), "Billing/modMain/Main");
    EXPECT_EQ(history(copy)->HistBackItem(0), "");
}

TEST_F(HistoryTest, ProjectWithoutStateStillGetsItsCurrentItem) {
    StartBilling("1");
    // The loaded-project entry is removed, but the globals still record the current item.
    oG().LoadedProjects()->Remove("Billing");
    Seconds(2, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
}

TEST_F(HistoryTest, CaretMovingFasterThanTheIntervalRecordsNothing) {
    // With interval 2, a member needs 3 consecutive ticks, and each run of 2 ticks on alternating
    // members never reaches that.
    StartBilling("2");
    for (int i = 0; i < 5; ++i) {
        Seconds(2, "Main");
        Seconds(2, "Other");
    }
    EXPECT_EQ(oG().CurrentHistItem(), "");
}

TEST_F(HistoryTest, TickWithoutAMemberKeepsTheCount) {
    StartBilling("3");
    // Interval 3 needs 4 ticks on one member. The 5 ticks with no member neither count nor reset,
    // so Main reaches 3 ticks at the next step and 4 at the last.
    Seconds(2, "Main");
    Seconds(5, "");
    Seconds(1, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "");
    Seconds(1, "Main");
    EXPECT_EQ(oG().CurrentHistItem(), "Billing/modMain/Main");
}

}  // namespace
}  // namespace core_test
