#pragma once
// Reads the statements of one logical line (its physical lines joined where they continue) and
// tells which of them shape the module: procedure headers and ends, declarations, Type/Enum blocks.
// Everything else (ordinary statements, labels, directives, comments) is of no interest to the model.
#include <string>
#include <string_view>
#include <vector>

namespace vbide::lang {

enum class StmtKind {
    ProcHeader,  // Sub / Function / Property Get|Let|Set
    ProcEnd,     // End Sub / End Function / End Property
    Declare,     // Declare Sub|Function
    Event,
    Variables,  // Dim / Private / Public / Global names
    Consts,
    OtherDecl,   // Option, Implements, DefType: declarations that name no member
    BlockBegin,  // Type / Enum
    BlockEnd,    // End Type / End Enum
};

struct Statement {
    StmtKind kind;
    long procKind = 0;               // ProcHeader: vbext_pk_*
    long scope = 2;                  // vbext_Private / vbext_Public / vbext_Friend
    std::vector<std::string> names;  // the declared names, in order (one for headers, Declares, Events)
};

// Appends the statements of `text` that matter to `out` (cleared first), in order.  Strings, comments
// (' and Rem, which run to the end of the line) and date literals hide whatever they contain.
// `boundsOnly`: only procedure headers and ends are wanted (inside a procedure, where declarations
// are local and no member), which spares reading the declarators of every local Dim.
void ScanLogicalLine(std::string_view text, std::vector<Statement>& out, bool boundsOnly = false);

// A line with no statement at all: blank, or only a comment.
bool IsBlankOrComment(std::string_view line);

// Appends the physical line to a logical line being built, dropping its continuation mark.
void AppendPhysical(std::string& logical, std::string_view physical);

}  // namespace vbide::lang
