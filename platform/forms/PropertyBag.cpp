#include "platform/forms/PropertyBag.h"

namespace forms {

PropertyValue PropertyBag::ReadProperty(const std::string& name, const PropertyValue& defaultValue) const {
    auto it = values_.find(name);
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const std::string& name, const PropertyValue& value, const PropertyValue& defaultValue) {
    if (value == defaultValue)
        values_.erase(name);
    else
        values_[name] = value;
}

}  // namespace forms
