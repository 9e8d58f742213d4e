#pragma once
// The whole suite connected as the IDE connects it at start-up, with the real workbench, task list
// and state store, and an explorer that only notes what it is asked to do; on an empty desktop with
// a virtual clock, a scripted user and a settings file of the test's own.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "agenda/CAgenda.h"
#include "agenda/CtlAgenda.h"
#include "globals/CGlobals.h"
#include "holdings/ListViewItems.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/TaskItems.h"
#include "main/ProgIds.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/ListView.h"
#include "platform/registry/Settings.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/ide/IdeOperations.h"
#include "platform/vbide/ide/IdeSession.h"
#include "platform/vbide/model/VBE.h"
#include "platform/win/Desktop.h"
#include "tests/support/QuietSylvan.h"
#include "tests/support/SuiteSandbox.h"
#include "workbench/CWorkbench.h"
#include "workbench/CtlWorkbench.h"

namespace test_support {

// What the workbench asks of the explorer, one line per call.
class NotingExplorer : public QuietSylvan {
public:
    std::vector<std::string> calls;
    bool exists = true;

    bool InsureExistEx(const std::string& sObject) override {
        calls.push_back("InsureExistEx " + sObject);
        return exists;
    }
    void ViewCodeEx(const std::string& p, const std::string& c, const std::string& m) override {
        calls.push_back("ViewCodeEx " + p + "|" + c + "|" + m);
    }
    void Synchronize(const std::string& p, const std::string& c, const std::string& m) override {
        calls.push_back("Synchronize " + p + "|" + c + "|" + m);
    }
    void SetFocus() override { calls.push_back("SetFocus"); }
    long LibShellExecute(const std::string& sDocument) override {
        calls.push_back("LibShellExecute " + sDocument);
        return 42;
    }
};

class ToolWindowsTest : public SuiteSandbox {
protected:
    ToolWindowsTest() : SuiteSandbox("qv-toolwindows", CodeDb::EmptyCopy) {
        components_->Register<contracts::CSylvan>(core::kSylvanProgId, [this] { return explorer_; });
        components_->Register<contracts::CWorkbench>(core::kWorkbenchProgId, [this] {
            auto made = std::make_shared<workbench::CWorkbench>();
            workbench_ = made;
            return made;
        });
        components_->Register<contracts::CAgenda>(core::kAgendaProgId, [this] {
            auto made = std::make_shared<agenda::CAgenda>();
            agenda_ = made;
            return made;
        });
    }
    ~ToolWindowsTest() override { EndSession(); }

    vbide::IdeSession& Connect(vbide::VBEPtr vbe, long displayModel = vbide::vbext_dm_MDI) {
        return ConnectSession(std::move(vbe), displayModel);
    }
    void Disconnect() { DisconnectSuite(); }

    vbide::IdeSession& ide() { return *session_; }
    vbide::IdeOperations& ops() { return session_->Operations(); }
    workbench::CWorkbench& bench() {
        const auto w = workbench_.lock();
        if (!w) throw std::logic_error("the workbench was not created");
        return *w;
    }
    agenda::CAgenda& tasks() {
        const auto a = agenda_.lock();
        if (!a) throw std::logic_error("the task list was not created");
        return *a;
    }
    globals::CGlobals& oG() { return *bench().oG(); }
    forms::ListView& benchList() { return *bench().Control()->ListViewBench(); }
    forms::ListView& taskList() { return *tasks().Control()->ListView(); }
    std::shared_ptr<holdings::LoadedProject> state(const std::string& project) {
        const auto s = oG().LoadedProjects()->Item(project);
        if (!s) throw std::logic_error("no state for " + project);
        return s;
    }

    // The rows as the user reads them: "text | sub 1 | sub 2 ... {selected} {color N}", one a line.
    static std::string Rows(const forms::ListView& list) {
        std::string out;
        const std::string rendered = list.Render();
        // The first line names the control, the second the columns.
        std::size_t at = rendered.find('\n');
        if (list.View() == forms::lvwReport) at = rendered.find('\n', at + 1);
        for (std::size_t next; at != std::string::npos && at + 1 < rendered.size(); at = next) {
            next = rendered.find('\n', at + 1);
            out += rendered.substr(at + 3, next - at - 3) + "\n";
        }
        return out;
    }

    // A user's click on the row with that key (the pointer moves there first); button 2 is a
    // right click.
    static void ClickRow(forms::ListView& list, const std::string& key, int button = 1, bool twice = false) {
        const long index = list.ListItems().Item(key)->Index();
        const float y = forms::ListView::kHeaderHeight + (static_cast<float>(index) - 0.5f) * forms::ListView::kRowHeight;
        list.UserMouseMove(30, y);
        if (twice) {
            list.UserDblClickAt(30, y);
        } else {
            list.UserClickAt(30, y, button);
        }
    }

    // A right click on the row with that key (on the list's empty space for ""), the menu it opens
    // answered with `entry` ("" dismisses it).
    void RightClickRow(forms::ListView& list, const std::string& key, const std::string& entry = "") {
        script_.AnswerPopup(entry);
        if (key.empty()) {
            list.UserMouseMove(100, 2000);
            list.UserClickAt(100, 2000, win::vbRightButton);
        } else {
            ClickRow(list, key, win::vbRightButton);
        }
    }
    // The entries of the menu the last right click opened, as the user saw them.
    std::string ShownMenu() const {
        if (script_.Popups().empty()) return "(no menu)";
        std::string s;
        for (const auto& e : script_.Popups().back().entries) s += (s.empty() ? "" : "; ") + e;
        return s;
    }

    // A menu without the items of the colour submenu every tool window shares (tests/shared checks
    // them once), so that a tool's test reads its own items: in a list of entries the submenu's become
    // one "Set color..."; in a drawn bar only the colour that is down stays.
    static std::string WithoutColourItems(const std::string& menu) {
        static const std::string kEntry = "Set color... > ";
        static const std::string kDrawn = "  Set color... >\n";
        std::string out;
        if (const auto drawn = menu.find(kDrawn); drawn != std::string::npos) {
            std::size_t at = drawn + kDrawn.size();
            out = menu.substr(0, at);
            while (menu.compare(at, 4, "    ") == 0) {
                const std::size_t end = menu.find('\n', at) + 1;
                const std::string line = menu.substr(at, end - at);
                if (line.find("  (down)") != std::string::npos) out += line;
                at = end;
            }
            return out + menu.substr(at);
        }
        bool colours = false;
        for (std::size_t at = 0; at < menu.size();) {
            std::size_t end = menu.find("; ", at);
            if (end == std::string::npos) end = menu.size();
            const std::string entry = menu.substr(at, end - at);
            if (entry.rfind(kEntry, 0) != 0) {
                out += (out.empty() ? "" : "; ") + entry;
            } else if (!colours) {
                out += (out.empty() ? "" : "; ") + std::string("Set color...");
                colours = true;
            }
            at = end + 2;
        }
        return out;
    }

    void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
        registry::SaveSetting("Quorvane", section, key, value);
    }
    std::string Setting(const std::string& section, const std::string& key) {
        return registry::GetSetting("Quorvane", section, key, "<none>");
    }
    std::filesystem::path Dir() const { return dir_; }

    std::shared_ptr<NotingExplorer> explorer_ = std::make_shared<NotingExplorer>();

private:
    std::weak_ptr<workbench::CWorkbench> workbench_;
    std::weak_ptr<agenda::CAgenda> agenda_;
};

}  // namespace test_support
