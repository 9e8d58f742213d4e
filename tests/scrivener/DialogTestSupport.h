/*
 * Gives each dialog test a clean environment, a settings store and a scripted user. A
 * `ScratchFolder` holds the settings, and a `FreshWorld` built on it supplies the scripted user
 * who answers modal forms. The tests register the user's answer with `user.OnModal` before calling
 * a dialog entry point, because the entry point blocks until the form is closed. The static
 * helpers read and write the add-in's settings section and fetch typed controls by name.
 * `ScopeState` turns the three scope options into a short string that a test can compare.
 */
#pragma once
// What the dialog tests share: a fresh desktop, a settings file of their own, and a scripted user
// who answers the dialogs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchFolder.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "platform/win/Desktop.h"
#include "tests/support/FreshWorld.h"

namespace scrivener_test {

class DialogTest : public ::testing::Test {
protected:
    static std::string Setting(const std::string& key) {
        // Gives "<unset>" for a missing key, which the tests compare against.
        return registry::GetSetting("Quorvane", "CodeAutomation", key, "<unset>");
    }
    static void Store(const std::string& key, const std::string& value) {
        registry::SaveSetting("Quorvane", "CodeAutomation", key, value);
    }
    static std::string AllSettings() {
        std::string out;
        // Pairs come as `key=value;` in the order `GetAllSettings` returns them. The result is ""
        // when nothing has been saved.
        for (const auto& [key, value] : registry::GetAllSettings("Quorvane", "CodeAutomation")) out += key + "=" + value + ";";
        return out;
    }

    template <class T>
    static std::shared_ptr<T> Get(forms::ControlHost& host, const std::string& name, int index = -1) {
        return host.Get<T>(name, index);
    }
    static forms::TextBox& Text(forms::ControlHost& host, const std::string& name) {
        return *host.Get<forms::TextBox>(name);
    }
    static forms::CheckBox& Check(forms::ControlHost& host, const std::string& name) {
        return *host.Get<forms::CheckBox>(name);
    }
    static forms::OptionButton& Option(forms::ControlHost& host, const std::string& name, int index) {
        return *host.Get<forms::OptionButton>(name, index);
    }
    static bool BeginEnabled(forms::ControlHost& host) { return host.Get<forms::CommandButton>("cmdStart")->Enabled(); }
    static void Click(forms::ControlHost& host, const std::string& name) { host.Item(name)->UserClick(); }

    // The three scope options as "EEE:2" (enabled E / disabled d, then the chosen one, 1-based).
    static std::string ScopeState(forms::ControlHost& host) {
        std::string s;
        int chosen = 0;
        for (int i = 0; i < 3; ++i) {
            auto& o = Option(host, "optScope", i);
            s += o.Enabled() ? "E" : "d";
            // `chosen` stays 0 when no option is set, and the index is 1-based otherwise. For
            // example, disabled option 0 with option 1 set gives "dEE:2".
            if (o.Value()) chosen = i + 1;
        }
        return s + ":" + std::to_string(chosen);
    }

    // Declared before `world_` so that it exists when `world_` is constructed from it. `user`
    // refers into `world_` and is declared after it.
    test_support::ScratchFolder settings;
    test_support::FreshWorld world_{settings};
    forms::ScriptedInteraction& user = world_.user;
};

}  // namespace scrivener_test
