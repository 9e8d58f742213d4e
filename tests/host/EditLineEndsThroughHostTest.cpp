// The user's own edits in files whose lines end in several ways: a line keeps its end unless the
// user typed or deleted that end.  Removing a selection that runs through line ends leaves the
// joined line with the end that closed the selection's last line; Enter gives the typed end to the
// text before the caret; a control rename rewrites its event procedures' headers with their own
// ends.  Each file is saved through the program and read back byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreThroughHostSupport.h"
#include "HostTestSupport.h"
#include "tests/support/SqliteShell.h"

namespace {

using corehost::CoreFolder;
using corehost::RunResult;

struct EditCase {
    const char* name;
    std::string before;  // the module's code, after its name line
    std::string script;  // run with the module's code window open
    std::string after;
};

std::string Module(const std::string& code, const char* end) {
    return std::string("Attribute VB_Name = \"modEnds\"") + end + code;
}

TEST(EditLineEndsThroughHost, EditsThroughLineEndsLeaveEachRemainingLineItsOwnEnd) {
    const std::vector<EditCase> cases = {
        // The line `b = 2` selected from its start to the next line's start and deleted: its LF goes
        // with it, `c = 3` keeps its CRLF.
        {"mixed_whole_line_deleted", "a = 1\r\nb = 2\nc = 3\r\n", "select-text 2 1 3 1\nkey Delete\n",
         "a = 1\r\nc = 3\r\n"},
        {"mixed_line_deleted_by_ctrl_y", "a = 1\r\nb = 2\nc = 3\r\n", "code modEnds 2 1\nkey Ctrl+Y\n",
         "a = 1\r\nc = 3\r\n"},
        // From inside `b = 2` to inside `c = 3`, typed over: the LF typed over is gone, the line
        // left ends as `c = 3` did.
        {"mixed_selection_typed_over", "a = 1\r\nb = 2\nc = 3\r\n", "select-text 2 5 3 5\ntype 9\n",
         "a = 1\r\nb = 93\r\n"},
        {"mixed_selection_over_two_ends", "a = 1\nb = 2\nc = 3\r\nd = 4\n", "select-text 1 3 3 3\ntype :\n",
         "a := 3\r\nd = 4\n"},
        {"mixed_backspace_joins", "a = 1\r\nb = 2\nc = 3\r\n", "code modEnds 3 1\nkey Backspace\n",
         "a = 1\r\nb = 2c = 3\r\n"},
        {"mixed_delete_at_line_end_joins", "a = 1\r\nb = 2\nc = 3\r\n", "code modEnds 2 6\nkey Delete\n",
         "a = 1\r\nb = 2c = 3\r\n"},
        // Enter typed into a line: the text behind the caret keeps the line's end.
        {"mixed_enter_splits", "a = 1\r\nb = 2\nc = 3\r\n", "code modEnds 2 4\nkey Enter\n",
         "a = 1\r\nb =\n 2\nc = 3\r\n"},
        {"lf_whole_line_deleted", "a = 1\nb = 2\nc = 3\n", "select-text 2 1 3 1\nkey Delete\n", "a = 1\nc = 3\n"},
        {"lf_selection_typed_over", "a = 1\nb = 2\nc = 3\n", "select-text 2 5 3 5\ntype 9\n", "a = 1\nb = 93\n"},
        {"cr_whole_line_deleted", "a = 1\rb = 2\rc = 3\r", "select-text 2 1 3 1\nkey Delete\n", "a = 1\rc = 3\r"},
        {"cr_selection_typed_over", "a = 1\rb = 2\rc = 3\r", "select-text 2 5 3 5\ntype 9\n", "a = 1\rb = 93\r"},
        // A file of CRs with as many LFs as lone CRs (a tool appended some): had `c = 3` taken the
        // LF of the line deleted above it, the file would hold more LFs than lone CRs and no save
        // could keep it readable.
        {"cr_with_lfs_whole_line_deleted", "' x\nSub A()\r    b = 2\n    c = 3\rEnd Sub\n",
         "select-text 3 1 4 1\nkey Delete\n", "' x\nSub A()\r    c = 3\rEnd Sub\n"},
        // Enter in the middle of a line that ends in LF, in a file of CRs: the typed end is the
        // file's CR, and the text behind the caret keeps the LF.
        {"cr_with_lfs_enter_splits", "' x\nSub A()\r    b = 2\n    c = 3\rEnd Sub\n", "code modEnds 3 6\nkey Enter\n",
         "' x\nSub A()\r    b\r = 2\n    c = 3\rEnd Sub\n"},
        // Enter at the start of that line: the line moves down with its LF, the new empty line above
        // ends in CR (an empty LF line under a CR would read back as one CRLF with it).
        {"cr_with_lfs_enter_at_line_start", "' x\nSub A()\r    b = 2\n    c = 3\rEnd Sub\n",
         "code modEnds 3 1\nkey Enter\n", "' x\nSub A()\r\r    b = 2\n    c = 3\rEnd Sub\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const char* nameEnd = c.before.find("\r\n") != std::string::npos ? "\r\n"
                              : c.before.find('\r') != std::string::npos ? "\r"
                                                                          : "\n";
        CoreFolder folder(std::string("edit-line-ends-") + c.name);
        folder.Write("Billing.vbp", "Type=Exe\r\nModule=modEnds; modEnds.bas\r\nName=\"Billing\"\r\n");
        folder.Write("modEnds.bas", Module(c.before, nameEnd));
        const RunResult r = folder.Quorvane("code modEnds 1 1\n" + c.script + "save\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(folder.Read("modEnds.bas"), Module(c.after, nameEnd));
    }
}

// The procedure every case below puts text into: `b = 2`, line 3 of the code, ends in `caretEnd`, the
// other lines in `otherEnd`.
std::string Calc(const char* otherEnd, const char* caretEnd, const std::string& caretLine) {
    const std::string o = otherEnd;
    return "Attribute VB_Name = \"modEnds\"" + o + "Sub Calc()" + o + "    x = 1" + o + caretLine + caretEnd +
           "    c = 3" + o + "End Sub" + o;
}

// Several lines put in at the caret (a copy-and-paste buffer, the QUORV buffer, a macro, a piece of the
// code database) end as a line typed there would: as the caret's line in files of CRLF, LF or both, in
// CR in a file of CRs; the text behind the caret keeps its line's own end, wherever that line is.
// Where the text ends in a line break at the end of the line, the line keeps its end, as with Enter:
// in a file of CRs an empty line ending in LF under one that ends in CR would read back as one CRLF.
TEST(EditLineEndsThroughHost, LinesPutInAtTheCaretEndAsTheLinesThereAndLeaveTheCaretLineItsEnd) {
    // What the code database holds before the run: buffers 1 and 2, a macro on Ctrl+Shift+M, a piece
    // whose lines another program ended in LF.
    const std::string database =
        "INSERT INTO CPBuffers (Key, Code) VALUES (1, 'y = 7' || char(13, 10) || 'z = 8');"
        "INSERT INTO CPBuffers (Key, Code) VALUES (2, 'y = 7' || char(13, 10) || 'z = 8' || char(13, 10));"
        "INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (77, 'm = 1' || char(13, 10) || 'n = 2', 1);"
        "INSERT INTO Categories (Categ, Name) VALUES (1, 'Misc');"
        "INSERT INTO CodeChunks (CodeId, Categ, Name, Code) VALUES (1, 1, 'Two', 'p = 5' || char(10) || 'q = 6');";
    const std::string piece =
        "menu \"Quorvane > Code Database Manager\"\nexpand \"Code Database Manager\" Misc\n"
        "click \"Code Database Manager\" TreeView1 \"Misc\\Two\"\nclick \"Code Database Manager\" txtCode\n"
        "key Ctrl+Home Ctrl+Shift+End\nanswer msgbox OK\nclick \"Code Database Manager\" Toolbar2 btnCopyS\n"
        "code modEnds 3 6\nkey Ctrl+Shift+V\n";
    struct PutCase {
        const char* name;
        const char* otherEnd;
        const char* caretEnd;
        std::string script;
        std::string caretLinesAfter;  // what line 3 and its end became
    };
    const std::vector<PutCase> cases = {
        {"buffer_crlf", "\r\n", "\r\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\r\nz = 8 = 2\r\n"},
        {"buffer_lf", "\n", "\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\nz = 8 = 2\n"},
        {"buffer_cr", "\r", "\r", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\rz = 8 = 2\r"},
        {"buffer_mixed_lf_line", "\r\n", "\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\nz = 8 = 2\n"},
        {"buffer_mixed_crlf_line", "\n", "\r\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\r\nz = 8 = 2\r\n"},
        {"buffer_cr_lf_line", "\r", "\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\rz = 8 = 2\n"},
        {"buffer_cr_crlf_line", "\r", "\r\n", "code modEnds 3 6\nkey Ctrl+1\n", "    by = 7\rz = 8 = 2\r\n"},
        {"buffer_cr_lf_line_start", "\r", "\n", "code modEnds 3 1\nkey Ctrl+1\n", "y = 7\rz = 8    b = 2\n"},
        // Whole lines copied and put in above the caret's line.
        {"whole_lines_cr_lf_line_start", "\r", "\n", "code modEnds 3 1\nkey Ctrl+2\n", "y = 7\rz = 8\r    b = 2\n"},
        {"whole_lines_cr_lf_line_end", "\r", "\n", "code modEnds 3 10\nkey Ctrl+2\n", "    b = 2y = 7\nz = 8\r\r"},
        {"whole_lines_mixed_lf_line_end", "\r\n", "\n", "code modEnds 3 10\nkey Ctrl+2\n", "    b = 2y = 7\nz = 8\n\n"},
        {"macro_cr_lf_line", "\r", "\n", "code modEnds 3 6\nkey Ctrl+Shift+M\n", "    bm = 1\rn = 2 = 2\n"},
        {"macro_mixed_lf_line", "\r\n", "\n", "code modEnds 3 6\nkey Ctrl+Shift+M\n", "    bm = 1\nn = 2 = 2\n"},
        {"quorv_buffer_cr_lf_line", "\r", "\n",
         "select-text 2 1 3 1\nkey Ctrl+Shift+C\ncode modEnds 3 6\nkey Ctrl+Shift+V\n", "    b    x = 1\r = 2\n"},
        {"piece_cr_lf_line", "\r", "\n", piece, "    bp = 5\rq = 6 = 2\n"},
        {"piece_crlf", "\r\n", "\r\n", piece, "    bp = 5\r\nq = 6 = 2\r\n"},
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("put-line-ends-") + c.name);
        ASSERT_EQ(test_support::SqliteShell(folder.Path("db/Ziruduzoda.dov")).Run(database), "");
        folder.Write("Billing.vbp", "Type=Exe\r\nModule=modEnds; modEnds.bas\r\nName=\"Billing\"\r\n");
        folder.Write("modEnds.bas", Calc(c.otherEnd, c.caretEnd, "    b = 2"));
        const RunResult r = folder.Quorvane("code modEnds 1 1\n" + c.script + "save\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        const std::string whole = Calc(c.otherEnd, "", c.caretLinesAfter);
        EXPECT_EQ(folder.Read("modEnds.bas"), whole);
    }
}

// A member's attribute line stays under its header when text goes in before the header, in the same
// line: had it stayed with the line the caret was on, it would stand above the header in the file.
TEST(EditLineEndsThroughHost, TextPutInBeforeAHeaderLeavesItsAttributeLinesUnderIt) {
    const std::string before =
        "Attribute VB_Name = \"modEnds\"\r\nOption Explicit\r\n\r\nPublic Property Get Value() As Long\r\n"
        "Attribute Value.VB_UserMemId = 0\r\n    Value = 1\r\nEnd Property\r\n";
    struct Way {
        const char* name;
        std::string script;
        std::string inserted;  // what stands before the header afterwards
    };
    const std::vector<Way> ways = {
        {"enter", "code modEnds 3 1\nkey Enter\n", "\r\n"},
        {"paste", "select-text 1 1 2 1\nkey Ctrl+Shift+1\ncode modEnds 3 1\nkey Ctrl+1\n", "Option Explicit\r\n"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        CoreFolder folder(std::string("put-before-header-") + w.name);
        folder.Write("Billing.vbp", "Type=Exe\r\nModule=modEnds; modEnds.bas\r\nName=\"Billing\"\r\n");
        folder.Write("modEnds.bas", before);
        const RunResult r = folder.Quorvane("code modEnds 1 1\n" + w.script + "save\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        std::string after = before;
        after.insert(after.find("Public Property"), w.inserted);
        EXPECT_EQ(folder.Read("modEnds.bas"), after);
    }
}

// A custom-code block of several lines ends each of its lines as the line above it where it goes (in
// CR in a file of CRs, below the empty lines that end in LF under the header), and its removal gives
// back the file byte for byte.
TEST(EditLineEndsThroughHost, ACustomCodeBlockTakesTheEndsWhereItGoesAndLeavesNoTraceWhenRemoved) {
    const auto block = [](const char* end) {
        const std::string e = end;
        return "' QVCustomCode begin - please do not modify or remove this line 1" + e + "a = 1" + e + "b = 2" + e +
               "' QVCustomCode end - please do not modify or remove this line 1" + e;
    };
    // `^` marks where the block goes.
    const std::string mixed = "Option Explicit\n\r\nSub Calc()\r\n^    x = 1\n^    b = 2\r\n    c = 3\n^End Sub\r\n";
    const std::string crWithLfs = "Option Explicit\r\rSub Calc()\n\n^    x = 1\r    b = 2\n^    c = 3\r^End Sub\r";
    struct BlockCase {
        const char* name;
        const char* fileEnd;
        std::string code;
        const char* where;  // the dialog's choice
        size_t mark;        // which `^`
        const char* blockEnd;
    };
    const char* const atStart = "click optWhere(0)";
    const char* const atEnd = "click optWhere(1)";
    const char* const atLine2 = "click optWhere(2) ; set txtLine 2";
    const std::vector<BlockCase> cases = {
        {"mixed_start", "\r\n", mixed, atStart, 0, "\r\n"},
        {"mixed_line", "\r\n", mixed, atLine2, 1, "\n"},
        {"mixed_end", "\r\n", mixed, atEnd, 2, "\n"},
        {"cr_with_lfs_start", "\r", crWithLfs, atStart, 0, "\r"},
        {"cr_with_lfs_end", "\r", crWithLfs, atEnd, 2, "\r"},
    };
    const auto withBlock = [](std::string code, size_t mark, const std::string& inserted) {
        for (size_t at = code.find('^'), n = 0; at != std::string::npos; at = code.find('^', at), ++n)
            code.replace(at, 1, n == mark ? inserted : "");
        return code;
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("custom-code-line-ends-") + c.name);
        folder.Write("Billing.vbp", "Type=Exe\r\nModule=modEnds; modEnds.bas\r\nName=\"Billing\"\r\n");
        const std::string before = Module(withBlock(c.code, 0, ""), c.fileEnd);
        folder.Write("modEnds.bas", before);
        const RunResult in = folder.Quorvane(
            std::string("code modEnds 4 1\nanswer dialog FCCInsert click optScope(0) ; ") + c.where +
            " ; set txtCode \"a = 1\" ; click txtCode ; key Ctrl+End ; key Ctrl+Enter ; type \"b = 2\" ; click cmdStart\n"
            "menu \"Quorvane > Insert Custom Code\"\nsave\n");
        EXPECT_EQ(in.status, 0) << in.out << in.err;
        EXPECT_EQ(folder.Read("modEnds.bas"), Module(withBlock(c.code, c.mark, block(c.blockEnd)), c.fileEnd));
        const RunResult out = folder.Quorvane(
            "code modEnds 4 1\nanswer dialog FCCRemove click optScope(0) ; click cmdStart\n"
            "menu \"Quorvane > Remove Custom Code\"\nsave\n");
        EXPECT_EQ(out.status, 0) << out.out << out.err;
        EXPECT_EQ(folder.Read("modEnds.bas"), before);
    }
}

// A form with the text box `control`, whose header ends its lines in `headerEnd`, with `code` below.
std::string Form(const char* headerEnd, const std::string& control, const std::string& code) {
    std::string form;
    for (const std::string& line :
         {std::string("VERSION 5.00"), std::string("Begin VB.Form frmMain "), std::string("   Caption         =   \"Billing\""),
          "   Begin VB.TextBox " + control + " ", std::string("      Height          =   285"), std::string("   End"),
          std::string("End"), std::string("Attribute VB_Name = \"frmMain\""), std::string("Attribute VB_PredeclaredId = True")})
        form += line + headerEnd;
    return form + code;
}

// The README's example: the control renamed, each event procedure's header and each line naming the
// control rewritten with its own end, where the lines above it end otherwise.
TEST(EditLineEndsThroughHost, AControlRenameKeepsTheEndOfEachLineItRewrites) {
    struct RenameCase {
        const char* name;
        const char* headerEnd;
        std::string code;
        std::string renamed;
    };
    const std::vector<RenameCase> cases = {
        {"mixed", "\r\n",
         "Option Explicit\n\n' Upper case only\nPrivate Sub txtName_Change()\r\n    txtName.Text = UCase$(txtName.Text)\n"
         "End Sub\r\n\nPrivate Sub txtName_GotFocus()\r\nEnd Sub\n",
         "Option Explicit\n\n' Upper case only\nPrivate Sub txtItemName_Change()\r\n"
         "    txtItemName.Text = UCase$(txtItemName.Text)\nEnd Sub\r\n\nPrivate Sub txtItemName_GotFocus()\r\nEnd Sub\n"},
        {"lf", "\n", "Option Explicit\n\nPrivate Sub txtName_Change()\n    txtName.Text = \"\"\nEnd Sub\n",
         "Option Explicit\n\nPrivate Sub txtItemName_Change()\n    txtItemName.Text = \"\"\nEnd Sub\n"},
        {"cr", "\r", "Option Explicit\r\rPrivate Sub txtName_Change()\r    txtName.Text = \"\"\rEnd Sub\r",
         "Option Explicit\r\rPrivate Sub txtItemName_Change()\r    txtItemName.Text = \"\"\rEnd Sub\r"},
        // A file of CRs whose header line a tool ended in CRLF.
        {"cr_with_crlf_header", "\r",
         "Option Explicit\r\rPrivate Sub txtName_Change()\r\n    txtName.Text = \"\"\rEnd Sub\r",
         "Option Explicit\r\rPrivate Sub txtItemName_Change()\r\n    txtItemName.Text = \"\"\rEnd Sub\r"},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFolder folder(std::string("rename-line-ends-") + c.name);
        folder.Write("Billing.vbp", "Type=Exe\r\nForm=frmMain.frm\r\nName=\"Billing\"\r\n");
        folder.Write("frmMain.frm", Form(c.headerEnd, "txtName", c.code));
        const RunResult r = folder.Quorvane("answer msgbox Yes\nrename control frmMain.txtName txtItemName\nsave\n");
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(folder.Read("frmMain.frm"), Form(c.headerEnd, "txtItemName", c.renamed));
    }
}

}  // namespace
