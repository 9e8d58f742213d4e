#pragma once
// The property bag a user control saves its design-time properties in.  A value equal to its
// default is not stored, so reading it back gives the default, as the real bag does.
#include <map>
#include <string>
#include <variant>

namespace forms {

using PropertyValue = std::variant<bool, long, double, std::string>;

// A stored value as the language converts it when a control assigns it to a Long (CLng): a number
// rounds half to even and raises 6 past a Long, True is -1, a text that reads as a number is that
// number and any other text raises 13.
long PropertyLong(const PropertyValue& value);
// ... and to a Boolean (CBool): a number is True when it is not 0; a text is "True", "False" or a
// number, and any other raises 13.
bool PropertyBool(const PropertyValue& value);
// ... and to a String (CStr): a number as the language prints it, True as "True".
std::string PropertyString(const PropertyValue& value);

class PropertyBag {
public:
    PropertyValue ReadProperty(const std::string& name, const PropertyValue& defaultValue) const;
    void WriteProperty(const std::string& name, const PropertyValue& value, const PropertyValue& defaultValue);
    bool Contains(const std::string& name) const { return values_.count(name) != 0; }
    const std::map<std::string, PropertyValue>& Values() const { return values_; }

private:
    std::map<std::string, PropertyValue> values_;
};

}  // namespace forms
