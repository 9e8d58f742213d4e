// The code automation from Quorvane's menu with the real dialogs, on a real project on disk: what is
// inserted, saved, closed and opened again is taken out by the removers, file for file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "SuiteMenuFixture.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBars.h"
#include "scrivener/DialogsScrivener.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FolderBytes.h"

namespace core_test {
namespace {

namespace fs = std::filesystem;
using test_support::Differing;

// The project's files without the suite's own companion file.
std::map<std::string, std::string> ProjectBytes(const fs::path& dir) { return test_support::FolderBytes(dir, ".qvi"); }

class DialogsThroughMenu : public SuiteMenuTest {
protected:
    DialogsThroughMenu() {
        components_->Register<contracts::CMainCommandbar>(core::kMainCommandbarProgId, [this] {
            return menu_ = std::make_shared<core::CMainCommandbar>(
                       [] { return std::make_shared<scrivener::DialogsScrivener>(); });
        });
        folder_ = Path("Billing");
        fs::copy(fs::path(test_support::FixturesDir()) / "corpus" / "Billing", folder_, fs::copy_options::recursive);
        original_ = ProjectBytes(folder_);
        Start(vbide::IdeBuilder().open(folder_ + "/Billing.vbp").build());
        ConnectAtStartup();
    }

    void Pick(const std::string& entry) {
        ASSERT_TRUE(ide().CommandBars()->Item("Menu Bar")->UserPick("Quorvane > " + entry)) << entry;
    }
    // Begin over the whole project, after `settle` set the dialog's controls.
    void Answer(const std::string& form, std::function<void(forms::Form&)> settle = {}) {
        script_.OnModal(
            [settle](forms::Form& f) {
                if (settle) settle(f);
                f.Get<forms::OptionButton>("optScope", 2)->UserClick();
                f.Item("cmdStart")->UserClick();
            },
            form);
    }
    // Saves, closes and opens the project again, as a user who comes back to it the next day.
    void SaveAndReopen() {
        ASSERT_TRUE(user().SaveProject(project("Billing")));
        user().CloseProject(project("Billing"));
        user().OpenProject(folder_ + "/Billing.vbp");
    }
    std::map<std::string, std::string> Files() { return ProjectBytes(folder_); }

    std::string folder_;
    std::map<std::string, std::string> original_;
};

TEST_F(DialogsThroughMenu, LineNumbersAndCustomCodeGoInAndComeOutByteForByte) {
    Answer("FEHInsert", [](forms::Form& f) { f.Get<forms::CheckBox>("chkEH")->Value(0); });
    Pick("Insert Error Handlers/Line Numbers");
    Answer("FCCInsert", [](forms::Form& f) { f.Get<forms::TextBox>("txtID")->Text("12"); });
    Pick("Insert Custom Code");
    SaveAndReopen();
    EXPECT_GT(Differing(original_, Files()).size(), 5u) << "next to nothing was written";

    Answer("FEHRemove", [](forms::Form& f) { f.Get<forms::CheckBox>("chkEH")->Value(0); });
    Pick("Remove Error Handlers/Line Numbers");
    Answer("FCCRemove", [](forms::Form& f) { f.Get<forms::TextBox>("txtID")->Text("12"); });
    Pick("Remove Custom Code");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    EXPECT_EQ(Differing(original_, Files()), std::vector<std::string>{});
}

TEST_F(DialogsThroughMenu, ErrorHandlersComeOutLeavingTheirTrapSwitchedOff) {
    Answer("FEHInsert");
    Pick("Insert Error Handlers/Line Numbers");
    SaveAndReopen();
    const auto inserted = Files();
    EXPECT_GT(Differing(original_, inserted).size(), 5u);

    Answer("FEHRemove");
    Pick("Remove Error Handlers/Line Numbers");
    ASSERT_TRUE(user().SaveProject(project("Billing")));
    // Every line that differs from the original is an added "On Error Goto 0".
    for (const auto& name : Differing(original_, Files())) {
        SCOPED_TRACE(name);
        std::string now = Files()[name], was = original_[name];
        std::string stripped;
        std::istringstream lines(now);
        for (std::string line; std::getline(lines, line);) {
            if (line != "    On Error Goto 0\r") stripped += line + "\n";
        }
        if (!now.empty() && now.back() != '\n') stripped.pop_back();
        EXPECT_EQ(stripped, was);
    }
}

}  // namespace
}  // namespace core_test
