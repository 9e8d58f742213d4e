#include "platform/vbide/lang/CodeIndex.h"

#include <algorithm>

#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/CodeText.h"
#include "platform/vbide/lang/LangScanner.h"
#include "platform/vbide/lang/LangText.h"

namespace vbide {

namespace {

// lang::FoldedHash spreads its entropy poorly over the low bits the table mask keeps.  This is
// Chris Wellons' "lowbias32" finaliser (the hash-prospector project), shifts and constants as he
// published them.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

}  // namespace

uint32_t CodeIndex::ProcHash(uint32_t nameHash, long kind) {
    return Mix(nameHash ^ static_cast<uint32_t>(kind));
}

uint32_t CodeIndex::MemberHash(uint32_t nameHash) {
    return Mix(nameHash);
}

size_t CodeIndex::ProcSlot(std::string_view name, long kind, uint32_t nameHash) const {
    const std::vector<uint32_t>& slots = procByKey_.slots;
    if (slots.empty()) return 0;
    const size_t mask = slots.size() - 1;
    for (size_t i = ProcHash(nameHash, kind) & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) return i;
        const Proc& p = procs_[slots[i] - 1];
        if (p.kind == kind && lang::EqualNoCase(p.name, name)) return i;
    }
}

size_t CodeIndex::MemberSlot(std::string_view name, uint32_t nameHash) const {
    const std::vector<uint32_t>& slots = memberByName_.slots;
    if (slots.empty()) return 0;
    const size_t mask = slots.size() - 1;
    for (size_t i = MemberHash(nameHash) & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) return i;
        if (lang::EqualNoCase(members_[slots[i] - 1].name, name)) return i;
    }
}

void CodeIndex::Reserve(Table& table, bool procs) {
    if ((table.used + 1) * 2 <= table.slots.size()) return;
    std::vector<uint32_t> old = std::move(table.slots);
    table.slots.assign(std::max<size_t>(16, old.size() * 2), 0);
    const size_t mask = table.slots.size() - 1;
    for (uint32_t entry : old) {
        if (entry == 0) continue;
        const uint32_t hash = procs
                                  ? ProcHash(lang::FoldedHash(procs_[entry - 1].name), procs_[entry - 1].kind)
                                  : MemberHash(lang::FoldedHash(members_[entry - 1].name));
        size_t i = hash & mask;
        while (table.slots[i] != 0) i = (i + 1) & mask;
        table.slots[i] = entry;
    }
}

CodeIndex::MemberInfo* CodeIndex::FindMember(std::string_view name, uint32_t nameHash) {
    if (memberByName_.slots.empty()) return nullptr;
    const uint32_t entry = memberByName_.slots[MemberSlot(name, nameHash)];
    return entry == 0 ? nullptr : &members_[entry - 1];
}

void CodeIndex::AddMember(std::string_view name, uint32_t nameHash, long type, long scope, long line) {
    // One entry per name, at its first appearance: a property's parts, or a constant declared in
    // both branches of an #If, are one member.
    Reserve(memberByName_, false);
    uint32_t& slot = memberByName_.slots[MemberSlot(name, nameHash)];
    // An event lives on the class's outgoing interface, a procedure on its own: a class may declare
    // Event X and have a Sub X too.  Both are listed, and the name stands for the procedure.
    const bool besideEvent = slot != 0 && members_[slot - 1].type == vbext_mt_Event &&
                             (type == vbext_mt_Method || type == vbext_mt_Property) && line > members_[slot - 1].line;
    if (slot != 0 && !besideEvent) return;
    const bool declare = type == vbext_mt_Method && !FindProc(name, vbext_pk_Proc, nameHash);
    members_.push_back(MemberInfo{std::string(name), static_cast<int32_t>(line), static_cast<uint8_t>(type),
                                  static_cast<uint8_t>(scope), declare});
    if (!besideEvent) ++memberByName_.used;
    slot = static_cast<uint32_t>(members_.size());
}

void CodeIndex::Build(const CodeText& text) {
    last_.valid = false;
    declEnd_ = 0;
    procs_.clear();
    members_.clear();
    procMoves_.Clear();
    memberMoves_.Clear();
    const long count = text.Count();
    // Sized for a name every eight lines, which real modules rarely exceed, so that they seldom
    // grow while being filled.
    size_t slots = 16;
    while (slots * 4 < static_cast<size_t>(count)) slots *= 2;
    for (Table* t : {&procByKey_, &memberByName_}) {
        t->slots.assign(std::max(slots, t->slots.size()), 0u);
        t->used = 0;
    }

    lineCount_ = count;
    bool inProc = false;
    bool inBlock = false;  // Type ... End Type, Enum ... End Enum
    std::string logical;
    std::vector<lang::Statement> stmts;

    for (long i = 0; i < count;) {
        const long first = i + 1;  // 1-based lines
        std::string_view statement = text.Line(static_cast<size_t>(i++));
        if (lang::Continues(statement)) {  // joined into a copy; most lines are scanned where they lie
            logical.clear();
            std::string_view line = statement;
            lang::AppendPhysical(logical, line);
            while (lang::Continues(line) && i < count) {
                line = text.Line(static_cast<size_t>(i++));
                lang::AppendPhysical(logical, line);
            }
            statement = logical;
        }
        const long last = i;
        lang::ScanLogicalLine(statement, stmts, inProc);

        for (lang::Statement& st : stmts) {
            if (inProc) {
                if (st.kind == lang::StmtKind::ProcEnd) {
                    procs_.back().end = static_cast<int32_t>(last);
                    procs_.back().closed = true;
                    inProc = false;
                    continue;
                }
                if (st.kind != lang::StmtKind::ProcHeader) continue;
                // The same header again before the End: the branches of an #If that declare the
                // procedure twice (LongPtr for VBA7, Long for VB6).  Only one of them compiles, so it
                // is one procedure from the first header to its End.
                const Proc& open = procs_.back();
                if (st.procKind == open.kind && lang::EqualNoCase(st.names.front(), open.name)) continue;
                // A header before the End of the previous procedure (code being typed): that one ends
                // just above it (see EndOf).
                inProc = false;
            }
            if (inBlock) {
                if (st.kind == lang::StmtKind::BlockEnd) {
                    inBlock = false;
                    if (procs_.empty()) declEnd_ = last;
                }
                // Every line up to End Type / End Enum is a field of the block, also one named like a
                // keyword ("sUB As Long").  A field never begins with a scope word, so a header that
                // has one is a procedure after a Type left unclosed while typing.
                if (st.kind != lang::StmtKind::ProcHeader || !st.scoped) continue;
                inBlock = false;
            }
            switch (st.kind) {
                case lang::StmtKind::ProcHeader: {
                    const std::string_view name = st.names.front();
                    const uint32_t hash = lang::FoldedHash(name);
                    procs_.push_back(Proc{std::string(name), static_cast<int32_t>(first),
                                          static_cast<int32_t>(last), 0, static_cast<uint8_t>(st.procKind),
                                          static_cast<uint8_t>(st.scope), false});
                    Reserve(procByKey_, true);
                    uint32_t& slot = procByKey_.slots[ProcSlot(name, st.procKind, hash)];
                    if (slot == 0) {
                        slot = static_cast<uint32_t>(procs_.size());
                        ++procByKey_.used;
                    }
                    inProc = true;
                    // A Declare of the same name is no longer what the name stands for.
                    if (st.procKind == vbext_pk_Proc)
                        if (MemberInfo* m = FindMember(name, hash)) m->declare = false;
                    AddMember(name, hash, st.procKind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property,
                              st.scope, first);
                    break;
                }
                case lang::StmtKind::Declare:
                case lang::StmtKind::Event:
                case lang::StmtKind::Variables:
                case lang::StmtKind::Consts: {
                    long type = st.kind == lang::StmtKind::Declare  ? vbext_mt_Method
                                : st.kind == lang::StmtKind::Event  ? vbext_mt_Event
                                : st.kind == lang::StmtKind::Consts ? vbext_mt_Const
                                                                    : vbext_mt_Variable;
                    for (std::string_view name : st.names)
                        AddMember(name, lang::FoldedHash(name), type, st.scope, first);
                    if (procs_.empty()) declEnd_ = last;
                    break;
                }
                case lang::StmtKind::OtherDecl:
                    if (procs_.empty()) declEnd_ = last;
                    break;
                case lang::StmtKind::BlockBegin:
                    inBlock = true;
                    if (procs_.empty()) declEnd_ = last;
                    break;
                case lang::StmtKind::ProcEnd:
                case lang::StmtKind::BlockEnd:
                    break;  // without a beginning: nothing to close
            }
        }
    }
}

void CodeIndex::Moves::AddFrom(size_t first, size_t records, long delta) {
    if (first >= records) return;
    if (tree_.empty()) tree_.assign(records + 1, 0);
    for (size_t k = first + 1; k <= records; k += k & (~k + 1)) tree_[k] += delta;
}

size_t CodeIndex::FirstProcFrom(long from) const {
    const auto lastLine = [&](size_t i) {
        const ProcLines l = LinesOf(i);
        return std::max({l.body, l.headerEnd, l.end});
    };
    // Edits come down a module procedure by procedure: the answer is most often the last one or the
    // one behind it, and checking those costs a few reads where the search costs a read per halving.
    const auto answers = [&](size_t i) {
        return i <= procs_.size() && (i == 0 || lastLine(i - 1) < from) && (i == procs_.size() || lastLine(i) >= from);
    };
    for (const size_t guess : {shiftHint_, shiftHint_ + 1})
        if (answers(guess)) return shiftHint_ = guess;
    size_t lo = 0, hi = procs_.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (lastLine(mid) < from)
            lo = mid + 1;
        else
            hi = mid;
    }
    return shiftHint_ = lo;
}

size_t CodeIndex::FirstMemberFrom(long from) const {
    size_t lo = 0, hi = members_.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (MemberLine(mid) < from)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void CodeIndex::Shift(long from, long delta) {
    if (declEnd_ >= from) declEnd_ += delta;
    lineCount_ += delta;
    // Both lists are in the order of the lines: what lies wholly above `from` stays where it is.
    const size_t firstProc = FirstProcFrom(from);
    // Only the first of the rest can hold `from`; every line of the ones behind it moves.
    if (firstProc < procs_.size()) {
        Proc& p = procs_[firstProc];
        const ProcLines now = LinesOf(firstProc);
        const auto d = static_cast<int32_t>(delta);
        if (now.body >= from) p.body += d;
        if (now.headerEnd >= from) p.headerEnd += d;
        if (p.closed && now.end >= from) p.end += d;
        procMoves_.AddFrom(firstProc + 1, procs_.size(), delta);
    }
    memberMoves_.AddFrom(FirstMemberFrom(from), members_.size(), delta);
}

const CodeIndex::Proc* CodeIndex::FindProc(std::string_view name, long kind, uint32_t nameHash) const {
    if (procByKey_.slots.empty()) return nullptr;
    const uint32_t entry = procByKey_.slots[ProcSlot(name, kind, nameHash)];
    return entry == 0 ? nullptr : &procs_[entry - 1];
}

const CodeIndex::LastName& CodeIndex::Remember(std::string_view name) const {
    if (!last_.valid || last_.name != name) {
        last_.name.assign(name);
        last_.hash = lang::FoldedHash(name);
        std::fill(std::begin(last_.proc), std::end(last_.proc), -2);
        last_.member = -2;
        last_.valid = true;
    }
    return last_;
}

long CodeIndex::FindProc(std::string_view name, long kind) const {
    if (kind < 0 || kind > 3) {
        const Proc* p = FindProc(name, kind, lang::FoldedHash(name));
        return p ? static_cast<long>(p - procs_.data()) : -1;
    }
    const LastName& last = Remember(name);
    int32_t& record = last_.proc[kind];
    if (record == -2) {
        const Proc* p = FindProc(name, kind, last.hash);
        record = p ? static_cast<int32_t>(p - procs_.data()) : -1;
    }
    return record;
}

long CodeIndex::FindMember(std::string_view name) const {
    const LastName& last = Remember(name);
    if (last.member == -2) {
        uint32_t entry = 0;
        if (!memberByName_.slots.empty()) entry = memberByName_.slots[MemberSlot(name, last.hash)];
        last_.member = static_cast<int32_t>(entry) - 1;
    }
    return last_.member;
}

long CodeIndex::DeclareLine(std::string_view name) const {
    const long m = FindMember(name);
    return m >= 0 && members_[static_cast<size_t>(m)].declare ? MemberLine(static_cast<size_t>(m)) : 0;
}

long CodeIndex::BlockOfLine(long line) const {
    if (procs_.empty() || line <= declEnd_) return -1;
    // As in FirstProcFrom: the block asked for last, or the next one, before a search.
    const auto holds = [&](size_t i) {
        return i < procs_.size() && StartOf(i) <= line && (i + 1 == procs_.size() || StartOf(i + 1) > line);
    };
    for (const size_t guess : {blockHint_, blockHint_ + 1})
        if (holds(guess)) return static_cast<long>(blockHint_ = guess);
    // The blocks tile the lines after the declarations: the last one whose start is <= line.
    size_t lo = 0, hi = procs_.size();
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (StartOf(mid) <= line)
            lo = mid;
        else
            hi = mid;
    }
    blockHint_ = lo;
    return static_cast<long>(lo);
}

}  // namespace vbide
