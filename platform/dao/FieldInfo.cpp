/*
 * Maps Jet field types to and from SQLite declared column types and converts values for one field.
 * DeclaredType and FromDeclaredType translate between a type code and a declared type such as
 * "VARCHAR(50)". Coerce checks and converts a value being written, CoerceKey converts a Seek key
 * more leniently, and Read turns a column of the current SQLite row into a Value according to the
 * field's type. Failures in the language's own conversions are raised again under the Jet error
 * number that fits the caller.
 */
#include "platform/dao/FieldInfo.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/dao/Errors.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Win1252.h"
#include "platform/vb/Ascii.h"
#include "platform/vb/Error.h"

namespace dao {
namespace {

bool IsWhole(long type) {
    return type == dbByte || type == dbInteger || type == dbLong;
}

// Fills the inclusive bounds for a whole-number type; any other type gets the 32-bit range, and
// Coerce calls this only after IsWhole, so that range is used only for dbLong.
void Range(long type, long long& lo, long long& hi) {
    switch (type) {
        case dbByte:
            lo = 0;
            hi = 255;
            return;
        case dbInteger:
            lo = -32768;
            hi = 32767;
            return;
        default:
            lo = -2147483648LL;
            hi = 2147483647LL;
            return;
    }
}

// A conversion the language would make; its type mismatch (13) and Null (94) become `error`.
template <class F>
auto Convert(long error, F&& f) -> decltype(f()) {
    // Any vb::Error thrown by the conversion is replaced with `error`, and Raise does not return,
    // so this either returns f's result or throws.
    try {
        return f();
    } catch (const vb::Error&) {
        Raise(error);
    }
}

}  // namespace

std::string FieldInfo::DeclaredType(long type, long size) {
    switch (type) {
        case dbBoolean:
            return "BIT";
        case dbByte:
            return "TINYINT";
        case dbInteger:
            return "SMALLINT";
        case dbLong:
            return "INT";
        case dbDouble:
            return "DOUBLE";
        case dbDate:
            return "DATETIME";
        case dbText:
            // A text field of size 0 gets the default width 50: DeclaredType(dbText, 0) is
            // "VARCHAR(50)".
            return "VARCHAR(" + std::to_string(size == 0 ? 50 : size) + ")";
        case dbMemo:
            return "LONGTEXT";
        default:
            // Any other type code, including 0, raises 3001; Raise does not return, so no value is
            // needed after the switch.
            Raise(kErrDaoInvalidArgument);
    }
}

FieldInfo FieldInfo::FromDeclaredType(const std::string& name, const std::string& declared) {
    FieldInfo f;
    f.name = name;
    // Matching ignores ASCII case and compares only the part before any '(', so "varchar(40)" has
    // the base "VARCHAR".
    const std::string t = vb::AsciiUpper(declared);
    const auto paren = t.find('(');
    const std::string base = t.substr(0, paren);
    auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return base == n; });
    };
    if (is({"BIT", "BOOLEAN", "YESNO"})) {
        f.type = dbBoolean;
    } else if (is({"TINYINT", "BYTE"})) {
        f.type = dbByte;
    } else if (is({"SMALLINT", "SHORT"})) {
        f.type = dbInteger;
    } else if (is({"INT", "INTEGER", "LONG"})) {
        f.type = dbLong;
    } else if (is({"DOUBLE", "REAL", "FLOAT"})) {
        f.type = dbDouble;
    } else if (is({"DATETIME", "DATE"})) {
        f.type = dbDate;
    } else if (paren != std::string::npos && is({"VARCHAR", "CHAR", "TEXT"})) {
        f.type = dbText;
        // atol reads the digits after '(' and stops at ')': "VARCHAR(40)" gives 40, and a missing
        // or non-positive width becomes 255.
        f.size = std::atol(t.c_str() + paren + 1);
        if (f.size <= 0) f.size = 255;
    } else if (is({"LONGTEXT", "MEMO", "TEXT", "CLOB"})) {
        f.type = dbMemo;
    } else if (!declared.empty()) {
        f.type = dbMemo;  // a column someone else declared: hold it as text
    }
    return f;
}

Value FieldInfo::Coerce(const Value& value) const {
    // A counter takes no value at all; this is checked before Null, so even Null written into a
    // counter raises 3164.
    if (counter) Raise(kErrDaoFieldNotUpdatable);
    if (value.IsNull()) {
        if (type == dbBoolean) Raise(kErrDaoNullToNonVariant);
        return value;
    }
    // Whole numbers are rounded with nearbyint under the current rounding mode, which by default
    // rounds ties to even: 2.5 gives 2 and 3.5 gives 4, while 256 written into a dbByte raises
    // 3349.
    if (IsWhole(type)) {
        const double d = Convert(kErrDaoConversion, [&] { return value.AsDouble(); });
        const double r = std::nearbyint(d);
        long long lo = 0, hi = 0;
        Range(type, lo, hi);
        // Written in negated form so that NaN, for which both comparisons are false, also raises
        // 3349.
        if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) Raise(kErrDaoOverflow);
        return Value(static_cast<long long>(r));
    }
    switch (type) {
        case dbBoolean:
            return Value(Convert(kErrDaoConversion, [&] { return value.AsBoolean(); }));
        case dbDouble:
            return Value(Convert(kErrDaoConversion, [&] { return value.AsDouble(); }));
        case dbDate:
            return Value::FromDate(Convert(kErrDaoConversion, [&] { return value.AsDate(); }));
        case dbText: {
            std::string text = value.AsText();
            // The limit compares the text's length in bytes with `size`: with size 10, an 11-byte
            // text raises 3163 and is not cut short.
            if (static_cast<long>(text.size()) > size) Raise(kErrDaoFieldTooSmall);
            return Value(std::move(text));
        }
        default:
            // dbMemo and any other type keep the value as text, with no width check.
            return Value(value.AsText());
    }
}

Value FieldInfo::CoerceKey(const Value& value) const {
    if (value.IsNull()) return value;
    // Keys for numeric and date fields are compared as numbers; a date key converts through
    // AsDouble.
    if (IsWhole(type) || type == dbDouble || type == dbDate) {
        const double d = Convert(kErrDaoCriteriaMismatch, [&] { return value.AsDouble(); });
        // A whole-number key becomes an integer only when it has no fraction and stays within the
        // integer range: 3.0 becomes 3, while 3.5 stays a double and cannot equal a stored whole
        // value.
        if (IsWhole(type) && d == std::nearbyint(d) && std::fabs(d) < 9e18)
            return Value(static_cast<long long>(d));
        return Value(d);
    }
    if (type == dbBoolean) return Value(Convert(kErrDaoCriteriaMismatch, [&] { return value.AsBoolean(); }));
    // Keys for text, memo and any other type are compared as text.
    return Value(value.AsText());
}

Value FieldInfo::Read(const Statement& statement, int column) const {
    // One call into the statement for the column, then the value's own accessors: a large read
    // asks for every field of every row, and each call through the statement costs more than the
    // reading it does.  The value is used at once, on this thread, before the statement moves.
    sqlite3_value* v = sqlite3_column_value(statement.Handle(), column);
    // The storage class is SQLite's own for this row and can differ from the declared type, so
    // each branch below checks it.
    const int storage = sqlite3_value_type(v);
    auto text = [v] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
        return p ? Value(detail::Utf8ToWin1252(std::string_view(p, n))) : Value(std::string());
    };
    // Any nonzero stored number reads as True, so a stored 1 and a stored -1 both read as Yes.
    if (type == dbBoolean) {
        // Yes/No cannot hold Null in Jet: a missing value reads as No.
        return Value(storage != SQLITE_NULL && sqlite3_value_double(v) != 0.0);
    }
    if (storage == SQLITE_NULL) return Value();
    switch (type) {
        case dbByte:
        case dbInteger:
        case dbLong:
            // An integer-typed column can still hold a real (SQLite keeps 2.5 as REAL in an INT
            // column), and that value is returned as a double, not truncated.
            if (storage == SQLITE_INTEGER) return Value(static_cast<long long>(sqlite3_value_int64(v)));
            return Value(sqlite3_value_double(v));
        case dbDouble:
            return Value(sqlite3_value_double(v));
        case dbDate:
            return Value::FromDate(sqlite3_value_double(v));
        case dbText:
        case dbMemo:
            return text();
        default:
            break;
    }
    // A computed column (type 0) follows the stored value: integers and reals come back as
    // numbers, and text and blobs as Windows-1252 text.
    switch (storage) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        default:
            return text();
    }
}

}  // namespace dao
