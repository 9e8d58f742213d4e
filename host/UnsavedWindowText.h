#pragma once
// What the code database window and the macro window hold that their user typed and did not save:
// the code of the piece being edited, the code and check marks of the macros changed.  Every way out
// treats it as it treats a changed file: the prompt's quit asks about it, a script's end lists it,
// and a signal (SIGHUP, SIGTERM, Ctrl-C) keeps each text as a recovery copy in the program's state
// folder ("code piece Loops - For each.recovered", "macro Ctrl+Alt+D.recovered", numbered on as
// the files' copies are), which every later start names until the user removes it.
#include <string>
#include <vector>

namespace host {

class UnsavedWindowText {
public:
    struct Item {
        std::string shown;     // as the user knows it: the window's caption and the piece or the key
        std::string text;      // what the window's save would store of it (Windows-1252)
        std::string copyName;  // its recovery copy's name; "" when it has no text (a check mark, code emptied)
    };
    // Code database window first, then each changed macro in the list's order.
    static std::vector<Item> List();

    // Saves each window that holds unsaved text as its Save button does, with the questions it asks;
    // false when some text is still unsaved after it.
    static bool Save();

    struct Kept {
        std::string shown;
        std::string copy;  // "" when it could not be written, or when there was no text to keep
        bool noText = false;
    };
    // Writes a recovery copy of each item that has text (the program is told to end from outside).
    static std::vector<Kept> Keep();

    // The copies earlier runs kept that are still there, by name.
    static std::vector<std::string> Copies();

    // What a window's Save would meet, in the user's words, while the code database cannot be opened
    // ("the code database 'FILE' could not be opened: REASON"); "" while it is open or none is known.
    static std::string WhyNotStorable();

    // Whether a copy in the state folder, named `base` without its suffix, is one of these windows'
    // (the copies of components never saved share the folder).
    static bool IsCopyName(const std::string& base);
};

}  // namespace host
