#pragma once
// A disk with no room left, for the process that makes it: a small file system of its own put over
// one folder in a mount namespace of its own, so that nothing outside that process sees it.  A test
// forks a child (ChildProcess) and makes it there first.
#include <string>

namespace test_support {

// Puts a new, small file system over `folder`, holding the regular files the folder held (its
// files, not its subfolders), and fills it to the last byte with a file named `filler`.  Needs root
// or a system that lets a user make a user namespace; false, with nothing changed that another
// process sees, when this process can make none.
bool MakeFullFileSystem(const std::string& folder, const std::string& filler = "filler");

// The names in `folder`, sorted, one per line: what a run left there.
std::string FolderNames(const std::string& folder);

}  // namespace test_support
