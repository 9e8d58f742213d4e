#include "main/CoreSettings.h"

#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace core {

std::string ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue) {
    return registry::GetSetting(kAppName, section, key, defaultValue);
}

short ReadShort(const std::string& section, const std::string& key, const std::string& defaultValue) {
    return static_cast<short>(vb::CInt(ReadSetting(section, key, defaultValue)));
}

bool ReadIsOne(const std::string& section, const std::string& key, const std::string& defaultValue) {
    const std::string text = ReadSetting(section, key, defaultValue);
    if (!vb::IsNumeric(text)) throw vb::Error(vb::kErrTypeMismatch);
    return vb::Val(text) == 1;
}

bool ReadBoolean(const std::string& section, const std::string& key, const std::string& defaultValue) {
    return vb::CBool(ReadSetting(section, key, defaultValue));
}

void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  registry::ValueKind kind) {
    registry::SaveSetting(kAppName, section, key, value, kind);
}

std::string ReadDisplayOnConnect(const std::string& caption) {
    return registry::GetSetting(std::string(kAppName) + "\\" + caption, "Settings", "DisplayOnConnect", "False");
}

void WriteDisplayOnConnect(const std::string& caption, bool visible) {
    registry::SaveSetting(std::string(kAppName) + "\\" + caption, "Settings", "DisplayOnConnect",
                     visible ? "True" : "False");
}

}  // namespace core
