// The code automation on files whose lines end in every way tools write them: error handlers, line
// numbers and custom code inserted and removed again, in one run and across two, give back every
// byte of every module, each user line (blank ones too) with its own end; only the handler's entry
// line stays, switched off, as the remover leaves it.  What was written opens again as the lines it
// holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;

// A module of the shapes real code has: blank lines under headers and inside bodies, an If block
// that switches error handling on and off, a handler of the user's own, a member attribute line, a
// comment and a continued line, an enum and declarations.
const std::vector<std::string> kEndsCode = {
    "Option Explicit",
    "",
    "Private Enum Mode",
    "    mdOne = 1",
    "End Enum",
    "Private mTotal As Long",
    "",
    "Public Sub Alpha(ByVal c As Boolean)",
    "    Dim x As Long, y As Long",
    "    If c Then",
    "        On Error Resume Next",
    "        x = 1",
    "        On Error GoTo 0",
    "        y = 2",
    "    End If",
    "End Sub",
    "",
    "Public Function Beta() As Boolean",
    "",
    "    mTotal = mTotal + 1",
    "",
    "    Beta = mTotal > 2 And _",
    "           mTotal < 10",
    "End Function",
    "",
    "' Comment above a property",
    "Public Property Get Value() As Long",
    "Attribute Value.VB_UserMemId = 0",
    "    Value = mTotal",
    "End Property",
    "",
    "Private Sub Gamma()",
    "    On Error GoTo Fails",
    "    mTotal = 0",
    "",
    "    Exit Sub",
    "Fails:",
    "    mTotal = -1",
    "End Sub",
};

// The line end of line `i` of a file (`body`: the line and the next are indented lines of a
// procedure's body) in each shape.
struct EndShape {
    const char* name;
    std::string (*end)(std::size_t i, bool body);
    bool finalEnd = true;
    bool crFile = false;  // most lines end in CR alone
};

const std::vector<EndShape> kEndShapes = {
    {"crlf", [](std::size_t, bool) -> std::string { return "\r\n"; }},
    {"lf", [](std::size_t, bool) -> std::string { return "\n"; }},
    {"cr", [](std::size_t, bool) -> std::string { return "\r"; }, true, true},
    {"mixed", [](std::size_t i, bool) -> std::string { return i % 2 ? "\n" : "\r\n"; }},
    // A CR alone inside a line of a CRLF/LF file: two lines of a body that an editor joined.
    {"lone_cr", [](std::size_t i, bool body) -> std::string { return body && i % 2 ? "\r" : i % 4 ? "\n" : "\r\n"; }},
    {"cr_majority", [](std::size_t i, bool) -> std::string { return i % 5 == 1 ? "\r\n" : i % 5 == 3 ? "\n" : "\r"; },
     true, true},
    {"crlf_no_final", [](std::size_t, bool) -> std::string { return "\r\n"; }, false},
    {"cr_no_final", [](std::size_t, bool) -> std::string { return "\r"; }, false, true},
    {"mixed_no_final", [](std::size_t i, bool) -> std::string { return i % 3 ? "\n" : "\r\n"; }, false},
};

bool BeginsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool IsProcHeader(const std::string& line) {
    for (const char* p : {"Public Sub", "Private Sub", "Public Function", "Public Property"})
        if (BeginsWith(line, p)) return true;
    return false;
}

// The module in a shape; with `entries`, as the error handlers' remover leaves it: each procedure
// starts with the handler's entry line switched off, ended as the procedure's header is; in a file of
// CRs it ends in CR and stands below the empty lines that end in LF (a CR above them would join its
// end with theirs).
std::string ShapedModule(const std::string& name, const EndShape& shape, bool entries) {
    std::vector<std::string> lines = {"Attribute VB_Name = \"" + name + "\""};
    lines.insert(lines.end(), kEndsCode.begin(), kEndsCode.end());
    const auto endOf = [&](std::size_t i) -> std::string {
        const bool last = i + 1 == lines.size();
        const bool body = !last && BeginsWith(lines[i], "    ") && BeginsWith(lines[i + 1], "    ");
        return !last || shape.finalEnd ? shape.end(i, body) : "";
    };
    std::string text;
    std::string headerEnd;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i] + endOf(i);
        if (IsProcHeader(lines[i])) headerEnd = endOf(i);
        if (!entries || headerEnd.empty() || BeginsWith(lines[i + 1], "Attribute ")) continue;
        if (shape.crFile && lines[i + 1].empty() && endOf(i + 1) == "\n") continue;
        text += "    On Error Goto 0" + (shape.crFile ? std::string("\r") : headerEnd);
        headerEnd.clear();
    }
    return text;
}

struct EndsModule {
    std::string bytes;
    std::string afterHandlers;  // what inserting and removing error handlers leaves
};

// Modules as files edited by several tools were found to hold them: a lone CR inside an If block
// of a CRLF/LF file, a file of CRs with a CRLF and an LF under a procedure's header, a mixed file
// with a blank line in a procedure; and a file of CRs with LF ends at the end of its procedures.
const std::map<std::string, EndsModule> kFoundModules = {
    {"FoundLoneCr.bas",
     {"Attribute VB_Name = \"FoundLoneCr\"\r\nPublic Sub A()\r\nIf c Then\r\n    On Error Resume Next\n    x = 1\r"
      "    On Error GoTo 0\r\n    y = 2\r\nEnd If\r\nEnd Sub\r\n",
      "Attribute VB_Name = \"FoundLoneCr\"\r\nPublic Sub A()\r\n    On Error Goto 0\r\nIf c Then\r\n"
      "    On Error Resume Next\n    x = 1\r    On Error GoTo 0\r\n    y = 2\r\nEnd If\r\nEnd Sub\r\n"}},
    {"FoundCrMajority.bas",
     {"Attribute VB_Name = \"FoundCrMajority\"\rPublic Function F() As Boolean\r\n\n    x = 1\r    y = 2\rEnd Function\r",
      "Attribute VB_Name = \"FoundCrMajority\"\rPublic Function F() As Boolean\r\n\n    On Error Goto 0\r    x = 1\r"
      "    y = 2\rEnd Function\r"}},
    // A file of CRs whose few LF ends stand where the handler's lines go: were they to take those
    // ends, LF would outnumber CR and the next run would read the file as one long line per CR.
    {"FoundCrTipping.bas",
     {"Attribute VB_Name = \"FoundCrTipping\"\rPublic Sub A()\r    x = 1\nEnd Sub\rPublic Sub B()\r    y = 2\nEnd Sub\r",
      "Attribute VB_Name = \"FoundCrTipping\"\rPublic Sub A()\r    On Error Goto 0\r    x = 1\nEnd Sub\rPublic Sub B()\r"
      "    On Error Goto 0\r    y = 2\nEnd Sub\r"}},
    // A file of CRs with one lone CR more than it has LFs, and an empty LF line under each header
    // that ends in CRLF: an entry line ended otherwise than in CR there would tip the file to one
    // of LFs, and one ended in CR above the empty line would join the two ends into one CRLF.  It
    // goes below the empty line.
    {"M.bas",
     {"Attribute VB_Name = \"M\"\rPublic Sub A()\r\n\n    x = 1\rEnd Sub\rPublic Sub B()\r\n\n    z = 3\rEnd Sub\r",
      "Attribute VB_Name = \"M\"\rPublic Sub A()\r\n\n    On Error Goto 0\r    x = 1\rEnd Sub\rPublic Sub B()\r\n\n"
      "    On Error Goto 0\r    z = 3\rEnd Sub\r"}},
    // The same at the very split, under a header ending in LF above two empty LF lines.
    {"FoundCrTwoBlanks.bas",
     {"Attribute VB_Name = \"FoundCrTwoBlanks\"\rPublic Sub A()\n\n\n    x = 1\rEnd Sub\r",
      "Attribute VB_Name = \"FoundCrTwoBlanks\"\rPublic Sub A()\n\n\n    On Error Goto 0\r    x = 1\rEnd Sub\r"}},
    // An empty LF line, then one ending in CR: the entry line's CR may stand above the second.
    {"FoundCrBlankThenCr.bas",
     {"Attribute VB_Name = \"FoundCrBlankThenCr\"\rPublic Sub A()\r\n\n\r    x = 1\rEnd Sub\r",
      "Attribute VB_Name = \"FoundCrBlankThenCr\"\rPublic Sub A()\r\n\n    On Error Goto 0\r\r    x = 1\rEnd Sub\r"}},
    // An empty line ending in CRLF does not join a CR above it; no end after the last line.
    {"FoundCrBlankCrLf.bas",
     {"Attribute VB_Name = \"FoundCrBlankCrLf\"\rPublic Sub A()\r\n\r\n    x = 1\rEnd Sub",
      "Attribute VB_Name = \"FoundCrBlankCrLf\"\rPublic Sub A()\r\n    On Error Goto 0\r\r\n    x = 1\rEnd Sub"}},
    // A file of LFs one lone CR short of the split: what the automation adds ends in LF, as the
    // lines around it do, and the entry line left keeps the file one of LFs.
    {"FoundLfNearSplit.bas",
     {"Attribute VB_Name = \"FoundLfNearSplit\"\nPublic Sub A()\n\n    x = 1\r y = 2\r z = 3\r w = 4\nEnd Sub\n",
      "Attribute VB_Name = \"FoundLfNearSplit\"\nPublic Sub A()\n    On Error Goto 0\n\n    x = 1\r y = 2\r z = 3\r w = 4\nEnd Sub\n"}},
    // A handler of the user's own whose label the code does not show as one (a lone CR in front of
    // it): the procedure is left alone, the user's jump too.
    {"FoundUserLabel.bas",
     {"Attribute VB_Name = \"FoundUserLabel\"\r\nSub A()\r\n    On Error GoTo hErr\r\n    y = 2\r\n    Exit Sub\r\n\rhErr:\r\n"
      "    z = 3\r\nEnd Sub\r\n",
      "Attribute VB_Name = \"FoundUserLabel\"\r\nSub A()\r\n    On Error GoTo hErr\r\n    y = 2\r\n    Exit Sub\r\n\rhErr:\r\n"
      "    z = 3\r\nEnd Sub\r\n"}},
    {"FoundMixedBlank.bas",
     {"Attribute VB_Name = \"FoundMixedBlank\"\r\nPublic Sub A()\n    x = 1\r\n\r\n    y = 2\n    z = 3\r\nEnd Sub\n",
      "Attribute VB_Name = \"FoundMixedBlank\"\r\nPublic Sub A()\n    On Error Goto 0\n    x = 1\r\n\r\n    y = 2\n"
      "    z = 3\r\nEnd Sub\n"}},
};

// Every module, by file name.
std::map<std::string, EndsModule> EndsModules() {
    std::map<std::string, EndsModule> files = kFoundModules;
    for (const EndShape& shape : kEndShapes) {
        const std::string name = std::string("Shape_") + shape.name;
        files[name + ".bas"] = EndsModule{ShapedModule(name, shape, false), ShapedModule(name, shape, true)};
    }
    return files;
}

std::string EndsProjectFile(const std::map<std::string, EndsModule>& modules) {
    std::string vbp = "Type=Exe\r\n";
    bool lf = false;
    for (const auto& [file, module] : modules) {
        vbp += "Module=" + file.substr(0, file.size() - 4) + "; " + file + (lf ? "\n" : "\r\n");
        lf = !lf;
    }
    return vbp + "Name=\"Ends\"\n";
}

// What a module reads as when it is opened: its lines (the entry lines the remover leaves set
// aside) and its procedures.
struct ModuleReading {
    std::vector<std::string> lines;
    std::vector<std::string> procedures;
    bool operator==(const ModuleReading&) const = default;
};

// Opens the project as the next run does; `errors` gets what it could not load.
std::map<std::string, ModuleReading> OpenAgain(const std::string& vbp, std::vector<std::string>& errors) {
    auto vbe = vbide::VBE::Create();
    const auto project = vbe->VBProjects()->AddFromFile(vbp);
    errors = project->LoadErrors();
    std::map<std::string, ModuleReading> read;
    for (const auto& component : *project->VBComponents()) {
        const auto code = component->CodeModule();
        ModuleReading& module = read[component->Name()];
        for (long l = 1; l <= code->CountOfLines(); ++l) {
            const std::string line = code->Lines(l, 1);
            if (line != "    On Error Goto 0") module.lines.push_back(line);
        }
        for (const auto& member : *code->Members()) module.procedures.push_back(member->Name());
    }
    return read;
}

struct EndsOperation {
    const char* name;
    bool handlers;
    bool numbers;
};

std::string OnOrOff(bool on) { return on ? "on" : "off"; }

// The whole project at once, as the dialogs' third scope does it, then saved.  An operation with
// neither handlers nor numbers is custom code.
std::string AutomationScript(const EndsOperation& op, bool inserting) {
    const std::string verb = inserting ? "Insert" : "Remove";
    std::string dialog = inserting ? "FEHInsert" : "FEHRemove";
    std::string menu = verb + " Error Handlers/Line Numbers";
    std::string steps = "set chkEH " + OnOrOff(op.handlers) + " ; set chkLN " + OnOrOff(op.numbers) + " ; ";
    if (!op.handlers && !op.numbers) {
        dialog = inserting ? "FCCInsert" : "FCCRemove";
        menu = verb + " Custom Code";
        steps = inserting ? "set txtCode \"Debug.Print \"\"{MemberName}\"\"\" ; " : "";
    }
    return "code FoundLoneCr 2 1\nanswer dialog " + dialog + " click optScope(2) ; " + steps + "click cmdStart\nmenu \"Quorvane > " +
           menu + "\"\nsave\n";
}

TEST(LineEndsThroughHost, InsertedCodeComesOutAgainLeavingEveryByteOfEveryLineEndShape) {
    const std::map<std::string, EndsModule> modules = EndsModules();
    const std::string vbp = EndsProjectFile(modules);
    CoreFolder originals("line-ends-original");
    originals.Write("Billing.vbp", vbp);
    for (const auto& [file, module] : modules) originals.Write(file, module.bytes);
    std::vector<std::string> errors;
    const auto original = OpenAgain(originals.Vbp(), errors);
    ASSERT_EQ(errors, std::vector<std::string>());
    ASSERT_EQ(original.size(), modules.size());
    for (const EndsOperation op : {EndsOperation{"handlers", true, false}, EndsOperation{"numbers", false, true},
                                   EndsOperation{"both", true, true}, EndsOperation{"custom_code", false, false}}) {
        for (const bool twoRuns : {false, true}) {
            const std::string what = std::string(op.name) + (twoRuns ? "_two_runs" : "_one_run");
            SCOPED_TRACE(what);
            CoreFolder folder("line-ends-" + what);
            folder.Write("Billing.vbp", vbp);
            for (const auto& [file, module] : modules) folder.Write(file, module.bytes);
            const std::string insert = AutomationScript(op, true);
            const std::string remove = AutomationScript(op, false);
            std::vector<std::string> scripts = {insert + remove};
            if (twoRuns) scripts = {insert, remove};
            for (std::size_t run = 0; run < scripts.size(); ++run) {
                const RunResult r = folder.Quorvane(scripts[run]);
                ASSERT_EQ(r.status, 0) << r.out << r.err;
                // The insertion did change the files (else the round trip proves nothing), but for a
                // module whose every procedure the handlers leave out.
                if (run == 0 && twoRuns) {
                    for (const auto& [file, module] : modules) {
                        if (op.handlers && !op.numbers && module.afterHandlers == module.bytes) continue;
                        EXPECT_NE(folder.Read(file), module.bytes) << file;
                    }
                }
            }
            for (const auto& [file, module] : modules)
                EXPECT_EQ(folder.Read(file), op.handlers ? module.afterHandlers : module.bytes) << file;
            EXPECT_EQ(folder.Read("Billing.vbp"), vbp);
            // What was written opens again as the same lines: every component loaded, each with the
            // procedures and lines it had.
            const auto reopened = OpenAgain(folder.Vbp(), errors);
            EXPECT_EQ(errors, std::vector<std::string>());
            for (const auto& [name, reading] : original) {
                const auto found = reopened.find(name);
                if (found == reopened.end()) {
                    ADD_FAILURE() << name << " is not loaded";
                    continue;
                }
                EXPECT_EQ(found->second.procedures, reading.procedures) << name;
                EXPECT_EQ(found->second.lines, reading.lines) << name;
            }
        }
    }
}

// Custom code without its marker lines stays in the file: put at the top of each procedure of a file
// of CRs, it goes below the empty lines that end in LF under the header, ended in CR as the file's
// lines are, and every line of the user's keeps its end.
TEST(LineEndsThroughHost, CustomCodeLeftInAFileOfCrsChangesNoEndOfTheUsersLines) {
    const EndsModule& m = kFoundModules.at("M.bas");
    CoreFolder folder("line-ends-custom-code-kept");
    folder.Write("Billing.vbp", "Type=Exe\r\nModule=M; M.bas\r\nName=\"Ends\"\r\n");
    folder.Write("M.bas", m.bytes);
    const RunResult r = folder.Quorvane(
        "code M 2 1\nanswer dialog FCCInsert click optScope(2) ; set chkNoDelimiters off ; "
        "set txtCode \"Debug.Print \"\"{MemberName}\"\"\" ; click cmdStart\nmenu \"Quorvane > Insert Custom Code\"\nsave\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(folder.Read("M.bas"),
              "Attribute VB_Name = \"M\"\rPublic Sub A()\r\n\nDebug.Print \"A\"\r    x = 1\rEnd Sub\rPublic Sub B()\r\n\n"
              "Debug.Print \"B\"\r    z = 3\rEnd Sub\r");
}

}  // namespace
