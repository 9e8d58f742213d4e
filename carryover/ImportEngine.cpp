#include "carryover/ImportEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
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
#include "platform/vb/Strings.h"

namespace carryover {

namespace {

bool IsEmptyCode(const dao::Value& v) {
    return v.IsNull() || v.AsText().empty();
}

constexpr long kLastBuffer = 9;  // the suite keeps buffers 0 to 9
constexpr const char* kNoHotKey = "key outside the hot keys";
constexpr const char* kNoBuffer = "buffer number outside 0 to 9";
constexpr const char* kNameless = "no name";
constexpr const char* kNoCategory = "no category";

// A category or piece without a name: the code database window has nothing to show for it.
bool IsNameless(const dao::Value& v) {
    return v.IsNull() || v.AsText().empty();
}

// A letter's key code is its upper-case character.
bool IsLetterKey(long keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z';
}

std::string Letter(long keyCode) {
    return std::string(1, static_cast<char>(keyCode));
}

// The letters that carry Ctrl+Shift macros in the old settings: A to Z without C, I, J, V and X,
// which the IDE keeps for itself.
bool IsMacroLetter(long keyCode) {
    return IsLetterKey(keyCode) && keyCode != 'C' && keyCode != 'I' && keyCode != 'J' && keyCode != 'V' &&
           keyCode != 'X';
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
        for (long buffer = 0; buffer <= kLastBuffer; ++buffer)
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

// One pass: its summary, and its transaction on the target, rolled back unless it is committed.
class ImportEngine::Pass {
public:
    Pass(ImportEngine& engine, std::string name, long line) : engine_(engine) {
        summary_.name = std::move(name);
        engine_.pass_ = this;
        began_ = engine_.steps_.Step(line, [&] { vb::Need(engine_.target_).BeginTrans(); });
    }
    ~Pass() {
        engine_.pass_ = nullptr;
        if (began_ && !summary_.stored && engine_.target_ && engine_.target_->IsOpen()) {
            // Whatever the pass wrote goes; a rollback the file refuses is done by closing it.
            try {
                if (engine_.target_->InTransaction()) engine_.target_->Rollback();
            } catch (const vb::Error&) {
                engine_.target_->Close();
            }
        }
        engine_.passes_.push_back(summary_);
        if (engine_.onPass_) engine_.onPass_(summary_);
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // Without its transaction (its start failed and was ignored) the pass stored row by row.
    void Commit(long line) {
        summary_.stored = !began_ || engine_.steps_.Step(line, [&] { vb::Need(engine_.target_).CommitTrans(); });
    }
    PassSummary& Summary() { return summary_; }

private:
    ImportEngine& engine_;
    PassSummary summary_;
    bool began_ = false;
};

ImportEngine::ImportEngine(StepRunner& steps, ConfirmFn confirm) : steps_(steps), confirm_(std::move(confirm)) {}

ImportEngine::~ImportEngine() = default;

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
    steps_.Step(100, [&] { target_ = dao::OpenDatabase(DatabaseFile(targetFolder)); });
    SettingsMacroPass();
    SettingsBufferPass();
}

void ImportEngine::ImportFromDatabase(const std::string& sourceFolder, const std::string& targetFolder) {
    CloseOnExit closing{source_, target_};
    steps_.Step(100, [&] { source_ = dao::OpenDatabase(DatabaseFile(sourceFolder), true); });
    steps_.Step(105, [&] { target_ = dao::OpenDatabase(DatabaseFile(targetFolder)); });
    DatabaseMacroPass();
    DatabaseBufferPass();
    CategoryPass();
    CodePiecePass();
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
    if (onRow_) onRow_(RowNote{s.name, action, item});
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
        bool atEnd = true;
        // A walk that cannot tell its end or move on stops there: going on would repeat a row.
        if (!steps_.Step(line, [&] { atEnd = vb::Need(rs).Eof(); }) || atEnd) return;
        row();
        if (!steps_.Step(line + 1, [&] { rs->MoveNext(); })) return;
    }
}

ImportEngine::Answer ImportEngine::Conflict(const dao::Value& target, const std::string& code,
                                            const std::string& keyText, bool noKey) {
    if (IsEmptyCode(target) || target.AsText() == code) return Answer::Replace;
    std::string noConfirmation = "0";
    steps_.Step(800, [&] { noConfirmation = registry::GetSetting(kApp, "Carryover", "NoConfirmation", "0"); });
    if (noConfirmation == "1") return Answer::Replace;
    return confirm_(target.AsText(), code, keyText, noKey) ? Answer::Replace : Answer::Keep;
}

void ImportEngine::AddOrReplace(Pass& pass, const std::string& item, bool found, const dao::Value& code,
                                const RowWrite& write) {
    const auto& rs = write.target;
    if (!found) {
        const bool added = steps_.Step(write.addLine, [&] {
            rs->AddNew();
            write.keyFields();
            write.changedFields();
            rs->Update();
        });
        Note(pass, added ? RowAction::Added : RowAction::Skipped, item);
        return;
    }
    // An empty source never empties the target's code: nothing differs that could be kept.
    if (IsEmptyCode(code)) {
        Note(pass, RowAction::Unchanged, item);
        return;
    }
    dao::Value current;
    if (!steps_.Step(write.readLine, [&] { current = rs->Fields("Code").Value(); })) {
        Note(pass, RowAction::Skipped, item);
        return;
    }
    const std::string newCode = code.AsText();
    if (Conflict(current, newCode, write.keyText, write.noKey) == Answer::Keep) {
        Note(pass, RowAction::Kept, item);
        return;
    }
    const bool same = !current.IsNull() && current.AsText() == newCode;
    const bool stored = steps_.Step(write.storeLine, [&] {
        rs->Edit();
        write.changedFields();
        rs->Update();
    });
    Note(pass, !stored ? RowAction::Skipped : same ? RowAction::Unchanged : RowAction::Replaced, item);
}

// --- From the old settings ---

void ImportEngine::SettingsMacroPass() {
    Pass pass(*this, "macro definitions", 110);
    const auto rs = OpenTable(115, target_, "MacroDefs", "Key");
    for (long key = 'A'; key <= 'Z'; ++key) {
        if (!IsMacroLetter(key)) continue;
        const std::string name = HotKeyName(key);
        std::string code;
        bool enabled = false;
        const bool read = steps_.Step(120, [&] {
            code = registry::GetSetting(kApp, "CodeAutomation", std::to_string(key), "");
            enabled = UseValueEnables(registry::GetSetting(kApp, "CodeAutomation", "Use" + std::to_string(key), "-1"));
        });
        if (!read) {
            Note(pass, RowAction::Skipped, name);
            continue;
        }
        // A key the old settings hold no code for is no macro of the user's: nothing to count or store.
        if (code.empty()) continue;
        bool found = false;
        if (!steps_.Step(130, [&] {
                vb::Need(rs).Seek("=", key);
                found = !rs->NoMatch();
            })) {
            Note(pass, RowAction::Skipped, name);
            continue;
        }
        AddOrReplace(pass, name, found, code,
                     {.target = rs, .addLine = 140, .readLine = 150, .storeLine = 160,
                      .keyFields = [&] { rs->Fields("Key") = key; },
                      .changedFields = [&] {
                          rs->Fields("Code") = code;
                          rs->Fields("Enabled") = enabled;
                      },
                      .keyText = name});
    }
    steps_.Step(190, [&] { vb::Need(rs).Close(); });
    pass.Commit(195);
}

void ImportEngine::SettingsBufferPass() {
    Pass pass(*this, "copy-and-paste buffers", 210);
    const auto rs = OpenTable(215, target_, "CPBuffers", "Key");
    for (long key = 0; key <= kLastBuffer; ++key) {
        const std::string name = "buffer " + std::to_string(key);
        std::string code;
        if (!steps_.Step(220, [&] {
                code = registry::GetSetting(kApp, "CodeAutomation", "AdditionalCPBuffer" + std::to_string(key), "");
            })) {
            Note(pass, RowAction::Skipped, name);
            continue;
        }
        if (code.empty()) continue;
        bool found = false;
        if (!steps_.Step(230, [&] {
                vb::Need(rs).Seek("=", key);
                found = !rs->NoMatch();
            })) {
            Note(pass, RowAction::Skipped, name);
            continue;
        }
        AddOrReplace(pass, name, found, code,
                     {.target = rs, .addLine = 240, .readLine = 250, .storeLine = 260,
                      .keyFields = [&] { rs->Fields("Key") = key; },
                      .changedFields = [&] { rs->Fields("Code") = code; },
                      .keyText = "Ctrl+Shift+" + std::to_string(key)});
    }
    steps_.Step(290, [&] { vb::Need(rs).Close(); });
    pass.Commit(295);
}

// --- From another code database ---

void ImportEngine::DatabaseMacroPass() {
    Pass pass(*this, "macro definitions", 310);
    const auto target = OpenTable(315, target_, "MacroDefs", "Key");
    const auto source = OpenTable(316, source_, "MacroDefs", "");
    Walk(320, source, [&] {
        dao::Value key;
        std::string code;
        bool enabled = false;
        // Code and Enabled are read together: a row with either unreadable is skipped whole.
        if (!steps_.Step(330, [&] {
                key = vb::Need(source).Fields("Key").Value();
                code = source->Fields("Code").Value().AsText();
                enabled = source->Fields("Enabled").Value().AsBoolean();
            })) {
            Note(pass, RowAction::Skipped, "a macro definition");
            return;
        }
        std::string name = key.IsNull() ? std::string("key (none)") : "key " + key.AsText();
        // The macro table has a row for each hot key and no other: a row under any other key
        // could never be seen, edited or run.
        if (key.IsNull() || key.Kind() != dao::ValueKind::Long || !codedb::IsHotKeyCode(static_cast<long>(key.AsLong()))) {
            Unusable(pass, name, kNoHotKey);
            return;
        }
        bool found = false;
        long targetKey = 0;
        if (!steps_.Step(340, [&] {
                vb::Need(target).Seek("=", key);
                found = !target->NoMatch();
                if (found) targetKey = static_cast<long>(target->Fields("Key").Value().AsLong());
            })) {
            Note(pass, RowAction::Skipped, name);
            return;
        }
        if (found && !HotKeyName(targetKey).empty()) name = HotKeyName(targetKey);
        if (!found && !key.IsNull() && !HotKeyName(static_cast<long>(key.AsLong())).empty())
            name = HotKeyName(static_cast<long>(key.AsLong()));
        // A key that is no hot key is asked about without a key name, never under a wrong one.
        const std::string keyText = HotKeyName(targetKey);
        AddOrReplace(pass, name, found, code,
                     {.target = target, .addLine = 350, .readLine = 360, .storeLine = 370,
                      .keyFields = [&] { target->Fields("Key") = key; },
                      .changedFields = [&] {
                          target->Fields("Code") = code;
                          target->Fields("Enabled") = enabled;
                      },
                      .keyText = keyText, .noKey = keyText.empty()});
    });
    steps_.Step(390, [&] { vb::Need(target).Close(); });
    steps_.Step(391, [&] { vb::Need(source).Close(); });
    pass.Commit(395);
}

void ImportEngine::DatabaseBufferPass() {
    Pass pass(*this, "copy-and-paste buffers", 410);
    const auto target = OpenTable(415, target_, "CPBuffers", "Key");
    const auto source = OpenTable(416, source_, "CPBuffers", "");
    Walk(420, source, [&] {
        dao::Value key;
        std::string code;
        if (!steps_.Step(430, [&] {
                key = vb::Need(source).Fields("Key").Value();
                code = source->Fields("Code").Value().AsText();
            })) {
            Note(pass, RowAction::Skipped, "a buffer");
            return;
        }
        const std::string name = "buffer " + (key.IsNull() ? std::string("(none)") : key.AsText());
        if (key.IsNull() || key.Kind() != dao::ValueKind::Long || key.AsLong() < 0 || key.AsLong() > kLastBuffer) {
            Unusable(pass, name, kNoBuffer);
            return;
        }
        bool found = false;
        long targetKey = 0;
        if (!steps_.Step(440, [&] {
                vb::Need(target).Seek("=", key);
                found = !target->NoMatch();
                if (found) targetKey = static_cast<long>(target->Fields("Key").Value().AsLong());
            })) {
            Note(pass, RowAction::Skipped, name);
            return;
        }
        AddOrReplace(pass, name, found, code,
                     {.target = target, .addLine = 450, .readLine = 460, .storeLine = 470,
                      .keyFields = [&] { target->Fields("Key") = key; },
                      .changedFields = [&] { target->Fields("Code") = code; },
                      .keyText = "Ctrl+Shift+" + std::to_string(targetKey)});
    });
    steps_.Step(490, [&] { vb::Need(target).Close(); });
    steps_.Step(491, [&] { vb::Need(source).Close(); });
    pass.Commit(495);
}

void ImportEngine::CategoryPass() {
    Pass pass(*this, "categories", 510);
    const auto target = OpenTable(515, target_, "Categories", "Name");
    const auto source = OpenTable(516, source_, "Categories", "");
    Walk(520, source, [&] {
        dao::Value stored;
        if (!steps_.Step(530, [&] { stored = vb::Need(source).Fields("Name").Value(); })) {
            Note(pass, RowAction::Skipped, "a category");
            return;
        }
        if (IsNameless(stored)) {
            Unusable(pass, "a category", kNameless);
            return;
        }
        const std::string name = stored.AsText();
        bool found = false;
        if (!steps_.Step(540, [&] {
                vb::Need(target).Seek("=", name);
                found = !target->NoMatch();
            })) {
            Note(pass, RowAction::Skipped, name);
            return;
        }
        if (found) {
            Note(pass, RowAction::Unchanged, name);
            return;
        }
        const bool added = steps_.Step(550, [&] {
            target->AddNew();
            target->Fields("Name") = name;
            target->Update();
        });
        Note(pass, added ? RowAction::Added : RowAction::Skipped, name);
    });
    steps_.Step(590, [&] { vb::Need(target).Close(); });
    steps_.Step(591, [&] { vb::Need(source).Close(); });
    pass.Commit(595);
}

void ImportEngine::CodePiecePass() {
    Pass pass(*this, "code pieces", 610);
    const auto targetPieces = OpenTable(611, target_, "CodeChunks", "CategName");
    const auto sourcePieces = OpenTable(612, source_, "CodeChunks", "");
    const auto sourceCategories = OpenTable(613, source_, "Categories", "Categ");
    const auto targetCategories = OpenTable(614, target_, "Categories", "Name");
    Walk(620, sourcePieces, [&] {
        dao::Value storedName;
        dao::Value categ;
        dao::Value code;
        if (!steps_.Step(630, [&] {
                storedName = vb::Need(sourcePieces).Fields("Name").Value();
                categ = sourcePieces->Fields("Categ").Value();
                code = sourcePieces->Fields("Code").Value();
            })) {
            Note(pass, RowAction::Skipped, "a code piece");
            return;
        }
        if (IsNameless(storedName)) {
            Unusable(pass, "a code piece", kNameless);
            return;
        }
        const std::string name = storedName.AsText();
        dao::Value storedCategory;
        bool found = false;
        if (!steps_.Step(640, [&] {
                vb::Need(sourceCategories).Seek("=", categ);
                found = !sourceCategories->NoMatch();
                if (found) storedCategory = sourceCategories->Fields("Name").Value();
            })) {
            Note(pass, RowAction::Skipped, name);
            return;
        }
        // Its category was not imported either: the piece would have nowhere to go.
        if (!found || IsNameless(storedCategory)) {
            Unusable(pass, name, kNoCategory);
            return;
        }
        const std::string categoryName = storedCategory.AsText();
        const std::string item = categoryName + "/" + name;
        dao::Value targetCateg;
        if (!steps_.Step(650, [&] {
                vb::Need(targetCategories).Seek("=", categoryName);
                found = !targetCategories->NoMatch();
                if (found) targetCateg = targetCategories->Fields("Categ").Value();
            }) ||
            !found) {
            Note(pass, RowAction::Skipped, item);
            return;
        }
        if (!steps_.Step(660, [&] {
                vb::Need(targetPieces).Seek("=", targetCateg, name);
                found = !targetPieces->NoMatch();
            })) {
            Note(pass, RowAction::Skipped, item);
            return;
        }
        AddOrReplace(pass, item, found, code,
                     {.target = targetPieces, .addLine = 670, .readLine = 680, .storeLine = 690,
                      .keyFields =
                          [&] {
                              targetPieces->Fields("Categ") = targetCateg;
                              targetPieces->Fields("Name") = name;
                          },
                      .changedFields = [&] { targetPieces->Fields("Code") = code; },
                      .keyText = "", .noKey = true});
    });
    steps_.Step(696, [&] { vb::Need(targetPieces).Close(); });
    steps_.Step(697, [&] { vb::Need(sourcePieces).Close(); });
    steps_.Step(698, [&] { vb::Need(sourceCategories).Close(); });
    steps_.Step(699, [&] { vb::Need(targetCategories).Close(); });
    pass.Commit(700);
}

}  // namespace carryover
