#pragma once
// The companion file of a project (App.vbp -> App.qvi), an INI file with the sections "History",
// "Workbench", "Agenda" and "ColoredItems".
#include <optional>
#include <string>
#include <vector>

#include "holdings/ItemStringWriter.h"
#include "platform/profile/Profile.h"

namespace holdings {

class LoadedProject;

class CompanionFile {
public:
    // The longest value read: the longest item string the writer builds (five fields of at most
    // 99,999 characters, each behind its length field), so that no field is ever read cut.  Files
    // of earlier versions held values of at most 4,095 characters and read as they did.
    static constexpr std::size_t kReadLimit = 5 * (5 + ItemStringWriter::kMaxFieldLength);

    // The file's sections as they would be written; empty when there is nothing to keep.
    static std::vector<profile::IniSection> Build(LoadedProject& project);
    // Replaces the file as a whole (a failure leaves the old one), or deletes it when there is nothing
    // to keep.  Nothing happens while the project has no file name.  A link, a read-only or special
    // file in the file's place, or one the project keeps as it is, is left alone; while the state
    // differs from what that file holds, every store says it is not stored (a failure notice,
    // with the reason).  A file another program changed since this one last read or wrote it is
    // taken in first: its new entries join the project's, the ones it dropped go (unless changed
    // here too), and the user is told.
    static void Store(LoadedProject& project);
    // Fills the project's history slots and adds the entries the file holds.  A file that cannot be
    // read, or holds another project's state, is kept as it is; a damaged one is copied to
    // "<file>.damaged" first.  The user is told of each.
    static void Read(LoadedProject& project);

    // The same on text in memory.  Text() is what Store writes: nullopt when an entry cannot be
    // written, "" when there is nothing to keep.
    struct ReadResult {
        bool damaged = false;      // some of the text is not taken in: it would be lost by the next store
        // The name of the project the text holds the state of, when it names no entry of this one
        // but another project's: this project before a rename outside the suite.  Its entries are
        // read as this project's, under the project's name.
        std::string renamedFrom;
    };
    static ReadResult ReadText(LoadedProject& project, const std::string& text);
    static std::optional<std::string> Text(LoadedProject& project);
};

}  // namespace holdings
