/*
 * A Field holds only a recordset and a column ordinal, and every property, read and write is
 * passed to that recordset at call time, so it follows the recordset's current record and any
 * pending AddNew or Edit values.
 */
#include "platform/dao/Field.h"

#include "platform/dao/FieldInfo.h"
#include "platform/dao/Recordset.h"

namespace dao {

Field::Field(std::shared_ptr<Recordset> recordset, int ordinal)
    : recordset_(std::move(recordset)), ordinal_(ordinal) {}

const std::string& Field::Name() const {
    return recordset_->FieldAt(ordinal_).name;
}
long Field::Type() const {
    return recordset_->FieldAt(ordinal_).type;
}
long Field::Size() const {
    return recordset_->FieldAt(ordinal_).size;
}
bool Field::Required() const {
    return recordset_->FieldAt(ordinal_).required;
}

dao::Value Field::Value() const {
    return recordset_->FieldValue(ordinal_);
}

void Field::SetValue(const dao::Value& value) {
    recordset_->SetFieldValue(ordinal_, value);
}

}  // namespace dao
