#pragma once
// One field of a recordset's current record (`rs.Fields("Name")`, `rs!Name`).
//
// Reading gives the current record's value, or the pending value while an AddNew or Edit is in
// progress.  Writing is allowed only during AddNew/Edit (3020 otherwise); the value is checked
// against the field's type at once: too long a text raises 3163, a number out of the field's
// range 3349, a value that cannot become the field's type 3421, Null into a Yes/No field 3162, a
// counter 3164.  Nothing is ever truncated.
#include <memory>
#include <string>

#include "platform/dao/Value.h"

namespace dao {

class Recordset;

class Field {
  public:
    Field(std::shared_ptr<Recordset> recordset, int ordinal);

    const std::string& Name() const;
    long Type() const;  // dbText, dbLong, ... (see TableDef.h)
    long Size() const;  // dbText: the width in characters; 0 for the other types
    bool Required() const;

    dao::Value Value() const;
    void SetValue(const dao::Value& value);
    Field& operator=(const dao::Value& value) {
        SetValue(value);
        return *this;
    }

  private:
    std::shared_ptr<Recordset> recordset_;
    int ordinal_;
};

}  // namespace dao
