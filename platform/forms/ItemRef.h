#pragma once
// How collections of the common controls are indexed: by a 1-based position or by a key, as the
// Variant argument of `Item` is.  A key is always a key, even when it looks like a number.
#include <string>
#include <variant>

namespace forms {

class ItemRef {
public:
    ItemRef(int index) : v_(static_cast<long>(index)) {}  // NOLINT: converts like the Variant does
    ItemRef(long index) : v_(index) {}                    // NOLINT
    ItemRef(const char* key) : v_(std::string(key)) {}    // NOLINT
    ItemRef(std::string key) : v_(std::move(key)) {}      // NOLINT

    bool IsKey() const { return std::holds_alternative<std::string>(v_); }
    long Index() const { return std::get<long>(v_); }
    const std::string& Key() const { return std::get<std::string>(v_); }

private:
    std::variant<long, std::string> v_;
};

}  // namespace forms
