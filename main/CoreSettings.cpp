/*
 * Maps each key of the settings table to its place in the per-user store and reads or writes it
 * there. Each reader first checks that the key is one the table reads its way, then fetches the
 * text with the key's default and converts it. ReadFlag applies the rule of whichever of the three
 * flag readers the key has. WriteSetting uses the same place and passes the key's kind along with
 * the value.
 */
#include "main/CoreSettings.h"

#include <stdexcept>

#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Numbers.h"

namespace core {

namespace {

struct Location {
    std::string app, section;
};

// For example, DisplayOnConnect with the caption "Quorvane - Task List" is stored under the
// application "Quorvane\Quorvane - Task List", section "Settings"; NormalLeft for that window is
// stored in section "Quorvane - Task List\Normal".
Location Where(const SettingKey& key, const std::string& caption) {
    switch (key.place) {
    case SettingPlace::Core:
        return {kAppName, std::string(key.section)};
    case SettingPlace::Window:
        return {kAppName, caption};
    case SettingPlace::WindowNormal:
        return {kAppName, caption + "\\Normal"};
    case SettingPlace::WindowOwnApp:
        return {std::string(kAppName) + "\\" + caption, std::string(key.section)};
    }
    // Reached only for a place value that no case above handles.
    throw std::logic_error("a settings key without a place");
}

// The key's text, for a reader the table gives it.
std::string TextFor(const SettingKey& key, const std::string& caption, SettingReader a,
                    SettingReader b = SettingReader::Text, SettingReader c = SettingReader::Text) {
    // The conversion is never tried on a key that the table reads another way.
    if (key.reader != a && key.reader != b && key.reader != c) {
        throw std::logic_error("the settings key " + std::string(key.key) + " is read another way");
    }
    const Location at = Where(key, caption);
    return registry::GetSetting(at.app, at.section, std::string(key.key), std::string(key.defaultValue));
}

}  // namespace

std::string ReadText(const SettingKey& key, const std::string& caption) {
    return TextFor(key, caption, SettingReader::Text);
}

short ReadShort(const SettingKey& key, const std::string& caption) {
    return static_cast<short>(vb::CInt(TextFor(key, caption, SettingReader::Short)));
}

long ReadLong(const SettingKey& key, const std::string& caption) {
    return vb::CLng(TextFor(key, caption, SettingReader::Long));
}

double ReadNumber(const SettingKey& key, const std::string& caption) {
    return vb::Val(TextFor(key, caption, SettingReader::Number));
}

bool ReadFlag(const SettingKey& key, const std::string& caption) {
    const std::string text =
        TextFor(key, caption, SettingReader::IsOne, SettingReader::Boolean, SettingReader::ExactlyTrue);
    // This is case-sensitive: "true" gives false.
    if (key.reader == SettingReader::ExactlyTrue) return text == "True";
    if (key.reader == SettingReader::Boolean) return vb::CBool(text);
    // IsOne keys: "1" or "1.0" gives true, "2" gives false, and "yes" raises a type mismatch.
    if (!vb::IsNumeric(text)) throw vb::Error(vb::kErrTypeMismatch);
    return vb::Val(text) == 1;
}

void WriteSetting(const SettingKey& key, const std::string& value, const std::string& caption) {
    const Location at = Where(key, caption);
    registry::SaveSetting(at.app, at.section, std::string(key.key), value, key.kind);
}

}  // namespace core
