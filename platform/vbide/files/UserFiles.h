#pragma once
// How the IDE reads and writes the user's files (projects, groups, components): whole regular files
// only, and never over a read-only file, a link or a special file.  Failures raise the IDE's errors
// with the file's name in the description.
//
// What the program read or wrote is remembered (a DiskVersion), so that a file another program
// changed since is not written over without the user's word.
#include <optional>
#include <string>

#include "platform/fso/FileSystem.h"

namespace vbide {

class DiskVersion;

// The file's bytes; vb::Error 53 when it is missing, 75 when it is no regular file, too large or
// unreadable.  `seen` (when given) receives the version read.
std::string ReadUserFile(const std::string& nativePath, DiskVersion* seen = nullptr);
// Raises 75 ("Path/File access error: '<file>' is read-only", ...) when the file cannot be replaced.
void CheckWritable(const std::string& nativePath);
// Replaces the file as a whole (see fso::WriteFileAtomic); 75 on failure, nothing written.
// `written` (when given) receives the version written.  Within a save (OneSave) the file's folder is
// synced when the save ends, not at once.  A write the system refused says why ("Path/File access
// error: '<file>' cannot be written: Not a directory").  `judged` (from ConfirmOverwrite) is the file
// as it was judged before the write: when another program saved it since, which is looked at again
// once the new content is on disk, right before the rename, nothing is replaced and the question is
// asked again (No raises kErrOverwriteDeclined).
void WriteUserFile(const std::string& nativePath, const std::string& bytes, DiskVersion* written = nullptr,
                   const std::optional<fso::FileStamp>& judged = std::nullopt);
// Before the file `seen` describes is written over: when another program changed it since, asks
// "<file> has changed on disk since it was opened. Overwrite it?" (No the default, so that a key
// pressed in passing keeps the other program's work).  No raises kErrOverwriteDeclined.  A file
// that is gone since, or that `seen` does not know, is written without a question.  Within a save
// (OneSave) a file is asked about once.  Gives back the stamp of the file as judged, for the write to
// look again (nullopt when there was nothing to judge).
std::optional<fso::FileStamp> ConfirmOverwrite(const std::string& nativePath, const DiskVersion& seen);
// The same where the change on disk is known to be this run's own: project `savedBy`'s copy of the
// file (a module the projects of a group share) was saved over it after project `mine`'s copy read
// it.  The question says so, and what each answer keeps.  With `savedBy` empty, as above.
std::optional<fso::FileStamp> ConfirmOverwrite(const std::string& nativePath, const DiskVersion& seen,
                                               const std::string& savedBy, const std::string& mine);

}  // namespace vbide
