#include "platform/vbide/files/UserFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/forms/Interaction.h"
#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/files/DiskVersion.h"
#include "platform/vbide/files/OneSave.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/IdeConstants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

// "<file> has changed on disk since it was opened. Overwrite it?"; No raises kErrOverwriteDeclined.
// Within a save the answer holds for the file, unless asked `again` (it changed since the answer).
void AskToOverwrite(const std::string& nativePath, bool again, const std::string& savedBy = std::string(),
                    const std::string& mine = std::string());

namespace {

// What the user can do about a file the IDE will not write, so that the edit it keeps in memory
// reaches a file: only ways that work for this file ("" when the reason itself says it).
std::string WayOn(const std::string& nativePath, fso::FileProblem problem) {
    namespace fs = std::filesystem;
    const std::string ext = fs::path(nativePath).extension().string();
    const bool project = SameName(ext, ".vbp") || SameName(ext, ".vbg");
    const std::string saveAs = SameName(ext, ".vbp")   ? "save the project as a file of its own (Save Project As)"
                               : SameName(ext, ".vbg") ? "save the group as a file of its own (Save Project Group As)"
                                                       : "save it as a file of its own (Save As)";
    std::error_code ec;
    switch (problem) {
        case fso::FileProblem::Link: {
            const fs::path target = fs::canonical(nativePath, ec);
            if (ec) return saveAs + ", or put a file of its own in the link's place";
            std::string text = saveAs;
            // The project's files are found from the folder of the path it was opened by: the
            // file the link points to opens as the same project only from the same folder.
            if (project && target.parent_path() == fs::canonical(fs::path(nativePath).parent_path(), ec))
                text += ", open it by the file the link points to ('" + ToIdePath(target.string()) + "')";
            return text + ", or put a copy of '" + ToIdePath(target.string()) + "' in the link's place";
        }
        case fso::FileProblem::HardLinked:
            return saveAs + ", or give this name a file of its own (copy the file, then move the copy over it; "
                            "the other names keep the old content)";
        case fso::FileProblem::ReadOnly: {
            // Only the file's owner (or root) may give it write permission: anyone else is left the
            // way that is theirs.
            struct stat st {};
            const bool owner = ::stat(nativePath.c_str(), &st) == 0 && (::geteuid() == 0 || ::geteuid() == st.st_uid);
            if (!owner) return saveAs;
            return saveAs + ", or let it be written (chmod u+w '" + nativePath + "') and save again";
        }
        case fso::FileProblem::Failed:
            if (!fso::FolderRefusesWrites(nativePath)) return "";
            return std::string(project ? "save it" : "save it, and the project file when it is there too,") +
                   " in a folder you can write (Save As)" +
                   ", or let this user write in '" + ToIdePath(fs::path(nativePath).parent_path().string()) + "'";
        default: return "";
    }
}

// How often a write starts again after another program saved the file while it was written.
constexpr int kWriteAttempts = 5;

// `why`: the system's reason for a step it refused ("" for none known); `step`: "read" or "written".
[[noreturn]] void Refuse(const std::string& nativePath, fso::FileProblem problem, const std::string& why,
                         const char* step) {
    std::string text = "Path/File access error: '" + ToIdePath(nativePath) + "'";
    if (problem != fso::FileProblem::Failed)
        text += " " + fso::ProblemText(problem);
    else if (!why.empty())
        text += std::string(" cannot be ") + step + ": " + why;
    if (std::string(step) == "written") {
        if (const std::string way = WayOn(nativePath, problem); !way.empty()) text += ": " + way;
    }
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

void WriteUserFile(const std::string& nativePath, const std::string& bytes, DiskVersion* written,
                   const std::optional<fso::FileStamp>& judged) {
    fso::FileProblem problem = fso::FileProblem::None;
    fso::FileStamp stamp;
    std::string why;
    std::optional<fso::FileStamp> agreed = judged;
    for (int attempt = 1;; ++attempt) {
        const std::int64_t before = fso::NowNs();
        bool changed = false;
        const auto unchanged = [&](const std::string& at) { return !agreed || fso::StillAsStamped(at, *agreed); };
        if (fso::WriteFileLookingAgain(nativePath, bytes, unchanged, changed, &problem, fso::LinkRule::Refuse, &stamp,
                                       fso::FolderSync::AtBatchEnd, &why)) {
            if (written) *written = DiskVersion(stamp, bytes, before);
            return;
        }
        if (!changed) Refuse(nativePath, problem, why, "written");
        if (attempt == kWriteAttempts) {
            throw vb::Error(kErrPathFileAccess, "Path/File access error: '" + ToIdePath(nativePath) +
                                                    "' was saved by another program at each of " +
                                                    std::to_string(kWriteAttempts) +
                                                    " tries to write it; it is left as that program saved it");
        }
        // Another program saved it after the question (or after it was read): the answer given was
        // about another text.
        agreed = fso::StampOf(nativePath);
        AskToOverwrite(nativePath, true);
    }
}

std::optional<fso::FileStamp> ConfirmOverwrite(const std::string& nativePath, const DiskVersion& seen) {
    return ConfirmOverwrite(nativePath, seen, std::string(), std::string());
}

std::optional<fso::FileStamp> ConfirmOverwrite(const std::string& nativePath, const DiskVersion& seen,
                                               const std::string& savedBy, const std::string& mine) {
    if (!seen.Known()) return std::nullopt;
    // What cannot be written over (a link, a special or read-only file) is refused by the write
    // itself, with its reason: a question first would ask about nothing.
    if (fso::WriteProblem(nativePath) != fso::FileProblem::None) return std::nullopt;
    // Taken before the comparison reads anything: a save of another program's from here on is seen
    // by the write.
    fso::FileStamp judged;
    if (seen.Compare(nativePath, &judged) == DiskVersion::Now::Changed) AskToOverwrite(nativePath, false, savedBy, mine);
    return judged;
}

void AskToOverwrite(const std::string& nativePath, bool again, const std::string& savedBy, const std::string& mine) {
    // Named as the user's system writes it: the user finds the file by that path.
    const std::string& name = nativePath;
    // Asked again, the file changed after the first answer: whoever saved it then, it was not this
    // run's other project.
    const std::string question =
        savedBy.empty() || again
            ? name + " has changed on disk since it was opened. Overwrite it?"
            : name + " was saved by project '" + savedBy + "' of this run after project '" + mine +
                  "' opened its own copy, which has changes of its own. Overwrite it with " + mine +
                  "'s copy? Yes discards what " + savedBy + " saved in it; No keeps it, and " + mine +
                  "'s changes stay unsaved.";
    auto* const answers = OneSave::Answers();
    bool yes = false;
    if (answers && !again && answers->count(nativePath) != 0) {
        yes = answers->at(nativePath);
    } else {
        yes = forms::MsgBox(question, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                            kIdeMessageTitle) == forms::vbYes;
        if (answers) (*answers)[nativePath] = yes;
    }
    if (yes) return;
    if (savedBy.empty() || again) {
        throw vb::Error(kErrOverwriteDeclined,
                        "'" + name + "' was not saved: another program changed it, and it is kept as that program left it");
    }
    throw vb::Error(kErrOverwriteDeclined, "'" + name + "' was not saved: project '" + savedBy +
                                               "' of this run saved its own copy of it first, and it is kept as " +
                                               savedBy + " saved it; " + mine + "'s changes stay unsaved");
}

}  // namespace vbide
