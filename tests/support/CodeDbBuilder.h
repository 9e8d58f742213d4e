#pragma once
// Builds a "Ziruduzoda.dov" with rows, for tests:
//
//     test_support::ScratchFolder dir;
//     auto path = test_support::CodeDbBuilder(dir.Path())
//                     .Category("Strings")                 // Categ 1
//                     .Piece(1, "Trim all", "Sub A()\r\nEnd Sub\r\n")
//                     .Piece(1, "New code", dao::Value())  // Code Null
//                     .Macro(65, "' {MemberName}", true)
//                     .Buffer(3, "x = 1")
//                     .Build();
//
// Rows are stored in the order given, through the DAO layer itself, so counters start at 1 in
// that order.
#include <string>
#include <vector>

#include "platform/dao/Value.h"

namespace test_support {

class CodeDbBuilder {
  public:
    // The file is made as `folder` + "/Ziruduzoda.dov".
    explicit CodeDbBuilder(std::string folder);

    CodeDbBuilder& Category(const std::string& name);
    // A code piece (a row of table CodeChunks) in category `categ`.
    CodeDbBuilder& Piece(long categ, const std::string& name, const dao::Value& code);
    CodeDbBuilder& Macro(long key, const dao::Value& code, bool enabled);
    CodeDbBuilder& Buffer(long key, const dao::Value& code);

    // Creates the file (3204 when it exists) and stores the rows; returns the file's path.
    std::string Build() const;

  private:
    struct Row {
        std::string table;
        std::vector<std::pair<std::string, dao::Value>> fields;
    };
    std::string folder_;
    std::vector<Row> rows_;
};

}  // namespace test_support
