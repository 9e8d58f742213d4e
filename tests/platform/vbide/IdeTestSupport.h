/*
 * Builds a running IDE session for each test and records the events an add-in would receive.
 * IdeTest owns a FreshWorld, whose scripted user and virtual clock it exposes, plus the VBE and
 * the session that Start creates. Its small accessors go through that session, so Start must be
 * called before any of them. When the fixture is torn down, it shuts the session down before
 * dropping the session and then the VBE. EventLog asks the Events object for project, component,
 * control and file sinks with null filters. It turns every event it connects to into one text line
 * that a test can read or take.
 */
#pragma once
// Helpers of the living-IDE tests: a fixture that starts an IDE session on an empty desktop with a
// scripted user, and a log of every IDE event a connected add-in would hear.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/Interaction.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/FileControlEvents.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/events/VBComponentsEvents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/events/VBControlsEvents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/vbide/events/VBProjectsEvents.h"
#include "platform/vbide/model/Window.h"
#include "platform/vbide/model/Windows.h"
#include "platform/win/Api.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

namespace vbide::ide_testing {

// Base fixture for the IDE tests. Each test calls Start itself, so it can pick its own project
// setup and display model.
class IdeTest : public ::testing::Test {
protected:
    // Shutdown runs while the session and the VBE are both still held. After that the session is
    // released before the VBE it was created from. A test that never called Start has a null
    // session_, and the guard skips Shutdown for it.
    ~IdeTest() override {
        if (session_) session_->Shutdown();
        session_.reset();
        vbe_.reset();
    }

    // Must run before ide(), user(), project(), component(), control() or windowOfType(). Each of
    // those dereferences session_ or vbe_ without a check. The display model defaults to MDI.
    IdeSession& Start(VBEPtr vbe, long displayModel = vbext_dm_MDI) {
        vbe_ = std::move(vbe);
        session_ = IdeSession::Create(vbe_, displayModel);
        return *session_;
    }
    IdeSession& ide() { return *session_; }
    IdeOperations& user() { return session_->Operations(); }
    win::Desktop& desk() { return win::Desktop::Instance(); }
    VBProjectPtr project(const std::string& name) { return vbe_->VBProjects()->Item(name); }
    VBComponentPtr component(const std::string& projectName, const std::string& name) {
        return project(projectName)->VBComponents()->Item(name);
    }
    // Looks up a button by command id in the session's own command bars. It does not look in the
    // VBE.
    office::CommandBarControlPtr control(long id) { return session_->CommandBars()->FindControl(office::msoControlButton, id); }
    // Walks VBE.Windows in list order and returns the first window of the given type. If no window
    // has that type, it returns nullptr so the test can assert on it.
    WindowPtr windowOfType(long type) {
        for (const auto& w : *session_->Windows()) {
            if (w->Type() == type) return w;
        }
        return nullptr;
    }

    // world_ is declared first, so it is constructed before the two references below that bind to
    // its members.
    test_support::FreshWorld world_;
    forms::ScriptedInteraction& script_ = world_.user;
    vb::VirtualClock& clock_ = world_.clock;
    VBEPtr vbe_;
    IdeSessionPtr session_;
};

// Every IDE event, one line each, as the sinks asked for with Nothing receive them.
class EventLog {
public:
    // Passing nullptr for every filter asks for the sinks that report all projects, components and
    // controls. The returned connections are stored in keep_ for the log's lifetime. The lambdas
    // capture this, so the log must stay at one address while events can fire.
    explicit EventLog(Events& events)
        : projects_(events.VBProjectsEvents()),
          components_(events.VBComponentsEvents(nullptr)),
          controls_(events.VBControlsEvents(nullptr, nullptr)),
          files_(events.FileControlEvents(nullptr)) {
        keep_.push_back(projects_->ItemAdded.Connect([this](VBProjectPtr p) { Add("project added " + p->Name()); }));
        keep_.push_back(projects_->ItemRemoved.Connect([this](VBProjectPtr p) { Add("project removed " + p->Name()); }));
        keep_.push_back(projects_->ItemRenamed.Connect(
            [this](VBProjectPtr p, std::string old) { Add("project renamed " + old + " -> " + p->Name()); }));
        keep_.push_back(projects_->ItemActivated.Connect([this](VBProjectPtr p) { Add("project activated " + p->Name()); }));
        keep_.push_back(components_->ItemAdded.Connect([this](VBComponentPtr c) { Add("component added " + c->Name()); }));
        keep_.push_back(components_->ItemRemoved.Connect([this](VBComponentPtr c) { Add("component removed " + c->Name()); }));
        keep_.push_back(components_->ItemRenamed.Connect(
            [this](VBComponentPtr c, std::string old) { Add("component renamed " + old + " -> " + c->Name()); }));
        keep_.push_back(components_->ItemSelected.Connect([this](VBComponentPtr c) { Add("component selected " + c->Name()); }));
        keep_.push_back(components_->ItemActivated.Connect([this](VBComponentPtr c) { Add("component activated " + c->Name()); }));
        keep_.push_back(controls_->ItemRenamed.Connect([this](VBControlPtr c, std::string old, long index) {
            Add("control renamed " + old + "(" + std::to_string(index) + ") -> " + c->Name());
        }));
        // A null project is logged as "Nothing". Only the bare file name is compared with
        // cancelFile_, so the directory in the path does not affect whether the write is
        // cancelled.
        keep_.push_back(files_->RequestWriteFile.Connect([this](VBProjectPtr p, std::string file, bool& cancel) {
            Add("request write " + (p ? p->Name() : std::string("Nothing")) + " " + FileNameOf(file));
            if (cancelFile_ == FileNameOf(file)) cancel = true;
        }));
        // The file type and the result code are logged as plain numbers, for example "after write
        // Billing 5 Billing.vbp 0".
        keep_.push_back(files_->AfterWriteFile.Connect([this](VBProjectPtr p, long type, std::string file, long result) {
            Add("after write " + (p ? p->Name() : std::string("Nothing")) + " " + std::to_string(type) + " " +
                FileNameOf(file) + " " + std::to_string(result));
        }));
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    // Returns everything logged so far and leaves the log empty. A test can then check the events
    // of each step on its own.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }
    // A sink that cancels the write of this file (by file name).
    void CancelWriteOf(const std::string& fileName) { cancelFile_ = fileName; }

private:
    // Cuts at the last backslash or slash, whichever comes later. For example
    // "C:\\work/src\\Pad.bas" gives "Pad.bas", and a path with no separator is returned whole.
    static std::string FileNameOf(const std::string& path) {
        const auto cut = path.find_last_of("\\/");
        return cut == std::string::npos ? path : path.substr(cut + 1);
    }
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    std::shared_ptr<VBProjectsEvents> projects_;
    std::shared_ptr<VBComponentsEvents> components_;
    std::shared_ptr<VBControlsEvents> controls_;
    std::shared_ptr<FileControlEvents> files_;
    std::vector<vb::Connection> keep_;
    std::vector<std::string> lines_;
    std::string cancelFile_;
};

}  // namespace vbide::ide_testing
