// Inserting one line into every procedure of a large project through CodeModule::InsertLines, on
// 10% and on 100% of its modules: the time per procedure must stay flat (linear in the project).
//
//   python3 tools/gen_vb6_project.py --modules 2000 --procs-per-module 50 --out /tmp/gen2000
//   bench_code_edit /tmp/gen2000/Synth.vbp
//
// Three edits are timed: an ordinary statement, a continued statement (for both the index only moves
// the lines below them) and the same statement after rewriting the procedure's header line with
// ReplaceLine (a structural edit: the module's index is rebuilt at the next read, once per procedure,
// so that case grows with the size of the modules, but still linearly with their number).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vbide/CodeModule.h"
#include "platform/vbide/Member.h"
#include "platform/vbide/Members.h"
#include "platform/vbide/VBComponent.h"
#include "platform/vbide/VBComponents.h"
#include "platform/vbide/VBE.h"
#include "platform/vbide/VBProject.h"
#include "platform/vbide/VBProjects.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

struct Loaded {
    vbide::VBEPtr vbe;  // the modules hold their parents only weakly
    std::vector<vbide::CodeModulePtr> modules;
};

// `seconds`: reading the files; `indexSeconds`: the first read of every module, which indexes it.
Loaded LoadModules(const std::string& vbp, double& seconds, double& indexSeconds) {
    auto start = Clock::now();
    vbide::VBEPtr vbe = vbide::VBE::Create();
    vbide::VBProjectPtr project = vbe->VBProjects()->AddFromFile(vbp);
    std::vector<vbide::CodeModulePtr> modules;
    for (const vbide::VBComponentPtr& c : *project->VBComponents())
        if (c->Type() != 4 && c->Type() != 10) modules.push_back(c->CodeModule());
    seconds = Seconds(start);
    start = Clock::now();
    for (auto& m : modules) m->CountOfDeclarationLines();
    indexSeconds = Seconds(start);
    return Loaded{vbe, std::move(modules)};
}

struct Result {
    long procedures = 0;
    double seconds = 0;
};

// For every procedure (each part of a property): find its header, skip its continuation lines and
// insert `text` as the first line of its body.
Result InsertIntoEveryProcedure(const std::vector<vbide::CodeModulePtr>& modules, size_t count,
                                const std::string& text, bool rewriteHeader) {
    Result r;
    auto start = Clock::now();
    for (size_t i = 0; i < count; ++i) {
        vbide::CodeModule& cm = *modules[i];
        vbide::MembersPtr members = cm.Members();
        for (const vbide::MemberPtr& m : *members) {
            if (m->Type() != vbide::vbext_mt_Method && m->Type() != vbide::vbext_mt_Property) continue;
            for (long kind = vbide::vbext_pk_Proc; kind <= vbide::vbext_pk_Get; ++kind) {
                long line = cm.TryProcBodyLine(m->Name(), kind);
                if (line <= 1 || line <= cm.CountOfDeclarationLines()) continue;  // none, or a Declare
                if (rewriteHeader) cm.ReplaceLine(line, cm.Lines(line, 1));
                while (cm.Lines(line, 1).ends_with(" _")) ++line;
                cm.InsertLines(line + 1, text);
                ++r.procedures;
            }
        }
    }
    r.seconds = Seconds(start);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string vbp = argc > 1 ? argv[1] : "/tmp/gen2000/Synth.vbp";
    if (!std::filesystem::exists(vbp)) {
        std::fprintf(stderr,
                     "usage: bench_code_edit PROJECT.vbp\n(generate one: python3 tools/gen_vb6_project.py "
                     "--modules 2000 --procs-per-module 50 --out /tmp/gen2000)\n");
        return 2;
    }
    struct Kind {
        const char* name;
        std::string text;
        bool rewriteHeader;
    } kinds[] = {{"statement", "    Debug.Print \"touched\"", false},
                 {"continued statement", "    Debug.Print \"touched\", _\r\n        \"twice\"", false},
                 {"header rewritten", "    Debug.Print \"touched\"", true}};
    for (const Kind& k : kinds) {
        Result parts[2];
        const double fractions[2] = {0.1, 1.0};
        for (int f = 0; f < 2; ++f) {
            double loadSeconds = 0, indexSeconds = 0;
            Loaded loaded = LoadModules(vbp, loadSeconds, indexSeconds);
            const std::vector<vbide::CodeModulePtr>& modules = loaded.modules;
            long lines = 0;
            for (auto& m : modules) lines += m->CountOfLines();
            size_t count = static_cast<size_t>(static_cast<double>(modules.size()) * fractions[f] + 0.5);
            parts[f] = InsertIntoEveryProcedure(modules, count, k.text, k.rewriteHeader);
            std::printf(
                "%-20s %4.0f%%: %zu modules, %ld lines (loaded in %.2f s, indexed in %.2f s), %ld procedures "
                "edited in %.3f s = %.2f us/procedure\n",
                k.name, fractions[f] * 100, count, lines, loadSeconds, indexSeconds, parts[f].procedures,
                parts[f].seconds, 1e6 * parts[f].seconds / static_cast<double>(parts[f].procedures));
        }
        std::printf("%-20s time ratio 100%%/10%%: %.1f for %.1f times the procedures\n", k.name,
                    parts[1].seconds / parts[0].seconds,
                    static_cast<double>(parts[1].procedures) / static_cast<double>(parts[0].procedures));
    }
    std::printf("peak memory %ld MB\n", PeakRssMb());
    return 0;
}
