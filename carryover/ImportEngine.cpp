#include "carryover/ImportEngine.h"

#include "carryover/ImportPass.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "codedb/CodeDatabaseLayout.h"
#include "codedb/HotKeyCode.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/RunEnding.h"
#include "platform/vb/Strings.h"

namespace carryover {

namespace {

bool IsEmptyCode(const dao::Value& v) {
    return v.IsNull() || v.AsText().empty();
}

constexpr const char* kMacroPassName = "macro definitions";
constexpr const char* kBufferPassName = "copy-and-paste buffers";
constexpr const char* kCategoryPassName = "categories";
constexpr const char* kPiecePassName = "code pieces";

// A letter's key code is its upper-case character.
bool IsLetterKey(long keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z';
}

std::string Letter(long keyCode) {
    return std::string(1, static_cast<char>(keyCode));
}

}  // namespace

std::string HotKeyName(long keyCode) {
    if (IsLetterKey(keyCode)) return "Ctrl+Shift+" + Letter(keyCode);
    // Compared before subtracting: any long may come in.
    if (keyCode >= 'A' + codedb::kCtrlAltOffset && keyCode <= 'Z' + codedb::kCtrlAltOffset)
        return "Ctrl+Alt+" + Letter(keyCode - codedb::kCtrlAltOffset);
    return "";
}

bool UseValueEnables(const std::string& use) {
    // nearbyint rounds half to even in the default rounding mode, as the language does.
    return std::nearbyint(vb::Val(use)) == 1.0;
}

bool HasOldSettings() {
    for (const auto& [key, value] : registry::GetAllSettings(kApp, "CodeAutomation")) {
        const std::string upper = vb::UCase(key);
        for (long code = 'A'; code <= 'Z'; ++code) {
            if (!IsMacroLetter(code)) continue;
            if (upper == std::to_string(code) || upper == "USE" + std::to_string(code)) return true;
        }
        for (long buffer = 0; buffer <= kLastImportedBuffer; ++buffer)
            if (upper == "ADDITIONALCPBUFFER" + std::to_string(buffer)) return true;
    }
    return false;
}

std::string DatabaseFile(const std::string& folder) {
    if (vb::Trim(folder).empty()) return "";
    return fso::JoinPath(folder, codedb::kFileName);
}

bool SameDatabaseFile(const std::string& folderA, const std::string& folderB) {
    const std::string a = DatabaseFile(folderA), b = DatabaseFile(folderB);
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

// The caller's step runner as the passes see it.  While a pass plans, a failing step is reported
// at once (nothing of the target is held) and an ignored one is remembered by its line and its
// turn on that line; while it writes, a failing step stops the writing run, to be reported once
// its transaction is let go, and one ignored before is ignored again without a question.
class ImportEngine::PassSteps : public StepRunner {
public:
    enum class Mode { Direct, Plan, Write };
    struct Stopped {};

    explicit PassSteps(StepRunner& outer) : outer_(outer) {}

    void NewPass() { ignored_.clear(); }
    void Start(Mode mode) {
        mode_ = mode;
        turns_.clear();
        failures_ = 0;
    }
    // The steps of this writing run that failed and were let go.
    long Failures() const { return failures_; }
    bool Planning() const { return mode_ == Mode::Plan; }

    bool Step(long line, const std::function<void()>& step) override {
        if (mode_ == Mode::Direct) return outer_.Step(line, step);
        const std::pair<long, long> at{line, ++turns_[line]};
        if (ignored_.count(at) != 0) {
            try {
                step();
                return true;
            } catch (const vb::Error&) {
                if (mode_ == Mode::Write) ++failures_;
                return false;
            }
        }
        if (mode_ == Mode::Plan) {
            const bool done = outer_.Step(line, step);
            if (!done) ignored_.insert(at);
            return done;
        }
        try {
            step();
            return true;
        } catch (const vb::Error& e) {
            failed_ = at;
            failure_ = e;
            throw Stopped{};
        }
    }

    // The step that stopped the writing run, reported now: Retry and Ignore (remembered) both
    // write the pass again; Abort throws ProcedureAborted.
    void ReportStop() {
        bool shown = false;
        const bool retried = outer_.Step(failed_.first, [&] {
            if (shown) return;
            shown = true;
            throw failure_;
        });
        if (!retried) ignored_.insert(failed_);
        mode_ = Mode::Direct;
    }

private:
    StepRunner& outer_;
    Mode mode_ = Mode::Direct;
    std::map<long, long> turns_;
    std::set<std::pair<long, long>> ignored_;
    std::pair<long, long> failed_{0, 0};
    vb::Error failure_{0};
    long failures_ = 0;
};

namespace {

// Thrown by a writing run that meets a question not asked while planning (the target changed).
struct Unanswered {};

// Thrown by a planning run when the program is asked to end: nothing of the pass is written.
struct PlanningEnded {};

}  // namespace

ImportEngine::ImportEngine(StepRunner& steps, ConfirmFn confirm)
    : passSteps_(std::make_unique<PassSteps>(steps)), steps_(*passSteps_), confirm_(std::move(confirm)) {}

ImportEngine::~ImportEngine() = default;

void ImportEngine::RollBackTarget() {
    if (!target_ || !target_->IsOpen()) return;
    try {
        if (target_->InTransaction()) target_->Rollback();
    } catch (const vb::Error&) {
        target_->Close();
    }
}

void ImportEngine::EndIfAsked() {
    if (vb::RunEnding::Reason() == 0) return;
    ended_ = true;
    throw ProcedureAborted{};
}

void ImportEngine::RunPass(const std::string& name, long beginLine, long commitLine, PassBody body) {
    EndIfAsked();
    begun_ = true;
    passSteps_->NewPass();
    answers_.clear();
    for (;;) {
        {
            Pass plan(*this, name, true);
            planned_.clear();
            passRows_.clear();
            passSteps_->Start(PassSteps::Mode::Plan);
            // Answers given once the end was asked for are nobody's (each question got the one
            // that changes nothing): the pass they planned is not written.
            try {
                (this->*body)(plan);
            } catch (const PlanningEnded&) {
            }
            plan.Drop();
        }
        EndIfAsked();
        for (;;) {
            Pass pass(*this, name, false);
            passRows_.clear();
            passSteps_->Start(PassSteps::Mode::Write);
            const Written written = WritePass(pass, beginLine, commitLine, body);
            passSteps_->Start(PassSteps::Mode::Direct);
            if (written == Written::Done) return;
            pass.Drop();
            // Rolled back: the pass is not tried again on the way out.
            EndIfAsked();
            if (written == Written::Unanswered) break;
            passSteps_->ReportStop();
        }
    }
}

ImportEngine::Written ImportEngine::WritePass(Pass& pass, long beginLine, long commitLine, PassBody body) {
    try {
        // Without its transaction (its start failed and was ignored) the pass stores row by row.
        const bool began = steps_.Step(beginLine, [&] { vb::Need(target_).BeginTrans(); });
        (this->*body)(pass);
        pass.Summary().stored = !began || steps_.Step(commitLine, [&] { vb::Need(target_).CommitTrans(); });
        // A pass without its transaction lost nothing by that alone: its rows count for themselves.
        pass.Summary().failed = passSteps_->Failures() - (began ? 0 : 1);
        return Written::Done;
    } catch (const PassSteps::Stopped&) {
        RollBackTarget();
        return Written::Stopped;
    } catch (const Unanswered&) {
        RollBackTarget();
        return Written::Unanswered;
    }
}

namespace {

// Both databases are released when the import ends, however it ends.
struct CloseOnExit {
    std::shared_ptr<dao::Database>& source;
    std::shared_ptr<dao::Database>& target;
    ~CloseOnExit() {
        for (auto* db : {&target, &source}) {
            if (*db) (*db)->Close();
            db->reset();
        }
    }
};

}  // namespace

void ImportEngine::ImportFromSettings(const std::string& targetFolder) {
    CloseOnExit closing{source_, target_};
    passes_.clear();
    intended_ = {kMacroPassName, kBufferPassName};
    EndIfAsked();
    steps_.Step(100, [&] { target_ = dao::OpenDatabase(DatabaseFile(targetFolder)); });
    RunPass(kMacroPassName, 110, 195, &ImportEngine::SettingsMacroPass);
    RunPass(kBufferPassName, 210, 295, &ImportEngine::SettingsBufferPass);
}

void ImportEngine::ImportFromDatabase(const std::string& sourceFolder, const std::string& targetFolder) {
    CloseOnExit closing{source_, target_};
    passes_.clear();
    intended_ = {kMacroPassName, kBufferPassName, kCategoryPassName, kPiecePassName};
    EndIfAsked();
    steps_.Step(100, [&] { source_ = dao::OpenDatabase(DatabaseFile(sourceFolder), true); });
    steps_.Step(105, [&] { target_ = dao::OpenDatabase(DatabaseFile(targetFolder)); });
    RunPass(kMacroPassName, 310, 395, &ImportEngine::DatabaseMacroPass);
    RunPass(kBufferPassName, 410, 495, &ImportEngine::DatabaseBufferPass);
    RunPass(kCategoryPassName, 510, 595, &ImportEngine::CategoryPass);
    RunPass(kPiecePassName, 610, 700, &ImportEngine::CodePiecePass);
}

std::vector<std::string> ImportEngine::NotStored() const {
    std::vector<std::string> missing;
    for (const auto& name : intended_) {
        const auto done = std::find_if(passes_.begin(), passes_.end(), [&](const auto& p) { return p.name == name; });
        if (done == passes_.end() || !done->stored)
            missing.push_back(name + ": not stored");
        else if (done->failed > 0)
            // A pass whose every write failed stored nothing, whatever its rows that needed none.
            missing.push_back(name + (done->added + done->replaced == 0 ? ": not stored (" : ": not all stored (") +
                              std::to_string(done->failed) + (done->failed == 1 ? " step" : " steps") + " failed)");
    }
    return missing;
}

std::string ImportEngine::EndedText() const {
    std::string imported, notImported;
    for (const auto& name : intended_) {
        const auto done = std::find_if(passes_.begin(), passes_.end(), [&](const auto& p) { return p.name == name; });
        if (done == passes_.end() || !done->stored) {
            notImported += (notImported.empty() ? "" : ", ") + name;
            continue;
        }
        imported += (imported.empty() ? "" : ", ") + name;
        if (done->failed > 0)
            imported += " (not all stored: " + std::to_string(done->failed) + (done->failed == 1 ? " step" : " steps") +
                        " failed)";
    }
    std::string text = begun_ ? ", storing no pass in part: " : " before its first pass: ";
    text += imported.empty() ? "nothing was imported" : "imported: " + imported;
    if (!notImported.empty()) text += "; not imported: " + notImported;
    return text;
}

const char* ImportEngine::ActionText(RowAction action) {
    switch (action) {
        case RowAction::Added: return "added";
        case RowAction::Replaced: return "replaced";
        case RowAction::Unchanged: return "unchanged";
        case RowAction::Kept: return "kept";
        case RowAction::Skipped: break;
    }
    return "skipped";
}

void ImportEngine::Note(Pass& pass, RowAction action, const std::string& item) {
    auto& s = pass.Summary();
    switch (action) {
        case RowAction::Added: ++s.added; break;
        case RowAction::Replaced: ++s.replaced; break;
        case RowAction::Unchanged: ++s.same; break;
        case RowAction::Kept: ++s.kept; break;
        case RowAction::Skipped: ++s.skipped; break;
    }
    pass.Add(RowNote{s.name, action, item});
}

void ImportEngine::Unusable(Pass& pass, const std::string& item, const std::string& reason) {
    auto& reasons = pass.Summary().unusable;
    auto it = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == reason; });
    if (it == reasons.end())
        reasons.emplace_back(reason, 1);
    else
        ++it->second;
    Note(pass, RowAction::Skipped, item + " (" + reason + ")");
}

std::string ImportEngine::UnusableText(const PassSummary& summary) {
    std::string out;
    for (const auto& [reason, count] : summary.unusable)
        out += (out.empty() ? " (" : ", ") + std::to_string(count) + ": " + reason;
    return out.empty() ? out : out + ")";
}

std::shared_ptr<dao::Recordset> ImportEngine::OpenTable(long line, const std::shared_ptr<dao::Database>& db,
                                                        const std::string& table, const std::string& index) {
    std::shared_ptr<dao::Recordset> rs;
    steps_.Step(line, [&] {
        rs = vb::Need(db).OpenRecordset(table, dao::dbOpenTable);
        if (!index.empty()) rs->SetIndex(index);
    });
    return rs;
}

void ImportEngine::Walk(long line, const std::shared_ptr<dao::Recordset>& rs, const std::function<void()>& row) {
    for (;;) {
        // A long source is not read to its end for a pass that will not be written.
        if (passSteps_->Planning() && vb::RunEnding::Reason() != 0) throw PlanningEnded{};
        bool atEnd = true;
        // A walk that cannot tell its end or move on stops there: going on would repeat a row.
        if (!steps_.Step(line, [&] { atEnd = vb::Need(rs).Eof(); }) || atEnd) return;
        row();
        if (!steps_.Step(line + 1, [&] { rs->MoveNext(); })) return;
    }
}

ImportEngine::Answer ImportEngine::Conflict(const Pass& pass, const dao::Value& target, const std::string& code,
                                            const std::string& keyText, bool noKey) {
    if (IsEmptyCode(target) || target.AsText() == code) return Answer::Replace;
    std::string noConfirmation = "0";
    steps_.Step(800, [&] { noConfirmation = registry::GetSetting(kApp, "Carryover", "NoConfirmation", "0"); });
    if (noConfirmation == "1") return Answer::Replace;
    const auto question = std::make_tuple(keyText, noKey, target.AsText(), code);
    if (const auto known = answers_.find(question); known != answers_.end()) return known->second;
    // A question is never asked while the target is held for writing: the writing run stops, and
    // the pass is planned again (asking this) before it is written.
    if (!pass.Planning()) throw Unanswered{};
    const Answer answer = confirm_(target.AsText(), code, keyText, noKey) ? Answer::Replace : Answer::Keep;
    answers_.emplace(question, answer);
    return answer;
}

void ImportEngine::AddOrReplace(Pass& pass, const std::string& item, bool found, const dao::Value& code,
                                const RowWrite& write) {
    const auto& rs = write.target;
    // What this run takes the row to be: as this pass left it, or as the target holds it.  The
    // writing run finds the target as the planning run read it, or the pass is planned (and asked
    // about) again: a row another program added, changed or deleted since, and one the planning run
    // never met (the source changed meanwhile).  What it writes is compared again as it is written.
    const auto earlier = passRows_.find(write.rowId);
    const auto plannedRead = planned_.find(write.rowId);
    if (earlier != passRows_.end())
        found = earlier->second.present;
    else if (pass.Planning())
        planned_.emplace(write.rowId, codedb::RowRead{found, {}});
    else if (plannedRead == planned_.end() || plannedRead->second.present != found)
        throw Unanswered{};
    const auto store = [&](long line, bool add, const dao::Value& stored) {
        codedb::RowRead read;
        if (earlier != passRows_.end())
            read = earlier->second;
        else
            read = plannedRead->second;
        codedb::RowOutcome outcome;
        const bool done = steps_.Step(line, [&] {
            outcome = codedb::WriteRow(vb::Need(target_), write.row, read, write.parent, [&] {
                if (add) rs->AddNew();
                else rs->Edit();
                if (add) write.keyFields();
                write.changedFields();
                rs->Update();
            });
        });
        // Another program changed or deleted the row, or deleted its parent, since the pass was
        // planned: the pass is planned again from the target as it is, asking what that asks.
        if (done && outcome.found != codedb::RowFound::AsRead) throw Unanswered{};
        if (done) passRows_[write.rowId] = codedb::RowRead{true, {{"Code", stored}}};
        return done;
    };
    if (!found) {
        if (pass.Planning()) {
            passRows_[write.rowId] = codedb::RowRead{true, {{"Code", code}}};
            Note(pass, RowAction::Added, item);
            return;
        }
        Note(pass, store(write.addLine, true, code) ? RowAction::Added : RowAction::Skipped, item);
        return;
    }
    // An empty source never empties the target's code: nothing differs that could be kept.
    if (IsEmptyCode(code)) {
        Note(pass, RowAction::Unchanged, item);
        return;
    }
    dao::Value current;
    if (earlier != passRows_.end())
        current = earlier->second.Field("Code");
    else if (!steps_.Step(write.readLine, [&] { current = rs->Fields("Code").Value(); })) {
        Note(pass, RowAction::Skipped, item);
        return;
    } else if (pass.Planning())
        planned_[write.rowId] = codedb::RowRead{true, {{"Code", current}}};
    else if (!(current == plannedRead->second.Field("Code")))
        throw Unanswered{};
    const std::string newCode = code.AsText();
    if (Conflict(pass, current, newCode, write.keyText, write.noKey) == Answer::Keep) {
        Note(pass, RowAction::Kept, item);
        return;
    }
    const bool same = !current.IsNull() && current.AsText() == newCode;
    if (pass.Planning()) {
        passRows_[write.rowId] = codedb::RowRead{true, {{"Code", code}}};
        Note(pass, same ? RowAction::Unchanged : RowAction::Replaced, item);
        return;
    }
    const bool stored = store(write.storeLine, false, code);
    Note(pass, !stored ? RowAction::Skipped : same ? RowAction::Unchanged : RowAction::Replaced, item);
}

}  // namespace carryover
