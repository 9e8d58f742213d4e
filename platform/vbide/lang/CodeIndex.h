#pragma once
// What the IDE derives from a module's lines: the end of the declarations section, the procedure
// blocks and the module-level members.  Built by one pass over the lines; an edit that cannot change
// the structure (see IndexUpkeep) only moves the line numbers behind it instead of rebuilding.
//
// A million-line project holds a hundred thousand of these records, so they are kept small and the
// lookups by name are open-addressed tables of record numbers hashed over the folded name: no key
// strings, no heap block per entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

class CodeText;

class CodeIndex {
  public:
    void Build(const CodeText& text);
    // Every stored line number >= `from` moves by `delta` (lines were inserted or removed there).
    // Costs the logarithm of the records, not their number: edits inside a large module come one
    // after another, each moving everything behind it.
    void Shift(long from, long delta);

    long DeclarationLines() const { return declEnd_; }

    // Procedures, in the order of their lines.
    size_t ProcCount() const { return procs_.size(); }
    const std::string& ProcName(size_t procIndex) const { return procs_[procIndex].name; }
    long ProcKind(size_t procIndex) const { return procs_[procIndex].kind; }
    // False: no End before the next header or the module's end.
    bool ProcClosed(size_t procIndex) const { return procs_[procIndex].closed; }
    struct ProcLines {
        long body;       // line of the Sub/Function/Property statement
        long headerEnd;  // last physical line of that statement
        long end;        // line of its End statement; 0 when not closed
    };
    ProcLines LinesOf(size_t procIndex) const {
        const Proc& p = procs_[procIndex];
        const long moved = procMoves_.At(procIndex);
        return ProcLines{p.body + moved, p.headerEnd + moved, p.closed ? p.end + moved : 0};
    }

    // The index of the procedure of that name (any letter case) and kind; -1 when there is none.
    long FindProc(std::string_view name, long kind) const;
    // The index of the procedure whose block holds `line`, -1 for the declarations.
    long BlockOfLine(long line) const;
    long StartOf(size_t procIndex) const { return procIndex == 0 ? declEnd_ + 1 : EndOf(procIndex - 1) + 1; }
    // The last line of the procedure: its End line; without one, the line above the next header
    // (code being typed) or the module's last line.
    long EndOf(size_t procIndex) const {
        const Proc& p = procs_[procIndex];
        if (p.closed) return p.end + procMoves_.At(procIndex);
        return procIndex + 1 < procs_.size() ? LinesOf(procIndex + 1).body - 1 : lineCount_;
    }

    // Module-level members, in the order of their lines.
    size_t MemberCount() const { return members_.size(); }
    const std::string& MemberName(size_t memberIndex) const { return members_[memberIndex].name; }
    long MemberType(size_t memberIndex) const { return members_[memberIndex].type; }
    long MemberScope(size_t memberIndex) const { return members_[memberIndex].scope; }
    long MemberLine(size_t memberIndex) const {
        return members_[memberIndex].line + memberMoves_.At(memberIndex);
    }
    // Line of the Declare of that name; 0 when it is none.
    long DeclareLine(std::string_view name) const;
    // The index of the member of that name (any letter case); -1 when there is none.
    long FindMember(std::string_view name) const;

  private:
    // Line numbers below are those of the last Build; the moves since are kept apart (see Moves).
    struct Proc {
        std::string name;
        int32_t body;
        int32_t headerEnd;
        int32_t end;  // when `closed`
        uint8_t kind;  // vbext_pk_*
        uint8_t scope;
        bool closed;
    };
    struct MemberInfo {
        std::string name;
        int32_t line;
        uint8_t type;  // vbext_mt_*
        uint8_t scope;
        // A Declare that is what the name stands for: no Sub or Function of that name before or after.
        bool declare;
    };
    // How far each record has moved since the last Build, as a Fenwick tree over the differences
    // between neighbours: moving every record from one on is one update, reading one record's move
    // a sum over the tree.  Empty until the first move.
    class Moves {
      public:
        void Clear() { tree_.clear(); }
        void AddFrom(size_t first, size_t records, long delta);
        long At(size_t record) const {
            long sum = 0;
            if (tree_.empty()) return 0;
            for (size_t k = record + 1; k > 0; k &= k - 1) sum += static_cast<long>(tree_[k]);
            return sum;
        }

      private:
        std::vector<int64_t> tree_;  // 1-based
    };

    // Slots hold a record number + 1 (0: empty); the size is a power of two, at most half used.
    struct Table {
        std::vector<uint32_t> slots;
        size_t used = 0;
    };
    // `nameHash`: lang::FoldedHash(name), computed once for the several lookups of one name.
    static uint32_t ProcHash(uint32_t nameHash, long kind);
    static uint32_t MemberHash(uint32_t nameHash);
    // The position of the slot holding the record of that key, or of the empty slot where it would go.
    size_t ProcSlot(std::string_view name, long kind, uint32_t nameHash) const;
    size_t MemberSlot(std::string_view name, uint32_t nameHash) const;
    // Makes room for one more entry (the records' own names give the hashes again).
    void Reserve(Table& table, bool procs);
    const Proc* FindProc(std::string_view name, long kind, uint32_t nameHash) const;
    MemberInfo* FindMember(std::string_view name, uint32_t nameHash);
    // The first record of the list whose lines are not all above `from`.
    size_t FirstProcFrom(long from) const;
    size_t FirstMemberFrom(long from) const;
    void AddMember(std::string_view name, uint32_t nameHash, long type, long scope, long line);

    long declEnd_ = 0;
    long lineCount_ = 0;
    std::vector<Proc> procs_;
    std::vector<MemberInfo> members_;
    Table procByKey_;     // first procedure of each name and kind
    Table memberByName_;  // the member of each name
    Moves procMoves_;
    Moves memberMoves_;

    // What the lookups of the name asked last found: the routines that work on one member ask for it
    // by name again and again.  Record numbers (-1: none, -2: not looked up yet) stay valid until the
    // next Build; a Shift moves lines only.
    struct LastName {
        std::string name;
        uint32_t hash = 0;
        int32_t proc[4] = {-2, -2, -2, -2};
        int32_t member = -2;
        bool valid = false;
    };
    mutable LastName last_;
    // Where FirstProcFrom and BlockOfLine found their last answers: any record number, each checked
    // before it is used.
    mutable size_t shiftHint_ = 0;
    mutable size_t blockHint_ = 0;
    const LastName& Remember(std::string_view name) const;
};

}  // namespace vbide
