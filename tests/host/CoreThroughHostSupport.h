#pragma once
// The real suite, as `quorvane` installs it, on a small project of the test's own: a folder under
// the build tree with "Billing" (a form with two text boxes and their code, a module with three
// procedures), its own settings store and its own copy of the code database.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "holdings/ColoredItem.h"
#include "holdings/ListViewItem.h"
#include "holdings/TaskItem.h"
#include "host/HostProgram.h"
#include "host/QuorvaneSuite.h"
#include "tests/support/BuildPaths.h"

namespace corehost {

namespace fs = std::filesystem;

inline const char* const kBillingVbp =
    "Type=Exe\r\n"
    "Form=frmMain.frm\r\n"
    "Module=modMain; modMain.bas\r\n"
    "Startup=\"frmMain\"\r\n"
    "Name=\"Billing\"\r\n";

inline const char* const kModMain =
    "Attribute VB_Name = \"modMain\"\r\n"
    "Option Explicit\r\n"
    "\r\n"
    "Public Sub Alpha()\r\n"
    "    Dim a As Long\r\n"
    "End Sub\r\n"
    "\r\n"
    "Public Sub Beta()\r\n"
    "    Dim b As Long\r\n"
    "End Sub\r\n"
    "\r\n"
    "Public Sub Gamma()\r\n"
    "    Dim c As Long\r\n"
    "End Sub\r\n";

// Code module lines (the Attribute line is not one) where the caret is inside each procedure.
inline constexpr int kAlphaLine = 4;
inline constexpr int kBetaLine = 8;
inline constexpr int kGammaLine = 11;

inline std::string FormFile(const std::string& name, const std::string& code) {
    return "VERSION 5.00\r\n"
           "Begin VB.Form " + name + " \r\n"
           "   Caption         =   \"Billing\"\r\n"
           "   ClientHeight    =   3000\r\n"
           "   ClientWidth     =   4000\r\n"
           "   Begin VB.TextBox Text1 \r\n"
           "      Height          =   285\r\n"
           "      Left            =   120\r\n"
           "   End\r\n"
           "   Begin VB.TextBox Text10 \r\n"
           "      Height          =   285\r\n"
           "      Left            =   120\r\n"
           "   End\r\n"
           "End\r\n"
           "Attribute VB_Name = \"" + name + "\"\r\n"
           "Attribute VB_GlobalNameSpace = False\r\n"
           "Attribute VB_Creatable = False\r\n"
           "Attribute VB_PredeclaredId = True\r\n"
           "Attribute VB_Exposed = False\r\n" +
           code;
}

inline const char* const kFormCode =
    "Option Explicit\r\n"
    "\r\n"
    "Private Sub Text1_Change()\r\n"
    "    Text1.Text = UCase$(Text1.Text)\r\n"
    "    MyText1_Change\r\n"
    "    Text10.Text = Text1\r\n"
    "End Sub\r\n"
    "\r\n"
    "Private Sub MyText1_Change()\r\n"
    "End Sub\r\n";

// A companion file of Billing with what a user stores about modMain: a workbench shortcut, a colour
// mark (Bright Red) and a task "Check the totals", after `history` (a whole [History] section or "").
inline std::string ModMainState(const std::string& history = "") {
    holdings::ListViewItem shortcut;
    shortcut.SetKey("Billing/modMain");
    shortcut.SetNodeText("modMain");
    shortcut.SetImage("CompModule");
    holdings::ColoredItem mark;
    mark.SetKey("Billing/modMain");
    mark.SetColor(255);
    holdings::TaskItem task;
    task.SetName("Check the totals");
    return history + "[Workbench]\r\n0=" + shortcut.StoreToString() + "\r\n[ColoredItems]\r\n0=" +
           mark.StoreToString() + "\r\n[Agenda]\r\n0=" + task.StoreToString() + "\r\n";
}

struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

class CoreFolder {
public:
    explicit CoreFolder(const std::string& name)
        : dir_(fs::path(test_support::BinaryDir()) / "host-test-files" / "core" / name) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "db");
        // The suite writes into the code database at disconnection: the build's own stays empty.
        fs::copy_file(fs::path(test_support::BinaryDir()) / "Ziruduzoda.dov", dir_ / "db" / "Ziruduzoda.dov");
        // The shipped one is read-only; the copy is the user's.
        fs::permissions(dir_ / "db" / "Ziruduzoda.dov", fs::perms::owner_write, fs::perm_options::add);
        Write("Billing.vbp", kBillingVbp);
        Write("modMain.bas", kModMain);
        Write("frmMain.frm", FormFile("frmMain", kFormCode));
        Settings("");
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Vbp() const { return Path("Billing.vbp"); }

    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

    // The settings store of the run: the code database's folder and `sections` (INI text with
    // the sections named without the application, "[AutoSave]").
    void Settings(const std::string& sections) const {
        std::string text = "[Quorvane\\Assistants]\nCodeDbPath=" + Path("db") + "\n";
        std::istringstream in(sections);
        for (std::string line; std::getline(in, line);) {
            text += (!line.empty() && line[0] == '[') ? "[Quorvane\\" + line.substr(1) : line;
            text += "\n";
        }
        Write("settings.ini", text);
    }

    // One run of `quorvane` with the suite: the script, then the IDE closed.
    RunResult Quorvane(const std::string& script, std::vector<std::string> args = {}) const {
        args.insert(args.begin(), {"--settings", Path("settings.ini"), "--script", "-"});
        if (args.size() == 4) args.push_back(Vbp());
        std::istringstream in(script);
        std::ostringstream out, err;
        RunResult r;
        r.status = host::RunHostProgram(args, host::QuorvaneSuite(), in, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

private:
    fs::path dir_;
};

}  // namespace corehost
