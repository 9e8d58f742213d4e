#include "platform/vbide/files/UserFiles.h"

#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/lang/IdeText.h"

namespace vbide {

namespace {

[[noreturn]] void Refuse(const std::string& nativePath, fso::FileProblem problem) {
    std::string text = "Path/File access error: '" + ToIdePath(nativePath) + "'";
    if (problem != fso::FileProblem::Failed) text += " " + fso::ProblemText(problem);
    throw vb::Error(kErrPathFileAccess, text);
}

}  // namespace

std::string ReadUserFile(const std::string& nativePath) {
    std::string bytes;
    fso::FileProblem problem = fso::FileProblem::None;
    if (fso::ReadFile(nativePath, bytes, &problem)) return bytes;
    if (problem == fso::FileProblem::Missing) {
        throw vb::Error(vb::kErrFileNotFound, "File not found: '" + ToIdePath(nativePath) + "'");
    }
    Refuse(nativePath, problem);
}

void CheckWritable(const std::string& nativePath) {
    const fso::FileProblem problem = fso::WriteProblem(nativePath);
    if (problem != fso::FileProblem::None) Refuse(nativePath, problem);
}

void WriteUserFile(const std::string& nativePath, const std::string& bytes) {
    fso::FileProblem problem = fso::FileProblem::None;
    if (!fso::WriteFileAtomic(nativePath, bytes, &problem)) Refuse(nativePath, problem);
}

}  // namespace vbide
