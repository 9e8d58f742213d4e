#pragma once
// How the IDE reads and writes the user's files (projects, groups, components): whole regular files
// only, and never over a read-only file, a link or a special file.  Failures raise the IDE's errors
// with the file's name in the description.
#include <string>

namespace vbide {

// The file's bytes; vb::Error 53 when it is missing, 75 when it is no regular file, too large or
// unreadable.
std::string ReadUserFile(const std::string& nativePath);
// Raises 75 ("Path/File access error: '<file>' is read-only", ...) when the file cannot be replaced.
void CheckWritable(const std::string& nativePath);
// Replaces the file as a whole (see fso::WriteFileAtomic); 75 on failure, nothing written.
void WriteUserFile(const std::string& nativePath, const std::string& bytes);

}  // namespace vbide
