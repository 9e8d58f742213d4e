#pragma once
// File-system calls of the run time and of the Scripting FileSystemObject.
#include <string>

namespace fso {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
void Kill(const std::string& path);                                   // vb::Error 53 when missing
void FileCopy(const std::string& source, const std::string& target);  // complete copy, then rename
std::string GetDriveName(const std::string& path);                    // "C:" or "" on this system's paths
// Joins a folder and a file name the way `folder & "\name"` means on Windows; accepts either separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The same path written with backslashes, for texts the suite shows or uses as keys.
std::string ToBackslashes(const std::string& path);

// Writes a whole file atomically: temporary file in the same folder, flush, rename. false on failure.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);

// The add-in's own folder (App.Path); settable for tests and the host.
std::string AppPath();
void SetAppPath(const std::string& path);  // "" returns to the program's own folder

}  // namespace fso
