#pragma once
// Where a statement may start inside a procedure, walked line by line: not on a line that a continued
// line joins to the one above, and not between a Select Case and its first Case (only comments may
// stand there).  Tabs are blanks, and a ':' ends a statement, so "x = 1: Select Case x" opens a
// Select Case as well.  The line-number and custom-code routines share it, so that a number and a
// block go only where the compiler takes them.
#include <string_view>

namespace scrivener {

class StatementStarts {
  public:
    // Whether the next line read by Advance begins a statement of its own.
    bool AtStart() const { return !continued_ && !afterSelect_; }
    bool Continued() const { return continued_; }

    // Takes one non-blank line, its label (if any) already taken off in `body`.
    void Advance(std::string_view body, std::string_view line);

    // The text of the last statement of a line (after its last ':' outside strings and named
    // arguments, up to a comment); `split` tells whether a ':' was found.
    static std::string_view LastStatement(std::string_view body, bool& split);
    // Whether a statement (leading blanks allowed) is a Select Case.
    static bool OpensSelect(std::string_view statement);
    // Whether the text is a comment only (' or Rem), after blanks.
    static bool IsComment(std::string_view body);

  private:
    bool continued_ = false;
    bool afterSelect_ = false;
};

}  // namespace scrivener
