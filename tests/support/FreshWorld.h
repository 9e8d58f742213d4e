#pragma once
// The world a test starts in, and leaves as it found it: an empty desktop on a virtual clock, a
// scripted user who answers every question (and fails the test when asked one nobody answered),
// and, when given a folder, the settings store inside it.
// Fixtures hold one as their first member, so that it is made before anything that opens a window
// and goes after everything else.
#include <optional>
#include <string>

#include "platform/forms/Interaction.h"
#include "platform/vb/Clock.h"
#include "tests/support/ScratchFolder.h"

namespace test_support {

class FreshWorld {
public:
    // NoUser: the platform's own answers (no file association, no one to ask), for the tests of
    // the layers below the forms.
    enum class User { Scripted, None };
    explicit FreshWorld(User who = User::Scripted);
    // Settings in FOLDER/settings.ini, the test's own.
    explicit FreshWorld(const std::string& folder);
    explicit FreshWorld(const ScratchFolder& folder) : FreshWorld(folder.Path()) {}
    ~FreshWorld();
    FreshWorld(const FreshWorld&) = delete;
    FreshWorld& operator=(const FreshWorld&) = delete;

    // Settings in FOLDER/settings.ini from now on.
    void SettingsFolder(const std::string& folder);
    // The program's folder (App.Path) for this test, in place of the build's.
    void ProgramFolder(const std::string& folder);

    vb::VirtualClock clock;
    forms::ScriptedInteraction user;

private:
    std::optional<forms::InteractionScope> scope_;
    bool settings_ = false;
    bool program_ = false;
};

}  // namespace test_support
