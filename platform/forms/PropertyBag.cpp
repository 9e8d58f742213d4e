/*
 * Converts a stored property variant to Long, String or Boolean through the vb conversions, and
 * keeps a bag's values by name, erasing a name whose value equals its default.
 */
#include "platform/forms/PropertyBag.h"

#include "platform/vb/Numbers.h"

namespace forms {

long PropertyLong(const PropertyValue& value) {
    // True maps to -1 and False to 0, the language's Boolean values as numbers.
    if (const auto* b = std::get_if<bool>(&value)) return *b ? -1 : 0;
    // A long is passed to CLng as a double, so it meets the same conversion as a stored Double.
    if (const auto* l = std::get_if<long>(&value)) return vb::CLng(static_cast<double>(*l));
    if (const auto* d = std::get_if<double>(&value)) return vb::CLng(*d);
    return vb::CLng(std::get<std::string>(value));
}

std::string PropertyString(const PropertyValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return vb::CStr(*b);
    if (const auto* l = std::get_if<long>(&value)) return vb::CStr(*l);
    return vb::CStr(std::get<double>(value));
}

bool PropertyBool(const PropertyValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* s = std::get_if<std::string>(&value)) return vb::CBool(*s);
    // Numbers come here through PropertyLong, so the result is whether their Long conversion is
    // not 0.
    return PropertyLong(value) != 0;
}

PropertyValue PropertyBag::ReadProperty(const std::string& name, const PropertyValue& defaultValue) const {
    auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

// Writing the default erases the name, so Contains turns false and ReadProperty returns whatever
// default its caller passes.
void PropertyBag::WriteProperty(const std::string& name, const PropertyValue& value, const PropertyValue& defaultValue) {
    if (value == defaultValue)
        values_.erase(name);
    else
        values_[name] = value;
}

}  // namespace forms
