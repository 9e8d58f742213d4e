#pragma once
// A label whose caption carries simple mark-up: <b>/<bold>, <i>/<italic>, <u>/<underline> and
// their closing tags, and <br> for a line break.  Anything else shows as written.
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

class MarkupLabel : public Control {
public:
    struct Run {
        std::string text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const Run&) const = default;
    };

    MarkupLabel() : Control("MarkupLabel", "MarkupLabel") {}
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    bool CanHaveFocus() const override { return false; }

    // The caption cut into runs of one style; <br> gives "\r\n" in the text.
    std::vector<Run> Runs() const;
    std::string PlainText() const;

protected:
    // Bold runs between asterisks, italic between slashes, underlined between underscores.
    std::string RenderValue() const override;

private:
    std::string caption_;
};

}  // namespace forms
