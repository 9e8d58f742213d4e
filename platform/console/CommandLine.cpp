/*
 * Scans the line once, skipping blanks and then reading either a quoted word up to its closing
 * quote or a bare word up to the next blank.
 */
#include "platform/console/CommandLine.h"

#include "platform/console/CommandError.h"

namespace console {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::vector<Word> SplitCommandLine(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && IsBlank(line[i])) ++i;
        // A "#" inside a word, as in a#b, does not start a comment.
        if (i >= n || line[i] == '#') break;
        Word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        w.text += '"';
                        i += 2;
                        continue;
                    }
                    // The closing quote ends the word even with no blank after it, so "ab"cd gives
                    // the words ab and cd.
                    ++i;
                    closed = true;
                    break;
                }
                w.text += line[i++];
            }
            if (!closed) throw CommandError("a quoted text is not closed");
        } else {
            while (i < n && !IsBlank(line[i])) w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

}  // namespace console
