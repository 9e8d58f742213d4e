#pragma once
// The import itself, apart from the window that starts it: the two passes from the old settings
// (macro definitions, copy-and-paste buffers) or the four from another code database (macro
// definitions, buffers, categories, code pieces), each copying into the target database with the
// rule that differing code is replaced only when the user agrees.
//
// Every step runs through the caller's StepRunner (the error report box of the procedure that
// started the import, or the command line's own).  A row whose reading failed and was ignored is
// skipped whole, so nothing of the row before it is ever written in its place.  Each pass is
// stored in one transaction on the target: a pass that is aborted, or whose storing fails, leaves
// nothing behind, while the passes before it stay stored.
//
// No transaction waits on the user: a pass first reads both databases and asks its questions (and
// shows the boxes of steps that fail) with nothing of the target held; then it is written in one
// short transaction that reads the target again.  A row another program changed since its question
// is asked about again, and a step that fails while writing is reported after the transaction is
// let go (Retry and Ignore then write the pass again).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "carryover/ErrorReportBox.h"
#include "codedb/RowWrite.h"
#include "platform/dao/Value.h"

namespace dao {
class Database;
class Recordset;
}  // namespace dao

namespace carryover {

// The application under which the suite keeps the settings the import reads and the window's own.
inline constexpr const char* kApp = "Quorvane";

// The name of a macro's hot key for the question: "Ctrl+Shift+A" for 65..90, "Ctrl+Alt+A" for
// 165..190; "" for a code that names no hot key.
std::string HotKeyName(long keyCode);

// Whether an old "Use" setting switches its macro on: its leading number, rounded half to even,
// is 1.
bool UseValueEnables(const std::string& use);

// "folder/Ziruduzoda.dov" for a folder as the user typed it (either separator, trailing ones too).
std::string DatabaseFile(const std::string& folder);

// Whether the two folders hold the very same database file (also through links); false when
// either has none.
bool SameDatabaseFile(const std::string& folderA, const std::string& folderB);

// Whether the settings store holds any of the old settings ImportFromSettings reads.
bool HasOldSettings();

class ImportEngine {
public:
    // Asked before differing code is replaced: the code now in the target, the code that would
    // replace it, the hot key's name, and true when there is no key to name.  True replaces.
    using ConfirmFn = std::function<bool(const std::string& initCode, const std::string& finalCode,
                                         const std::string& keyText, bool noKey)>;

    // What happened to one row.  An empty source code leaves the target's Unchanged.
    enum class RowAction { Added, Replaced, Unchanged, Kept, Skipped };
    // "added", "replaced", "unchanged", "kept", "skipped": the word a report prints.
    static const char* ActionText(RowAction action);

    struct RowNote {
        std::string pass;
        RowAction action;
        std::string item;
    };

    struct PassSummary {
        std::string name;  // "macro definitions", "copy-and-paste buffers", "categories", "code pieces"
        long added = 0;
        long replaced = 0;
        long same = 0;     // equal code written again (and a macro's on/off state with it)
        long kept = 0;     // differing code the user chose to keep
        long skipped = 0;  // rows whose reading failed, and the unusable ones below
        // Rows the suite could not use, by reason ("key outside the hot keys", ...), counted in
        // `skipped` too; in the order the reasons first came up.
        std::vector<std::pair<std::string, long>> unusable;
        bool stored = false;
        // Steps of the run that wrote the pass that failed and were let go (Ignore): a row, or a
        // part of one, that the pass read or meant to write and did not store.
        long failed = 0;
    };

    // The reasons for a summary line, " (2: key outside the hot keys, 1: no name)"; empty when
    // every row was usable.
    static std::string UnusableText(const PassSummary& summary);

    ImportEngine(StepRunner& steps, ConfirmFn confirm);
    ~ImportEngine();

    void OnRow(std::function<void(const RowNote&)> note) { onRow_ = std::move(note); }
    void OnPass(std::function<void(const PassSummary&)> done) { onPass_ = std::move(done); }

    // Both throw ProcedureAborted when the user aborts a step; the pass under way is then rolled
    // back.  They throw it too when the program is asked to end (vb::RunEnding), at the next safe
    // point: before a pass, or with the pass in hand stored whole (its transaction under way) or not
    // at all (still being read and asked about); Ended() then says so.  The databases are closed on
    // every way out.
    void ImportFromSettings(const std::string& targetFolder);
    void ImportFromDatabase(const std::string& sourceFolder, const std::string& targetFolder);

    const std::vector<PassSummary>& Passes() const { return passes_; }

    // The import stopped because the program was asked to end.
    bool Ended() const { return ended_; }
    // What an import stopped so stored and did not, after "the import into 'FILE' stopped":
    // " before its first pass: nothing was imported; not imported: macro definitions, ..." or
    // ", storing no pass in part: imported: macro definitions; not imported: ...".
    std::string EndedText() const;

    // What the import did not store, a line per pass in its order: a pass it never reached (aborted
    // before it) or whose transaction was not committed, "categories: not stored"; one stored with
    // steps let go, "code pieces: not all stored (2 steps failed)", or "not stored (1 step failed)"
    // when none of its rows was written.  Empty when everything was stored.
    std::vector<std::string> NotStored() const;

private:
    class Pass;
    class PassSteps;
    enum class Answer { Replace, Keep };
    enum class Written { Done, Stopped, Unanswered };
    using PassBody = void (ImportEngine::*)(Pass&);

    // Plans and writes one pass (see the top of this file); `beginLine` and `commitLine` are the
    // steps of its transaction.
    void RunPass(const std::string& name, long beginLine, long commitLine, PassBody body);
    Written WritePass(Pass& pass, long beginLine, long commitLine, PassBody body);
    // Drops what the pass under way wrote; a rollback the file refuses is done by closing it.
    void RollBackTarget();

    void SettingsMacroPass(Pass& pass);
    void SettingsBufferPass(Pass& pass);
    void DatabaseMacroPass(Pass& pass);
    void DatabaseBufferPass(Pass& pass);
    void CategoryPass(Pass& pass);
    void CodePiecePass(Pass& pass);

    // How a pass writes one keyed row: the lines its steps report, the fields it sets (AddNew/Edit
    // and Update are the caller's), and how the conflict question names the key.  The row is
    // written through codedb's row write path (codedb/RowWrite.h) against what the planning run read
    // of it: `row` finds it in the target as the writing run found it, `parent` must still be there.
    struct RowWrite {
        std::shared_ptr<dao::Recordset> target;
        std::string rowId;  // the target row, as the same for every source row that meets it in a pass
        codedb::RowKey row;
        std::optional<codedb::RowKey> parent;
        long addLine = 0;    // the step that adds a new row
        long readLine = 0;   // reads the target's code
        long storeLine = 0;  // stores the replacement
        std::function<void()> keyFields;      // only a new row: what it is found by
        std::function<void()> changedFields;  // a new row after its key fields, and a replacement
        std::string keyText;
        bool noKey = false;
    };
    // The end every copy shares once it knows whether the target has the row: the row is added, or
    // the target's code is kept (the source's is empty, or the user keeps the differing one), or it
    // is replaced.  `code` is the source's.
    void AddOrReplace(Pass& pass, const std::string& item, bool found, const dao::Value& code, const RowWrite& write);

    // The conflict rule for an existing row: whether to replace code `target` with `code`.
    Answer Conflict(const Pass& pass, const dao::Value& target, const std::string& code, const std::string& keyText,
                    bool noKey);
    std::shared_ptr<dao::Recordset> OpenTable(long line, const std::shared_ptr<dao::Database>& db,
                                              const std::string& table, const std::string& index);
    // Walks a source table in its natural order; `row` returns false to skip the row.
    void Walk(long line, const std::shared_ptr<dao::Recordset>& rs, const std::function<void()>& row);
    void Note(Pass& pass, RowAction action, const std::string& item);
    // A row the suite cannot use: skipped, and counted under its reason.
    void Unusable(Pass& pass, const std::string& item, const std::string& reason);

    std::unique_ptr<PassSteps> passSteps_;
    StepRunner& steps_;  // the caller's, through passSteps_
    ConfirmFn confirm_;
    // What the planning run of the pass read of each target row it meets first, by row id; the
    // writing run stores a row only while the target still holds it so.
    std::map<std::string, codedb::RowRead> planned_;
    // The rows this run of the pass has written (or, planning, would have): a later source row that
    // meets one sees it as written, as the writing run will, and never its state before the pass.
    std::map<std::string, codedb::RowRead> passRows_;
    // The answers given in this pass, by key, code in the target and code that would replace it.
    std::map<std::tuple<std::string, bool, std::string, std::string>, Answer> answers_;
    std::function<void(const RowNote&)> onRow_;
    std::function<void(const PassSummary&)> onPass_;
    std::shared_ptr<dao::Database> source_;
    std::shared_ptr<dao::Database> target_;
    std::vector<PassSummary> passes_;
    // The passes the import under way makes, in their order.
    std::vector<std::string> intended_;
    bool begun_ = false;  // a pass was started
    bool ended_ = false;
    // Where the program's end stops the import: at a safe point, a pass stored whole or not at all.
    void EndIfAsked();
};

}  // namespace carryover
