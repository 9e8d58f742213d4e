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
