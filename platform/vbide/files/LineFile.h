#pragma once
// The lines of a text file and the way each ends, so that a file can be written back with exactly
// the line ends it was read with: CRLF (what VB6 writes), LF, and a missing final line end.
//
// Lines are split at CRLF and at LF; a lone CR stays part of its line, except in a file whose lines
// end mostly in CR (as old Macintosh editors write them), where each line ends where its own end
// is, CR, CRLF or LF (a tool may have appended a line end of its own).  This is what a line is
// everywhere: the code of a module holds these lines and splits text handed to it the same way.
//
// A component's lines carry their ends with them (Split with `ends`, Write): whatever edits them
// keeps each line's end.  The small files edited by key (project and group files) are written by
// Join instead, which finds each line's end by matching the lines written with the lines read; a
// line changed in place keeps the end of the line it replaces, and a new line ends in CRLF, as the
// IDE writes it (CR in a file of CRs).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/lang/LineEnd.h"

namespace vbide {

class LineFile {
public:
    using Eol = LineEnd;

    LineFile() = default;
    // Splits `bytes`; `lines` receives the lines without terminators.
    static LineFile Split(std::string_view bytes, std::vector<std::string>& lines);
    // The same with the lines as views into `bytes`, which must outlive them: a loader that copies
    // the lines into storage of its own need not first copy each into a string of its own.
    static LineFile Split(std::string_view bytes, std::vector<std::string_view>& lines);
    // The same with the end of each line in `ends` (for a last line that has none, the file's form),
    // keeping no copy of the lines: they are written back by Write with the ends they carry then.
    static LineFile Split(std::string_view bytes, std::vector<std::string_view>& lines, std::vector<LineEnd>& ends);

    // The bytes of `head` followed by `body`, each line ended as the file's lines were.
    std::string Join(const std::vector<std::string>& head, const std::vector<std::string>& body) const;
    std::string Join(const std::vector<std::string>& lines) const { return Join(lines, {}); }
    // The bytes of `head` followed by `body`, each line ended as its entry in `headEnds` or
    // `bodyEnds` says (one for each line), the last with none when the file's last line had none.
    // They read back by Split as these lines: where the ends of edited lines would make the file read
    // otherwise, some are written otherwise, and where no choice of them would do, vb::Error (5) says
    // why, naming the lines that make it so and what would let it be saved, and nothing is written.
    std::string Write(const std::vector<std::string>& head, std::span<const LineEnd> headEnds,
                      const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds) const;

    // The bytes Write would write, written even where they would read back as other lines (each line
    // then with its own end): for a copy that a person reads, not the IDE.  `readsOtherwise` then says
    // how a later opening would read them; "" when they read back as these lines.
    std::string WriteAsIs(const std::vector<std::string>& head, std::span<const LineEnd> headEnds,
                          const std::vector<std::string>& body, std::span<const LineEnd> bodyEnds,
                          std::string& readsOtherwise) const;

    bool Mixed() const { return mixedEnds_; }
    Eol Form() const { return form_; }
    bool FinalEol() const { return finalEol_; }

private:
    // Splits at CR, CRLF and LF alike: the lines of a file whose line end is mostly CR.
    // `most`: at least as many as the lines the ends make (the file's line ends, and one).
    static LineFile SplitAtEveryEnd(std::string_view bytes, std::vector<std::string_view>& lines,
                                    std::vector<LineEnd>& ends, std::size_t most);
    static void Append(std::string& out, Eol eol);
    // What Write writes: the lines of the header and the body with the end of each.
    struct Parts {
        const std::vector<std::string>& head;
        std::span<const LineEnd> headEnds;
        const std::vector<std::string>& body;
        std::span<const LineEnd> bodyEnds;
    };
    // The bytes written, with what the loader counts in them to choose how to read them.
    struct Written {
        std::string bytes;
        std::size_t lf = 0;
        std::size_t loneCr = 0;
        std::size_t crMeetsEmpty = 0;    // CR ends before an empty line that ends in LF
        std::size_t crLfMeetsEmpty = 0;  // CRLF ends there
        bool ReadsAsMeant(Eol form) const;
    };
    // The lines written; the first `movedCr` CR ends and `movedCrLf` CRLF ends that meet an empty LF
    // line go past the empty lines.
    Written WriteLines(const Parts& lines, std::size_t movedCr, std::size_t movedCrLf) const;
    // The lines written so that they read back as themselves where any choice of the ends that may
    // move does; else as they are.
    Written Best(const Parts& lines) const;
    // Why `written` cannot be saved (it would read as other lines), which lines make it so, and what
    // the user can do about it.
    std::string Refusal(const Parts& lines, const Written& written) const;
    static constexpr std::size_t kLinesNamed = 5;
    // The end of a line added to a mixed file: CRLF, as the IDE writes it, or CR in a file of CRs.
    Eol Added() const { return form_ == Eol::Cr ? Eol::Cr : Eol::CrLf; }

    Eol form_ = Eol::CrLf;
    bool finalEol_ = true;
    bool mixedEnds_ = false;
    // Only for a file that mixes forms and is written by Join: its lines as read and the ending of
    // each, shared by copies.
    struct Mixture {
        std::vector<std::string> lines;
        std::vector<Eol> endings;
    };
    std::shared_ptr<const Mixture> mixed_;
};

}  // namespace vbide
