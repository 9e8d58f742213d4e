#pragma once
// Whether a folder the user named holds a code database the import can open, and if not, why: the
// reason the system gives, never "does not contain" for a file that is there but cannot be reached
// (a folder this user may not search), for a folder that does not exist, or for a link whose target
// has gone.  Asking for the file's place again would invite putting a fresh copy over the user's.
#include <string>

namespace carryover {

// What follows the folder's name in a sentence when it holds no usable 'Ziruduzoda.dov': "does not
// exist", "is not a folder", "cannot be searched by this user (Permission denied), ...", "does not
// contain a 'Ziruduzoda.dov' file", a dangling link named with its target, an empty file (0 bytes);
// "" when it holds one (a regular file with something in it).
std::string WhyNoDatabase(const std::string& folder);

// The window's line under a folder box for what WhyNoDatabase said of it: kFolderHasDatabase,
// kFolderHasNoDatabase (also for an empty box), or the reason as a sentence of its own ("This folder
// does not exist.").
std::string FolderStatusLine(const std::string& whyNoDatabase);

}  // namespace carryover
