#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/forms/Data.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "tests/support/ScratchFolder.h"

using namespace forms;

namespace {
// A code box bound to the "Code" field of a table of snippets, as an editor window keeps it.
class BoundTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        db_ = dao::CreateDatabase(dir_ / "pieces.db");
        db_->CreateTable(dao::TableDef{
            "Snippets",
            {dao::FieldDef{"CodeId", dao::dbLong, 0, true, true}, dao::FieldDef{"Name", dao::dbText, 50, false, false},
             dao::FieldDef{"Code", dao::dbMemo, 0, false, false}},
            {dao::IndexDef{"PrimaryKey", {"CodeId"}, true, true}}});
        Add("First", "Debug.Print 1\r\n");
        Add("Second", "Debug.Print 2\r\n");
        Add("Empty", dao::Value::Null());

        dtaCode = form.Add<Data>("dtaCode");
        txtCode = form.Add<TextBox>("txtCode");
        txtCode->MultiLine(true);
        txtCode->DataSource(dtaCode);
        txtCode->DataField("Code");
        changes = txtCode->Change.Connect([this] {
            trail.push_back("Change " + std::string(txtCode->DataChanged() ? "changed" : "shown"));
        });
        forms::Load(form);
        rs = db_->OpenRecordset("Snippets", dao::dbOpenTable);
    }
    void TearDown() override {
        if (rs) rs->Close();
        db_->Close();
        FormsTest::TearDown();
    }
    void Add(const std::string& name, const dao::Value& code) {
        auto r = db_->OpenRecordset("Snippets", dao::dbOpenTable);
        r->AddNew();
        r->Fields("Name") = dao::Value(name);
        r->Fields("Code") = code;
        r->Update();
        r->Close();
    }
    std::string Stored(long id) {
        auto r = db_->OpenRecordset("Snippets", dao::dbOpenTable);
        r->SetIndex("PrimaryKey");
        r->Seek("=", dao::Value(id));
        const dao::Value v = r->Fields("Code").Value();
        r->Close();
        return v.IsNull() ? "<Null>" : v.AsText();
    }

    test_support::ScratchFolder dir_;
    std::shared_ptr<dao::Database> db_;
    Form form{"FEditor"};
    std::shared_ptr<Data> dtaCode;
    std::shared_ptr<TextBox> txtCode;
    std::shared_ptr<dao::Recordset> rs;
    std::vector<std::string> trail;
    vb::Connection changes;
};
}  // namespace

TEST_F(BoundTest, TheBoxShowsTheRecordTheDataControlIsOn) {
    dtaCode->Recordset(rs);
    rs->SetIndex("PrimaryKey");
    dtaCode->UpdateControls();
    EXPECT_EQ(txtCode->Text(), "Debug.Print 1\r\n");
    struct Case {
        long id;
        const char* shown;
    };
    for (const Case c : {Case{2, "Debug.Print 2\r\n"}, Case{3, ""} /* Null */, Case{99, ""} /* no match */,
                         Case{1, "Debug.Print 1\r\n"}}) {
        rs->Seek("=", dao::Value(c.id));
        dtaCode->UpdateControls();
        EXPECT_EQ(txtCode->Text(), c.shown) << c.id;
        EXPECT_FALSE(txtCode->DataChanged()) << c.id;
    }
    // Showing a record is a change of the text, but not the user's.
    EXPECT_EQ(trail, (std::vector<std::string>{"Change shown", "Change shown", "Change shown", "Change shown"}));
    txtCode->UserType("x");
    EXPECT_EQ(trail.back(), "Change changed");
    EXPECT_TRUE(txtCode->DataChanged());
}

TEST_F(BoundTest, UpdateRecordStoresTheEditedTextAndCancelKeepsTheStoredOne) {
    dtaCode->Recordset(rs);
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", dao::Value(2L));
    dtaCode->UpdateControls();

    // An edit the program began after the change, stored by UpdateRecord.
    txtCode->SelStart(static_cast<long>(txtCode->Text().size()));
    txtCode->UserType("Beep");
    rs->Edit();
    dtaCode->UpdateRecord();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    EXPECT_FALSE(txtCode->DataChanged());
    EXPECT_EQ(Stored(2), "Debug.Print 2\r\nBeep");

    // Without a pending edit, UpdateRecord begins one itself.
    txtCode->Text("Stop");
    dtaCode->UpdateRecord();
    EXPECT_EQ(Stored(2), "Stop");

    // Cancelled: the record keeps what was stored; the box shows it again when asked.
    txtCode->Text("Discarded");
    rs->Edit();
    rs->CancelUpdate();
    EXPECT_EQ(Stored(2), "Stop");
    dtaCode->UpdateControls();
    EXPECT_EQ(txtCode->Text(), "Stop");
}

TEST_F(BoundTest, ErrorsOfTheBinding) {
    // No recordset yet.
    EXPECT_EQ(ErrOf([&] { dtaCode->UpdateControls(); }), 91);
    EXPECT_EQ(ErrOf([&] { dtaCode->UpdateRecord(); }), 91);
    dtaCode->Recordset(rs);
    rs->SetIndex("PrimaryKey");
    // No current record to store into.
    rs->Seek("=", dao::Value(99L));
    EXPECT_EQ(ErrOf([&] { dtaCode->UpdateRecord(); }), 3021);
    // A field the recordset does not have is not taken for an empty record.
    txtCode->DataField("Missing");
    rs->Seek("=", dao::Value(1L));
    EXPECT_EQ(ErrOf([&] { dtaCode->UpdateControls(); }), 3265);
    // An unbound box is left alone.
    txtCode->DataField("");
    txtCode->Text("mine");
    dtaCode->UpdateControls();
    EXPECT_EQ(txtCode->Text(), "mine");
}
