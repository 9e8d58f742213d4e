#include "platform/vbide/CodeIndex.h"

#include <algorithm>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/CodeText.h"
#include "platform/vbide/LangScanner.h"
#include "platform/vbide/LangText.h"

namespace vbide {

std::string CodeIndex::Key(std::string_view name, long kind) {
    std::string key = lang::Folded(name);
    key.push_back(static_cast<char>('0' + kind));
    return key;
}

void CodeIndex::AddMember(std::string_view name, long type, long scope, long line) {
    // One entry per name, at its first appearance: a property's parts, or a constant declared in
    // both branches of an #If, are one member.
    auto [it, added] = memberByName_.try_emplace(lang::Folded(name), members_.size());
    if (!added) return;
    members_.push_back(MemberInfo{std::string(name), type, scope, line});
    if (type == vbext_mt_Method && !procByKey_.count(Key(name, vbext_pk_Proc)))
        declares_.emplace(it->first, it->second);
}

void CodeIndex::Build(const CodeText& text) {
    declEnd_ = 0;
    procs_.clear();
    members_.clear();
    procByKey_.clear();
    memberByName_.clear();
    declares_.clear();

    const long count = text.Count();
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
                    procs_.back().end = last;
                    procs_.back().closed = true;
                    inProc = false;
                    continue;
                }
                if (st.kind != lang::StmtKind::ProcHeader) continue;
                // A header before the End of the previous procedure (code being typed): that one ends
                // just above it (see EndOf).
                inProc = false;
            }
            if (inBlock) {
                if (st.kind == lang::StmtKind::BlockEnd) {
                    inBlock = false;
                    if (procs_.empty()) declEnd_ = last;
                }
                if (st.kind != lang::StmtKind::ProcHeader) continue;
                inBlock = false;  // an unclosed Type stops at the next procedure
            }
            switch (st.kind) {
                case lang::StmtKind::ProcHeader: {
                    const std::string& name = st.names.front();
                    procByKey_.try_emplace(Key(name, st.procKind), procs_.size());
                    procs_.push_back(Proc{name, st.procKind, st.scope, first, last, 0, false});
                    inProc = true;
                    // A Declare of the same name is no longer what the name stands for.
                    if (st.procKind == vbext_pk_Proc) declares_.erase(lang::Folded(name));
                    AddMember(name, st.procKind == vbext_pk_Proc ? vbext_mt_Method : vbext_mt_Property,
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
                    for (const std::string& name : st.names) AddMember(name, type, st.scope, first);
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

void CodeIndex::Shift(long from, long delta) {
    auto move = [&](long& line) {
        if (line >= from) line += delta;
    };
    move(declEnd_);
    lineCount_ += delta;
    for (Proc& p : procs_) {
        move(p.body);
        move(p.headerEnd);
        move(p.end);
    }
    for (MemberInfo& m : members_) move(m.line);
}

const CodeIndex::Proc* CodeIndex::FindProc(std::string_view name, long kind) const {
    auto it = procByKey_.find(Key(name, kind));
    return it == procByKey_.end() ? nullptr : &procs_[it->second];
}

long CodeIndex::DeclareLine(std::string_view name) const {
    auto it = declares_.find(lang::Folded(name));
    return it == declares_.end() ? 0 : members_[it->second].line;
}

long CodeIndex::BlockOfLine(long line) const {
    if (procs_.empty() || line <= declEnd_) return -1;
    // The blocks tile the lines after the declarations: the last one whose start is <= line.
    size_t lo = 0, hi = procs_.size();
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (StartOf(mid) <= line)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<long>(lo);
}

}  // namespace vbide
