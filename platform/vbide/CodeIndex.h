#pragma once
// What the IDE derives from a module's lines: the end of the declarations section, the procedure
// blocks and the module-level members.  Built by one pass over the lines; an edit that cannot change
// the structure (see CodeModule) only moves the line numbers behind it instead of rebuilding.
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
    struct Proc {
        std::string name;
        int32_t body;       // line of the Sub/Function/Property statement
        int32_t headerEnd;  // last physical line of that statement
        int32_t end;        // line of its End statement, when `closed`
        uint8_t kind;       // vbext_pk_*
        uint8_t scope;
        bool closed;  // false: no End before the next header or the module's end
    };
    struct MemberInfo {
        std::string name;
        int32_t line;
        uint8_t type;  // vbext_mt_*
        uint8_t scope;
        // A Declare that is what the name stands for: no Sub or Function of that name before or after.
        bool declare;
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
    // The member of that name (any letter case); nullptr when there is none.
    const MemberInfo* FindMember(std::string_view name) const;

  private:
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
    void AddMember(std::string_view name, uint32_t nameHash, long type, long scope, long line);

    long declEnd_ = 0;
    long lineCount_ = 0;
    std::vector<Proc> procs_;
    std::vector<MemberInfo> members_;
    Table procByKey_;     // first procedure of each name and kind
    Table memberByName_;  // the member of each name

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
    const LastName& Remember(std::string_view name) const;
};

}  // namespace vbide
