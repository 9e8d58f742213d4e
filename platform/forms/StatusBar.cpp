/*
 * Adds panels after checking the position and key, looks them up by index or key, and renders the
 * simple text or each panel's quoted text joined by bars.
 */
#include "platform/forms/StatusBar.h"

#include "platform/vb/Error.h"

namespace forms {

PanelPtr StatusBar::AddPanel(long index, const std::string& key, const std::string& text) {
    panels_.RequireInsertPosition(index);
    panels_.RequireFreeKey(key);
    auto p = std::make_shared<Panel>();
    p->key_ = key;
    p->text_ = text;
    panels_.Insert(index, p);
    return p;
}

PanelPtr StatusBar::Panels(const ItemRef& ref) const { return panels_.Item(ref); }

std::string StatusBar::RenderValue() const {
    // Simple style, or a bar with no panels, shows only the simple text.
    if (style_ == sbrSimple || panels_.Count() == 0) return Quote(simpleText_);
    std::string out;
    for (const auto& p : panels_) out += (out.empty() ? "" : " | ") + Quote(p->Text());
    return out;
}

}  // namespace forms
