#pragma once
// A scratch database for the tests of this folder: a temporary folder with one file holding the
// table "Items" (a counter, a keyed text, a number, a memo, a yes/no) and its indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/support/Numbered.h"
#include "tests/support/ScratchFolder.h"

namespace dao_test {

inline dao::TableDef ItemsTable() {
    using namespace dao;
    return TableDef{
        "Items",
        {FieldDef{"Id", dbLong, 0, true, true}, FieldDef{"Name", dbText, 10, false, false},
         FieldDef{"Grp", dbInteger, 0, false, false}, FieldDef{"Note", dbMemo, 0, false, false},
         FieldDef{"Flag", dbBoolean, 0, false, false}, FieldDef{"Tag", dbText, 5, true, false}},
        {IndexDef{"PrimaryKey", {"Id"}, true, true}, IndexDef{"Name", {"Name"}, false, false},
         IndexDef{"GrpName", {"Grp", "Name"}, false, false}, IndexDef{"Tag", {"Tag"}, true, false}}};
}

// A database file with the Items table; `db` is open on it.
struct ItemsDb {
    test_support::ScratchFolder dir;
    std::string path = dir / "items.dov";
    std::shared_ptr<dao::Database> db;

    ItemsDb() {
        db = dao::CreateDatabase(path);
        db->CreateTable(ItemsTable());
    }

    // Adds a row through a fresh table recordset; returns its Id.
    long Add(const dao::Value& name, long grp = 0, const std::string& tag = "") {
        auto rs = db->OpenRecordset("Items", dao::dbOpenTable);
        rs->AddNew();
        rs->Fields("Name") = name;
        rs->Fields("Grp") = grp;
        rs->Fields("Tag") = tag.empty() ? test_support::Numbered("t", ++tags_) : tag;
        rs->Update();
        rs->SetBookmark(rs->LastModified());
        const long id = static_cast<long>(rs->Fields("Id").Value().AsLong());
        rs->Close();
        return id;
    }

  private:
    int tags_ = 0;
};

// The vb::Error number `step` raises, or 0.
inline long ErrorOf(const std::function<void()>& step) {
    return vb::TryStep(step);
}

}  // namespace dao_test
