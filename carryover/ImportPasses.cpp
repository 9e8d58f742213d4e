// The import's six passes: macro definitions and buffers from the old settings; macro
// definitions, buffers, categories and code pieces from another code database.  Each reads its
// source, and writes through AddOrReplace (or adds) what the rules of ImportEngine.cpp allow.
#include "carryover/ImportEngine.h"

#include "carryover/ImportPass.h"
#include "codedb/HotKeyCode.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace carryover {

namespace {

// Reasons passed to Unusable together with the name of a source row that breaks a rule, so the row
// is not imported.
constexpr const char* kNoHotKey = "key outside the hot keys";
constexpr const char* kNoBuffer = "buffer number outside 0 to 9";
constexpr const char* kNameless = "no name";
constexpr const char* kNoCategory = "no category";
constexpr const char* kCategoryGone = "category not in the target";

// A category or piece without a name: the code database window has nothing to show for it.
bool IsNameless(const dao::Value& v) {
    // Null and empty text both count as no name. Text made only of spaces is not empty, so it
    // passes.
    return v.IsNull() || v.AsText().empty();
}

}  // namespace

// --- From the old settings ---

void ImportEngine::SettingsMacroPass(Pass& pass) {
    // The target's MacroDefs is opened on its Key index, which the Seek below uses to find the row
    // for a key.
    const auto rs = OpenTable(115, target_, "MacroDefs", "Key");
    // Only codes 'A' (65) to 'Z' (90) are visited, which are the Ctrl+Shift codes. Letters that
    // IsMacroLetter rejects are passed over.
    for (long key = 'A'; key <= 'Z'; ++key) {
        if (!IsMacroLetter(key)) continue;
        const std::string name = HotKeyName(key);
        std::string code;
        bool enabled = false;
        // Both settings are read in one step, and when that step fails the key is noted Skipped.
        // The settings names are the decimal code: for A, "65" holds the code and "Use65" the
        // enabled flag. An absent "Use65" reads as "-1" before UseValueEnables judges it.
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
        // found tells AddOrReplace whether the key already has a row in the target. A failing seek
        // skips the key instead of guessing either way.
        if (!steps_.Step(130, [&] {
                vb::Need(rs).Seek("=", key);
                found = !rs->NoMatch();
            })) {
            Note(pass, RowAction::Skipped, name);
            continue;
        }
        // rowId is the decimal code (e.g. "65"), and row names the same MacroDefs row by its Key
        // for the comparison the write makes. A macro row has no parent.
        AddOrReplace(pass, name, found, code,
                     {.target = rs, .rowId = std::to_string(key),
                      .row = codedb::RowKey("MacroDefs", "Key", dao::Value(key)), .parent = std::nullopt,
                      .addLine = 140, .readLine = 150, .storeLine = 160,
                      .keyFields = [&] { rs->Fields("Key") = key; },
                      .changedFields = [&] {
                          rs->Fields("Code") = code;
                          rs->Fields("Enabled") = enabled;
                      },
                      .keyText = name});
    }
    steps_.Step(190, [&] { vb::Need(rs).Close(); });
}

void ImportEngine::SettingsBufferPass(Pass& pass) {
    const auto rs = OpenTable(215, target_, "CPBuffers", "Key");
    // Keys 0 to kLastImportedBuffer are read from the settings AdditionalCPBuffer0,
    // AdditionalCPBuffer1 and so on. An empty value, like an unset one, is passed over without
    // being counted.
    for (long key = 0; key <= kLastImportedBuffer; ++key) {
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
        // Buffer 3 is looked for and stored under Key 3 with rowId "3", and is asked about as
        // "Ctrl+Shift+3".
        AddOrReplace(pass, name, found, code,
                     {.target = rs, .rowId = std::to_string(key),
                      .row = codedb::RowKey("CPBuffers", "Key", dao::Value(key)), .parent = std::nullopt,
                      .addLine = 240, .readLine = 250, .storeLine = 260,
                      .keyFields = [&] { rs->Fields("Key") = key; },
                      .changedFields = [&] { rs->Fields("Code") = code; },
                      .keyText = "Ctrl+Shift+" + std::to_string(key)});
    }
    steps_.Step(290, [&] { vb::Need(rs).Close(); });
}

// --- From another code database ---

void ImportEngine::DatabaseMacroPass(Pass& pass) {
    // The target is opened on its Key index for seeking. The source names no index, because it is
    // only walked row by row.
    const auto target = OpenTable(315, target_, "MacroDefs", "Key");
    const auto source = OpenTable(316, source_, "MacroDefs", "");
    // Walk runs the lambda for each source row, so a return inside it leaves only that row.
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
        // This name is used until the key is known to be a hot key: for example "key 165", or "key
        // (none)" for Null.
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
                // targetKey is read only when a row is found; otherwise it stays 0, which the key
                // text below relies on.
                if (found) targetKey = static_cast<long>(target->Fields("Key").Value().AsLong());
            })) {
            Note(pass, RowAction::Skipped, name);
            return;
        }
        // Because the key has already passed IsHotKeyCode, one of these two lines always replaces
        // the name: key 165 becomes "Ctrl+Alt+A".
        if (found && !HotKeyName(targetKey).empty()) name = HotKeyName(targetKey);
        if (!found && !key.IsNull() && !HotKeyName(static_cast<long>(key.AsLong())).empty())
            name = HotKeyName(static_cast<long>(key.AsLong()));
        // A key that is no hot key is asked about without a key name, never under a wrong one.
        const std::string keyText = HotKeyName(targetKey);
        // For a key the target lacks, targetKey is still 0 and HotKeyName(0) is "", so keyText is
        // empty and noKey is set. A found row gives its own hot key name.
        AddOrReplace(pass, name, found, code,
                     {.target = target, .rowId = key.AsText(), .row = codedb::RowKey("MacroDefs", "Key", key), .parent = std::nullopt,
                      .addLine = 350, .readLine = 360, .storeLine = 370,
                      .keyFields = [&] { target->Fields("Key") = key; },
                      .changedFields = [&] {
                          target->Fields("Code") = code;
                          target->Fields("Enabled") = enabled;
                      },
                      .keyText = keyText, .noKey = keyText.empty()});
    });
    steps_.Step(390, [&] { vb::Need(target).Close(); });
    steps_.Step(391, [&] { vb::Need(source).Close(); });
}

void ImportEngine::DatabaseBufferPass(Pass& pass) {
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
        // The name comes from the stored key before the key is checked: "buffer 4", or "buffer
        // (none)" for Null.
        const std::string name = "buffer " + (key.IsNull() ? std::string("(none)") : key.AsText());
        // Only a Long from 0 to kLastImportedBuffer is a buffer this pass takes. A Null, a
        // negative value or a non-Long value is unusable.
        if (key.IsNull() || key.Kind() != dao::ValueKind::Long || key.AsLong() < 0 || key.AsLong() > kLastImportedBuffer) {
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
        // rowId is the source key's text, and row finds the target row by that same Key.
        AddOrReplace(pass, name, found, code,
                     {.target = target, .rowId = key.AsText(), .row = codedb::RowKey("CPBuffers", "Key", key), .parent = std::nullopt,
                      .addLine = 450, .readLine = 460, .storeLine = 470,
                      .keyFields = [&] { target->Fields("Key") = key; },
                      .changedFields = [&] { target->Fields("Code") = code; },
                      .keyText = "Ctrl+Shift+" + std::to_string(targetKey)});
    });
    steps_.Step(490, [&] { vb::Need(target).Close(); });
    steps_.Step(491, [&] { vb::Need(source).Close(); });
}

void ImportEngine::CategoryPass(Pass& pass) {
    // Categories is opened on the Name index, so a source category is matched to the target's by
    // name, never by its Categ number.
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
        // Names are compared without letter case: one source category of two so named is added.
        const std::string rowId = vb::UCase(name);
        // Nothing is done for a name already in the target, or already added or planned earlier in
        // this pass. With "Loops" and "LOOPS" in the source, both give rowId "LOOPS", and the
        // second is noted Unchanged.
        if (found || passRows_.count(rowId) != 0) {
            Note(pass, RowAction::Unchanged, name);
            return;
        }
        // While planning, nothing is written. The name is recorded, so a later duplicate counts as
        // Unchanged, and is counted as Added.
        if (pass.Planning()) {
            passRows_[rowId] = codedb::RowRead{true, {}};
            Note(pass, RowAction::Added, name);
            return;
        }
        codedb::RowOutcome outcome;
        // RowRead{} says no row was read. If another program made a category of that name after
        // the seek, WriteRow finds a present row, reports Changed and writes nothing.
        const bool added = steps_.Step(550, [&] {
            outcome = codedb::WriteRow(vb::Need(target_), codedb::RowKey("Categories", "Name", dao::Value(name)),
                                       codedb::RowRead{}, std::nullopt, [&] {
                                           target->AddNew();
                                           target->Fields("Name") = name;
                                           target->Update();
                                       });
        });
        // A category of that name the target has already is the one the pieces go into.
        if (added) passRows_[rowId] = codedb::RowRead{true, {}};
        // The row is Skipped when the step failed, and Added when WriteRow wrote it. Otherwise a
        // category of that name was already there, so it is Unchanged.
        Note(pass, !added ? RowAction::Skipped : outcome.found == codedb::RowFound::AsRead ? RowAction::Added
                                                                                          : RowAction::Unchanged,
             name);
    });
    steps_.Step(590, [&] { vb::Need(target).Close(); });
    steps_.Step(591, [&] { vb::Need(source).Close(); });
}

void ImportEngine::CodePiecePass(Pass& pass) {
    // Category numbers belong to each file. A piece's source Categ is therefore followed to its
    // category's name through sourceCategories (Categ index). That name is then followed to the
    // target's Categ through targetCategories (Name index). targetPieces is sought on its
    // CategName index of Categ and Name.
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
        // The item is written as, for example, "Loops/For each"; notes and questions name the
        // piece this way from here on.
        const std::string item = categoryName + "/" + name;
        dao::Value targetCateg;
        if (!steps_.Step(650, [&] {
                vb::Need(targetCategories).Seek("=", categoryName);
                found = !targetCategories->NoMatch();
                if (found) targetCateg = targetCategories->Fields("Categ").Value();
            })) {
            Note(pass, RowAction::Skipped, item);
            return;
        }
        // The category pass added it or found it; another program may have deleted it since.
        if (!found) {
            Unusable(pass, item, kCategoryGone);
            return;
        }
        dao::Value targetId;
        if (!steps_.Step(660, [&] {
                // The target piece is sought by the translated Categ together with the piece name.
                // A found piece is then addressed by its CodeId.
                vb::Need(targetPieces).Seek("=", targetCateg, name);
                found = !targetPieces->NoMatch();
                if (found) targetId = targetPieces->Fields("CodeId").Value();
            })) {
            Note(pass, RowAction::Skipped, item);
            return;
        }
        // rowId joins the target Categ's text and the upper-cased name, e.g. "12/FOR EACH", so two
        // source pieces that differ only in letter case share it. A piece not yet in the target is
        // addressed by Categ and Name. The target category is given as its parent.
        AddOrReplace(pass, item, found, code,
                     {.target = targetPieces, .rowId = targetCateg.AsText() + "/" + vb::UCase(name),
                      .row = found ? codedb::RowKey("CodeChunks", "CodeId", targetId)
                                   : codedb::RowKey("CodeChunks", "Categ", targetCateg, {{"Name", dao::Value(name)}}),
                      .parent = codedb::RowKey("Categories", "Categ", targetCateg),
                      .addLine = 670, .readLine = 680, .storeLine = 690,
                      .keyFields =
                          [&] {
                              // Both key fields are set, so a new piece lands in the target's
                              // category under the source's name. CodeId is not set here.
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
}

}  // namespace carryover
