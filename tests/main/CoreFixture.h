#pragma once
// A user's IDE with the suite registered, on an empty desktop with a virtual clock, a scripted
// user, its own settings file and a temporary folder.  The components of the later subsystems are
// recording doubles (see Doubles.h); the state store is the real one.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Doubles.h"
#include "globals/CGlobals.h"
#include "holdings/HistItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "main/ComponentRegistry.h"
#include "main/FInvisibleProcessor.h"
#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/forms/Interaction.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vbide/model/AddIn.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Desktop.h"
#include "tests/support/SuiteSandbox.h"

namespace core_test {

class CoreTest : public test_support::SuiteSandbox {
protected:
    CoreTest();
    ~CoreTest() override;

    // Starts the IDE with the suite in its list of add-ins (not connected yet).
    vbide::IdeSession& Start(vbide::VBEPtr vbe, long displayModel = vbide::vbext_dm_MDI);
    // As the IDE does at start-up: OnConnection in mode 1, then OnStartupComplete.
    void ConnectAtStartup();
    // OnConnection in the given mode (0 and 2 start the suite at once).
    void ConnectInMode(long mode);
    void Disconnect();

    vbide::IdeSession& ide() { return *session_; }
    vbide::IdeOperations& user() { return session_->Operations(); }
    win::Desktop& desk() { return win::Desktop::Instance(); }
    vbide::VBProjectPtr project(const std::string& name) { return vbe_->VBProjects()->Item(name); }
    vbide::VBComponentPtr component(const std::string& projectName, const std::string& name) {
        return project(projectName)->VBComponents()->Item(name);
    }

    // The suite's global object and processor window, as the components see them.
    globals::CGlobals& oG();
    core::FInvisibleProcessor& processor();
    std::shared_ptr<holdings::LoadedProject> entry(const std::string& projectName);

    std::vector<std::string>& calls() { return doubles_.log->calls; }
    std::string Setting(const std::string& section, const std::string& key) {
        return registry::GetSetting("Quorvane", section, key, "<none>");
    }
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
        registry::SaveSetting("Quorvane", section, key, value);
    }
    // A file of the test's folder (created with its folders when `content` is given).
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;

    Doubles doubles_;
};

}  // namespace core_test
