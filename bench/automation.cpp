// automation [--check] [--repeat N] FILE.vbp|FILE.vbg ...
//
// Opens the projects, inserts error handlers (label "hErr", default template) and line numbers (base
// 10000, step 5) into every procedure, then removes line numbers and error handlers again, and prints
// the time of each step next to the load time.  With --check it also reports every procedure where the
// invariant checker finds a fault after insertion, or where the cycle did not give the procedure back
// (apart from the "On Error Goto 0" line the remover leaves), and whether a second cycle changes
// anything.  Procedures that held a handler or line numbers of the suite before are listed apart:
// the cycle takes those out by design.  --repeat N runs the whole cycle N times on freshly opened
// projects and prints the shortest time of each step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AutomationCycle.h"
#include "globals/CGlobals.h"
#include "platform/vb/Error.h"
#include "platform/vbide/CodeModule.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"
#include "scrivener/Scrivener.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Usage() {
    std::fprintf(stderr, "usage: automation [--check] [--repeat N] FILE.vbp|FILE.vbg ...\n");
    return 2;
}

vbide::VBEPtr Open(const std::vector<std::string>& files) {
    auto ide = vbide::VBE::Create();
    for (const auto& file : files) {
        try {
            ide->VBProjects()->AddFromFile(file);
        } catch (const vb::Error& e) {
            std::fprintf(stderr, "%s: cannot open (%ld %s)\n", file.c_str(), e.Number(),
                         e.Description().c_str());
            return nullptr;
        }
    }
    return ide;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    int repeat = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
            if (repeat < 1) return Usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return Usage();

    // Each round opens the projects afresh; the shortest time of each step is the one least disturbed
    // by the rest of the machine.
    double load = 0, insert = 0, remove = 0;
    for (int round = 0; round < repeat; ++round) {
        auto t = std::chrono::steady_clock::now();
        auto ide = Open(files);
        if (!ide) return 1;
        const double roundLoad = Seconds(t);

        auto g = std::make_shared<globals::CGlobals>();
        g->SetVBInstance(ide);
        scrivener::Scrivener engine;
        engine.SetoG(g);

        const auto members = scrivener_test::CodeMembers(ide);
        long lines = 0;
        for (const auto& project : *ide->VBProjects())
            for (const auto& component : *project->VBComponents())
                vb::ResumeNext([&] { lines += component->CodeModule()->CountOfLines(); });
        const bool last = round + 1 == repeat;
        // The copy of every line the check compares with is only made for the check: the insertion
        // is timed on a project as the user has it open.
        scrivener_test::CodeSnapshot original;
        if (check && last) original = scrivener_test::TakeSnapshot(ide);

        t = std::chrono::steady_clock::now();
        scrivener_test::InsertAll(engine, members);
        const double roundInsert = Seconds(t);
        std::vector<std::string> invariantFaults;
        if (check && last) invariantFaults = scrivener_test::CheckInvariants(ide);
        t = std::chrono::steady_clock::now();
        scrivener_test::RemoveAll(engine, members);
        const double roundRemove = Seconds(t);

        load = round == 0 ? roundLoad : std::min(load, roundLoad);
        insert = round == 0 ? roundInsert : std::min(insert, roundInsert);
        remove = round == 0 ? roundRemove : std::min(remove, roundRemove);
        if (!last) continue;

        std::printf("projects %ld, members %zu, code lines %ld\n", ide->VBProjects()->Count(), members.size(),
                    lines);
        if (repeat > 1) std::printf("shortest of %d rounds:\n", repeat);
        std::printf("load            %9.3f s\n", load);
        std::printf("insert EH + LN  %9.3f s  (%.2f x load)\n", insert, load > 0 ? insert / load : 0.0);
        std::printf("remove LN + EH  %9.3f s  (%.2f x load)\n", remove, load > 0 ? remove / load : 0.0);
        if (!check) return 0;

        int faults = 0;
        for (const auto& fault : invariantFaults) {
            std::printf("INVARIANT %s\n", fault.c_str());
            ++faults;
        }
        const auto once = scrivener_test::TakeSnapshot(ide);
        const auto comparison = scrivener_test::Compare(original, once);
        for (const auto& fault : comparison.faults) {
            std::printf("NOT RESTORED %s\n", fault.c_str());
            ++faults;
        }
        for (const auto& where : comparison.preexisting)
            std::printf("held the suite's marks before: %s\n", where.c_str());
        scrivener_test::InsertAll(engine, members);
        scrivener_test::RemoveAll(engine, members);
        for (const auto& fault :
             scrivener_test::Compare(once, scrivener_test::TakeSnapshot(ide), true).faults) {
            std::printf("SECOND CYCLE %s\n", fault.c_str());
            ++faults;
        }
        std::printf("check: %d fault(s)\n", faults);
        return faults == 0 ? 0 : 1;
    }
    return 0;
}
