#pragma once
// A field value as DAO hands it over in a Variant: Null, a whole number, a floating number, text,
// a yes/no value or a date.  Null is its own value and never equals "" or 0.
//
// Text is Windows-1252 bytes, like every string inside the system.  Dates are OLE dates (days
// since 1899-12-30, fraction = time of day).
#include <cstdint>
#include <string>
#include <variant>

namespace dao {

enum class ValueKind { Null, Long, Double, Text, Boolean, Date };

class Value {
  public:
    Value() = default;  // Null
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}

    static Value Null() { return Value(); }
    static Value FromDate(double oleDate);

    ValueKind Kind() const;
    bool IsNull() const { return Kind() == ValueKind::Null; }

    // Conversions as the language makes them.  A Null raises error 94 ("Invalid use of Null");
    // text that is not a number raises 13 (type mismatch) for the numeric ones.
    std::int64_t AsLong() const;  // a Double rounds half to even; True is -1
    double AsDouble() const;
    std::string AsText() const&;  // True/False as "True"/"False"; numbers in decimal
    std::string AsText() &&;      // the same, the text of a temporary moved out rather than copied
    bool AsBoolean() const;      // any non-zero number; "True"/"False" in any letter case
                                 // (text converts as the run time's CBool/Val/CDate do)
    double AsDate() const;       // the OLE date of a Date, a number or a date text

    // Same kind and same content; Null == Null (unlike the language's "=", for tests and maps).
    bool operator==(const Value& other) const;

  private:
    struct DateBox {
        double ole;
        bool operator==(const DateBox&) const = default;
    };
    std::variant<std::monostate, std::int64_t, double, std::string, bool, DateBox> data_;
};

}  // namespace dao
