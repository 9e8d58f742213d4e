#pragma once
// What the IDE derives from a module's lines: the end of the declarations section, the procedure
// blocks and the module-level members.  Built by one pass over the lines; an edit that cannot change
// the structure (see CodeModule) only moves the line numbers behind it instead of rebuilding.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vbide {

class CodeText;

class CodeIndex {
  public:
    struct Proc {
        std::string name;
        long kind;  // vbext_pk_*
        long scope;
        long body;       // line of the Sub/Function/Property statement
        long headerEnd;  // last physical line of that statement
        long end;        // line of its End statement, when `closed`
        bool closed;     // false: no End before the next header or the module's end
    };
    struct MemberInfo {
        std::string name;
        long type;  // vbext_mt_*
        long scope;
        long line;
    };

    void Build(const CodeText& text);
    // Every stored line number >= `from` moves by `delta` (lines were inserted or removed there).
    void Shift(long from, long delta);

    long DeclarationLines() const { return declEnd_; }
    const std::vector<Proc>& Procs() const { return procs_; }
    const std::vector<MemberInfo>& Members() const { return members_; }

    // The procedure of that name (any letter case) and kind; nullptr when there is none.
    const Proc* FindProc(std::string_view name, long kind) const;
    // The index of the procedure whose block holds `line`, -1 for the declarations.
    long BlockOfLine(long line) const;
    long StartOf(size_t procIndex) const { return procIndex == 0 ? declEnd_ + 1 : EndOf(procIndex - 1) + 1; }
    // The last line of the procedure: its End line; without one, the line above the next header
    // (code being typed) or the module's last line.
    long EndOf(size_t procIndex) const {
        const Proc& p = procs_[procIndex];
        if (p.closed) return p.end;
        return procIndex + 1 < procs_.size() ? procs_[procIndex + 1].body - 1 : lineCount_;
    }
    // Line of the Declare of that name; 0 when it is none.
    long DeclareLine(std::string_view name) const;

  private:
    static std::string Key(std::string_view name, long kind);
    void AddMember(std::string_view name, long type, long scope, long line);

    long declEnd_ = 0;
    long lineCount_ = 0;
    std::vector<Proc> procs_;
    std::vector<MemberInfo> members_;
    std::unordered_map<std::string, size_t> procByKey_;     // first of each name and kind
    std::unordered_map<std::string, size_t> memberByName_;  // folded name -> members_ index
    std::unordered_map<std::string, size_t> declares_;      // folded name -> members_ index
};

}  // namespace vbide
