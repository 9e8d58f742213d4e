#include "platform/vbide/files/UserFiles.h"

#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/files/DiskVersion.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

namespace {

// `why`: the system's reason for a step it refused ("" for none known); `step`: "read" or "written".
[[noreturn]] void Refuse(const std::string& nativePath, fso::FileProblem problem, const std::string& why,
                         const char* step) {
    std::string text = "Path/File access error: '" + ToIdePath(nativePath) + "'";
    if (problem != fso::FileProblem::Failed)
        text += " " + fso::ProblemText(problem);
    else if (!why.empty())
        text += std::string(" cannot be ") + step + ": " + why;
    throw vb::Error(kErrPathFileAccess, text);
}

}  // namespace

std::string ReadUserFile(const std::string& nativePath, DiskVersion* seen) {
    std::string bytes;
    fso::FileProblem problem = fso::FileProblem::None;
    fso::FileStamp stamp;
    const std::int64_t before = fso::NowNs();
    std::string why;
    if (fso::ReadFile(nativePath, bytes, &problem, true, &stamp, &why)) {
        if (seen) *seen = DiskVersion(stamp, bytes, before);
        return bytes;
    }
    if (problem == fso::FileProblem::Missing) {
        throw vb::Error(vb::kErrFileNotFound, "File not found: '" + ToIdePath(nativePath) + "'");
    }
    Refuse(nativePath, problem, why, "read");
}

void CheckWritable(const std::string& nativePath) {
    std::string why;
    const fso::FileProblem problem = fso::WriteProblem(nativePath, fso::LinkRule::Refuse, &why);
    if (problem != fso::FileProblem::None) Refuse(nativePath, problem, why, "written");
}

void WriteUserFile(const std::string& nativePath, const std::string& bytes, DiskVersion* written) {
    fso::FileProblem problem = fso::FileProblem::None;
    fso::FileStamp stamp;
    const std::int64_t before = fso::NowNs();
    std::string why;
    if (!fso::WriteFileAtomic(nativePath, bytes, &problem, fso::LinkRule::Refuse, &stamp,
                              fso::FolderSync::AtBatchEnd, &why))
        Refuse(nativePath, problem, why, "written");
    if (written) *written = DiskVersion(stamp, bytes, before);
}

void ConfirmOverwrite(const std::string& nativePath, const DiskVersion& seen) {
    if (!seen.Known()) return;
    // What cannot be written over (a link, a special or read-only file) is refused by the write
    // itself, with its reason: a question first would ask about nothing.
    if (fso::WriteProblem(nativePath) != fso::FileProblem::None) return;
    if (seen.Compare(nativePath) != DiskVersion::Now::Changed) return;
    const std::string name = ToIdePath(nativePath);
    auto* const answers = OneSave::Answers();
    bool yes = false;
    if (answers && answers->count(nativePath) != 0) {
        yes = answers->at(nativePath);
    } else {
        yes = forms::MsgBox(name + " has changed on disk since it was opened. Overwrite it?",
                            forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                            kIdeMessageTitle) == forms::vbYes;
        if (answers) answers->emplace(nativePath, yes);
    }
    if (!yes) {
        throw vb::Error(kErrOverwriteDeclined,
                        "'" + name + "' was not saved: another program changed it, and it is kept as that program left it");
    }
}

}  // namespace vbide
