#pragma once
// The lines of a code module, kept in one buffer as loaded (a million-line project must not cost a heap
// block per line), with the hidden member attribute lines of the file attached to the visible line
// they follow.  Text written by edits goes to chunks that never move, so that the first edit of a
// module does not copy the loaded buffer, nor a growing one copy itself.
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

class CodeText {
  public:
    // Raw lines of the file body: attribute lines are set aside, the rest become the visible lines.
    void Load(std::vector<std::string> raw);
    std::vector<std::string> Save() const;

    long Count() const { return static_cast<long>(refs_.size()); }
    // 0-based index.
    std::string_view Line(size_t index) const { return Text(refs_[index]); }

    // Inserts `lines` before index `at` (at == Count() appends).
    void Insert(size_t at, std::span<const std::string_view> lines);
    // Removes `count` lines from `at`.  Their hidden attribute lines go with them, as the IDE drops
    // a member's attributes together with its declaration.
    void Erase(size_t at, size_t count);
    // Replaces line `at` by `lines` (at least one); the first keeps the hidden lines of the old one.
    void Replace(size_t at, std::span<const std::string_view> lines);

    // A line the IDE never shows: "Attribute Name.VB_xxx = ..." (or a module attribute).
    static bool IsAttributeLine(std::string_view line);

  private:
    struct Ref {
        uint32_t off;    // into buf_, or with kInChunk into the chunks taken end to end
        uint32_t len;    // kInChunk: the text lies in the chunks
        int32_t hidden;  // index into hidden_, -1 for none
    };
    static constexpr uint32_t kInChunk = 0x80000000u;
    // Chunk k holds kChunkBase << k bytes, so an offset tells its chunk without a search.
    static constexpr uint32_t kChunkShift = 10;
    static constexpr uint32_t kChunkBase = 1u << kChunkShift;

    std::string_view Text(const Ref& r) const {
        if (!(r.len & kInChunk)) return std::string_view(buf_.data() + r.off, r.len);
        const uint32_t k = static_cast<uint32_t>(std::bit_width((r.off >> kChunkShift) + 1)) - 1;
        const uint32_t start = (kChunkBase << k) - kChunkBase;
        return std::string_view(chunks_[k].get() + (r.off - start), r.len & ~kInChunk);
    }
    static size_t Length(const Ref& r) { return r.len & ~kInChunk; }
    Ref Store(std::string_view text);
    void CompactIfWasteful();

    std::string buf_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    uint64_t chunkEnd_ = 0;  // the next free offset of the chunks (uint64: no wrap on the way to the limit)
    size_t chunkBytes_ = 0;  // bytes of text stored in the chunks
    std::vector<Ref> refs_;
    std::vector<std::vector<std::string>> hidden_;  // groups; a dropped group is left empty
    std::vector<std::string> leading_;              // attribute lines before the first visible line
    size_t garbage_ = 0;                            // bytes of buf_ no line refers to any more
};

}  // namespace vbide
