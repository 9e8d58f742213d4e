// Tool windows that add-ins make with Windows.CreateToolWindow: a user document from the class
// registry inside a "DockingView" frame, docked at first, moved between docked and floating, and
// remembered by position identifier.
#include <gtest/gtest.h>

#include "IdeTestSupport.h"

#include "platform/forms/UserDocument.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/model/LinkedWindows.h"

namespace vbide::ide_testing {
namespace {

using namespace win;

// The position identifier that most tests open their tool window under. Reusing it brings back the
// docking state remembered for that position.
constexpr const char* kGuid = "{11111111-2222-3333-4444-555555555555}";

// A minimal document class that SetUp registers under "Tools.Pad". Tests check with
// dynamic_pointer_cast that the registry factory actually built one of these.
class Pad : public forms::UserDocument {
public:
    Pad() : UserDocument("Pad") {}
};

class IdeToolWindow : public IdeTest {
protected:
    // The ProgID registered here is the one Create passes to CreateToolWindow. The add-in
    // registered here is the owner that CreateToolWindow requires.
    void SetUp() override {
        Start(IdeBuilder().project("Billing").build());
        ide().Registry().RegisterDocument("Tools.Pad", [] { return std::make_shared<Pad>(); });
        addIn_ = ide().AddIns()->Register("Tools.Connect", "Tools", false);
    }
    // doc is an out parameter that receives the hosted document. The default guid is kGuid, so
    // repeated calls reuse the same position.
    WindowPtr Create(forms::UserDocumentPtr& doc, const std::string& guid = kGuid) {
        return ide().Windows()->CreateToolWindow(addIn_, "Tools.Pad", "Tool Pad", guid, doc);
    }
    std::shared_ptr<AddIn> addIn_;
};

TEST_F(IdeToolWindow, CreatesAHiddenDockedFrameHostingTheDocument) {
    forms::UserDocumentPtr doc;
    const auto w = Create(doc);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(std::dynamic_pointer_cast<Pad>(doc));
    EXPECT_EQ(w->Type(), vbext_wt_ToolWindow);
    EXPECT_EQ(w->Caption(), "Tool Pad");
    char cls[32] = {};
    // Reads the frame's window class with the Win32 call into a zeroed 32-byte buffer, which is
    // large enough for "DockingView".
    GetClassNameA(w->hWnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "DockingView");
    EXPECT_EQ(desk().Parent(doc->hWnd()), w->hWnd());
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(w->LinkedWindowFrame(), ide().MainWindow());
    EXPECT_EQ(desk().Parent(w->hWnd()), ide().MainWindow()->hWnd());
    // The collection is 1-based, so Item(Count) is the window just added at the end of
    // VBE.Windows.
    EXPECT_EQ(ide().Windows()->Item(ide().Windows()->Count()), w);

    w->Visible(true);
    EXPECT_TRUE(w->Visible());
    w->SetFocus();
    EXPECT_EQ(GetFocus(), doc->hWnd()) << "the focus goes into the hosted document";
}

// Removing a window from the main window's linked windows makes it float: it gets no parent and is
// owned by the main window. Adding it back docks it under the main window again.
TEST_F(IdeToolWindow, SwitchesBetweenDockedAndFloating) {
    forms::UserDocumentPtr doc;
    const auto w = Create(doc);
    w->Visible(true);
    const auto linked = ide().MainWindow()->LinkedWindows();
    const long dockedBefore = linked->Count();
    linked->Remove(w);
    EXPECT_EQ(w->LinkedWindowFrame(), nullptr);
    EXPECT_EQ(desk().Parent(w->hWnd()), 0);
    EXPECT_EQ(desk().Owner(w->hWnd()), ide().MainWindow()->hWnd());
    EXPECT_TRUE(w->Visible()) << "floating keeps it shown";
    EXPECT_EQ(desk().Parent(doc->hWnd()), w->hWnd()) << "the document stays in its frame";
    EXPECT_EQ(linked->Count(), dockedBefore - 1);
    linked->Add(w);
    EXPECT_EQ(w->LinkedWindowFrame(), ide().MainWindow());
    EXPECT_EQ(desk().Parent(w->hWnd()), ide().MainWindow()->hWnd());
}

// The window is closed while it is floating. A later window on the same guid must then come back
// floating, while an unseen guid starts docked.
TEST_F(IdeToolWindow, DockingStateIsRememberedPerPosition) {
    forms::UserDocumentPtr doc;
    auto w = Create(doc);
    ide().MainWindow()->LinkedWindows()->Remove(w);
    w->Close();
    EXPECT_EQ(doc->hWnd(), 0) << "closing destroys the document's window";
    EXPECT_FALSE(IsWindow(w->hWnd()));

    forms::UserDocumentPtr again;
    w = Create(again);
    EXPECT_EQ(w->LinkedWindowFrame(), nullptr) << "the same position comes back floating";
    forms::UserDocumentPtr other;
    const auto second = Create(other, "{99999999-2222-3333-4444-555555555555}");
    EXPECT_EQ(second->LinkedWindowFrame(), ide().MainWindow()) << "a new position starts docked";
}

TEST_F(IdeToolWindow, DockingStateGoesFromSessionToSession) {
    forms::UserDocumentPtr doc;
    ide().MainWindow()->LinkedWindows()->Remove(Create(doc));
    // The export maps each position identifier to whether it is docked. Here kGuid maps to false
    // because the window was floated before the export.
    const auto kept = ide().ToolWindowDocking();
    EXPECT_EQ(kept, (std::map<std::string, bool>{{kGuid, false}}));

    const auto otherIde = IdeBuilder().project("Ledger").build();
    auto next = IdeSession::Create(otherIde);
    next->Registry().RegisterDocument("Tools.Pad", [] { return std::make_shared<Pad>(); });
    // The state has to be imported before the window is created, because the docking is decided
    // when the window is made.
    next->ImportToolWindowDocking(kept);
    const auto addIn = next->AddIns()->Register("Tools.Connect", "Tools", false);
    forms::UserDocumentPtr again;
    EXPECT_EQ(next->Windows()->CreateToolWindow(addIn, "Tools.Pad", "Tool Pad", kGuid, again)->LinkedWindowFrame(), nullptr);
    // This session is shut down here because the fixture's destructor only shuts down session_.
    next->Shutdown();
}

TEST_F(IdeToolWindow, TheCloseBoxHidesAndADestroyedFrameLeavesTheList) {
    forms::UserDocumentPtr doc;
    const auto w = Create(doc);
    w->Visible(true);
    // WM_CLOSE, as sent by the close box, only hides the frame and leaves the document alive.
    // DestroyWindow, by contrast, removes the frame from the list and destroys the document.
    SendMessageA(w->hWnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(w->Visible());
    EXPECT_TRUE(IsWindow(doc->hWnd()));
    const long count = ide().Windows()->Count();
    DestroyWindow(w->hWnd());
    EXPECT_EQ(ide().Windows()->Count(), count - 1);
    EXPECT_EQ(doc->hWnd(), 0) << "the document was taken down with its frame";
    forms::UserDocumentPtr again;
    EXPECT_NO_THROW(Create(again)) << "its position is free again";
}

TEST_F(IdeToolWindow, Errors) {
    forms::UserDocumentPtr doc;
    // Wraps each call in vb::TryStep, so each case can be compared with an error number instead of
    // being caught as an exception.
    auto code = [&](auto&& call) { return vb::TryStep(call); };
    // The cases are an unknown ProgID, a null add-in and an empty caption. None of these failures
    // fill in doc, as the check after them shows.
    EXPECT_EQ(code([&] { ide().Windows()->CreateToolWindow(addIn_, "Nobody.Here", "X", kGuid, doc); }),
              kErrCantCreateObject);
    EXPECT_EQ(code([&] { ide().Windows()->CreateToolWindow(nullptr, "Tools.Pad", "X", kGuid, doc); }),
              vb::kErrObjectRequired);
    EXPECT_EQ(code([&] { ide().Windows()->CreateToolWindow(addIn_, "Tools.Pad", "", kGuid, doc); }), vb::kErrInvalidCall);
    EXPECT_EQ(doc, nullptr);
    Create(doc);
    forms::UserDocumentPtr twin;
    EXPECT_EQ(code([&] { Create(twin); }), vb::kErrInvalidCall) << "one open tool window per position";
}

TEST_F(IdeToolWindow, ShutdownDestroysTheToolWindowAndItsDocument) {
    forms::UserDocumentPtr doc;
    const auto w = Create(doc);
    int terminated = 0;
    // c keeps the Terminate handler's connection for the whole test. Shutdown must then raise
    // Terminate exactly once and destroy the frame.
    auto c = doc->Terminate.Connect([&] { ++terminated; });
    ide().Shutdown();
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(IsWindow(w->hWnd()));
}

}  // namespace
}  // namespace vbide::ide_testing
