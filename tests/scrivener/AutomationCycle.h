#pragma once
// The insert/remove cycle over every procedure of the open projects, as the add-in core runs it for a
// whole project: error handlers then line numbers into every member, then line numbers then error
// handlers out again.  Used by the tests and by the automation benchmark.
#include <map>
#include <string>
#include <vector>

#include "platform/vbide/model/Fwd.h"

namespace scrivener {
class Scrivener;
}

namespace scrivener_test {

// Every member of every component with code that is a method or a property.
struct MemberRef {
    std::string project;
    std::string component;
    std::string member;
};
std::vector<MemberRef> CodeMembers(const vbide::VBEPtr& ide);

// The default error-handler template.
std::string DefaultHandlerTemplate();

// How many procedures the inserters served and why they left the others alone.
struct Tally {
    long handlers = 0;
    long numbered = 0;
    std::map<std::string, long> handlerSkips;  // reason -> procedures
    std::map<std::string, long> numberSkips;
};

void InsertAll(scrivener::Scrivener& engine, const std::vector<MemberRef>& members, Tally* tally = nullptr);
void RemoveAll(scrivener::Scrivener& engine, const std::vector<MemberRef>& members);

// The code of every procedure block and declarations section, keyed by where it lives.
struct CodeSnapshot {
    struct Block {
        std::string project, component, procedure;  // procedure "(declarations)" for the declarations
        long kind = 0;
        std::vector<std::string> lines;
        std::size_t body = 0;  // where the declaration line is in `lines`
    };
    std::vector<Block> blocks;
};
CodeSnapshot TakeSnapshot(const vbide::VBEPtr& ide);

// Faults of the invariant checker in every procedure, after InsertAll, against the procedure as it
// was in `before` (taken before InsertAll); also a declarations section that changed.
std::vector<std::string> CheckInvariants(const CodeSnapshot& before, const vbide::VBEPtr& ide);


struct Comparison {
    std::vector<std::string> faults;       // blocks that did not come back
    std::vector<std::string> preexisting;  // blocks that held a handler or line numbers before
};
// `after` must equal `before` block by block, except for one added "On Error Goto 0" line directly
// after the declaration of a procedure.  Blocks that held the suite's marks before are listed apart.
// With `exact`, every block must be identical and none is set apart (used to show that a second cycle
// changes nothing).
Comparison Compare(const CodeSnapshot& before, const CodeSnapshot& after, bool exact = false);

}  // namespace scrivener_test
