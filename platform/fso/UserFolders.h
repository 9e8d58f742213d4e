#pragma once
// The folders of the user's own files, by the XDG rules, worked out in one place so that the
// settings store, the code database and the prompt's history agree on them.
#include <string>

namespace fso {

// $HOME, else the home folder the password database gives; "" when the user has none.
std::string HomeFolder();

// The folder an XDG variable names (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME), joined with
// `name`: the variable when it holds an absolute path (the rules ignore a relative one), else
// `underHome` in the home folder. "" when neither gives a folder: never a folder at the root
// of the file system in place of a missing home.
std::string UserFolder(const char* variable, const char* underHome, const std::string& name);

}  // namespace fso
