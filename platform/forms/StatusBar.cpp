#include "platform/forms/StatusBar.h"

#include "platform/vb/Error.h"

namespace forms {

PanelPtr StatusBar::AddPanel(long index, const std::string& key, const std::string& text) {
    if (index < 0 || index > PanelCount() + 1) throw vb::Error(vb::kErrElementNotFound);
    for (const auto& p : panels_) {
        if (!key.empty() && p->key_ == key) throw vb::Error(vb::kErrKeyNotUnique);
    }
    auto p = std::make_shared<Panel>();
    p->key_ = key;
    p->text_ = text;
    panels_.insert(index == 0 ? panels_.end() : panels_.begin() + (index - 1), p);
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->index_ = static_cast<long>(i + 1);
    return p;
}

PanelPtr StatusBar::Panels(const ItemRef& ref) const {
    if (ref.IsKey()) {
        for (const auto& p : panels_) {
            if (p->key_ == ref.Key()) return p;
        }
        throw vb::Error(vb::kErrElementNotFound);
    }
    if (ref.Index() < 1 || ref.Index() > PanelCount()) throw vb::Error(vb::kErrElementNotFound);
    return panels_[static_cast<std::size_t>(ref.Index() - 1)];
}

std::string StatusBar::RenderValue() const {
    if (style_ == sbrSimple || panels_.empty()) return Quote(simpleText_);
    std::string out;
    for (const auto& p : panels_) out += (out.empty() ? "" : " | ") + Quote(p->Text());
    return out;
}

}  // namespace forms
