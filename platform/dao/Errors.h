#pragma once
// The Jet/DAO error numbers this layer raises (as vb::Error), with the engine's own texts.
#include <string>

namespace dao {

inline constexpr long kErrDaoUpdateWithoutEdit = 3020;    // "Update or CancelUpdate without AddNew or Edit."
inline constexpr long kErrDaoNoCurrentRecord = 3021;      // "No current record."
inline constexpr long kErrDaoDuplicateKey = 3022;         // duplicate values in a unique index
inline constexpr long kErrDaoFileNotFound = 3024;         // "Could not find file '...'."
inline constexpr long kErrDaoDiskFull = 3026;             // "Not enough space on disk."
inline constexpr long kErrDaoDiskError = 3043;            // "Disk or network error."
inline constexpr long kErrDaoReadOnly = 3027;             // "Cannot update. Database or object is read-only."
inline constexpr long kErrDaoInvalidArgument = 3001;      // "Invalid argument."
inline constexpr long kErrDaoNoCurrentIndex = 3019;       // "Operation invalid without a current index."
inline constexpr long kErrDaoSelectNotExecutable = 3065;  // "Cannot execute a select query."
inline constexpr long kErrDaoInputTableNotFound = 3078;   // no table or query of that name
inline constexpr long kErrDaoSyntax = 3075;               // a statement the engine cannot run
inline constexpr long kErrDaoBookmarkInvalid = 3159;      // "Not a valid bookmark."
inline constexpr long kErrDaoNullToNonVariant = 3162;     // Null into a Yes/No field
inline constexpr long kErrDaoFieldTooSmall = 3163;        // text longer than the field's size
inline constexpr long kErrDaoFieldNotUpdatable = 3164;    // "Field cannot be updated." (counters)
inline constexpr long kErrDaoRecordDeleted = 3167;        // "Record is deleted."
inline constexpr long kErrDaoNotSupported = 3251;        // "Operation is not supported for this type of object."
inline constexpr long kErrDaoLocked = 3218;              // "Could not update; currently locked."
inline constexpr long kErrDaoItemNotFound = 3265;        // "Item not found in this collection."
inline constexpr long kErrDaoRequired = 3314;            // Null in a required field
inline constexpr long kErrDaoUnrecognizedFormat = 3343;  // "Unrecognized database format '...'."
inline constexpr long kErrDaoOverflow = 3349;            // "Numeric field overflow."
inline constexpr long kErrDaoObjectInvalid = 3420;       // "Object invalid or no longer set." (closed)
inline constexpr long kErrDaoConversion = 3421;          // "Data type conversion error."
inline constexpr long kErrDaoNotAnIndex = 3800;          // "'...' is not an index in this table."
inline constexpr long kErrDaoDatabaseExists = 3204;      // "Database already exists."
inline constexpr long kErrDaoCriteriaMismatch = 3464;    // a Seek key that cannot become the field's type
inline constexpr long kErrDaoDatabaseDamaged = 3049;     // the file is damaged
inline constexpr long kErrDaoTransactionsNested = 3003;  // "Could not start transaction; too many transactions already nested."
inline constexpr long kErrDaoNoTransaction = 3034;       // CommitTrans or Rollback without BeginTrans
inline constexpr long kErrDaoReplaced = 3045;            // the file was replaced since it was opened
inline constexpr long kErrDaoNotAFile = 3055;            // "Not a valid file name." (a folder, a pipe, a device)
inline constexpr long kErrDaoNoPermission = 3051;        // the file cannot be opened here (see Connection.cpp)

// The engine's text for one of the numbers above ("|" filled with `item` where the text names one).
std::string ErrorText(long number, const std::string& item = std::string());

// Raises vb::Error with that number and text.
[[noreturn]] void Raise(long number, const std::string& item = std::string());

// The same with the system's own words for `systemError` (an errno value; 0: none known) after the
// text: "Not enough space on disk (No space left on device).".
[[noreturn]] void RaiseSystemError(long number, int systemError, const std::string& item = std::string());

}  // namespace dao
