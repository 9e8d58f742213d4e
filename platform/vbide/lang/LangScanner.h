#pragma once
// Reads the statements of one logical line (its physical lines joined where they continue) and
// tells which of them shape the module: procedure headers and ends, declarations, Type/Enum blocks.
// Everything else (ordinary statements, labels, directives, comments) is of no interest to the model.
#include <array>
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

// The names one statement declares.  Nearly always one or two, so those live inline: indexing a
// million lines must not cost a heap block per declaration.  They point into the scanned text.
class StatementNames {
  public:
    void push_back(std::string_view name) {
        if (size_ < kInline) {
            inline_[size_] = name;
        } else {
            if (size_ == kInline) spill_.assign(inline_.begin(), inline_.end());
            spill_.push_back(name);
        }
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::string_view* begin() const { return size_ <= kInline ? inline_.data() : spill_.data(); }
    const std::string_view* end() const { return begin() + size_; }
    std::string_view front() const { return *begin(); }
    std::string_view operator[](size_t i) const { return begin()[i]; }

  private:
    static constexpr size_t kInline = 3;
    std::array<std::string_view, kInline> inline_{};
    std::vector<std::string_view> spill_;  // all of them, once there are more than kInline
    size_t size_ = 0;
};

struct Statement {
    StmtKind kind;
    long procKind = 0;     // ProcHeader: vbext_pk_*
    long scope = 2;        // vbext_Private / vbext_Public / vbext_Friend
    StatementNames names;  // the declared names, in order (one for headers, Declares, Events)
    bool scoped = false;   // ProcHeader: written with Public, Private, Friend or Static
};

// Appends the statements of `text` that matter to `out` (cleared first), in order.  Strings, comments
// (' and Rem, which run to the end of the line) and date literals hide whatever they contain.
// `boundsOnly`: only procedure headers and ends are wanted (inside a procedure, where declarations
// are local and no member), which spares reading the declarators of every local Dim.  The names of
// the statements point into `text`.
void ScanLogicalLine(std::string_view text, std::vector<Statement>& out, bool boundsOnly = false);

// Where the reading of a logical line ended, for an edit that only adds to its end: the first byte of
// its last statement (the end of the line when a ':' or a line number ends it) and whether that one
// may open with a keyword (told by its first three bytes), and whether the line ends in a comment.
struct ScanEnd {
    size_t lastStart = 0;
    bool lastMayShape = false;
    bool comment = false;
};
// ScanLogicalLine outside a procedure (boundsOnly false), telling also where the reading ended.
void ScanLogicalLine(std::string_view text, std::vector<Statement>& out, ScanEnd& end);

// A line with no statement at all: blank, or only a comment.
bool IsBlankOrComment(std::string_view line);

// Appends the physical line to a logical line being built, dropping its continuation mark.
void AppendPhysical(std::string& logical, std::string_view physical);

}  // namespace vbide::lang
