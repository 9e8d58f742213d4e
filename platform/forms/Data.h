#pragma once
// The data control: holds a recordset and binds controls of its form to fields of the current
// record (a text box with DataSource = this control and DataField = a field name).
//
// Our recordsets do not report their moves, so the binding moves on request, with the data
// control's own methods: UpdateControls shows the current record in the bound controls (after a
// Seek or Move), UpdateRecord stores the bound controls' texts in it.  Showing a record clears
// each bound control's DataChanged; typing or code that changes the text sets it.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace dao {
class Recordset;
}

namespace forms {

class TextBox;

class Data : public Control {
public:
    Data() : Control("Data", "ThunderData") {}

    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }

    // `Set Data1.Recordset = rs`: the bound controls show its current record at once.
    const std::shared_ptr<dao::Recordset>& Recordset() const { return recordset_; }
    void Recordset(std::shared_ptr<dao::Recordset> recordset);

    // Every bound control shows its field of the current record ("" for Null, and for every
    // field when there is no current record); DataChanged is cleared.  Raises 91 without a
    // recordset.
    void UpdateControls();
    // Stores each bound control's text in its field of the current record: begins an edit when
    // none is pending, sets the fields, updates; DataChanged is cleared.  The recordset's errors
    // (3021 no current record, a refused value) come through with the edit left pending.
    void UpdateRecord();

    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override { return Quote(caption_); }

private:
    std::vector<TextBox*> BoundControls() const;

    std::string caption_;
    std::shared_ptr<dao::Recordset> recordset_;
};

using DataPtr = std::shared_ptr<Data>;

}  // namespace forms
