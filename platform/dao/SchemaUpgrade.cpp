#include "platform/dao/SchemaUpgrade.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/dao/Connection.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Statement.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"

namespace dao::detail {
namespace {

constexpr const char* kOldClause = "COLLATE JET_NOCASE";
constexpr const char* kNewClause = "COLLATE NOCASE";
constexpr const char* kScratchTable = "qv_upgrade";
constexpr int kUpgradeWaitMs = 300;

std::string Replaced(std::string sql) {
    const std::string from = kOldClause, to = kNewClause;
    for (std::size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
        sql.replace(at, from.size(), to);
    return sql;
}

bool NeedsUpgrade(Connection& c) {
    Statement st(c, std::string("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%") + kOldClause + "%'");
    st.Step();
    return st.ColumnInt(0) > 0;
}

// What follows the table's name in its CREATE TABLE text ("(...)"), or nothing when the text
// is not of the plain form this layer and SQLite tools write.
std::optional<std::string> ColumnsPart(const std::string& sql) {
    const std::string head = "CREATE TABLE ";
    if (sql.compare(0, head.size(), head) != 0) return std::nullopt;
    std::size_t i = head.size();
    while (i < sql.size() && sql[i] == ' ') ++i;
    if (i >= sql.size()) return std::nullopt;
    const char open = sql[i];
    if (open == '"' || open == '`' || open == '[') {
        const char close = open == '[' ? ']' : open;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] != close) continue;
            if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                ++i;  // a doubled quote inside the name
                continue;
            }
            break;
        }
        if (i >= sql.size()) return std::nullopt;
        ++i;
    } else {
        while (i < sql.size() && sql[i] != ' ' && sql[i] != '(') ++i;
    }
    while (i < sql.size() && sql[i] == ' ') ++i;
    if (i >= sql.size() || sql[i] != '(') return std::nullopt;
    return sql.substr(i);
}

struct TableToUpgrade {
    std::string name;  // UTF-8, as stored
    std::string sql;
};

// Rebuilds one table under the new declaration: its rows keep their row numbers (and so their
// order and counters), its indexes are made anew in the new order, and the counter's
// high-water mark stays where it was, so no number is ever handed out twice.
void Rebuild(Connection& c, const TableToUpgrade& table) {
    const auto columns = ColumnsPart(table.sql);
    if (!columns) return;
    const std::string quoted = QuoteName(table.name);
    std::string list;
    bool rowidAlias = false;
    {
        Statement cols(c, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
        cols.Bind(1, Value(table.name));
        int keys = 0;
        bool integerKey = false;
        while (cols.Step()) {
            list += (list.empty() ? "" : ", ") + QuoteName(cols.ColumnText(0));
            if (cols.ColumnInt(2) != 0) {
                ++keys;
                integerKey = cols.ColumnText(1) == "INTEGER";
            }
        }
        rowidAlias = keys == 1 && integerKey;
    }
    std::vector<std::string> indexes;
    {
        Statement st(c, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL");
        st.Bind(1, Value(table.name));
        while (st.Step()) indexes.push_back(Replaced(st.ColumnText(0)));
    }
    std::optional<std::int64_t> sequence;
    {
        Statement has(c, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'");
        has.Step();
        if (has.ColumnInt(0) > 0) {
            Statement st(c, "SELECT seq FROM sqlite_sequence WHERE name = ?1");
            st.Bind(1, Value(table.name));
            if (st.Step()) sequence = st.ColumnInt(0);
        }
    }
    const std::string scratch = QuoteName(kScratchTable);
    Statement(c, "CREATE TABLE " + scratch + " " + Replaced(*columns)).Step();
    const std::string copied = rowidAlias ? list : "rowid, " + list;
    Statement(c, "INSERT INTO " + scratch + " (" + copied + ") SELECT " + copied + " FROM " + quoted).Step();
    Statement(c, "DROP TABLE " + quoted).Step();
    Statement(c, "ALTER TABLE " + scratch + " RENAME TO " + quoted).Step();
    for (const std::string& index : indexes) Statement(c, index).Step();
    if (sequence) {
        Statement st(c, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
        st.Bind(1, Value(table.name));
        st.Bind(2, Value(static_cast<long long>(*sequence)));
        st.Step();
    }
}

bool InWalMode(Connection& c) {
    Statement st(c, "PRAGMA journal_mode");
    return st.Step() && st.ColumnText(0) == "wal";
}

bool LogHasRows(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

// A copy of the file before its upgrade, under the first name free of "<file>.bak", ".bak2", ...:
// a file or link of the user's there, or one another program puts there meanwhile, is never
// replaced.  "" when no copy can be made.
std::string KeepUpgradeBackup(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string name = path + ".bak" + (n == 1 ? std::string() : std::to_string(n));
        bool taken = false;
        if (fso::CopyToNewFile(path, name, taken)) return name;
        if (!taken) break;
    }
    return "";
}

void UpgradeTextCollation(Connection& c) {
    sqlite3* db = c.Handle();
    if (!NeedsUpgrade(c) || sqlite3_db_readonly(db, "main") == 1) return;
    // A program busy with the file is not waited for long: the upgrade can wait for the next
    // opening, the user cannot.
    sqlite3_busy_timeout(db, kUpgradeWaitMs);
    struct RestoreWait {
        sqlite3* db;
        ~RestoreWait() { sqlite3_busy_timeout(db, Connection::kBusyTimeoutMs); }
    } restore{db};
    // Rows another program committed into the write-ahead log are not in the file itself yet:
    // they go into it first, so that the copy below holds them.
    const bool wal = InWalMode(c);
    if (wal && sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return;
    // Taken for writing first, so that no other program changes the file between the copy and
    // the rewrite, and so that of two programs opening it at once only one upgrades it.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    std::string backup;
    try {
        // Another program may have written into the log again since the checkpoint: the copy
        // would miss that, so the upgrade waits for another opening.
        if (!NeedsUpgrade(c) || (wal && LogHasRows(c.Path()))) {
            c.Exec("COMMIT");
            return;
        }
        std::vector<TableToUpgrade> tables;
        {
            Statement st(c, std::string("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%") +
                                kOldClause + "%' ORDER BY name");
            while (st.Step()) tables.push_back({st.ColumnText(0), st.ColumnText(1)});
        }
        backup = KeepUpgradeBackup(c.Path());
        if (backup.empty()) {
            // No room for the copy (a read-only folder, a full disk): without one there is no upgrade.
            c.Exec("ROLLBACK");
            return;
        }
        for (const auto& table : tables) Rebuild(c, table);
        c.Exec("COMMIT");
    } catch (const vb::Error& e) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The original is still the file itself: a copy of it only confuses.
        if (!backup.empty()) std::remove(backup.c_str());
        if (e.Number() == kErrDaoLocked || e.Number() == kErrDaoReadOnly || e.Number() == kErrDaoDiskFull) return;
        throw;
    }
    // The rebuilt tables left the old ones' pages free inside the file, which would otherwise
    // stay twice its size; when that fails (busy, no room for the work) it is only larger.
    vb::ResumeNext([&] { c.Exec("VACUUM"); });
}

}  // namespace dao::detail
