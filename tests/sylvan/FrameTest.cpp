// The explorer's window: floating in a window of the IDE's tool-window class or docked as an IDE
// tool window, in both display models of the IDE.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include "platform/forms/Form.h"
#include "platform/forms/UserDocument.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/ide/IdeMainWindow.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/model/Window.h"
#include "platform/win/Api.h"
#include "sylvan/FSylvan.h"
#include "sylvan/Sylvan.h"

namespace sylvan_test {
namespace {

using vbide::IdeBuilder;

// Every test runs once for each display model of the IDE, which is passed to Connect as the
// parameter.
class ExplorerFrame : public ExplorerTest, public ::testing::WithParamInterface<long> {
protected:
    void Start() { Connect(IdeBuilder().project("P").module("modMain", "Sub A()\r\nEnd Sub\r\n").build(), GetParam()); }
    bool Mdi() const { return GetParam() == vbide::vbext_dm_MDI; }
    win::Desktop& desk() { return win::Desktop::Instance(); }
};

TEST_P(ExplorerFrame, StartsFloatingHiddenInAToolWindowOfTheIde) {
    Start();
    auto& e = explorer();
    // The handle of the floating host, which exists from the start even while hidden.
    const win::HWND w = e.NormalWindowHandle();
    ASSERT_NE(w, 0);
    EXPECT_EQ(desk().ClassName(w), "DockingView");
    EXPECT_EQ(desk().Caption(w), "Quorvane - Project Explorer");
    EXPECT_FALSE(desk().IsVisible(w));
    // Style 0 is the floating host.
    EXPECT_EQ(e.WindowStyle(), 0);
    EXPECT_EQ(win::GetWindowLongA(w, win::GWL_USERDATA), 0);
    // With no stored rectangle the host gets 300 by 200 at the origin.
    const win::RECT r = desk().Rect(w);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    // The host's parent and window styles depend on the display model: in MDI it is a child of the
    // main frame's MDI client.
    if (Mdi()) {
        EXPECT_EQ(desk().Parent(w), ide().Frame().MdiClient());
        EXPECT_EQ(desk().GetLong(w, win::GWL_STYLE), 0x46CF0000);
        EXPECT_EQ(desk().GetLong(w, win::GWL_EXSTYLE), 0x140);
    } else {
        // The cast is needed because this style value has its highest bit set, which a signed long
        // shows as negative.
        EXPECT_EQ(static_cast<std::uint32_t>(desk().GetLong(w, win::GWL_STYLE)), 0x86CF0000u);
        EXPECT_EQ(desk().GetLong(w, win::GWL_EXSTYLE), 0x100);
    }
    // The form holding the tree is a child window inside the host, and it is the container
    // reported while floating.
    const auto form = std::dynamic_pointer_cast<sylvan::FSylvan>(e.NormalWindow());
    ASSERT_TRUE(form);
    EXPECT_EQ(desk().Parent(form->hWnd()), w);
    EXPECT_NE(desk().GetLong(form->hWnd(), win::GWL_STYLE) & win::WS_CHILD, 0);
    EXPECT_EQ(e.oContainer(), form);
    EXPECT_FALSE(e.Visible());

    e.Show();
    EXPECT_TRUE(e.Visible());
    // Show must restore a minimised host, not only make it visible.
    desk().Show(w, win::SW_MINIMIZE);
    e.Show();
    EXPECT_FALSE(desk().IsIconic(w)) << "a minimised window is restored";
    e.Hide();
    EXPECT_FALSE(e.Visible());
    // Hiding keeps the floating form as the container.
    EXPECT_EQ(e.oContainer(), form);
}

TEST_P(ExplorerFrame, ChangingStyleMovesToTheOtherHostWhichShowsTheProjectsAtOnce) {
    Start();
    auto& e = explorer();
    e.Show();
    ASSERT_TRUE(e.fIDEScanned());
    // Style 1 moves the tree into the docked host and stores the style at once.
    e.ChangeStyle(1);
    EXPECT_EQ(Setting("Quorvane - Project Explorer", "WindowStyle"), "1");
    EXPECT_EQ(e.WindowStyle(), 1);
    EXPECT_FALSE(desk().IsVisible(e.NormalWindowHandle()));
    ASSERT_TRUE(e.DockedWindow());
    EXPECT_TRUE(e.DockedWindow()->Visible());
    EXPECT_TRUE(e.Visible());
    const auto doc = std::dynamic_pointer_cast<sylvan::Sylvan>(e.oContainer());
    ASSERT_TRUE(doc);
    // The docked document holds the same control the explorer has, not a second one.
    EXPECT_EQ(doc->SylvanControl(), e.Control());
    // Also when the options dialog changes the style, which runs no scan of its own.
    EXPECT_TRUE(e.fIDEScanned());
    EXPECT_TRUE(node("P/modMain"));

    e.SetFocus();
    // SetFocus puts the focus on the tree itself, not on its host.
    EXPECT_EQ(desk().Focus(), tree().hWnd());
    e.ChangeStyle(0);
    EXPECT_EQ(Setting("Quorvane - Project Explorer", "WindowStyle"), "0");
    EXPECT_TRUE(e.fIDEScanned());
    EXPECT_FALSE(e.DockedWindow()->Visible());
    // Any style other than 0 is stored as "1".
    e.ChangeStyle(7);
    EXPECT_EQ(Setting("Quorvane - Project Explorer", "WindowStyle"), "1") << "any style but 0 is stored as docked";
}

TEST_P(ExplorerFrame, StoredStyleAndRectangleAreRead) {
    // Written before Start so that creating the windows reads them.
    SaveSetting("Quorvane - Project Explorer", "WindowStyle", "2");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Left", "40");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Top", "30");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Width", "250");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Height", "400");
    Start();
    EXPECT_EQ(explorer().WindowStyle(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<sylvan::FSylvan>(explorer().oContainer())) << "any style but 1 floats";
    const win::RECT r = desk().Rect(explorer().NormalWindowHandle());
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 400);
}

TEST_P(ExplorerFrame, UnreadableRectangleFallsBackToAVisibleSize) {
    // Text that is not a number falls back to the default for its value, a negative Top is kept,
    // and a Height of 3 is replaced by the default 200.
    SaveSetting("Quorvane - Project Explorer\\Normal", "Left", "left");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Top", "-20");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Width", "wide");
    SaveSetting("Quorvane - Project Explorer\\Normal", "Height", "3");
    Start();
    const win::RECT r = desk().Rect(explorer().NormalWindowHandle());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -20);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_P(ExplorerFrame, DisconnectingDestroysBothHostsAndStoresTheStyle) {
    SaveSetting("Quorvane - Project Explorer", "WindowStyle", "1");
    Start();
    auto& e = explorer();
    const win::HWND floating = e.NormalWindowHandle();
    // Kept before Disconnect so the docked host can still be checked once the explorer has let it
    // go.
    const auto docked = e.DockedWindow();
    e.Show();
    Disconnect();
    EXPECT_FALSE(desk().IsWindow(floating));
    EXPECT_TRUE(docked->Closed());
    EXPECT_EQ(Setting("Quorvane - Project Explorer", "WindowStyle"), "1");
}

// The name generator labels each run MDI or SDI instead of by number.
INSTANTIATE_TEST_SUITE_P(DisplayModels, ExplorerFrame, ::testing::Values(vbide::vbext_dm_MDI, vbide::vbext_dm_SDI),
                         [](const auto& info) { return info.param == vbide::vbext_dm_MDI ? "MDI" : "SDI"; });

// An IDE whose owner window no longer carries the main window's caption: nothing to float in.
class ExplorerWithoutParent : public ExplorerTest {
protected:
    // Builds the IDE by hand instead of through Connect, so the owner's caption can be changed
    // before any window is created.
    ExplorerWithoutParent() {
        vbe_ = IdeBuilder().project("P").build();
        session_ = vbide::IdeSession::Create(vbe_, vbide::vbext_dm_SDI);
        session_->Registry().RegisterDocument(sylvan::kSylvanDocumentProgId,
                                              [] { return std::make_shared<sylvan::Sylvan>(); });
        addIn_ = vbe_->AddIns()->Register("Quorvane.Test", "Quorvane", false);
        // With this caption the search for the main window finds no host to float in.
        win::Desktop::Instance().SetCaption(session_->Frame().Owner(), "Something else");
        g_->SetVBInstance(vbe_);
        g_->SetIDEWindowHandle(static_cast<long>(vbe_->MainWindow()->hWnd()));
        // The globals and the explorer are wired to each other in both directions, as a connection
        // does.
        g_->SetExplorer(explorer_);
        explorer_->SetoG(g_);
    }
    vbide::VBEPtr vbe_;
    std::shared_ptr<vbide::IdeSession> session_;
    std::shared_ptr<vbide::AddIn> addIn_;
    std::shared_ptr<globals::CGlobals> g_ = std::make_shared<globals::CGlobals>();
    std::shared_ptr<sylvan::CSylvan> explorer_ = std::make_shared<sylvan::CSylvan>();
};

TEST_F(ExplorerWithoutParent, DocksInsteadOfWaitingForever) {
    SaveSetting("Quorvane - Project Explorer", "WindowStyle", "0");
    // The stored style 0 asks for floating, but with no parent the explorer ends up docked, with
    // no floating handle.
    explorer_->CreateWindows(addIn_, nullptr);
    EXPECT_EQ(explorer_->WindowStyle(), 1);
    EXPECT_EQ(explorer_->NormalWindowHandle(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<sylvan::Sylvan>(explorer_->oContainer()));
    explorer_->Show();
    EXPECT_TRUE(explorer_->Visible());
    // Torn down in the same order as a disconnection: windows first, then the globals' reference,
    // then the last one.
    explorer_->DestroyWindows();
    g_->SetExplorer(nullptr);
    explorer_.reset();
    // The user's choice, the default, stays: docking for want of a parent is no choice to store.
    EXPECT_EQ(registry::GetSetting("Quorvane", "Quorvane - Project Explorer", "WindowStyle", "0"), "0");
}

TEST_F(ExplorerWithoutParent, ConnectionEndingWhileTheSearchWaitsLeavesNothingBehind) {
    auto& d = win::Desktop::Instance();
    d.RegisterClass("QuorvaneTestSink");
    win::WindowCreate p;
    p.className = "QuorvaneTestSink";
    const win::HWND sink = d.Create(p);
    // A raw pointer is kept because explorer_ is reset inside the call made through it.
    sylvan::CSylvan* raw = explorer_.get();
    d.SetWindowProc(sink, [&](win::HWND, win::UINT m, win::WPARAM, win::LPARAM) -> win::LRESULT {
        // The check on explorer_ makes a second delivery of the message do nothing.
        if (m == 0x0400 && explorer_) {
            // What disconnection does: windows destroyed, the last reference released.
            explorer_->DestroyWindows();
            g_->SetExplorer(nullptr);
            explorer_.reset();
        }
        return 0;
    });
    // Posted before CreateWindows so it is only delivered while the search waits, tearing the
    // explorer down in the middle of the call.
    d.Post(sink, 0x0400);
    raw->CreateWindows(addIn_, nullptr);
    // A null explorer_ shows that the message was delivered during the call, and the call returned
    // after the teardown.
    EXPECT_FALSE(explorer_);
}

}  // namespace
}  // namespace sylvan_test
