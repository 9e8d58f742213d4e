#pragma once
// What the layer knows of one field: its Jet type, width and rules, kept in the file as the
// column's declared type ("VARCHAR(255)", "SMALLINT", "BIT", ...), NOT NULL and the counter's
// INTEGER PRIMARY KEY.  Converts values on their way in and out.
#include <string>

#include "platform/dao/Value.h"

namespace dao {

class Statement;

struct FieldInfo {
    std::string name;  // Windows-1252
    long type = 0;     // dbText, ...; 0 for a computed column of a query
    long size = 0;     // dbText only
    bool required = false;
    bool counter = false;
    std::string table;  // "" for a computed column

    // The declared type of the column for a field design (used when creating tables).
    static std::string DeclaredType(long type, long size);
    // The field described by a column's declared type.
    static FieldInfo FromDeclaredType(const std::string& name, const std::string& declared);

    // The value as the field stores it, or the Jet error for a value it cannot hold
    // (3163 too long, 3349 out of range, 3421 not convertible, 3162 Null into Yes/No).
    Value Coerce(const Value& value) const;
    // The value as a key of this field for Seek: converted to the field's kind, without the
    // checks of width and range (a key that cannot be stored simply matches nothing); 3464 when
    // it cannot be converted at all.
    Value CoerceKey(const Value& value) const;
    // The value of column `column` of the current row of `statement`, as this field reads.
    Value Read(const Statement& statement, int column) const;
};

}  // namespace dao
