// The connection to the shared code database, and the additional buffers that live in its table
// CPBuffers from one run of the IDE to the next.
#include "codedb/CodeDatabaseLayout.h"

#include "globals/CDialogs.h"
#include "globals/CGlobals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/win/Screen.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

namespace {

const char* const kApp = "Quorvane";
const char* const kSection = "Assistants";
const char* const kKey = "CodeDbPath";

std::string DatabaseFile(const std::string& folder) {
    return fso::JoinPath(folder, codedb::kFileName);
}

}  // namespace

void Scrivener::OpenCodeDatabase(const std::string& folder) {
    vb::ResumeNext([&] { oG_->SetCodeDatabase(dao::OpenDatabase(DatabaseFile(folder))); });
}

void Scrivener::InitCodeAutomation() {
    const win::HourglassScope hourglass;
    if (!oG_) return;
    if (!oG_->CodeDatabase()) {
        std::string folder;
        vb::ResumeNext([&] { folder = registry::GetSetting(kApp, kSection, kKey, ""); });
        oG_->SetCodeDbPath(folder);
        if (!folder.empty()) {
            if (fso::FileExists(DatabaseFile(folder))) {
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
            if (!own.empty() && fso::FileExists(DatabaseFile(own))) {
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
    const auto database = oG_->CodeDatabase();
    if (!database) return;
    vb::ResumeNext([&] {
        const auto buffers = database->OpenRecordset("CPBuffers", dao::dbOpenTable);
        buffers->SetIndex("Key");
        for (int i = 0; i < 10; ++i) {
            vb::ResumeNext([&] {
                buffers->Seek("=", dao::Value(i));
                if (buffers->NoMatch()) return;
                const dao::Value code = buffers->Fields("Code").Value();
                // A Null leaves the buffer as it is.
                if (!code.IsNull()) additionalBuffers_[static_cast<std::size_t>(i)] = code.AsText();
            });
        }
        buffers->Close();
    });
}

void Scrivener::CloseCodeAutomation() {
    const win::HourglassScope hourglass;
    if (!oG_) return;
    const auto database = oG_->CodeDatabase();
    if (!database) return;
    vb::ResumeNext([&] {
        const auto buffers = database->OpenRecordset("CPBuffers", dao::dbOpenTable);
        buffers->SetIndex("Key");
        for (int i = 0; i < 10; ++i) {
            const bool stored = vb::ResumeNext([&] {
                buffers->Seek("=", dao::Value(i));
                if (buffers->NoMatch()) {
                    buffers->AddNew();
                    buffers->Fields("Key").SetValue(dao::Value(i));
                } else {
                    buffers->Edit();
                }
                buffers->Fields("Code").SetValue(dao::Value(additionalBuffers_[static_cast<std::size_t>(i)]));
                buffers->Update();
            });
            // A row the table refuses must not stay pending and spoil the next one.
            if (!stored && buffers->EditMode() != dao::dbEditNone)
                vb::ResumeNext([&] { buffers->CancelUpdate(); });
        }
        buffers->Close();
    });
}

}  // namespace scrivener
