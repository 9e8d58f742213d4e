/*
 * Turns the layer's Jet error numbers into the engine's message texts and throws them as
 * vb::Error. ErrorText picks the text by number and puts `item` (a file, field, table or index
 * name, or an expression) into the texts that name one. Numbers it does not list fall back to
 * vb::Error's default description. Raise throws with that text, and RaiseSystemError does the same
 * with the system's description of an errno value placed inside the sentence; neither returns.
 */
#include "platform/dao/Errors.h"

#include "platform/fso/FileSystem.h"
#include "platform/vb/Error.h"

namespace dao {

// Each case returns either a fixed text or one built around `item`, and the fixed texts ignore
// `item`; with item "a.mdb", 3024 gives "Could not find file 'a.mdb'.".
std::string ErrorText(long number, const std::string& item) {
    switch (number) {
        case kErrDaoInvalidArgument:
            return "Invalid argument.";
        case kErrDaoNoCurrentIndex:
            return "Operation invalid without a current index.";
        case kErrDaoUpdateWithoutEdit:
            return "Update or CancelUpdate without AddNew or Edit.";
        case kErrDaoNoCurrentRecord:
            return "No current record.";
        case kErrDaoTransactionsNested:
            return "Could not start transaction; too many transactions already nested.";
        case kErrDaoNoTransaction:
            return "You tried to commit or roll back a transaction without first beginning a transaction.";
        case kErrDaoDuplicateKey:
            return "The changes you requested to the table were not successful because they would "
                   "create duplicate values in the index, primary key, or relationship. Change the "
                   "data in the field or fields that contain duplicate data, remove the index, or "
                   "redefine the index to permit duplicate entries and try again.";
        case kErrDaoFileNotFound:
            return "Could not find file '" + item + "'.";
        case kErrDaoReplaced:
            return "Could not use '" + item + "'; another program replaced or moved the file since it was opened.";
        case kErrDaoNotAFile:
            return "Not a valid file name: '" + item + "' is not a regular file.";
        case kErrDaoNoPermission:
            return "Cannot open the file '" + item + "'.";
        case kErrDaoDiskFull:
            return "Not enough space on disk.";
        case kErrDaoDiskError:
            return "Disk or network error.";
        case kErrDaoReadOnly:
            return "Cannot update. Database or object is read-only.";
        case kErrDaoDatabaseDamaged:
            return "Cannot open database '" + item +
                   "'. It may not be a database that your application recognizes, or the file may "
                   "be corrupt.";
        case kErrDaoSelectNotExecutable:
            return "Cannot execute a select query.";
        case kErrDaoSyntax:
            return "Syntax error in query expression '" + item + "'.";
        case kErrDaoInputTableNotFound:
            return "The Microsoft Jet database engine cannot find the input table or query '" + item +
                   "'. Make sure it exists and that its name is spelled correctly.";
        case kErrDaoBookmarkInvalid:
            return "Not a valid bookmark.";
        case kErrDaoNullToNonVariant:
            return "You tried to assign the Null value to a variable that is not a Variant data type.";
        case kErrDaoFieldTooSmall:
            return "The field is too small to accept the amount of data you attempted to add. Try "
                   "inserting or pasting less data.";
        case kErrDaoFieldNotUpdatable:
            return "Field cannot be updated.";
        case kErrDaoRecordDeleted:
            return "Record is deleted.";
        case kErrDaoDatabaseExists:
            return "Database already exists.";
        case kErrDaoNotSupported:
            return "Operation is not supported for this type of object.";
        case kErrDaoLocked:
            return "Could not update; currently locked.";
        case kErrDaoItemNotFound:
            return "Item not found in this collection.";
        case kErrDaoRequired:
            return "The field '" + item +
                   "' cannot contain a Null value because the Required property for this field is "
                   "set to True.  Enter a value in this field.";
        case kErrDaoUnrecognizedFormat:
            return "Unrecognized database format '" + item + "'.";
        case kErrDaoOverflow:
            return "Numeric field overflow.";
        case kErrDaoObjectInvalid:
            return "Object invalid or no longer set.";
        case kErrDaoConversion:
            return "Data type conversion error.";
        case kErrDaoCriteriaMismatch:
            return "Data type mismatch in criteria expression.";
        case kErrDaoNotAnIndex:
            return "'" + item + "' is not an index in this table.";
        // Any number not listed here, including numbers from outside this layer, gets vb::Error's
        // own description, so a caller may pass any number without getting an empty text.
        default:
            return vb::Error::DefaultDescription(number);
    }
}

// Always throws; the error carries the number together with the text ErrorText gives for it.
void Raise(long number, const std::string& item) {
    throw vb::Error(number, ErrorText(number, item));
}

void RaiseSystemError(long number, int systemError, const std::string& item) {
    // With no known system error the plain text is raised, so no empty parentheses are added;
    // Raise throws, so the lines below run only for a nonzero errno.
    if (systemError == 0) Raise(number, item);
    std::string text = ErrorText(number, item);
    const std::string words = " (" + fso::SystemErrorText(systemError) + ")";
    // Inside the sentence: "Not enough space on disk (No space left on device)."
    if (!text.empty() && text.back() == '.')
        text.insert(text.size() - 1, words);
    else
        text += words;
    throw vb::Error(number, text);
}

}  // namespace dao
