/*
 * Checks how user folders are resolved from environment variables and what happens when no home
 * can be found. Each case changes variables through an Environment object, which restores them
 * when it goes out of scope. The second test does its work in a forked child and reports the first
 * failed check through a distinct exit code.
 */
#include <gtest/gtest.h>

#include "platform/fso/UserFolders.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"

namespace {

// The environment variables a case sets, put back as they were afterwards.
class Environment {
public:
    // Records whether the variable existed, and its old value, before changing it; a null value
    // unsets the variable.
    void Set(const char* name, const char* value) {
        saved_.push_back({name, std::getenv(name) ? std::getenv(name) : "", std::getenv(name) != nullptr});
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~Environment() {
        // Restores in reverse order, so a name set twice ends with its first saved value.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1); else unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved { std::string name, value; bool had; };
    std::vector<Saved> saved_;
};

// A relative or empty XDG value falls back to HOME plus the default subfolder: "xdg/data" with
// HOME "/home/ann" gives "/home/ann/.local/share/quorvane".
TEST(UserFolders, AnAbsoluteXdgFolderWinsAndARelativeOneIsIgnored) {
    struct Case { const char* xdg; const char* home; std::string expected; };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/quorvane"},
        {"xdg/data", "/home/ann", "/home/ann/.local/share/quorvane"},
        {"", "/home/ann", "/home/ann/.local/share/quorvane"},
        {nullptr, "/home/bob", "/home/bob/.local/share/quorvane"},
    };
    for (const auto& c : cases) {
        // A fresh Environment per case restores both variables before the next case runs.
        Environment env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(fso::UserFolder("XDG_DATA_HOME", ".local/share", "quorvane"), c.expected)
            << (c.xdg ? c.xdg : "(unset)");
    }
}

// With no home at all (HOME unset, and a user the password database does not know), every user
// folder is missing alike: the settings store must not fall back on a folder at the root.
TEST(UserFolders, WithNoHomeNoFolderIsMadeUpAtTheRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to become a user without a password entry";
    // The fork keeps the setuid call and the unset variables out of the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_STATE_HOME");
        unsetenv("QUORVANE_SETTINGS");
        // Exit codes 10 to 15 each name one failed step; the parent expects 0.
        if (::setuid(54321) != 0) ::_exit(10);
        if (!fso::HomeFolder().empty()) ::_exit(11);
        if (!fso::UserFolder("XDG_STATE_HOME", ".local/state", "quorvane").empty()) ::_exit(12);
        if (!registry::SettingsFilePath().empty()) ::_exit(13);
        // Saving a setting with no settings path must fail with error 75.
        if (vb::TryStep([] { registry::SaveSetting("Quorvane", "Settings", "Probe", "1"); }) != 75) ::_exit(14);
        if (::access("/.config", F_OK) == 0) ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
