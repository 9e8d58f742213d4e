// Add-in connection: the IDE creates a registered add-in's connection class and calls it as the
// IDE does at start-up, from the add-in manager and at shutdown.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "platform/forms/UserDocument.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControls.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/model/IDTExtensibility.h"
#include "platform/vbide/model/LinkedWindows.h"

namespace vbide::ide_testing {
namespace {

using Lines = std::vector<std::string>;

// A small add-in: on start-up it finds the run-mode control, puts a menu entry on the IDE's menu
// bar and opens a tool window; it takes everything down when disconnected.
class TestAddIn : public IDTExtensibility {
public:
    // failConnection makes OnConnection throw right after it logs, so the log shows the attempt of
    // an add-in that then fails; log_ is a reference to the fixture's vector, which must outlive
    // the add-in.
    TestAddIn(std::string name, Lines& log, bool failConnection = false)
        : name_(std::move(name)), log_(log), fail_(failConnection) {}

    // The mode is logged before anything else. The VBE and AddIn are kept for Build, which runs
    // here only for after-start-up or external modes; a start-up connection (logged as 1) waits
    // for OnStartupComplete, while a connection from the add-in manager (logged as 0) builds at
    // once.
    void OnConnection(const VBEPtr& vbe, long mode, const AddInPtr& addIn, CustomArgs&) override {
        log_.push_back(name_ + " OnConnection " + std::to_string(mode));
        // Throwing before anything is stored leaves a failing add-in holding no IDE objects; the
        // tests expect the IDE to keep it disconnected and record a load error.
        if (fail_) throw vb::Error(vb::kErrInvalidCall, "cannot start");
        vbe_ = vbe;
        addIn_ = addIn;
        // The tests check the control found here by comparing its Id with kCmdEnd.
        runMode_ = vbe->CommandBars()->FindControl(office::msoControlButton, kCmdEnd);
        if (mode == vbext_cm_AfterStartup || mode == vbext_cm_External) Build();
    }
    // A start-up add-in builds only here, after every start-up add-in has been connected, as the
    // log order in the failing-add-in test shows.
    void OnStartupComplete(CustomArgs&) override {
        log_.push_back(name_ + " OnStartupComplete");
        Build();
    }
    void OnAddInsUpdate(CustomArgs&) override { log_.push_back(name_ + " OnAddInsUpdate"); }
    // Undoes Build: deleting the menu entry is what makes a later lookup of its caption fail with
    // kErrInvalidCall. The null checks cover an add-in that never built.
    void OnDisconnection(long mode, CustomArgs&) override {
        log_.push_back(name_ + " OnDisconnection " + std::to_string(mode));
        if (menu_) menu_->Delete();
        if (window_) window_->Close();
        runMode_.reset();
    }

    // Public so the tests can read what the add-in found and built through made().
    office::CommandBarControlPtr runMode_;
    office::CommandBarControlPtr menu_;
    WindowPtr window_;
    forms::UserDocumentPtr document_;
    // Compared with AddIns()->Item to show the add-in was given its own AddIn object.
    AddInPtr addIn_;

private:
    // The menu button is captioned with the add-in's name, which is how tests find it by
    // Item(name). The tool window uses the "Test.Pad" document registered in SetUp and a GUID
    // string built from the name, so each add-in's window has its own id.
    void Build() {
        menu_ = vbe_->CommandBars()->Item("Menu Bar")->Controls()->Add(office::msoControlButton, 1, "", {}, true);
        menu_->Caption(name_);
        window_ = vbe_->Windows()->CreateToolWindow(addIn_, "Test.Pad", name_, "{GUID-" + name_ + "}", document_);
    }

    std::string name_;
    Lines& log_;
    bool fail_;
    VBEPtr vbe_;
};

class IdeAddIn : public IdeTest {
protected:
    // "Test.Pad" is registered before any add-in can build its tool window. First connects at
    // start-up and Second only on request.
    void SetUp() override {
        Start(IdeBuilder().project("Billing").build());
        ide().Registry().RegisterDocument("Test.Pad", [] { return std::make_shared<forms::UserDocument>("Pad"); });
        Register("First.Connect", "First", true);
        Register("Second.Connect", "Second", false);
    }
    // Both registries get the same progId. The class registry gets a factory that makes the
    // add-in, and the AddIns collection gets the description name + " add-in" (read back as "First
    // add-in") and the start-up flag.
    void Register(const std::string& progId, const std::string& name, bool atStartup, bool fail = false) {
        ide().Registry().RegisterAddIn(progId, [this, name, fail] {
            auto a = std::make_shared<TestAddIn>(name, log_, fail);
            // Only a weak reference is kept, so the tests can tell whether the IDE still holds the
            // object without keeping it alive.
            made_[name] = a;
            return a;
        });
        ide().AddIns()->Register(progId, name + " add-in", atStartup);
    }
    // The add-ins write to log_ until they are disconnected.
    void TearDown() override { ide().Shutdown(); }
    // Null once the IDE has dropped its last reference. For a name never made, operator[] inserts
    // an empty entry and this also returns null.
    std::shared_ptr<TestAddIn> made(const std::string& name) { return made_[name].lock(); }

    Lines log_;
    std::map<std::string, std::weak_ptr<TestAddIn>> made_;
};

TEST_F(IdeAddIn, StartupConnectsTheStartupAddInsThenTellsThemTheIdeStarted) {
    ide().Startup();
    EXPECT_EQ(log_, (Lines{"First OnConnection 1", "First OnStartupComplete"}));
    auto first = made("First");
    ASSERT_TRUE(first);
    // The lowercase progId finds the same item, so lookup by progId ignores letter case.
    EXPECT_EQ(first->addIn_, ide().AddIns()->Item("first.connect")) << "the add-in gets its own AddIn object";
    // Numeric indexes follow registration order: 1 is First (start-up, connected), 2 is Second
    // (not connected).
    EXPECT_TRUE(ide().AddIns()->Item(1)->Connect());
    EXPECT_FALSE(ide().AddIns()->Item(2)->Connect());
    ASSERT_TRUE(first->runMode_);
    EXPECT_EQ(first->runMode_->Id(), kCmdEnd);
    EXPECT_TRUE(first->window_);
    EXPECT_EQ(ide().CommandBars()->Item("Menu Bar")->Controls()->Item("First")->Caption(), "First");

    // Dropping the test's own reference leaves only the IDE's, so made("First") afterwards shows
    // whether the IDE released the object.
    first.reset();
    ide().Shutdown();
    EXPECT_EQ(log_.back(), "First OnDisconnection 0");
    EXPECT_FALSE(made("First")) << "the IDE let the object go";
}

TEST_F(IdeAddIn, CommandLineStartUsesModeThree) {
    ide().Startup(true);
    EXPECT_EQ(log_.front(), "First OnConnection 3");
}

TEST_F(IdeAddIn, TheAddInManagerConnectsAndDisconnects) {
    ide().Startup();
    log_.clear();
    const auto second = ide().AddIns()->Item("Second.Connect");
    second->Connect(true);
    // Second connects with mode 0, then every connected add-in, the new one included, gets
    // OnAddInsUpdate in registration order.
    EXPECT_EQ(log_, (Lines{"Second OnConnection 0", "First OnAddInsUpdate", "Second OnAddInsUpdate"}));
    EXPECT_TRUE(made("Second")->window_) << "connected after start-up, it builds at once";

    log_.clear();
    ide().AddIns()->Item("First.Connect")->Connect(false);
    // A disconnection from the manager is logged as mode 1, and only the add-in still connected
    // hears of the update.
    EXPECT_EQ(log_, (Lines{"First OnDisconnection 1", "Second OnAddInsUpdate"}));
    EXPECT_FALSE(made("First"));
    EXPECT_EQ(vb::TryStep([&] { ide().CommandBars()->Item("Menu Bar")->Controls()->Item("First"); }), vb::kErrInvalidCall)
        << "its menu entry went with it";

    log_.clear();
    ide().Shutdown();
    // Shutdown disconnects only what is still connected, with mode 0.
    EXPECT_EQ(log_, (Lines{"Second OnDisconnection 0"}));
}

TEST_F(IdeAddIn, AFailingAddInStaysDisconnectedAndTheOthersLoad) {
    Register("Broken.Connect", "Broken", true, true);
    Register("Third.Connect", "Third", true);
    ide().Startup();
    // Broken logs its OnConnection but gets no OnStartupComplete, and Third still connects after
    // it.
    EXPECT_EQ(log_, (Lines{"First OnConnection 1", "Broken OnConnection 1", "Third OnConnection 1",
                           "First OnStartupComplete", "Third OnStartupComplete"}));
    EXPECT_FALSE(ide().AddIns()->Item("Broken.Connect")->Connect());
    ASSERT_EQ(ide().LoadErrors().size(), 1u);
    EXPECT_NE(ide().LoadErrors()[0].find("Broken.Connect"), std::string::npos);

    // A manual connect rethrows the add-in's error and leaves it disconnected.
    EXPECT_THROW(ide().AddIns()->Item("Broken.Connect")->Connect(true), vb::Error);
    EXPECT_FALSE(ide().AddIns()->Item("Broken.Connect")->Connect());
}

TEST_F(IdeAddIn, UnknownClassesAndLookups) {
    ide().AddIns()->Register("Missing.Connect", "nobody made this", false);
    // A registered progId with no class behind it fails with kErrCantCreateObject. Index 0 is out
    // of range because items count from 1.
    EXPECT_EQ(vb::TryStep([&] { ide().AddIns()->Item("Missing.Connect")->Connect(true); }), kErrCantCreateObject);
    EXPECT_EQ(vb::TryStep([&] { ide().AddIns()->Item(0); }), vb::kErrSubscript);
    EXPECT_EQ(vb::TryStep([&] { ide().AddIns()->Item("No.Such"); }), vb::kErrSubscript);
    EXPECT_EQ(ide().AddIns()->Parent(), vbe_);
    EXPECT_EQ(ide().AddIns()->Item(1)->Description(), "First add-in");
    EXPECT_EQ(ide().AddIns()->Item(1)->Collection(), ide().AddIns());
}

TEST_F(IdeAddIn, TheAddInsToolWindowGoesAtShutdownAndStartupRunsOnce) {
    ide().Startup();
    // A second Startup adds nothing: the two lines are First's connection and start-up notice. The
    // second Shutdown is likewise a no-op, which TearDown also relies on.
    ide().Startup();
    EXPECT_EQ(log_.size(), 2u);
    const auto window = made("First")->window_;
    ide().Shutdown();
    EXPECT_FALSE(win::IsWindow(window->hWnd()));
    ide().Shutdown();
    EXPECT_EQ(log_.size(), 3u);
}

// What an add-in does at start-up to find the IDE and borrow its project window while it builds its
// own windows: the IDE must answer each step as the add-in expects.
class ProjectWindowDance : public IdeTest,
                           public ::testing::WithParamInterface<std::tuple<const char*, bool, bool>> {};

TEST_P(ProjectWindowDance, FindsTheIdeAndPutsTheProjectWindowBack) {
    // name only labels the instance; open and docked set the project window's state before the
    // add-in's steps run.
    const auto [name, open, docked] = GetParam();
    Start(IdeBuilder().project("Billing").build());
    const auto projectWindow = windowOfType(vbext_wt_ProjectWindow);
    // Undocking happens before any close, so a closed floating window is tested too.
    if (!docked) ide().MainWindow()->LinkedWindows()->Remove(projectWindow);
    if (!open) projectWindow->Close();

    // The main window by class and caption, and the IDE's process.
    const win::HWND main = win::FindWindowA("wndclass_desked_gsk", vbe_->MainWindow()->Caption().c_str());
    ASSERT_NE(main, 0);
    win::DWORD pid = 0;
    win::GetWindowThreadProcessId(main, &pid);
    EXPECT_EQ(pid, win::GetCurrentProcessId());

    // The first visible project window, else command 2557 and the first project window at all.
    WindowPtr taken;
    // Walks the Windows collection looking for the first project window that is visible.
    for (const auto& w : *vbe_->Windows()) {
        if (w->Visible() && w->Type() == vbext_wt_ProjectWindow) {
            taken = w;
            break;
        }
    }
    const bool wasOpen = taken != nullptr;
    if (!taken) {
        // With no visible project window, the Project Explorer control is run and messages are
        // pumped so the window exists before the second search, which accepts any project window.
        vbe_->CommandBars()->FindControl({}, kCmdProjectExplorer)->Execute();
        win::DoEvents();
        for (const auto& w : *vbe_->Windows()) {
            if (w->Type() == vbext_wt_ProjectWindow) {
                taken = w;
                break;
            }
        }
    }
    // Both search paths must end at the IDE's one project window.
    ASSERT_EQ(taken, projectWindow);
    EXPECT_EQ(wasOpen, open);
    EXPECT_TRUE(taken->Visible());
    // A window counts as docked when it has a linked window frame.
    const bool isDocked = taken->LinkedWindowFrame() != nullptr;
    EXPECT_EQ(isDocked, docked);
    if (isDocked) {
        taken->SetFocus();
        short zero = 0;
        // On the docked path, the main window is sent this message with a pointer to a short set
        // to zero; nothing after it is checked but that the call returns.
        win::SendMessageA(main, 4164, 181, reinterpret_cast<win::LPARAM>(&zero));
    } else {
        // On the floating path, minimizing through the object model must leave the window iconic.
        taken->WindowState(vbext_ws_Minimize);
        EXPECT_TRUE(win::IsIconic(taken->hWnd()));
    }
    // Only a window the add-in opened itself is closed, restoring the visibility it started with.
    if (!wasOpen) taken->Close();
    EXPECT_EQ(taken->Visible(), open) << "a project window the add-in opened is closed again";
}

// Each instance is named after the first element of its tuple.
INSTANTIATE_TEST_SUITE_P(States, ProjectWindowDance,
                         ::testing::Values(std::make_tuple("OpenDocked", true, true),
                                           std::make_tuple("OpenFloating", true, false),
                                           std::make_tuple("ClosedDocked", false, true),
                                           std::make_tuple("ClosedFloating", false, false)),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

}  // namespace
}  // namespace vbide::ide_testing
