#pragma once
// The lines of a code module, kept in one buffer as loaded (a million-line project must not cost a heap
// block per line), with the hidden member attribute lines of the file attached to the visible line
// they follow.  Text written by edits goes to chunks that never move, so that the first edit of a
// module does not copy the loaded buffer, nor a growing one copy itself.
//
// The records of the lines are cut into blocks of a few hundred, counted by a Fenwick tree, so that
// inserting or removing a line moves the records of its block only: the code automation edits every
// procedure of a module, and a module of tens of thousands of lines would otherwise pay for all the
// lines behind each edit.
//
// Each line keeps the end it had in its file (CRLF, LF or CR) through every edit: a line replaced
// keeps its end, a line inserted takes the end of the line above it (of the line below at the top;
// CR in a file of CRs), so that a file that mixes line ends is written back with each of its lines
// ended as it was.  Lines inserted right where the edit before erased lines take the erased lines'
// ends, one for one: a line rewritten by deleting it and inserting its new text (as the IDE's
// object model offers it) keeps its end.
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbide/lang/LineEnd.h"

namespace vbide {

class CodeText {
  public:
    // Raw lines of the file body: attribute lines are set aside, the rest become the visible lines.
    // Each ends as its entry in `ends` says (all in `fresh` when `ends` is empty).  `fresh` is the
    // file's own line end: that of a line inserted into no lines, and, when it is CR, of any line
    // inserted.
    void Load(const std::vector<std::string>& raw);
    // The same from views, which need live only while it runs.
    void Load(const std::vector<std::string_view>& raw, std::span<const LineEnd> ends = {},
              LineEnd fresh = LineEnd::CrLf);
    // The raw lines back, hidden lines in place, and with `ends` the end of each.
    std::vector<std::string> Save(std::vector<LineEnd>* ends = nullptr) const;

    long Count() const { return static_cast<long>(count_); }
    // The end line `index` (0-based) has in the file.
    LineEnd End(size_t index) const { return EndOf(RefAt(index)); }
    // 0-based index.  Reads come in runs down the lines: the block of the last read answers most.
    std::string_view Line(size_t index) const {
        const size_t rel = index - hintStart_;
        if (rel < hintSize_) return Text(hintRefs_[rel]);
        return Text(RefAt(index));
    }

    // Inserts `lines` before index `at` (at == Count() appends).
    void Insert(size_t at, std::span<const std::string_view> lines);
    // Removes `count` lines from `at`.  Their hidden attribute lines go with them, as the IDE drops
    // a member's attributes together with its declaration.
    void Erase(size_t at, size_t count);
    // Replaces line `at` by `lines` (at least one); the first keeps the end and the hidden lines of the
    // old one, the others end as lines inserted there.  With `toLast` the last keeps them and the first
    // ends as an inserted line: text put in at a caret, whose last line holds what stood behind it.
    void Replace(size_t at, std::span<const std::string_view> lines, bool toLast = false);
    // Replaces the lines from `at` by `lines`, one for one (none holding a line break), as Replace
    // with each in turn would.  The new texts may be views of this text.  They are written where the
    // old ones stood as far as they fit there, the rest behind the chunks: the line-number routines
    // rewrite every line of a procedure, and fresh memory for each rewrite costs more than the
    // writing itself.
    void ReplaceRun(size_t at, std::span<const std::string_view> lines);
    // Puts `text` (no line break) into line `at` before its byte `pos`.  A line typed into grows where
    // it stands while it is the last text of the chunks, so typing costs the characters typed and
    // not the line each time.
    void InsertInLine(size_t at, size_t pos, std::string_view text);
    // Gives line `index` the end `end`: for an editor that knows which end the user typed or removed.
    void SetLineEnd(size_t index, LineEnd end);

    // A line the IDE never shows: "Attribute Name.VB_xxx = ..." (or a module attribute).
    static bool IsAttributeLine(std::string_view line);

  private:
    struct Ref {
        uint32_t off;         // into buf_, or with kInChunk into the chunks taken end to end
        uint32_t len;         // kInChunk: the text lies in the chunks
        int32_t hidden : 30;  // index into hidden_, -1 for none
        uint32_t end : 2;     // the LineEnd of the line: a million-line module pays no more for it
    };
    static LineEnd EndOf(const Ref& r) { return static_cast<LineEnd>(r.end); }
    static void SetEnd(Ref& r, LineEnd end) { r.end = static_cast<uint32_t>(end) & 3u; }
    // A line the IDE does not show, with the end it has in the file.
    struct HiddenLine {
        std::string text;
        LineEnd end;
    };
    using Block = std::vector<Ref>;
    static constexpr uint32_t kInChunk = 0x80000000u;
    // Chunk k holds kChunkBase << k bytes, so an offset tells its chunk without a search.
    static constexpr uint32_t kChunkShift = 10;
    static constexpr uint32_t kChunkBase = 1u << kChunkShift;
    // Records per block: moving a block's records on an edit costs about as much as storing a line,
    // and a module of this many lines or fewer is a single block.
    static constexpr size_t kBlock = 512;

    std::string_view Text(const Ref& r) const {
        if (!(r.len & kInChunk)) return std::string_view(buf_.data() + r.off, r.len);
        const uint32_t k = static_cast<uint32_t>(std::bit_width((r.off >> kChunkShift) + 1)) - 1;
        const uint32_t start = (kChunkBase << k) - kChunkBase;
        return std::string_view(chunks_[k].get() + (r.off - start), r.len & ~kInChunk);
    }
    static size_t Length(const Ref& r) { return r.len & ~kInChunk; }
    Ref Store(std::string_view text);
    void Drop(const Ref& r);
    void CompactIfWasteful();
    // Where ReplaceRun may write: the room the old texts of its lines leave, adjoining ones joined.
    struct Hole {
        uint64_t off;  // as Ref::off, with kInChunk in `chunk`
        uint64_t len;
        bool chunk;
    };
    char* At(uint64_t off, bool chunk);

    // The block holding line `index` (index == Count() gives the end of the last block) and the
    // index of that block's first line.
    struct Place {
        size_t block;
        size_t first;
    };
    Place Locate(size_t index) const;
    const Ref& RefAt(size_t index) const;
    Ref& MutableRef(size_t index);
    void Remember(const Place& place) const;
    void Forget() const { hintSize_ = 0; }
    void CountAgain();  // the Fenwick tree, after blocks came or went
    void Grow(size_t block, long delta);
    // Replaces block `block` by the records of `refs`, cut into blocks half full.
    void Refill(size_t block, const Block& refs);
    void RepackIfScattered();

    std::string buf_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    uint64_t chunkEnd_ = 0;  // the next free offset of the chunks (uint64: no wrap on the way to the limit)
    size_t chunkBytes_ = 0;  // bytes of text stored in the chunks
    std::vector<Block> blocks_;                     // none empty; none when there are no lines
    std::vector<size_t> counts_;                    // Fenwick tree of the blocks' sizes, 1-based
    size_t count_ = 0;                              // lines in all blocks
    Block scratch_;                                 // kept for its capacity
    Block joined_;                                  // an overflowing block and its new lines; likewise
    std::string staged_;                            // ReplaceRun's new texts; likewise
    std::vector<Ref*> run_;                         // likewise its lines, and the room they leave
    std::vector<Hole> holes_;
    std::vector<char> inHole_;
    std::vector<std::vector<HiddenLine>> hidden_;   // groups; a dropped group is left empty
    std::vector<HiddenLine> leading_;               // attribute lines before the first visible line
    LineEnd fresh_ = LineEnd::CrLf;                 // the file's own line end (see Load)
    // Where the last edit erased lines, and their ends; kNoneErased after any other edit.
    static constexpr size_t kNoneErased = static_cast<size_t>(-1);
    size_t erasedAt_ = kNoneErased;
    std::vector<LineEnd> erasedEnds_;
    size_t garbage_ = 0;                            // bytes of text no line refers to any more

    // The block the last lookup found; hintSize_ 0 when there is none (an edit may move blocks).
    mutable const Ref* hintRefs_ = nullptr;
    mutable size_t hintStart_ = 0;
    mutable size_t hintSize_ = 0;
    mutable size_t hintBlock_ = 0;
};

}  // namespace vbide
