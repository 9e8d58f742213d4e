/*
 * Holds one field value in a variant, and Kind maps the variant's alternative order to ValueKind.
 * The As methods convert from any kind as the language does: Null raises 94, and text goes through
 * the run time's IsNumeric, Val, CBool and CDate.
 */
#include "platform/dao/Value.h"

#include <cmath>
#include <utility>

#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace dao {
namespace {

constexpr long kErrInvalidUseOfNull = 94;

[[noreturn]] void NullError() {
    throw vb::Error(kErrInvalidUseOfNull);
}

// The number a text stands for as a whole (blanks around allowed), as the language converts it.
double TextToNumber(const std::string& text) {
    if (!vb::IsNumeric(text)) throw vb::Error(vb::kErrTypeMismatch);
    return vb::Val(text);
}

}  // namespace

Value Value::FromDate(double oleDate) {
    Value v;
    v.data_ = DateBox{oleDate};
    return v;
}

ValueKind Value::Kind() const {
    // The indexes follow the variant's declaration order, so reordering it changes every Kind.
    switch (data_.index()) {
        case 0:
            return ValueKind::Null;
        case 1:
            return ValueKind::Long;
        case 2:
            return ValueKind::Double;
        case 3:
            return ValueKind::Text;
        case 4:
            return ValueKind::Boolean;
        default:
            return ValueKind::Date;
    }
}

double Value::AsDouble() const {
    switch (Kind()) {
        case ValueKind::Null:
            NullError();
        case ValueKind::Long:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case ValueKind::Double:
            return std::get<double>(data_);
        case ValueKind::Boolean:
            // True is -1.
            return std::get<bool>(data_) ? -1.0 : 0.0;
        case ValueKind::Date:
            return std::get<DateBox>(data_).ole;
        case ValueKind::Text: {
            // IsNumeric runs first, so "12abc" raises type mismatch and does not give Val's 12.
            return TextToNumber(std::get<std::string>(data_));
        }
    }
    return 0;
}

std::int64_t Value::AsLong() const {
    // A Long is returned directly, without going through a double that would lose digits above
    // 2^53.
    if (Kind() == ValueKind::Long) return std::get<std::int64_t>(data_);
    const double d = std::nearbyint(AsDouble());  // the default rounding mode: half to even
    // 2.5 rounds to 2 and 3.5 to 4. The bound lies just inside the int64 limit of about 9.22e18,
    // and a NaN fails both comparisons and raises overflow.
    if (!(d >= -9.2e18 && d <= 9.2e18)) throw vb::Error(vb::kErrOverflow);
    return static_cast<std::int64_t>(d);
}

bool Value::AsBoolean() const {
    if (Kind() == ValueKind::Boolean) return std::get<bool>(data_);
    if (Kind() == ValueKind::Text) return vb::CBool(std::get<std::string>(data_));
    return AsDouble() != 0.0;
}

double Value::AsDate() const {
    if (Kind() == ValueKind::Text) {
        const auto& t = std::get<std::string>(data_);
        // Numeric text is a day number: "2" gives 2.0 and is not read as a date.
        return vb::IsNumeric(t) ? vb::Val(t) : vb::CDate(t).value;
    }
    return AsDouble();
}

std::string Value::AsText() && {
    if (auto* text = std::get_if<std::string>(&data_)) return std::move(*text);
    return static_cast<const Value&>(*this).AsText();
}

std::string Value::AsText() const& {
    switch (Kind()) {
        case ValueKind::Null:
            NullError();
        case ValueKind::Long:
            return std::to_string(std::get<std::int64_t>(data_));
        case ValueKind::Double:
            return vb::CStr(std::get<double>(data_));
        case ValueKind::Text:
            return std::get<std::string>(data_);
        case ValueKind::Boolean:
            return std::get<bool>(data_) ? "True" : "False";
        case ValueKind::Date:
            return vb::CStr(vb::Date{std::get<DateBox>(data_).ole});
    }
    return {};
}

bool Value::operator==(const Value& other) const {
    // The variant compares alternative and content, so Long 1 differs from Double 1.0.
    return data_ == other.data_;
}

}  // namespace dao
