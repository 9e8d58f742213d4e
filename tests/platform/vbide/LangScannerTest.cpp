// Inside a procedure the scanner only looks for procedure bounds and takes shortcuts to skip lines
// that cannot hold one; those shortcuts must never change what a full scan finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vbide/lang/LangScanner.h"

namespace {

using vbide::lang::ScanLogicalLine;
using vbide::lang::Statement;
using vbide::lang::StmtKind;

std::string Bounds(const std::string& line, bool boundsOnly) {
    std::vector<Statement> found;
    ScanLogicalLine(line, found, boundsOnly);
    std::string out;
    for (const auto& st : found) {
        if (st.kind != StmtKind::ProcHeader && st.kind != StmtKind::ProcEnd) continue;
        out += st.kind == StmtKind::ProcHeader ? "H" : "E";
        out += std::to_string(st.procKind);
        if (!st.names.empty()) out.append(":").append(st.names[0]);
        out += ";";
    }
    return out;
}

TEST(LangScanner, BoundsOnlyScanAgreesWithFullScan) {
    const std::vector<std::string> lines = {
        "Sub Main()", "sub main()", "SUB MAIN()", "Public Function F() As Long", "End Sub", "end function",
        "END PROPERTY", "Private Property Get Value() As Long", "Friend Property Let Value(v As Long)",
        "Static Sub Counter()", "    x = 1: End Sub", "x = \"End Sub\"", "' End Sub", "Rem End Sub",
        "x = 1 ' : End Sub", "Type T", "End Type", "Enum E", "End Enum", "Call Subtract(1)",
        "MsgBox \"Error \" & Err.Number & \" occured in \", vbAbortRetryIgnore", "y = #1/2/2000 10:00:00#",
        "a = b: c = d: Sub X()", "Property Set Obj(o As Object)", "Public Sub CopyTo(ByVal x As Long): End Sub",
        "10 End Sub", "Retry: End Sub", "[End] = 1", "#If DEBUG Then", "Dim s As String: s = \"a:b\": End Sub",
    };
    // Shift every line across 8- and 16-byte boundaries, with blanks and with code before a colon.
    for (const auto& base : lines) {
        for (int pad = 0; pad <= 17; ++pad) {
            for (const std::string& prefix : {std::string(pad, ' '), std::string(pad, 'x') + " = 0: "}) {
                const std::string line = prefix + base;
                SCOPED_TRACE(line);
                EXPECT_EQ(Bounds(line, true), Bounds(line, false));
            }
        }
    }
}

}  // namespace
