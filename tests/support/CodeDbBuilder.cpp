/*
 * Chained calls collect rows as a table name with field and value pairs. Build then creates an
 * empty code database in the folder and adds each row through the DAO recordset layer, in the
 * order the rows were given.
 */
#include "tests/support/CodeDbBuilder.h"

#include "codedb/CodeDatabaseLayout.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace test_support {

CodeDbBuilder::CodeDbBuilder(std::string folder) : folder_(std::move(folder)) {}

CodeDbBuilder& CodeDbBuilder::Category(const std::string& name) {
    rows_.push_back({"Categories", {{"Name", dao::Value(name)}}});
    return *this;
}

CodeDbBuilder& CodeDbBuilder::Piece(long categ, const std::string& name, const dao::Value& code) {
    rows_.push_back(
        {"CodeChunks", {{"Categ", dao::Value(categ)}, {"Name", dao::Value(name)}, {"Code", code}}});
    return *this;
}

CodeDbBuilder& CodeDbBuilder::Macro(long key, const dao::Value& code, bool enabled) {
    rows_.push_back(
        {"MacroDefs", {{"Key", dao::Value(key)}, {"Code", code}, {"Enabled", dao::Value(enabled)}}});
    return *this;
}

CodeDbBuilder& CodeDbBuilder::Buffer(long key, const dao::Value& code) {
    rows_.push_back({"CPBuffers", {{"Key", dao::Value(key)}, {"Code", code}}});
    return *this;
}

std::string CodeDbBuilder::Build() const {
    const std::string path = folder_ + "/" + codedb::kFileName;
    codedb::CreateCodeDatabase(path);
    auto db = dao::OpenDatabase(path);
    for (const Row& row : rows_) {
        auto rs = db->OpenRecordset(row.table, dao::dbOpenTable);
        rs->AddNew();
        // Only the fields a row names are set; the table's counter column is left to the database.
        for (const auto& [name, value] : row.fields) rs->Fields(name) = value;
        rs->Update();
        // Each row opens and closes a recordset of its own, so no recordset stays open across rows
        // or past db->Close.
        rs->Close();
    }
    db->Close();
    return path;
}

}  // namespace test_support
