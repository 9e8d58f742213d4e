/*
 * Builds the add-in used by the host tests and the installer that registers it. TestSuite's
 * installer registers a factory for ToolDocument and one for TestAddIn under their ProgIDs, then
 * lists the add-in with the session. On connection the add-in adds a popup menu to "Menu Bar" with
 * four buttons, listens to three of their clicks and to file writes, and opens a tool window whose
 * document comes from the ToolDocument factory. It also hooks that window's messages and starts a
 * timer. Every handler appends a line to the shared log, and every subscription is kept in
 * `connections_` until disconnection.
 */
#include "TestAddIn.h"

#include <csignal>

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserDocument.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarEvents.h"
#include "platform/office/CommandBarPopup.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Event.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/FileControlEvents.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Desktop.h"
#include "platform/win/Timer.h"

namespace host_test {

namespace {

// The tool window's document: a tree with two nodes keyed "a" and "b", and a refresh button, each
// named so a script can find it.
class ToolDocument : public forms::UserDocument {
public:
    ToolDocument() : forms::UserDocument("docTool") {
        tree = Add<forms::TreeView>("tvwItems");
        tree->Move(0, 0, 3000, 2000);
        tree->Nodes().Add({}, -1, "a", "Alpha");
        tree->Nodes().Add({}, -1, "b", "Beta");
        refresh = Add<forms::CommandButton>("cmdRefresh");
    }
    std::shared_ptr<forms::TreeView> tree;
    std::shared_ptr<forms::CommandButton> refresh;
};

// Dialog used by the "Ask..." command: its OK button hides it, which ends the modal Show.
class AskForm : public forms::Form {
public:
    AskForm() : forms::Form("frmAsk") {
        Caption("Your name");
        name = Add<forms::TextBox>("txtName");
        ok = Add<forms::CommandButton>("cmdOK");
    }
    std::shared_ptr<forms::TextBox> name;
    std::shared_ptr<forms::CommandButton> ok;
};

// Each handler captures its own copy of `log_`, so the log outlives the add-in object.
class TestAddIn : public vbide::IDTExtensibility {
public:
    explicit TestAddIn(Log log) : log_(std::move(log)) {}

    void OnConnection(const vbide::VBEPtr& vbe, long mode, const vbide::AddInPtr& addIn, vbide::CustomArgs&) override {
        log_->push_back("connect " + std::to_string(mode));
        const auto menuBar = vbe->CommandBars()->Item("Menu Bar");
        // The popup stays in `tools_` so OnDisconnection can delete it.
        tools_ = office::As<office::CommandBarPopup>(
            menuBar->Controls()->Add(office::msoControlPopup, office::kCustomControlId, "", {}, true));
        tools_->Caption("&Tools");
        auto greet = tools_->Controls()->Add(office::msoControlButton);
        greet->Caption("&Greet");
        auto ask = tools_->Controls()->Add(office::msoControlButton);
        ask->Caption("&Ask...");
        // A button nobody handles yet, as a half-built add-in has.
        tools_->Controls()->Add(office::msoControlButton)->Caption("&Later");
        // A command that does not listen to Ctrl-C while the user presses it twice.
        auto busy = tools_->Controls()->Add(office::msoControlButton);
        busy->Caption("&Busy");
        // Only this button's events are fetched before the Greet and Ask ones; all three are kept
        // as members.
        busyEvents_ = vbe->Events()->CommandBarEvents(busy);
        connections_.push_back(
            busyEvents_->Click.Connect([log = log_](const office::CommandBarControlPtr&, bool&, bool&) {
                // The "busy" entry is written only if the handler carries on past both signals.
                std::raise(SIGINT);
                std::raise(SIGINT);
                log->push_back("busy");
            }));
        greetEvents_ = vbe->Events()->CommandBarEvents(greet);
        askEvents_ = vbe->Events()->CommandBarEvents(ask);
        connections_.push_back(greetEvents_->Click.Connect([log = log_](const office::CommandBarControlPtr&, bool&, bool&) {
            // The message box's return value is logged as a number after "greet ".
            const long answer = forms::MsgBox("Greet everyone?", forms::vbYesNo + forms::vbQuestion, "Test");
            log->push_back("greet " + std::to_string(answer));
        }));
        connections_.push_back(askEvents_->Click.Connect([log = log_](const office::CommandBarControlPtr&, bool&, bool&) {
            auto form = std::make_shared<AskForm>();
            // The lambda holds a raw pointer; `form` stays alive until this handler returns, and
            // `c` keeps the connection until then too.
            auto c = form->ok->Click.Connect([f = form.get()] { f->Hide(); });
            // Returns only after OK hides the form, so the text read next is what the user typed.
            form->Show(forms::vbModal);
            log->push_back("asked " + form->name->Text());
            forms::Unload(*form);
        }));
        // Each write is logged with its type, file and result as numbers and text.
        fileEvents_ = vbe->Events()->FileControlEvents(nullptr);
        connections_.push_back(fileEvents_->AfterWriteFile.Connect(
            [log = log_](const vbide::VBProjectPtr&, long type, const std::string& file, long result) {
                log->push_back("wrote " + std::to_string(type) + " " + file + " " + std::to_string(result));
            }));

        forms::UserDocumentPtr doc;
        // `doc` is filled by the factory registered for kTestDocumentProgId, so the cast below
        // depends on TestSuite having registered ToolDocument under that ProgID.
        window_ = vbe->Windows()->CreateToolWindow(addIn, kTestDocumentProgId, "Test Tool", "{QV-TEST-0001}", doc);
        auto tool = std::dynamic_pointer_cast<ToolDocument>(doc);
        connections_.push_back(tool->tree->NodeClick.Connect(
            [log = log_](forms::NodePtr node) { log->push_back("node " + node->Text()); }));
        connections_.push_back(tool->tree->DblClick.Connect([log = log_] { log->push_back("tree dblclick"); }));
        connections_.push_back(tool->refresh->Click.Connect([log = log_] { log->push_back("refresh"); }));
        window_->Visible(true);
        // The hook uses the handle of the window made visible above and logs only right-button
        // releases and left double-clicks.
        connections_.push_back(win::Desktop::Instance().AddHook(
            window_->hWnd(), [log = log_](win::HWND, win::UINT msg, win::WPARAM, win::LPARAM, win::LRESULT&) {
                if (msg == win::WM_RBUTTONUP) log->push_back("tool window right-clicked");
                if (msg == win::WM_LBUTTONDBLCLK) log->push_back("tool window double-clicked");
                return false;
            }));

        timer_.Interval(1000);
        connections_.push_back(timer_.Tick.Connect([log = log_] { log->push_back("tick"); }));
        // Enabled only after Tick is connected, so the first tick already reaches the log.
        timer_.Enabled(true);
    }

    void OnDisconnection(long mode, vbide::CustomArgs&) override {
        log_->push_back("disconnect " + std::to_string(mode));
        // The timer is stopped and the connections are dropped before the window closes, so no
        // handler writes to the log while teardown runs.
        timer_.Enabled(false);
        connections_.clear();
        if (window_) window_->Close();
        window_.reset();
        // The popup is deleted only if it still exists and is not already marked deleted.
        if (tools_ && !tools_->IsDeleted()) tools_->Delete();
    }

    void OnStartupComplete(vbide::CustomArgs&) override { log_->push_back("startup complete"); }
    void OnAddInsUpdate(vbide::CustomArgs&) override {}

private:
    Log log_;
    std::shared_ptr<office::CommandBarPopup> tools_;
    office::CommandBarEventsPtr greetEvents_, askEvents_, busyEvents_;
    std::shared_ptr<vbide::FileControlEvents> fileEvents_;
    vbide::WindowPtr window_;
    win::Timer timer_;
    // Holds every subscription made in OnConnection; clearing it ends them all.
    std::vector<vb::Connection> connections_;
};

}  // namespace

host::SuiteInstaller TestSuite(const Log& log) {
    // The lambda copies the shared log, so every TestAddIn the factory makes writes into the same
    // vector as the test.
    return [log](vbide::IdeSession& session) {
        session.Registry().RegisterDocument(kTestDocumentProgId, [] { return std::make_shared<ToolDocument>(); });
        session.Registry().RegisterAddIn(kTestAddInProgId, [log] { return std::make_shared<TestAddIn>(log); });
        session.AddIns()->Register(kTestAddInProgId, "Host test add-in", true);
    };
}

}  // namespace host_test
