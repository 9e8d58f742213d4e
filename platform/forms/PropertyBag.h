#pragma once
// The property bag a user control saves its design-time properties in.  A value equal to its
// default is not stored, so reading it back gives the default, as the real bag does.
#include <map>
#include <string>
#include <variant>

namespace forms {

using PropertyValue = std::variant<bool, long, double, std::string>;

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
