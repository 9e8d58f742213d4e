#include "platform/dao/Errors.h"

#include "platform/vb/Error.h"

namespace dao {

std::string ErrorText(long number, const std::string& item) {
    switch (number) {
        case kErrInvalidArgument:
            return "Invalid argument.";
        case kErrNoCurrentIndex:
            return "Operation invalid without a current index.";
        case kErrUpdateWithoutEdit:
            return "Update or CancelUpdate without AddNew or Edit.";
        case kErrNoCurrentRecord:
            return "No current record.";
        case kErrTransactionsNested:
            return "Could not start transaction; too many transactions already nested.";
        case kErrNoTransaction:
            return "You tried to commit or roll back a transaction without first beginning a transaction.";
        case kErrDuplicateKey:
            return "The changes you requested to the table were not successful because they would "
                   "create duplicate values in the index, primary key, or relationship. Change the "
                   "data in the field or fields that contain duplicate data, remove the index, or "
                   "redefine the index to permit duplicate entries and try again.";
        case kErrFileNotFound:
            return "Could not find file '" + item + "'.";
        case kErrReadOnly:
            return "Cannot update. Database or object is read-only.";
        case kErrDatabaseDamaged:
            return "Cannot open database '" + item +
                   "'. It may not be a database that your application recognizes, or the file may "
                   "be corrupt.";
        case kErrSelectNotExecutable:
            return "Cannot execute a select query.";
        case kErrSyntax:
            return "Syntax error in query expression '" + item + "'.";
        case kErrInputTableNotFound:
            return "The Microsoft Jet database engine cannot find the input table or query '" + item +
                   "'. Make sure it exists and that its name is spelled correctly.";
        case kErrBookmarkInvalid:
            return "Not a valid bookmark.";
        case kErrNullToNonVariant:
            return "You tried to assign the Null value to a variable that is not a Variant data type.";
        case kErrFieldTooSmall:
            return "The field is too small to accept the amount of data you attempted to add. Try "
                   "inserting or pasting less data.";
        case kErrFieldNotUpdatable:
            return "Field cannot be updated.";
        case kErrRecordDeleted:
            return "Record is deleted.";
        case kErrDatabaseExists:
            return "Database already exists.";
        case kErrNotSupported:
            return "Operation is not supported for this type of object.";
        case kErrLocked:
            return "Could not update; currently locked.";
        case kErrItemNotFound:
            return "Item not found in this collection.";
        case kErrRequired:
            return "The field '" + item +
                   "' cannot contain a Null value because the Required property for this field is "
                   "set to True.  Enter a value in this field.";
        case kErrUnrecognizedFormat:
            return "Unrecognized database format '" + item + "'.";
        case kErrOverflow:
            return "Numeric field overflow.";
        case kErrObjectInvalid:
            return "Object invalid or no longer set.";
        case kErrConversion:
            return "Data type conversion error.";
        case kErrCriteriaMismatch:
            return "Data type mismatch in criteria expression.";
        case kErrNotAnIndex:
            return "'" + item + "' is not an index in this table.";
        default:
            return vb::Error::DefaultDescription(number);
    }
}

void Raise(long number, const std::string& item) {
    throw vb::Error(number, ErrorText(number, item));
}

}  // namespace dao
