// Seek "=" on an index: letter case over all Windows-1252 letters, two-field keys, duplicates.
#include <gtest/gtest.h>

#include "DaoTestDb.h"
#include "platform/dao/Errors.h"

namespace {

using dao_test::ErrorOf;

TEST(Seek, TextKeysMatchWithoutLetterCase) {
    dao_test::ItemsDb f;
    // "\351" is é, "\311" É; "\234"/"\214" œ/Œ; "\377"/"\237" ÿ/Ÿ; "\232"/"\212" š/Š; "\337" ß.
    const long idRene = f.Add("Ren\351");
    const long idOeuvre = f.Add("\234uvre");
    const long idYe = f.Add("\377e");
    const long idSki = f.Add("\232ki");
    const long idStrasse = f.Add("stra\337e");
    const long idAbc = f.Add("abc");
    struct Case {
        const char* key;
        long id;  // 0: no match
    } cases[] = {
        {"Ren\351", idRene},
        {"REN\311", idRene},
        {"ren\311", idRene},
        {"Rene", 0},  // an accent is not letter case
        {"\214UVRE", idOeuvre},
        {"\237E", idYe},
        {"\212KI", idSki},
        {"STRA\337E", idStrasse},  // ß has no single-letter capital in Windows-1252
        {"STRASSE", 0},
        {"ABC", idAbc},
        {"abc ", 0},
        {"", 0},
    };
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("Name");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        rs->Seek("=", c.key);
        EXPECT_EQ(rs->NoMatch(), c.id == 0);
        if (c.id != 0) {
            EXPECT_EQ(rs->Fields("Id").Value(), dao::Value(c.id));
        }
    }
}

TEST(Seek, LandsOnTheFirstMatchInIndexOrder) {
    dao_test::ItemsDb f;
    f.Add("zeta", 2);
    const long first = f.Add("New code", 1);
    f.Add("NEW CODE", 1);
    const long otherGroup = f.Add("new code", 2);
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("Name");
    rs->Seek("=", "new CODE");
    EXPECT_EQ(rs->Fields("Id").Value(), dao::Value(first));  // equal keys: the one stored first

    rs->SetIndex("GrpName");
    struct Case {
        dao::Value grp;
        const char* name;
        long id;
    } cases[] = {
        {2, "New Code", otherGroup},
        {1, "new code", first},
        {"2", "NEW CODE", otherGroup},  // a numeric text is the number
        {3, "new code", 0},
        {1, "zeta", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rs->Seek("=", c.grp, c.name);
        EXPECT_EQ(rs->NoMatch(), c.id == 0);
        if (c.id != 0) {
            EXPECT_EQ(rs->Fields("Id").Value(), dao::Value(c.id));
        }
    }
    // One value on a two-field index compares the first field only.
    rs->Seek("=", 2);
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("new code"));  // "new code" sorts before "zeta"
}

TEST(Seek, NoMatchLeavesNoCurrentRecord) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", 99);
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name").Value(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), dao::kErrDaoNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Delete(); }), dao::kErrDaoNoCurrentRecord);
    rs->Seek("=", 1);
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Name").Value(), dao::Value("a"));
}

TEST(Seek, RefusesWhatItCannotDo) {
    dao_test::ItemsDb f;
    f.Add("a");
    auto rs = f.db->OpenRecordset("Items", dao::dbOpenTable);
    EXPECT_EQ(ErrorOf([&] { rs->Seek("=", 1); }), dao::kErrDaoNoCurrentIndex);
    EXPECT_EQ(ErrorOf([&] { rs->SetIndex("Nope"); }), dao::kErrDaoNotAnIndex);
    rs->SetIndex("primarykey");  // index names without letter case
    EXPECT_EQ(rs->Index(), "PrimaryKey");
    EXPECT_EQ(ErrorOf([&] { rs->Seek(">=", 1); }), dao::kErrDaoInvalidArgument);
    EXPECT_EQ(ErrorOf([&] { rs->Seek("=", 1, 2); }), dao::kErrDaoInvalidArgument);  // one-field index
    EXPECT_EQ(ErrorOf([&] { rs->Seek("=", "one"); }), dao::kErrDaoCriteriaMismatch);
    auto dyn = f.db->OpenRecordset("SELECT * FROM Items", dao::dbOpenDynaset);
    EXPECT_EQ(ErrorOf([&] { dyn->SetIndex("Name"); }), dao::kErrDaoNotSupported);
}

TEST(Seek, FindsRowsStoredAfterTheRecordsetOpened) {
    // A long-lived table recordset (the code window's) finds a piece another recordset just added.
    dao_test::ItemsDb f;
    auto keeper = f.db->OpenRecordset("Items", dao::dbOpenTable);
    keeper->SetIndex("PrimaryKey");
    const long id = f.Add("fresh");
    keeper->Seek("=", id);
    ASSERT_FALSE(keeper->NoMatch());
    EXPECT_EQ(keeper->Fields("Name").Value(), dao::Value("fresh"));
}

}  // namespace
