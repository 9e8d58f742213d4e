// Loads VB6 projects and groups the way the IDE stand-in does and reports what it found and what it
// cost: components, code lines, procedures and members per project; load and index time against a
// plain read-and-split of the same files that keeps its lines, as any loader must; peak memory of
// each against the source size.  Both are measured in processes of their own, started alike, after a
// first pass has brought the files into the page cache, in processor time; each process repeats its
// work, on fresh memory structures, until it has taken half a second, and reports the time per pass;
// each figure is the median of five such pairs of processes.
// The goals: load and index within 1.5 times the plain split, and peak memory beyond the program's
// own at most the plain split's, both judged on projects of half a megabyte of source or more (on
// smaller ones the figures are printed and said not to be judged).  Options:
//   --roundtrip DIR  save every file into DIR (same layout) and report each file that differs;
//   --insert         insert one line behind the declaration of every procedure through InsertLines,
//                    over 10% and then all of the modules: the time per procedure must stay the same
//                    (within 1.5 times; the median of five runs, each on the projects opened afresh).
//
//   ide_load [--roundtrip DIR] [--insert] FILE.vbp|FILE.vbg ...
#include <sys/resource.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/CpuClock.h"
#include "bench/Median.h"
#include "bench/ModuleSizes.h"
#include "bench/Verdict.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/ByteSearch.h"
#include "platform/vb/Error.h"
#include "platform/vb/TextLines.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLoadPerSplit = 1.5;  // load and index at most this many times the plain split
constexpr double kPeakPerSplit = 1.0;  // peak memory at most this many times the plain split's
constexpr double kInsertSpread = 1.5;   // time per procedure, 100% against 10% of the modules

// Processor time in milliseconds: on a shared machine the wall clock mostly measures the others.
double NowMs() {
    return bench::CpuSeconds() * 1000.0;
}

// The process's peak resident memory so far (VmHWM).
double PeakMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // in kB
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// What the process holds now: the program and its libraries before any work, which the peaks the
// goals speak of leave out.  The peak is set back to it first and read as the peak is read later: the
// current figure (statm) and the peak (getrusage), read apart, need not agree to a few hundred
// kilobytes, more than a small project holds, and a peak beyond such a "before" came out below zero.
double ResidentMb() {
    if (std::ofstream clear("/proc/self/clear_refs"); clear << "5" << std::flush) return PeakMb();
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Brings every page of the program and its libraries into memory.  A measuring process counts its
// peak beyond what it held before its work; without this the pages of code the work ran for the
// first time would count as memory the work holds, and the loader runs far more code than a plain
// split: on a small project that alone is most of the difference.
void TouchProgram() {
    std::ifstream maps("/proc/self/maps");
    const long page = sysconf(_SC_PAGESIZE);
    volatile unsigned char sink = 0;
    for (std::string line; std::getline(maps, line);) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) != 3 || perms[0] != 'r') continue;
        // Files only (the program, its libraries): not the heap, the stack or the kernel's pages.
        if (line.find(" /") == std::string::npos) continue;
        for (unsigned long at = from; at < to; at += static_cast<unsigned long>(page))
            sink = static_cast<unsigned char>(sink + *reinterpret_cast<const volatile unsigned char*>(at));
    }
}

// A one-module project, loaded (or split) once before a measuring process takes its "before": what
// any first load sets up for good (the language's tables, the allocator's first arena) is the
// program's own and not what the project holds; on a project of a few dozen kilobytes it is most of
// the difference.
fs::path WarmUpProject() {
    const fs::path folder = bench::BenchFolder() / "warm-up";
    fs::create_directories(folder);
    std::ofstream(folder / "Warm.vbp", std::ios::binary) << "Type=Exe\r\nModule=modWarm; modWarm.bas\r\nName=\"Warm\"\r\n";
    std::ofstream(folder / "modWarm.bas", std::ios::binary)
        << "Attribute VB_Name = \"modWarm\"\r\nOption Explicit\r\nPublic Sub Main()\r\n    Dim n As Long\r\nEnd Sub\r\n";
    return folder / "Warm.vbp";
}

bool HasCode(const vbide::VBComponentPtr& c) {
    return c->Type() != vbide::vbext_ct_ResFile && c->Type() != vbide::vbext_ct_RelatedDocument;
}

// Every file a project consists of (the .vbp, component files, their binary companions).
std::vector<fs::path> FilesOf(const vbide::VBProjectPtr& p) {
    std::vector<fs::path> files{vbide::ToNativePath(p->FileName())};
    for (const auto& c : *p->VBComponents()) {
        const fs::path f = vbide::ToNativePath(c->FileNames(1));
        files.push_back(f);
        for (const char* ext : {".frx", ".ctx", ".pgx", ".dox", ".dsx"}) {
            fs::path companion = f;
            companion.replace_extension(ext);
            if (HasCode(c) && companion != f && fs::exists(companion)) files.push_back(companion);
        }
    }
    return files;
}

// The same files read whole and cut into lines, with no parsing: the floor the load is measured
// against.  The lines are kept, in `kept`, as the load keeps them.
std::size_t PlainSplit(const std::vector<fs::path>& files, std::size_t& bytes,
                       std::vector<std::vector<std::string>>& kept) {
    std::size_t lines = 0;
    bytes = 0;
    std::vector<std::pair<std::size_t, std::size_t>> cuts;  // each line's first byte and the byte past it
    for (const auto& f : files) {
        std::string text;
        if (!fso::ReadFile(f.string(), text)) continue;
        bytes += text.size();
        std::vector<std::string>& split = kept.emplace_back();
        // Cut as the loader cuts: at LF, a CR before it going with it, unless the file's lone CRs are
        // at least as many as its LFs, when it is cut at every CR, CRLF and LF instead.  Where the
        // lines go is settled before any is copied, as the loader settles it before it stores them.
        cuts.clear();
        std::size_t crlf = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t nl = text.find('\n', pos);
            if (nl == std::string::npos) nl = text.size();
            std::size_t end = nl;
            if (nl < text.size() && end > pos && text[end - 1] == '\r') {
                --end;
                ++crlf;
            }
            cuts.emplace_back(pos, end);
            pos = nl + 1;
        }
        const std::size_t lf = cuts.empty() || text.back() == '\n' ? cuts.size() : cuts.size() - 1;
        if (const std::size_t loneCr = vb::bytes::CountOf(text, '\r') - crlf; loneCr > 0 && loneCr >= lf) {
            cuts.clear();
            for (std::size_t at = 0; at < text.size();) {
                const vb::TextLine line = vb::TextLineAt(text, at);
                cuts.emplace_back(line.begin, line.end);
                at = line.next;
            }
        }
        // The room growing line by line would end with, without the copies on the way.
        split.reserve(std::bit_ceil(cuts.size()));
        for (const auto& [from, to] : cuts) split.emplace_back(text, from, to - from);
        lines += split.size();
    }
    return lines;
}

// Runs `work` in a child process and gives back the text it returned (nothing when it failed).
std::optional<std::string> InChild(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        const std::string out = work();
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

struct Counts {
    long components = 0, lines = 0, procedures = 0, members = 0;
};

// What the IDE computes once per module when it opens the code: the line count, the declarations
// section and the members (which needs the index of procedure blocks).
void Index(const vbide::VBProjectPtr& p) {
    for (const auto& c : *p->VBComponents()) {
        if (!HasCode(c)) continue;
        auto code = c->CodeModule();
        (void)code->CountOfLines();
        (void)code->CountOfDeclarationLines();
        (void)code->Members()->Count();
    }
}

Counts Count(const vbide::VBProjectPtr& p) {
    Counts n;
    for (const auto& c : *p->VBComponents()) {
        ++n.components;
        if (!HasCode(c)) continue;
        auto code = c->CodeModule();
        n.lines += code->CountOfLines();
        const long decl = code->CountOfDeclarationLines();
        auto members = code->Members();
        n.members += members->Count();
        for (const auto& m : *members) {
            if (m->Type() != vbide::vbext_mt_Method && m->Type() != vbide::vbext_mt_Property) continue;
            for (long kind = 0; kind <= 3; ++kind) {
                if (code->TryProcBodyLine(m->Name(), kind) > decl) ++n.procedures;
            }
        }
    }
    return n;
}

// One line below the declaration of every procedure of `modules`, each position read just before its
// edit, as an add-in inserting a line into each procedure does.
long InsertIntoEveryProcedure(const std::vector<vbide::CodeModulePtr>& modules) {
    long inserted = 0;
    for (const auto& code : modules) {
        std::vector<std::pair<std::string, long>> procs;
        const long decl = code->CountOfDeclarationLines();
        for (const auto& m : *code->Members()) {
            if (m->Type() != vbide::vbext_mt_Method && m->Type() != vbide::vbext_mt_Property) continue;
            for (long kind = 0; kind <= 3; ++kind) {
                if (code->TryProcBodyLine(m->Name(), kind) > decl) procs.emplace_back(m->Name(), kind);
            }
        }
        for (const auto& [name, kind] : procs) {
            // Behind the header's last line: a header may go on over several.
            long line = code->ProcBodyLine(name, kind);
            while (code->LineText(line).ends_with(" _")) ++line;
            code->InsertLines(line + 1, "    ' checked");
            ++inserted;
        }
    }
    return inserted;
}

struct InsertTimes {
    double usTenth = 0;  // per procedure, over 10% of the modules
    double usAll = 0;    // per procedure, over all of them
};

InsertTimes InsertBenchmark(const vbide::VBProjectPtr& p) {
    std::vector<vbide::CodeModulePtr> all;
    for (const auto& c : *p->VBComponents()) {
        if (HasCode(c)) all.push_back(c->CodeModule());
    }
    const std::size_t tenth = std::max<std::size_t>(1, all.size() / 10);
    const std::vector<vbide::CodeModulePtr> some(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(tenth));
    // The 10% run edits modules the full run edits again; the full run then simply has more to do.
    double t0 = NowMs();
    const long a = InsertIntoEveryProcedure(some);
    const double ta = NowMs() - t0;
    t0 = NowMs();
    const long b = InsertIntoEveryProcedure(all);
    const double tb = NowMs() - t0;
    const double usA = a ? ta * 1000 / static_cast<double>(a) : 0.0;
    const double usB = b ? tb * 1000 / static_cast<double>(b) : 0.0;
    std::printf("  InsertLines into every procedure: %zu modules %ld lines %.1f ms (%.2f us/line); "
                "%zu modules %ld lines %.1f ms (%.2f us/line)\n",
                some.size(), a, ta, usA, all.size(), b, tb, usB);
    return {usA, usB};
}

fs::path CommonRoot(const std::vector<fs::path>& files) {
    fs::path root;
    for (const auto& f : files) {
        const fs::path folder = f.parent_path();
        if (root.empty()) {
            root = folder;
            continue;
        }
        fs::path common;
        auto a = root.begin();
        auto b = folder.begin();
        for (; a != root.end() && b != folder.end() && *a == *b; ++a, ++b) common /= *a;
        root = common;
    }
    return root;
}

int RoundTrip(const std::vector<vbide::VBEPtr>& ides, const std::vector<fs::path>& inputs, const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& vbe : ides) {
        for (const auto& p : *vbe->VBProjects()) {
            for (auto& f : FilesOf(p)) files.push_back(std::move(f));
        }
    }
    for (const auto& in : inputs) files.push_back(in);
    const fs::path root = CommonRoot(files);
    auto target = [&](const fs::path& original) {
        const fs::path out = dir / original.lexically_relative(root);
        fs::create_directories(out.parent_path());
        return out;
    };
    int failures = 0;
    auto step = [&](const std::string& what, auto&& action) {
        try {
            action();
        } catch (const vb::Error& e) {
            std::printf("  not saved: %s: %s\n", what.c_str(), e.Description().c_str());
            ++failures;
        }
    };
    for (const auto& vbe : ides) {
        for (const auto& p : *vbe->VBProjects()) {
            for (const auto& c : *p->VBComponents()) {
                step(c->FileNames(1), [&] { c->SaveAs(target(vbide::ToNativePath(c->FileNames(1))).string()); });
            }
            step(p->FileName(), [&] { p->SaveAs(target(vbide::ToNativePath(p->FileName())).string()); });
        }
        const std::string group = vbide::ToNativePath(vbe->VBProjects()->GroupFileName());
        if (!group.empty()) step(group, [&] { vbe->VBProjects()->SaveGroupAs(target(group).string()); });
    }

    std::set<fs::path> unique(files.begin(), files.end());
    int differ = 0;
    for (const auto& f : unique) {
        std::string a, b;
        const fs::path copy = dir / f.lexically_relative(root);
        if (!fso::ReadFile(f.string(), a) || !fso::ReadFile(copy.string(), b) || a != b) {
            std::printf("  differs: %s\n", f.string().c_str());
            ++differ;
        }
    }
    std::printf("roundtrip into %s: %zu files, %d differ, %d not saved\n", dir.string().c_str(), unique.size(), differ,
                failures);
    return differ + failures;
}

}  // namespace

struct Row {
    vbide::VBProjectPtr project;
    double loadMs;   // the load of the file that opened it, shared among the projects it opened
    double indexMs;  // its own
};
struct Opened {
    std::vector<vbide::VBEPtr> ides;
    std::vector<Row> rows;
    int status = 0;
};

// One IDE per file named, as if each were opened in an IDE of its own (a group file lists every
// project open with it).  `report`: the files that failed to open are printed.
Opened OpenAll(const std::vector<fs::path>& inputs, bool report) {
    Opened opened;
    for (const auto& in : inputs) {
        auto vbe = opened.ides.emplace_back(vbide::VBE::Create());
        const long before = vbe->VBProjects()->Count();
        double t0 = NowMs();
        try {
            vbe->VBProjects()->AddFromFile(in.string());
        } catch (const vb::Error& e) {
            if (report) std::printf("%s: %s\n", in.string().c_str(), e.Description().c_str());
            opened.status = 1;
            continue;
        }
        const double loaded = NowMs() - t0;
        if (report)
            for (const auto& e : vbe->VBProjects()->GroupLoadErrors()) std::printf("  group: %s\n", e.c_str());
        const long count = vbe->VBProjects()->Count() - before;
        for (long i = before + 1; i <= vbe->VBProjects()->Count(); ++i) {
            auto p = vbe->VBProjects()->Item(i);
            t0 = NowMs();
            Index(p);
            opened.rows.push_back({p, loaded / static_cast<double>(count), NowMs() - t0});
        }
    }
    return opened;
}

struct MeasuredRow {
    double plainMs = 0;
    std::size_t bytes = 0;
    double loadMs = 0;
    double indexMs = 0;
};
struct Measured {
    std::vector<MeasuredRow> rows;  // one per project the files opened
    double plainPeak = 0;
    double loadPeak = 0;
    bool ok = false;
};

// The plain split and the timed load of `inputs`, each in a process of its own.
Measured Measure(const std::vector<fs::path>& inputs, const fs::path& warm) {
    Measured m;
    const auto files = InChild([&] {
        std::string out;
        for (const Row& r : OpenAll(inputs, false).rows) {
            out += "P\n";
            for (const auto& f : FilesOf(r.project)) out += f.string() + "\n";
        }
        return out;
    });
    std::vector<std::vector<fs::path>> filesOfRow;
    if (files) {
        std::istringstream in(*files);
        for (std::string line; std::getline(in, line);) {
            if (line == "P")
                filesOfRow.emplace_back();
            else if (!filesOfRow.empty())
                filesOfRow.back().emplace_back(line);
        }
    }
    const auto plain = InChild([&] {
        TouchProgram();
        {
            std::size_t ignored = 0;
            std::vector<std::vector<std::string>> kept;
            PlainSplit({warm, warm.parent_path() / "modWarm.bas"}, ignored, kept);
        }
        const double before = ResidentMb();
        std::vector<double> ms(filesOfRow.size(), 0.0);
        std::vector<std::size_t> bytes(filesOfRow.size(), 0);
        double total = 0;
        int passes = 0;
        while (!filesOfRow.empty() && (passes == 0 || total < bench::kMinWindowSeconds * 1000.0)) {
            std::vector<std::vector<std::string>> kept;
            for (std::size_t i = 0; i < filesOfRow.size(); ++i) {
                const double t0 = NowMs();
                PlainSplit(filesOfRow[i], bytes[i], kept);
                const double took = NowMs() - t0;
                ms[i] += took;
                total += took;
            }
            ++passes;
        }
        std::ostringstream out;
        for (std::size_t i = 0; i < filesOfRow.size(); ++i) out << ms[i] / passes << " " << bytes[i] << "\n";
        out << PeakMb() - before << "\n";
        return out.str();
    });
    const auto timed = InChild([&] {
        TouchProgram();
        (void)OpenAll({warm}, false);
        const double before = ResidentMb();
        std::vector<double> loadMs, indexMs;
        double total = 0;
        int passes = 0;
        while (passes == 0 || total < bench::kMinWindowSeconds * 1000.0) {
            const Opened opened = OpenAll(inputs, false);
            loadMs.resize(opened.rows.size(), 0.0);
            indexMs.resize(opened.rows.size(), 0.0);
            for (std::size_t i = 0; i < opened.rows.size(); ++i) {
                loadMs[i] += opened.rows[i].loadMs;
                indexMs[i] += opened.rows[i].indexMs;
                total += opened.rows[i].loadMs + opened.rows[i].indexMs;
            }
            ++passes;
            if (opened.rows.empty()) break;
        }
        std::ostringstream out;
        for (std::size_t i = 0; i < loadMs.size(); ++i) out << loadMs[i] / passes << " " << indexMs[i] / passes << "\n";
        out << PeakMb() - before << "\n";
        return out.str();
    });
    if (!files || !plain || !timed) return m;
    // Each output is a line per row (a row per project the files opened) and then the peak: one row
    // short, and the peak is missing at the end.
    std::istringstream plainIn(*plain);
    std::istringstream timedIn(*timed);
    m.rows.resize(filesOfRow.size());
    for (MeasuredRow& r : m.rows) plainIn >> r.plainMs >> r.bytes;
    for (MeasuredRow& r : m.rows) timedIn >> r.loadMs >> r.indexMs;
    plainIn >> m.plainPeak;
    timedIn >> m.loadPeak;
    std::string more;
    m.ok = plainIn && timedIn && !(timedIn >> more);
    return m;
}

// Measure() run several times, each figure the median of the runs'.
Measured MedianOfRuns(const std::vector<fs::path>& inputs, const fs::path& warm) {
    std::vector<Measured> runs;
    for (int run = 0; run < bench::kDefaultRuns; ++run) {
        runs.push_back(Measure(inputs, warm));
        if (!runs.back().ok || runs.back().rows.size() != runs.front().rows.size()) return runs.back();
    }
    Measured m = runs.front();
    const auto median = [&](auto figure) {
        std::vector<double> values;
        for (const Measured& r : runs) values.push_back(figure(r));
        return bench::Median(std::move(values));
    };
    for (std::size_t i = 0; i < m.rows.size(); ++i) {
        m.rows[i].plainMs = median([&](const Measured& r) { return r.rows[i].plainMs; });
        m.rows[i].loadMs = median([&](const Measured& r) { return r.rows[i].loadMs; });
        m.rows[i].indexMs = median([&](const Measured& r) { return r.rows[i].indexMs; });
    }
    m.plainPeak = median([](const Measured& r) { return r.plainPeak; });
    m.loadPeak = median([](const Measured& r) { return r.loadPeak; });
    return m;
}

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    fs::path roundtrip;
    bool insert = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--roundtrip" && i + 1 < argc) {
            roundtrip = argv[++i];
        } else if (arg == "--insert") {
            insert = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: ide_load [--roundtrip DIR] [--insert] FILE.vbp|FILE.vbg ...\n");
            return 2;
        } else {
            inputs.push_back(fs::absolute(arg).lexically_normal());
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: ide_load [--roundtrip DIR] [--insert] FILE.vbp|FILE.vbg ...\n");
        return 2;
    }

    // Each file named is measured on its own, in processes of its own, each starting as this one is
    // now: a first load that brings the files into the page cache and names them, the plain split,
    // then the load that is timed.  What one project leaves in a process's heap would change the
    // figures of the next: measured beside a large one, a small one's plain split took more than
    // twice as long, and its load half as long again.
    const fs::path warm = WarmUpProject();
    std::vector<Measured> measured;
    for (const auto& input : inputs) measured.push_back(MedianOfRuns({input}, warm));

    // The projects this process reports on and edits, opened as the timed load opened them.
    Opened opened = OpenAll(inputs, true);
    int status = opened.status;
    std::size_t rowCount = 0;
    bool ok = true;
    for (const Measured& m : measured) {
        ok = ok && m.ok;
        rowCount += m.rows.size();
    }
    if (!ok || rowCount != opened.rows.size()) {
        std::printf("the measuring processes failed\n");
        status = 1;
    }
    // Both goals are judged on inputs of half a megabyte of source or more (bench::kJudgedFromMb).  On
    // a project of a few dozen kilobytes the time is mostly each file's opening, which the plain split
    // shares only in part, and the peaks both fit in what the heap already holds: their ratios are noise.
    using bench::kJudgedFromMb;
    double worstRatio = -1;
    double worstPeak = -1;
    std::size_t row = 0;
    for (const Measured& m : measured) {
        std::size_t sourceBytes = 0;
        for (std::size_t k = 0; k < m.rows.size() && row < opened.rows.size(); ++k, ++row) {
            const Row& r = opened.rows[row];
            const MeasuredRow& f = m.rows[k];
            sourceBytes += f.bytes;
            const Counts counts = Count(r.project);
            const double load = f.loadMs + f.indexMs;
            const double ratio = f.plainMs > 0 ? load / f.plainMs : 0.0;
            if (bench::Judge(ratio, kLoadPerSplit, bench::Megabytes(f.bytes)) != bench::Outcome::kNotJudged)
                worstRatio = std::max(worstRatio, ratio);
            std::printf("%s (%s): %ld components, %ld lines, %ld procedures, %ld members\n",
                        r.project->Name().c_str(), vbide::ToNativePath(r.project->FileName()).c_str(),
                        counts.components, counts.lines, counts.procedures, counts.members);
            std::printf("  load+index %.1f ms (index %.1f ms), plain read+split keeping the lines %.1f ms: %.2fx; "
                        "source %.2f MB\n",
                        load, f.indexMs, f.plainMs, ratio, static_cast<double>(f.bytes) / (1024.0 * 1024.0));
            for (const auto& e : r.project->LoadErrors()) std::printf("  not loaded: %s\n", e.c_str());
            if (!r.project->LoadErrors().empty()) status = 1;
        }
        if (m.rows.empty()) continue;
        const double sourceMb = bench::Megabytes(sourceBytes);
        if (sourceMb >= kJudgedFromMb)
            worstPeak = std::max(worstPeak, m.plainPeak > 0 ? m.loadPeak / m.plainPeak : 1e9);
        std::printf("  peak memory beyond the program's own: load+index %.1f MB, plain split %.1f MB, for %.2f MB "
                    "of source (%.2fx and %.2fx the source)\n",
                    m.loadPeak, m.plainPeak, sourceMb, sourceMb > 0 ? m.loadPeak / sourceMb : 0.0,
                    sourceMb > 0 ? m.plainPeak / sourceMb : 0.0);
    }
    const bool loadHolds = worstRatio < 0 || bench::Within(worstRatio, kLoadPerSplit);
    const bool peakHolds = worstPeak < 0 || bench::Within(worstPeak, kPeakPerSplit);
    if (worstRatio < 0) {
        std::printf("goal: load+index <= %.1f x the plain split: not judged, no project of %.1f MB of source or more\n",
                    kLoadPerSplit, kJudgedFromMb);
    } else {
        std::printf("goal: load+index <= %.1f x the plain split (projects of %.1f MB of source or more): %.2f x at "
                    "most, %s\n",
                    kLoadPerSplit, kJudgedFromMb, worstRatio, bench::Verdict(loadHolds));
    }
    if (worstPeak < 0) {
        std::printf("goal: peak memory <= %.1f x the plain split's: not judged, no file of %.1f MB of source or more\n",
                    kPeakPerSplit, kJudgedFromMb);
    } else {
        std::printf("goal: peak memory <= %.1f x the plain split's (files of %.1f MB of source or more): %.2f x at "
                    "most, %s\n",
                    kPeakPerSplit, kJudgedFromMb, worstPeak, bench::Verdict(peakHolds));
    }
    if (!loadHolds || !peakHolds) status = 1;

    if (insert) {
        // Every run on the projects opened afresh: the first on those this process reports on.
        std::vector<std::vector<InsertTimes>> runs(opened.rows.size());
        for (int run = 0; run < bench::kDefaultRuns; ++run) {
            const Opened fresh = run == 0 ? Opened{} : OpenAll(inputs, false);
            const Opened& on = run == 0 ? opened : fresh;
            for (std::size_t i = 0; i < on.rows.size() && i < runs.size(); ++i) {
                std::printf("%s:\n", on.rows[i].project->Name().c_str());
                runs[i].push_back(InsertBenchmark(on.rows[i].project));
            }
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            std::vector<double> tenth, all;
            for (const InsertTimes& t : runs[i]) {
                tenth.push_back(t.usTenth);
                all.push_back(t.usAll);
            }
            const double usA = bench::Median(tenth), usB = bench::Median(all);
            const double ratio = usA > 0 ? usB / usA : 0.0;
            const bool holds = bench::Within(ratio, kInsertSpread);
            if (!holds) status = 1;
            std::printf("%s: median of %zu runs %.2f us/line at 10%%, %.2f at 100%%\n",
                        opened.rows[i].project->Name().c_str(), runs[i].size(), usA, usB);
            std::printf("  goal: time per procedure 100%% / 10%% within %.1f x: %.2f x, %s\n", kInsertSpread, ratio,
                        bench::Verdict(holds));
        }
    }
    if (!roundtrip.empty() && !insert) {
        if (RoundTrip(opened.ides, inputs, roundtrip) != 0) status = 1;
    }
    return status;
}
