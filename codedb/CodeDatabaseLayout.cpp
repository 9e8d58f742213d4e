#include "codedb/CodeDatabaseLayout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/fso/FileSystem.h"

namespace codedb {

std::vector<dao::TableDef> CodeDatabaseLayout() {
    using namespace dao;
    // Names are 255 characters wide, Jet's widest text; a longer name is refused, never cut.
    // "Name" and "CategName" take duplicates: every new category is "New category" and every
    // new piece "New code" until the user renames it.
    return {
        TableDef{"Categories",
                 {FieldDef{"Categ", dbLong, 0, true, true}, FieldDef{"Name", dbText, 255, false, false}},
                 {IndexDef{"Categ", {"Categ"}, true, true}, IndexDef{"Name", {"Name"}, false, false}}},
        TableDef{"CodeChunks",
                 {FieldDef{"CodeId", dbLong, 0, true, true}, FieldDef{"Categ", dbLong, 0, false, false},
                  FieldDef{"Name", dbText, 255, false, false}, FieldDef{"Code", dbMemo, 0, false, false}},
                 {IndexDef{"PrimaryKey", {"CodeId"}, true, true},
                  IndexDef{"CategName", {"Categ", "Name"}, false, false}}},
        TableDef{"MacroDefs",
                 {FieldDef{"Key", dbInteger, 0, true, false}, FieldDef{"Code", dbMemo, 0, false, false},
                  FieldDef{"Enabled", dbBoolean, 0, false, false}},
                 {IndexDef{"Key", {"Key"}, true, true}}},
        TableDef{"CPBuffers",
                 {FieldDef{"Key", dbInteger, 0, true, false}, FieldDef{"Code", dbMemo, 0, false, false}},
                 {IndexDef{"Key", {"Key"}, true, true}}},
    };
}

void CreateCodeDatabase(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0) dao::Raise(dao::kErrDaoDatabaseExists);
    // A name of this program's own: a file of the user's named like it is never in the way.
    const std::string temp = fso::TemporaryNameBeside(path);
    try {
        auto db = dao::CreateDatabase(temp);
        for (const auto& table : CodeDatabaseLayout()) db->CreateTable(table);
        db->Close();
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced.
    const int rc = ::link(temp.c_str(), path.c_str());
    const int err = errno;
    std::remove(temp.c_str());
    if (rc != 0) dao::Raise(err == EEXIST ? dao::kErrDaoDatabaseExists : dao::kErrDaoFileNotFound, path);
}

}  // namespace codedb
