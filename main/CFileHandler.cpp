#include "main/CFileHandler.h"

#include "contracts/CSylvan.h"
#include "globals/CGlobals.h"
#include "holdings/LoadedProject.h"
#include "holdings/LoadedProjects.h"
#include "holdings/WrittenFiles.h"
#include "main/CoreSettings.h"
#include "main/IdeAccess.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vb/Notices.h"
#include "platform/vbide/events/Events.h"
#include "platform/vbide/events/FileControlEvents.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBProject.h"

namespace core {

void CFileHandler::ConnectToEvents() {
    FileHandler = vb::Need(IdeEvents(vb::Need(oG_).VBInstance())).FileControlEvents(nullptr);
    request_ = FileHandler->RequestWriteFile.Connect(
        [this](vbide::VBProjectPtr p, std::string file, bool& cancel) { FileHandler_RequestWriteFile(p, file, cancel); });
    after_ = FileHandler->AfterWriteFile.Connect([this](vbide::VBProjectPtr p, long type, std::string file, long result) {
        FileHandler_AfterWriteFile(p, type, file, result);
    });
    saved_ = FileHandler->AfterSave.Connect([this](vbide::VBProjectPtr p) { FileHandler_AfterSave(p); });
}

void CFileHandler::DisconnectFromEvents() {
    request_.Disconnect();
    after_.Disconnect();
    saved_.Disconnect();
    FileHandler.reset();
}

// The old backup stays until a complete new copy takes its place (the copy is written aside and
// renamed over it), so a copy that fails half-way never leaves the file without a backup.  A file
// that does not exist yet has no old content: its stale backup goes, as the save makes it a new file.
void CFileHandler::FileHandler_RequestWriteFile(const vbide::VBProjectPtr& /*VBProject*/,
                                                const std::string& FileName, bool& /*Cancel*/) {
    bool backup = false;
    vb::ResumeNext([&] { backup = ReadFlag(keys::Backup); });
    if (!backup) return;
    const std::string file = vbide::ToNativePath(FileName);
    const std::string bak = file + std::string(holdings::WrittenFiles::kBackup);
    if (fso::FileExists(file)) {
        std::string why;
        if (!vb::ResumeNext([&] { fso::FileCopy(file, bak, fso::FolderSync::AtBatchEnd, &why); })) {
            // The save goes on (what the user wrote is stored), but the copy asked for is not there.
            vb::NotifyFailure("The backup copy '" + vbide::ToIdePath(bak) + "' cannot be written" +
                              (why.empty() ? std::string() : ": " + why) + "; '" + vbide::ToIdePath(file) +
                              "' is saved without it.");
        }
    } else {
        vb::ResumeNext([&] { fso::Kill(bak); });
    }
}

// A project file written under a new name ("Save Project As") takes its companion file along: the
// path follows the written file every time, not only the first time.
void CFileHandler::FileHandler_AfterWriteFile(const vbide::VBProjectPtr& VBProject, long FileType,
                                              const std::string& FileName, long /*Result*/) {
    auto& oG = vb::Need(oG_);
    if (oG.RefreshAfterSave() == 1) {
        vb::ResumeNext([&] { vb::Need(oG.Explorer()).WrapRefreshComponentAfterSave(VBProject, FileType, FileName); });
    }
    if (!VBProject || FileType != kProjectFileType || FileName.size() < 3) return;  // the group file: no project's
    if (const auto entry = EntryOf(VBProject)) entry->SetsQVI(holdings::WrittenFiles::CompanionFileOf(FileName));
}

// Every save of a project, of any of its files, or of everything stores the project's companion
// file, once, at its end: a save that writes only components (the project file unchanged) is as much
// a save of the project, and so is one that had no file to write (a task added since is kept).
// Stored after every file instead, a save of thousands of files rebuilt a large companion file's
// text thousands of times.  A save that leaves the project file itself with changes (a component
// saved under a new name, which the project file must then list) has not settled where the project
// lives: its own save may go to another folder (Save Project As), and the state goes beside the
// project file there.  Stored now, it would be written (or refused) beside a project file about to
// be left; it is stored with the project file's save, or at the end.
void CFileHandler::FileHandler_AfterSave(const vbide::VBProjectPtr& VBProject) {
    if (VBProject && VBProject->FileDirty()) return;
    if (const auto entry = EntryOf(VBProject)) vb::ResumeNext([&] { entry->StoreToFile(); });
}

// The project's own state: a same-named project open beside it has a companion file of its own.
std::shared_ptr<holdings::LoadedProject> CFileHandler::EntryOf(const vbide::VBProjectPtr& VBProject) const {
    std::shared_ptr<holdings::LoadedProject> entry;
    if (VBProject) vb::ResumeNext([&] { entry = vb::Need(vb::Need(oG_).LoadedProjects()).ItemFor(*VBProject); });
    return entry;
}

}  // namespace core
