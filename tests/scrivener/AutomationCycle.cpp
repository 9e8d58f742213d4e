/*
 * Drives the insert/remove cycle over the IDE's object model and checks what it leaves behind.
 * CodeMembers gathers the methods and properties of every component with code, InsertAll runs the
 * engine's handler inserter then its line-number inserter on each, and RemoveAll runs the two
 * removers in the opposite order. TakeSnapshot records each declarations section and procedure
 * block as lines. CheckInvariants (after InsertAll) and Compare (after RemoveAll) match blocks to
 * that snapshot by project, component, procedure and kind, so the snapshot must be taken before
 * InsertAll.
 */
#include "AutomationCycle.h"

#include <cctype>
#include <map>
#include <tuple>

#include "InvariantChecker.h"
#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "scrivener/Scrivener.h"

namespace scrivener_test {

namespace {

// Resource files and related documents are skipped; every other component type is walked as one
// with a code module.
bool HasCode(const vbide::VBComponentPtr& component) {
    const long type = component->Type();
    return type != vbide::vbext_ct_ResFile && type != vbide::vbext_ct_RelatedDocument;
}

// Splits on CRLF only, so a lone LF stays inside its line; a trailing CRLF yields a final empty
// entry ("a\r\nb\r\n" gives {"a", "b", ""}) and empty text yields {""}.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, p - from));
        from = p + 2;
    }
    lines.push_back(text.substr(from));
    return lines;
}

// Strips blanks only, not tabs; a line of nothing but blanks becomes "".
std::string TrimSpaces(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The suite's own marks: a handler marker, or a line number as the suite writes it with the dialog's
// values (five digits or more, a colon and a blank).  A user's "100: x = 2" is no mark: the cycle
// must give it back.
bool HeldMarks(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        // Case-insensitive: the marker may stand anywhere in the line.
        if (vb::AsciiLower(line).find("' qverrorhandler begin") != std::string::npos) return true;
        std::size_t p = 0;
        while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p]))) ++p;
        // "10000: x = 2" counts digits to p = 5 and is a mark; "100: x = 2" stops at p = 3;
        // "10000:" at the end of the line fails because no blank follows.
        if (p >= 5 && p + 1 < line.size() && line[p] == ':' && line[p + 1] == ' ') return true;
    }
    return false;
}

// Procedure blocks of a module: (name, kind, first line, count), in module order.
struct ProcBlock {
    std::string name;
    long kind;
    long start;
    long count;
};

// Each method or property is tried under all four procedure kinds, so a property with a Get and a
// Let yields two blocks, one per kind.
std::vector<ProcBlock> Blocks(vbide::CodeModule& module) {
    std::vector<ProcBlock> blocks;
    for (const auto& member : *module.Members()) {
        if (member->Type() != vbide::vbext_mt_Method && member->Type() != vbide::vbext_mt_Property) continue;
        for (const long kind :
             {vbide::vbext_pk_Proc, vbide::vbext_pk_Let, vbide::vbext_pk_Set, vbide::vbext_pk_Get}) {
            // A Declare answers a start line but has no block.
            long start = 0, count = 0;
            // Both lookups share one guard: if either fails, ResumeNext returns false and that
            // kind is dropped, even when the start line was found.
            if (!vb::ResumeNext([&] {
                    start = module.ProcStartLine(member->Name(), kind);
                    count = module.ProcCountLines(member->Name(), kind);
                })) {
                continue;
            }
            blocks.push_back({member->Name(), kind, start, count});
        }
    }
    return blocks;
}

}  // namespace

// Members come in the order the project, component and member collections yield them; variables
// and other member types are left out.
std::vector<MemberRef> CodeMembers(const vbide::VBEPtr& ide) {
    std::vector<MemberRef> members;
    for (const auto& project : *ide->VBProjects()) {
        for (const auto& component : *project->VBComponents()) {
            if (!HasCode(component)) continue;
            for (const auto& member : *component->CodeModule()->Members()) {
                if (member->Type() == vbide::vbext_mt_Method || member->Type() == vbide::vbext_mt_Property) {
                    members.push_back({project->Name(), component->Name(), member->Name()});
                }
            }
        }
    }
    return members;
}

std::string DefaultHandlerTemplate() {
    const std::string b4(4, ' '), b8(8, ' '), b12(12, ' '), b22(22, ' ');
    return b4 + "Select Case MsgBox(\"Error \" & Err.Number & \": \" & Err.Description & vbCrLf & _\r\n" +
           b22 + "\"in {ProjectName}.{ComponentName}.{MemberName}.\" & vbCrLf & _\r\n" + b22 +
           "\"The error occured at line: \" & Erl, _\r\n" + b22 +
           "vbAbortRetryIgnore + vbCritical, \"Error\")\r\n" + b8 + "Case vbAbort\r\n" + b12 +
           "Screen.MousePointer = vbDefault\r\n" + b12 + "Exit {MemberType}\r\n" + b8 + "Case vbRetry\r\n" +
           b12 + "Resume\r\n" + b8 + "Case vbIgnore\r\n" + b12 + "Resume Next\r\n" + b4 + "End Select\r\n";
}

void InsertAll(scrivener::Scrivener& engine, const std::vector<MemberRef>& members, Tally* tally) {
    const std::string code = DefaultHandlerTemplate();
    // LastOutcome speaks only of the call just made, so it is read right after each engine call; a
    // null entry counts as done and any other is a skip reason, keyed by its text so equal reasons
    // from different pointers merge.
    const auto count = [&](long& done, std::map<std::string, long>& skips) {
        for (const char* outcome : engine.LastOutcome()) {
            if (outcome == nullptr)
                ++done;
            else
                ++skips[outcome];
        }
    };
    for (const auto& m : members) {
        engine.ErrorHandlerInserter(m.project, m.component, m.member, "hErr", code);
        if (tally) count(tally->handlers, tally->handlerSkips);
        // Line numbers go in after the handler, so the handler's own lines are numbered too.
        engine.LineNumbersInserter(m.project, m.component, m.member, 10000, 5);
        if (tally) count(tally->numbered, tally->numberSkips);
    }
}

// Undoes InsertAll in the reverse order: line numbers first, then handlers.
void RemoveAll(scrivener::Scrivener& engine, const std::vector<MemberRef>& members) {
    for (const auto& m : members) {
        engine.LineNumbersRemover(m.project, m.component, m.member);
        engine.ErrorHandlerRemover(m.project, m.component, m.member);
    }
}

CodeSnapshot TakeSnapshot(const vbide::VBEPtr& ide) {
    CodeSnapshot snapshot;
    for (const auto& project : *ide->VBProjects()) {
        for (const auto& component : *project->VBComponents()) {
            if (!HasCode(component)) continue;
            auto module = component->CodeModule();
            // A module with no declaration lines is stored as an empty vector, not as the {""}
            // SplitLines would give for empty text.
            const long declarations = module->CountOfDeclarationLines();
            snapshot.blocks.push_back(
                {project->Name(), component->Name(), "(declarations)", 0,
                 declarations > 0 ? SplitLines(module->Lines(1, declarations)) : std::vector<std::string>{}});
            for (const auto& block : Blocks(*module)) {
                snapshot.blocks.push_back({project->Name(), component->Name(), block.name, block.kind,
                                           SplitLines(module->Lines(block.start, block.count)),
                                           static_cast<std::size_t>(module->ProcBodyLine(block.name, block.kind) -
                                                                    block.start)});
            }
        }
    }
    return snapshot;
}

std::vector<std::string> CheckInvariants(const CodeSnapshot& before, const vbide::VBEPtr& ide) {
    // Keyed by (project, component, procedure, kind), the same key TakeSnapshot's blocks carry,
    // with kind 0 for declarations.
    std::map<std::tuple<std::string, std::string, std::string, long>, const CodeSnapshot::Block*> was;
    for (const auto& block : before.blocks) was[{block.project, block.component, block.procedure, block.kind}] = &block;
    std::vector<std::string> faults;
    for (const auto& project : *ide->VBProjects()) {
        for (const auto& component : *project->VBComponents()) {
            if (!HasCode(component)) continue;
            auto module = component->CodeModule();
            const std::string where = project->Name() + "." + component->Name();
            const auto declarations = was.find({project->Name(), component->Name(), "(declarations)", 0});
            const long declarationLines = module->CountOfDeclarationLines();
            // A declarations section absent from `before` is not reported; one present must match
            // line for line.
            if (declarations != was.end() &&
                declarations->second->lines != (declarationLines > 0 ? SplitLines(module->Lines(1, declarationLines))
                                                                      : std::vector<std::string>{})) {
                faults.push_back(where + ": declarations changed");
            }
            for (const auto& block : Blocks(*module)) {
                const long body = module->ProcBodyLine(block.name, block.kind);
                // Only the procedure from its declaration line to the block's end is checked:
                // start 20, count 15, body 22 gives 13 lines, 22 to 34.
                const long count = block.start + block.count - body;
                std::vector<std::string> old;
                const auto it = was.find({project->Name(), component->Name(), block.name, block.kind});
                // A procedure missing from `before` is checked against an empty old body.
                if (it != was.end())
                    old.assign(it->second->lines.begin() + static_cast<long>(it->second->body), it->second->lines.end());
                for (const auto& fault : CheckProcedure(old, SplitLines(module->Lines(body, count)))) {
                    faults.push_back(where + "." + block.name + " (kind " + std::to_string(block.kind) + "): " + fault);
                }
            }
        }
    }
    return faults;
}

Comparison Compare(const CodeSnapshot& before, const CodeSnapshot& after, bool exact) {
    Comparison result;
    std::map<std::tuple<std::string, std::string, std::string, long>, const CodeSnapshot::Block*> found;
    // Only blocks of `before` are looked up, so a block that exists only in `after` is not
    // reported.
    for (const auto& block : after.blocks) {
        found[{block.project, block.component, block.procedure, block.kind}] = &block;
    }
    for (const auto& block : before.blocks) {
        const std::string where = block.project + "." + block.component + "." + block.procedure + " (kind " +
                                  std::to_string(block.kind) + ")";
        const auto it = found.find({block.project, block.component, block.procedure, block.kind});
        if (it == found.end()) {
            result.faults.push_back(where + ": block is gone");
            continue;
        }
        // Without `exact`, a block that held the suite's marks before the cycle is listed apart
        // and not compared.
        if (!exact && HeldMarks(block.lines)) {
            result.preexisting.push_back(where);
            continue;
        }
        const auto& now = it->second->lines;
        bool same = now == block.lines;
        // Old {"Sub A()", "x = 1", "End Sub"} against new {"Sub A()", "On Error GoTo 0", "x = 1",
        // "End Sub"}: the prefix matches to i = 1, the trimmed, lowercased new line is accepted,
        // and the old tail from 1 is compared with the new tail from 2.
        if (!same && !exact && now.size() == block.lines.size() + 1) {
            // The one line the remover leaves behind: directly after the declaration and its
            // continuation lines.
            std::size_t i = 0;
            while (i < block.lines.size() && now[i] == block.lines[i]) ++i;
            if (i < now.size() && vb::AsciiLower(TrimSpaces(now[i])) == "on error goto 0") {
                same = std::equal(block.lines.begin() + static_cast<long>(i), block.lines.end(),
                                  now.begin() + static_cast<long>(i) + 1);
            }
        }
        if (!same) {
            std::size_t i = 0;
            while (i < block.lines.size() && i < now.size() && now[i] == block.lines[i]) ++i;
            result.faults.push_back(where + ": differs from line " + std::to_string(i + 1) +
                                    " of its block: '" +
                                    (i < block.lines.size() ? block.lines[i] : std::string("<end>")) +
                                    "' became '" + (i < now.size() ? now[i] : std::string("<end>")) + "'");
        }
    }
    return result;
}

}  // namespace scrivener_test
