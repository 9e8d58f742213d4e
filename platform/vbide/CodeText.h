#pragma once
// The lines of a code module, kept in one growing buffer (a million-line project must not cost a heap
// block per line), with the hidden member attribute lines of the file attached to the visible line
// they follow.
#include <cstdint>
#include <memory>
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
    std::string_view Line(size_t index) const {
        const Ref& r = refs_[index];
        return std::string_view(buf_).substr(r.off, r.len);
    }

    // Inserts `lines` before index `at` (at == Count() appends).
    void Insert(size_t at, const std::vector<std::string_view>& lines);
    // Removes `count` lines from `at`.  Their hidden attribute lines go with them, as the IDE drops
    // a member's attributes together with its declaration.
    void Erase(size_t at, size_t count);
    // Replaces line `at` by `lines` (at least one); the first keeps the hidden lines of the old one.
    void Replace(size_t at, const std::vector<std::string_view>& lines);

    // A line the IDE never shows: "Attribute Name.VB_xxx = ..." (or a module attribute).
    static bool IsAttributeLine(std::string_view line);

  private:
    struct Ref {
        uint32_t off;
        uint32_t len;
        int32_t hidden;  // index into hidden_, -1 for none
    };
    Ref Store(std::string_view text);
    void CompactIfWasteful();

    std::string buf_;
    std::vector<Ref> refs_;
    std::vector<std::vector<std::string>> hidden_;  // groups; a dropped group is left empty
    std::vector<std::string> leading_;              // attribute lines before the first visible line
    size_t garbage_ = 0;                            // bytes of buf_ no line refers to any more
};

}  // namespace vbide
