// The code database window on large databases: opening the window (its tree filled from the
// file) against a plain query of the same rows through SQLite, and moving through code pieces
// (each shown in the code box) at two sizes, in processor milliseconds: --repeat N rounds (default 7),
// each measuring every size in turn, alternating the order, each figure the median of the rounds
// after the first.
//
// The program keeps freed memory as the host program does (the same allocator settings), so the
// later rounds open the window in memory the earlier ones used, as Refresh, a reopened database
// or the add-in connected again do.  The first round of each size also pays for memory the system
// hands the process for the first time; it is shown apart ("first open ms") and not judged.
//
// Goals: at the largest size opening costs at most 3 times the plain query; opening grows
// linearly (the time per piece at the largest size at most 1.5 times that at the smallest); moving
// costs the same per piece at every size (at most 1.5 times that at the smallest).
//
//   bench_larder [--repeat N] [--sizes PIECES:CATEGORIES,...]   (default 10000:100,100000:1000)
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Median.h"
#include "bench/Verdict.h"
#include "codedb/CodeDatabaseLayout.h"
#include "globals/CGlobals.h"
#include "host/HeapSettings.h"
#include "larder/CLarder.h"
#include "platform/dao/Database.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/win/Desktop.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A code database with `pieces` pieces spread evenly over `categories` categories, written in one
// transaction (the suite never writes this many rows at once).
std::string MakeDatabase(const std::filesystem::path& dir, long pieces, long categories) {
    const std::string path = (dir / codedb::kFileName).string();
    codedb::CreateCodeDatabase(path);
    auto db = dao::OpenDatabase(path);
    db->BeginTrans();
    for (long c = 1; c <= categories; ++c) {
        db->Execute("INSERT INTO Categories (Name) VALUES (?)",
                    {dao::Value("Category " + std::to_string((c * 7919) % categories))});
    }
    for (long p = 1; p <= pieces; ++p) {
        const std::string code = "Public Sub Piece" + std::to_string(p) + "()\r\n    Debug.Print " +
                                 std::to_string(p) + "\r\nEnd Sub\r\n";
        db->Execute("INSERT INTO CodeChunks (Categ, Name, Code) VALUES (?, ?, ?)",
                    {dao::Value(1 + (p - 1) % categories), dao::Value("Piece " + std::to_string((p * 104729) % pieces)),
                     dao::Value(code)});
    }
    db->CommitTrans();
    db->Close();
    return path;
}

// The file's text order, for a connection of SQLite's own: letters compared without case.
int NoCase(void*, int n1, const void* a, int n2, const void* b) {
    const int n = std::min(n1, n2);
    const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), n);
    return c != 0 ? c : n1 - n2;
}

// The same rows the window reads, through SQLite alone: every category, then every piece's id
// and name, each text copied out as any reader would.
double PlainQueryMs(const std::string& path) {
    const double start = CpuMs();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation(db, "JET_NOCASE", SQLITE_UTF8, nullptr, &NoCase);
    std::size_t bytes = 0;
    for (const char* sql : {"SELECT Categ, Name FROM Categories ORDER BY Categ",
                            "SELECT CodeId, Categ, Name FROM CodeChunks ORDER BY Categ"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        // The ids as numbers, the name (the last column) as text: every column selected is read.
        const int last = sqlite3_column_count(st) - 1;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < last; ++c) bytes += static_cast<std::size_t>(sqlite3_column_int64(st, c) & 1);
            const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, last)));
            bytes += name.size();
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (bytes == 0) std::fprintf(stderr, "no rows read\n");
    return CpuMs() - start;
}

struct Result {
    double open = 0;
    double plain = 0;
    double movePerPiece = 0;
};

Result Measure(const std::string& path, long moves) {
    Result r;
    r.plain = PlainQueryMs(path);
    auto oG = std::make_shared<globals::CGlobals>();
    oG->SetCodeDatabase(dao::OpenDatabase(path));
    auto larder = std::make_shared<larder::CLarder>();
    larder->SetoG(oG);
    const double start = CpuMs();
    larder->CreateWindows(nullptr, nullptr);
    r.open = CpuMs() - start;

    // Pieces spread over the whole tree, clicked in turn as the user would.
    auto& tree = *larder->Form()->TreeView1;
    std::vector<forms::NodePtr> pieces;
    const auto all = tree.Nodes().All();
    const std::size_t step = std::max<std::size_t>(1, all.size() / static_cast<std::size_t>(moves));
    for (std::size_t i = 0; i < all.size() && static_cast<long>(pieces.size()) < moves; i += step) {
        if (all[i]->Key()[0] == 'B') pieces.push_back(all[i]);
    }
    const double moveStart = CpuMs();
    for (const auto& node : pieces) {
        tree.SelectedItem(node);
        tree.NodeClick.Raise(node);
    }
    r.movePerPiece = pieces.empty() ? 0 : (CpuMs() - moveStart) / static_cast<double>(pieces.size());
    larder->DestroyWindows();
    oG->CodeDatabase()->Close();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    host::KeepFreedMemory();
    int repeat = 7;  // the first, and six judged
    std::vector<std::pair<long, long>> sizes = {{10000, 100}, {100000, 1000}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            repeat = std::max(2, std::atoi(argv[++i]));
        } else if (a == "--sizes" && i + 1 < argc) {
            sizes.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                const std::string item = list.substr(at, comma - at);
                const std::size_t colon = item.find(':');
                sizes.emplace_back(std::atol(item.c_str()), colon == std::string::npos ? 100 : std::atol(item.c_str() + colon + 1));
                at = comma + 1;
            }
        } else {
            std::fprintf(stderr, "usage: bench_larder [--repeat N] [--sizes PIECES:CATEGORIES,...]\n");
            return 2;
        }
    }
    if (sizes.size() < 2) {
        std::fprintf(stderr, "bench_larder needs two sizes at least\n");
        return 2;
    }

    const auto dir = std::filesystem::temp_directory_path() / ("qv-bench-larder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    registry::SetSettingsFilePath((dir / "settings.ini").string());
    vb::VirtualClock clock;
    vb::SetCurrentClock(&clock);
    forms::ScriptedInteraction answers;
    forms::InteractionScope scope(answers);

    std::vector<std::string> paths;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto sub = dir / std::to_string(i);
        std::filesystem::create_directories(sub);
        paths.push_back(MakeDatabase(sub, sizes[i].first, sizes[i].second));
    }
    // Each round measures every size in turn, alternating the order, so a change in the shared
    // machine's load between rounds reaches all sizes alike instead of the one being measured at
    // that moment.  The first round, in memory the system hands over afresh, is shown apart.
    std::vector<std::vector<Result>> runs(sizes.size());
    std::vector<double> firstOpen(sizes.size());
    for (int round = 0; round < repeat; ++round) {
        for (std::size_t n = 0; n < sizes.size(); ++n) {
            const std::size_t i = round % 2 == 0 ? n : sizes.size() - 1 - n;
            win::Desktop::Reset();
            const Result r = Measure(paths[i], 2000);
            if (round == 0)
                firstOpen[i] = r.open;
            else
                runs[i].push_back(r);
        }
    }
    std::vector<Result> results;
    for (const auto& all : runs) {
        const auto median = [&](double Result::*field) {
            std::vector<double> values;
            for (const Result& r : all) values.push_back(r.*field);
            return bench::Median(std::move(values));
        };
        Result m = all.front();
        m.open = median(&Result::open);
        m.plain = median(&Result::plain);
        m.movePerPiece = median(&Result::movePerPiece);
        results.push_back(m);
    }
    std::printf("%10s %10s %12s %14s %12s %8s %16s\n", "pieces", "categories", "open ms", "first open ms",
                "query ms", "ratio", "move ms/piece");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Result& m = results[i];
        std::printf("%10ld %10ld %12.1f %14.1f %12.1f %8.2f %16.4f\n", sizes[i].first, sizes[i].second, m.open,
                    firstOpen[i], m.plain, m.open / m.plain, m.movePerPiece);
    }
    win::Desktop::Reset();
    vb::SetCurrentClock(nullptr);
    registry::SetSettingsFilePath("");
    std::filesystem::remove_all(dir);

    const Result& small = results.front();
    const Result& large = results.back();
    const double smallPieces = static_cast<double>(sizes.front().first);
    const double largePieces = static_cast<double>(sizes.back().first);
    const double openRatio = large.open / large.plain;
    const double openGrowth = (large.open / largePieces) / (small.open / smallPieces);
    const double moveGrowth = large.movePerPiece / small.movePerPiece;
    bool ok = true;
    auto goal = [&](const char* what, double measured, double limit) {
        const bool holds = bench::Within(measured, limit);
        ok = ok && holds;
        std::printf("goal: %s: %.2f, %s\n", what, measured, bench::Verdict(holds));
    };
    goal("opening the window at most 3 times the plain query (largest size)", openRatio, 3.0);
    goal("opening linear: time per piece at the largest size at most 1.5 times the smallest's", openGrowth, 1.5);
    goal("moving through pieces costs the same per piece (at most 1.5 times the smallest's)", moveGrowth, 1.5);
    return ok ? 0 : 1;
}
