/*
 * Binds text boxes of the same host to fields of a recordset: a box counts when its DataSource is
 * this control and it names a DataField. UpdateControls copies the current record's fields into
 * the boxes, and UpdateRecord writes their texts back and updates. Setting a recordset shows it at
 * once, while clearing it leaves the boxes as they were.
 */
#include "platform/forms/Data.h"

#include "platform/dao/Errors.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/ControlHost.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

namespace forms {

void Data::Recordset(std::shared_ptr<dao::Recordset> recordset) {
    recordset_ = std::move(recordset);
    if (recordset_) UpdateControls();
}

std::vector<TextBox*> Data::BoundControls() const {
    std::vector<TextBox*> out;
    // With no host, there are no bound controls.
    if (!Host()) return out;
    for (const auto& c : Host()->Controls()) {
        auto* box = dynamic_cast<TextBox*>(c.get());
        if (box && box->DataSource().get() == this && !box->DataField().empty()) out.push_back(box);
    }
    return out;
}

void Data::UpdateControls() {
    if (!recordset_) throw vb::Error(vb::kErrObjectRequired);
    for (TextBox* box : BoundControls()) {
        std::string text;
        // No current record (a Seek without match, BOF/EOF, a deleted row) shows an empty box;
        // any other error (a field the recordset lacks) is the caller's.
        try {
            const dao::Value v = recordset_->Fields(box->DataField()).Value();
            if (!v.IsNull()) text = v.AsText();
        } catch (const vb::Error& e) {
            // An empty box only for no current record or a deleted record. Any other error ends
            // the loop, and boxes handled before it keep their new text.
            if (e.Number() != dao::kErrDaoNoCurrentRecord && e.Number() != dao::kErrDaoRecordDeleted) throw;
        }
        box->ShowData(text);
    }
}

void Data::UpdateRecord() {
    if (!recordset_) throw vb::Error(vb::kErrObjectRequired);
    const auto boxes = BoundControls();
    // A pending Edit or AddNew is kept, so Update completes it rather than starting a new edit.
    if (recordset_->EditMode() == dao::dbEditNone) recordset_->Edit();
    for (TextBox* box : boxes) recordset_->Fields(box->DataField()) = dao::Value(box->Text());
    recordset_->Update();
    // DataChanged is cleared only after Update succeeds; if Update throws, the boxes keep their
    // flags.
    for (TextBox* box : boxes) box->DataChanged(false);
}

}  // namespace forms
