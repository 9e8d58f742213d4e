#pragma once
// The world a test of the connected suite runs in: an empty desktop with a virtual clock, a scripted
// user, a folder of the test's own (the add-in's folder, the settings file and, when asked, a copy of
// the empty code database the build ships, which the code assistant opens at connection), the
// suite's components registered, and the IDE the test starts with the suite among its add-ins.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "main/ComponentRegistry.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Desktop.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FreshWorld.h"

namespace test_support {

class SuiteSandbox : public ::testing::Test {
public:
    enum class CodeDb { None, EmptyCopy };

protected:
    // `prefix` names the folder of the test binary's tests under the system's temporary folder.
    SuiteSandbox(const std::string& prefix, CodeDb codeDb) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised tests
        }
        // The process id keeps two checkouts running the same test at once out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid())) / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "addin");
        world_.SettingsFolder(dir_.string());
        world_.ProgramFolder((dir_ / "addin").string());
        if (codeDb == CodeDb::EmptyCopy) {
            std::filesystem::create_directories(dir_ / "db");
            std::filesystem::copy_file(std::filesystem::path(test_support::BinaryDir()) / "Ziruduzoda.dov",
                                       dir_ / "db" / "Ziruduzoda.dov");
            registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", (dir_ / "db").string());
        }
        core::RegisterComponents(*components_);
    }

    ~SuiteSandbox() override {
        EndSession();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        std::filesystem::remove(dir_.parent_path(), ignored);  // only once the process's last test left it empty
    }

    // Starts the IDE on `vbe` with the suite in its list of add-ins, not connected yet.
    vbide::IdeSession& StartSession(vbide::VBEPtr vbe, long displayModel) {
        vbe_ = std::move(vbe);
        session_ = vbide::IdeSession::Create(vbe_, displayModel);
        core::RegisterClasses(session_->Registry(), components_);
        addIn_ = session_->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
        return *session_;
    }
    // Starts the IDE and connects the suite as the IDE does at start-up.
    vbide::IdeSession& ConnectSession(vbide::VBEPtr vbe, long displayModel) {
        StartSession(std::move(vbe), displayModel);
        session_->Startup();
        return *session_;
    }
    // Closes the IDE (the suite disconnects as at its end); a fixture whose own members must outlive
    // the suite calls it first in its destructor.  Calling it again does nothing.
    void EndSession() {
        if (session_) session_->Shutdown();
        addIn_.reset();
        session_.reset();
        vbe_.reset();
    }
    void DisconnectSuite() { addIn_->DisconnectWith(vbide::vbext_dm_UserClosed); }

private:
    FreshWorld world_;

protected:
    forms::ScriptedInteraction& script_ = world_.user;
    vb::VirtualClock& clock_ = world_.clock;
    std::shared_ptr<core::ComponentRegistry> components_ = std::make_shared<core::ComponentRegistry>();
    std::filesystem::path dir_;
    vbide::VBEPtr vbe_;
    std::shared_ptr<vbide::IdeSession> session_;
    std::shared_ptr<vbide::AddIn> addIn_;
};

}  // namespace test_support
