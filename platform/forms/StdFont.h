#pragma once
// The font of a form or control: the face, the size in points and the weight.  A control placed on
// a form (or in a user control) starts with its host's font, as the designer gives it.
#include <string>
#include <utility>

namespace forms {

class StdFont {
public:
    StdFont() = default;
    StdFont(std::string name, float size, bool bold = false) : name_(std::move(name)), size_(size), bold_(bold) {}

    const std::string& Name() const { return name_; }
    void Name(const std::string& v) { name_ = v; }
    float Size() const { return size_; }
    void Size(float v) { size_ = v; }
    bool Bold() const { return bold_; }
    void Bold(bool v) { bold_ = v; }

    bool operator==(const StdFont&) const = default;

private:
    std::string name_ = "MS Sans Serif";
    float size_ = 8.25f;
    bool bold_ = false;
};

}  // namespace forms
