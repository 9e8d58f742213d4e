#pragma once
// The companion file of a project (App.vbp -> App.qvi), an INI file with the sections "History",
// "Workbench", "Agenda" and "ColoredItems".
#include <string>
#include <vector>

#include "platform/profile/Profile.h"

namespace holdings {

class LoadedProject;

class CompanionFile {
public:
    // A value longer than this comes back cut when read.
    static constexpr std::size_t kReadLimit = 4095;

    // The file's sections as they would be written; empty when there is nothing to keep.
    static std::vector<profile::IniSection> Build(LoadedProject& project);
    // Replaces the file as a whole (a failure leaves the old one), or deletes it when there is nothing
    // to keep.  Nothing happens while the project has no file name.
    static void Store(LoadedProject& project);
    // Fills the project's history slots and adds the entries the file holds.
    static void Read(LoadedProject& project);
};

}  // namespace holdings
