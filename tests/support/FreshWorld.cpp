/*
 * Puts a test's process-wide state in place and takes it back: the constructor resets the desktop
 * and installs `clock`, the folder setters flag what they change, and the destructor undoes only
 * the flagged changes.
 */
#include "tests/support/FreshWorld.h"

#include <filesystem>

#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"

namespace test_support {

FreshWorld::FreshWorld(User who) {
    // User::None leaves scope_ empty, so no scripted user is installed.
    if (who == User::Scripted) scope_.emplace(user);
    win::Desktop::Reset();
    vb::SetCurrentClock(&clock);
}

FreshWorld::FreshWorld(const std::string& folder) : FreshWorld() {
    SettingsFolder(folder);
}

void FreshWorld::SettingsFolder(const std::string& folder) {
    settings_ = true;
    registry::SetSettingsFilePath(folder + "/settings.ini");
}

void FreshWorld::ProgramFolder(const std::string& folder) {
    program_ = true;
    std::filesystem::create_directories(folder);
    fso::SetAppPath(folder);
}

FreshWorld::~FreshWorld() {
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    if (settings_) registry::SetSettingsFilePath("");
    if (program_) fso::SetAppPath("");
}

}  // namespace test_support
