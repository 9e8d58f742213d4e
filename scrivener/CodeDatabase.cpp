// The connection to the shared code database, and the additional buffers that live in its table
// CPBuffers from one run of the IDE to the next.
#include "codedb/CodeDatabaseLayout.h"
#include "codedb/RowWrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Screen.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

namespace {

const char* const kApp = "Quorvane";
const char* const kSection = "Assistants";
const char* const kKey = "CodeDbPath";
const char* const kDatabaseTitle = "Code Database";

std::string DatabaseFile(const std::string& folder) {
    return fso::JoinPath(folder, codedb::kFileName);
}

// What the engine says after the file's name ("': it is empty (0 bytes)"), "" when it says nothing more.
std::string SaidAfterName(const std::string& text) {
    const std::string_view end = std::string_view(text).substr(0, text.size() - (text.ends_with('.') ? 1 : 0));
    const auto at = end.rfind("': ");
    return at == std::string_view::npos ? std::string() : std::string(end.substr(at + 3));
}

// Why a file that is there could not be opened, in the user's words.
std::string UnopenedReason(const vb::Error& e) {
    const std::string more = SaidAfterName(e.Description());
    switch (e.Number()) {
        case dao::kErrDaoLocked:
            return "it is locked by another program";
        case dao::kErrDaoUnrecognizedFormat:
            return more.empty() ? "it is not a database" : more;
        case dao::kErrDaoDatabaseDamaged:
            return "it is damaged";
        case dao::kErrDaoFileNotFound:
            return more.empty() ? "it was not found" : more;
        case dao::kErrDaoNotAFile:
            return "it is not a regular file (a folder or a pipe has its name)";
        case dao::kErrDaoNoPermission: {
            // The engine's sentence names the file, which the box names already; the reason is its
            // end: "its write-ahead log cannot be read beside it (...)", or the system's own words
            // after the name ("Permission denied").
            if (!more.empty()) return more;
            const std::string& text = e.Description();
            const std::string_view end = std::string_view(text).substr(0, text.size() - (text.ends_with('.') ? 1 : 0));
            if (const auto words = end.rfind("' ("); words != std::string_view::npos && end.ends_with(')'))
                return std::string(end.substr(words + 3, end.size() - words - 4));
            return text;
        }
        default:
            return e.Description();
    }
}

// Only nothing at all by the name is missing: a file the user may not reach, or a link to nothing,
// is there, and asking for the database would invite putting a fresh copy in its place.
bool NothingThere(const std::string& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

void Scrivener::OpenCodeDatabase(const std::string& folder) {
    const std::string file = DatabaseFile(folder);
    // No project may take the database for a component, nor a save write module text over it.
    if (const auto vbe = oG_->VBInstance()) vbe->VBProjects()->KeepFile("code database", file, "Quorvane's code database");
    // Whoever needs the database next has it tried again (it could not be opened) or opened anew
    // (another program replaced the file); the file itself is never touched meanwhile.
    std::weak_ptr<int> alive = alive_;
    oG_->SetCodeDatabaseRetry([this, alive] {
        if (!alive.expired()) RetryCodeDatabase();
    });
    try {
        oG_->SetCodeDatabase(dao::OpenDatabase(file));
        SetUnopened("", "");
        return;
    } catch (const vb::Error& e) {
        const bool told = unopened_.file == file;
        SetUnopened(file, UnopenedReason(e));
        if (!told) {
            vb::ResumeNext([&] {
                forms::MsgBox("The code database '" + file + "' could not be opened: " + unopened_.reason +
                                  ".\r\n\r\nThe code database and macro windows stay empty and the copy-and-paste "
                                  "buffers are kept in memory until it opens; it is tried again when they need it.",
                              forms::vbOKOnly | forms::vbExclamation, kDatabaseTitle);
            });
        }
    }
}

void Scrivener::SetUnopened(std::string file, std::string reason) {
    unopened_ = {std::move(file), std::move(reason)};
    oG_->SetCodeDatabaseProblem(unopened_.file.empty() ? std::string()
                                                       : "the code database '" + unopened_.file +
                                                             "' could not be opened: " + unopened_.reason);
}

void Scrivener::RetryCodeDatabase() {
    if (!oG_) return;
    if (oG_->CodeDatabase()) {
        ReadReplacedCodeDatabase();
        return;
    }
    if (unopened_.file.empty()) return;
    try {
        oG_->SetCodeDatabase(dao::OpenDatabase(unopened_.file));
    } catch (const vb::Error& e) {
        SetUnopened(unopened_.file, UnopenedReason(e));
        return;
    }
    SetUnopened("", "");
    // The buffers copied meanwhile stay as copied and are stored at the end with the rest.
    LoadBuffers(true);
}

void Scrivener::ReadReplacedCodeDatabase() {
    const auto open = oG_->CodeDatabase();
    // Only between two steps: a transaction under way finishes on the file it began on.
    if (!open || !open->IsOpen() || open->InTransaction() || !open->Replaced()) return;
    const std::string file = open->Name();
    std::shared_ptr<dao::Database> fresh;
    std::string reason;
    try {
        fresh = dao::OpenDatabase(file);
    } catch (const vb::Error& e) {
        reason = UnopenedReason(e);
    }
    vb::ResumeNext([&] { open->Close(); });
    oG_->SetCodeDatabase(fresh);
    if (!fresh) SetUnopened(file, reason);
    // The windows follow the database the global object holds; what they have not saved is kept
    // and compared with the new file's rows when it is saved.
    // Told as a notice, not a box: it may come at any step (a window's timer notices it), and no
    // question the user answered beforehand is taken by it.
    vb::Notify("The code database '" + file +
               "' was replaced by another program since it was opened (a copy put in its place). " +
               (fresh ? std::string("Quorvane now reads the new file.")
                      : "The new file could not be opened: " + reason + "."));
    if (fresh) LoadBuffers(true);
}

void Scrivener::InitCodeAutomation() {
    const win::HourglassScope hourglass;
    if (!oG_) return;
    if (!oG_->CodeDatabase()) {
        std::string folder;
        vb::ResumeNext([&] { folder = registry::GetSetting(kApp, kSection, kKey, ""); });
        oG_->SetCodeDbPath(folder);
        if (!folder.empty()) {
            if (!NothingThere(DatabaseFile(folder))) {
                OpenCodeDatabase(folder);
            } else {
                // The user is asked, starting from the folder that no longer holds the file; without an
                // answer the stored setting stays for the next start.
                const std::string answer = globals::CDialogs::LocateCodeDatabase(folder);
                oG_->SetCodeDbPath(answer);
                if (!answer.empty()) {
                    OpenCodeDatabase(answer);
                    vb::ResumeNext([&] { registry::SaveSetting(kApp, kSection, kKey, answer); });
                }
            }
        } else {
            const std::string own = fso::AppPath();
            if (!own.empty() && !NothingThere(fso::AppFile(codedb::kFileName))) {
                oG_->SetCodeDbPath(own);
                OpenCodeDatabase(own);
                vb::ResumeNext([&] { registry::SaveSetting(kApp, kSection, kKey, own); });
            } else {
                const std::string answer = globals::CDialogs::LocateCodeDatabase("");
                oG_->SetCodeDbPath(answer);
                if (!answer.empty()) {
                    OpenCodeDatabase(answer);
                    vb::ResumeNext([&] { registry::SaveSetting(kApp, kSection, kKey, answer); });
                }
            }
        }
    }
    LoadBuffers(false);
}

void Scrivener::LoadBuffers(bool keepCopies) {
    const auto database = oG_->CodeDatabase();
    if (!database) return;
    vb::ResumeNext([&] {
        const auto buffers = database->OpenRecordset("CPBuffers", dao::dbOpenTable);
        buffers->SetIndex("Key");
        for (std::size_t i = 0; i < additionalBuffers_.size(); ++i) {
            vb::ResumeNext([&] {
                buffers->Seek("=", dao::Value(static_cast<long>(i)));
                storedBuffers_[i].reset();
                if (buffers->NoMatch()) return;
                const dao::Value code = buffers->Fields("Code").Value();
                // A Null leaves the buffer as it is; so does a copy made while the database could
                // not be opened, which is stored at the end.
                if (code.IsNull()) return;
                storedBuffers_[i] = code.AsText();
                if (keepCopies && changedBuffers_[i]) return;
                additionalBuffers_[i] = code.AsText();
                changedBuffers_[i] = false;
            });
        }
        buffers->Close();
    });
}

void Scrivener::CloseCodeAutomation() {
    const win::HourglassScope hourglass;
    if (!oG_) return;
    RetryCodeDatabase();
    const auto database = oG_->CodeDatabase();
    if (!database) {
        ReportUnstoredBuffers();
        return;
    }
    // A buffer the file refuses (locked by another program for longer than a short wait,
    // read-only) is not lost without a word: the end lists it with the reason.
    std::string reason;
    auto refused = [&](const vb::Error& e) {
        if (reason.empty()) reason = e.Description();
    };
    std::shared_ptr<dao::Recordset> buffers;
    try {
        buffers = database->OpenRecordset("CPBuffers", dao::dbOpenTable);
        buffers->SetIndex("Key");
    } catch (const vb::Error& e) {
        refused(e);
        buffers.reset();
    }
    // After a refusal the rest are not tried: each try would wait for the same lock again.
    for (std::size_t i = 0; i < additionalBuffers_.size() && buffers && reason.empty(); ++i) {
        try {
            StoreBuffer(*database, *buffers, i);
        } catch (const vb::Error& e) {
            refused(e);
            // A row the table refuses must not stay pending and spoil the next one.
            vb::ResumeNext([&] {
                if (buffers->EditMode() != dao::dbEditNone) buffers->CancelUpdate();
            });
        }
    }
    if (buffers) vb::ResumeNext([&] { buffers->Close(); });
    if (!reason.empty()) ListUnstoredBuffers(database->Name(), "did not take them: " + reason);
}

void Scrivener::StoreBuffer(dao::Database& database, dao::Recordset& buffers, std::size_t i) {
    const std::string& mine = additionalBuffers_[i];
    const dao::Value key(static_cast<long>(i));
    for (;;) {
        buffers.Seek("=", key);
        const bool found = !buffers.NoMatch();
        const dao::Value code = found ? buffers.Fields("Code").Value() : dao::Value();
        std::optional<std::string> now;
        if (!code.IsNull()) now = code.AsText();
        if (!changedBuffers_[i]) {
            // Not copied into here: the row stays as whoever last stored it.  Only a row that was
            // never there is added (one another program deleted stays deleted).
            if (found || storedBuffers_[i]) return;
        } else if (found && now != storedBuffers_[i] && now != mine) {
            // Copied into here, and changed in the database by another program since it was read.
            const std::string question = "Copy-and-paste buffer " + std::to_string(i) +
                                         " was changed in the code database by another program while this one "
                                         "ran, and you copied into it here too.\r\n\r\nStore the copy made here? "
                                         "No keeps the one in the database.";
            if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion, "Copy-and-paste buffers") != forms::vbYes) {
                storedBuffers_[i] = now;
                changedBuffers_[i] = false;
                additionalBuffers_[i] = now.value_or(std::string());
                return;
            }
        }
        // Written over the row as just read (or its absence), compared again in the write's own
        // transaction: a change made meanwhile (while the question waited, say) is decided anew.
        const codedb::RowRead seen{found, {{"Code", code}}};
        const auto outcome = codedb::WriteRow(database, {"CPBuffers", "Key", key}, seen, std::nullopt, [&] {
            buffers.Seek("=", key);
            if (found) {
                buffers.Edit();
            } else {
                buffers.AddNew();
                buffers.Fields("Key").SetValue(key);
            }
            buffers.Fields("Code").SetValue(dao::Value(mine));
            buffers.Update();
        });
        if (outcome.found == codedb::RowFound::AsRead) break;
    }
    storedBuffers_[i] = mine;
    changedBuffers_[i] = false;
}

void Scrivener::ReportUnstoredBuffers() {
    if (unopened_.file.empty()) return;
    ListUnstoredBuffers(unopened_.file, "could not be opened: " + unopened_.reason);
}

void Scrivener::ListUnstoredBuffers(const std::string& file, const std::string& why) {
    std::string numbers;
    for (std::size_t i = 0; i < changedBuffers_.size(); ++i)
        if (changedBuffers_[i]) numbers += (numbers.empty() ? "" : ", ") + std::to_string(i);
    if (numbers.empty()) return;
    const std::string message = "Copy-and-paste buffers not stored: " + numbers + ". The code database '" + file +
                                "' " + why + (why.back() == '.' ? "" : ".");
    vb::NotifyFailure(message);
    vb::ResumeNext([&] { forms::MsgBox(message, forms::vbOKOnly | forms::vbExclamation, kDatabaseTitle); });
}

}  // namespace scrivener
