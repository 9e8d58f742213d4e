#pragma once
// Which folder of the repository may include which: a table of rows, and the check of one source
// file's #include lines against it.  Every library sees the whole repository as its include path,
// so nothing but this check stops a lower layer from reaching up.
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct IncludeRow {
    std::string folder;                   // "platform/vbide", "sylvan", ...
    std::vector<std::string> mayInclude;  // rows below it; "platform" stands for every platform/ row
};

class IncludeRules {
public:
    explicit IncludeRules(std::vector<IncludeRow> rows);

    // The row a repository path ("platform/vbide/model/VBE.h") belongs to: the longest folder that holds
    // it.  Empty when no row does.
    std::string FolderOf(std::string_view path) const;

    // One message per #include line of `text` (the file at repository path `path`) that its row
    // does not allow.  A name without a folder is the file's own folder.
    std::vector<std::string> Check(std::string_view path, std::string_view text) const;

    // One message per library of the product that `cmakeText` (the CMakeLists.txt of the row
    // `folder`) links and the row does not allow: a link reaches up as an include does, and the
    // include check cannot see it (a forward declaration needs no include).
    std::vector<std::string> CheckLinks(std::string_view folder, std::string_view cmakeText) const;

    // Names in the rows' lists that are no row: a typo there would allow nothing and say nothing.
    std::vector<std::string> UnknownNames() const;

private:
    const IncludeRow* RowOf(std::string_view path) const;
    bool Allows(const IncludeRow& row, std::string_view target) const;

    std::vector<IncludeRow> rows_;
};

}  // namespace test_support
