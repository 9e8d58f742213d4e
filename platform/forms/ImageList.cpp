/*
 * Keeps images in a vector and, for keyed ones, in a key map sharing the same pointers; Add and
 * Remove update both and renumber, so each image's Index is its 1-based position.
 */
#include "platform/forms/ImageList.h"

#include "platform/vb/Error.h"

namespace forms {

ListImagePtr ListImages::Add(long index, const std::string& key, win::PicturePtr picture) {
    if (!picture) throw vb::Error(kErrInvalidPropertyValue);
    if (!key.empty() && byKey_.count(key)) throw vb::Error(vb::kErrKeyNotUnique);
    // Index 0 and Count()+1 both append: with three images, 4 lands at end() and 5 raises.
    if (index < 0 || index > Count() + 1) throw vb::Error(vb::kErrElementNotFound);
    auto img = std::make_shared<ListImage>();
    img->key_ = key;
    img->picture_ = std::move(picture);
    const auto at = index == 0 ? items_.end() : items_.begin() + (index - 1);
    items_.insert(at, img);
    if (!key.empty()) byKey_[key] = img;
    Renumber();
    return img;
}

ListImagePtr ListImages::Item(const ItemRef& ref) const {
    if (ref.IsKey()) {
        auto it = byKey_.find(ref.Key());
        if (it == byKey_.end()) throw vb::Error(vb::kErrElementNotFound);
        return it->second;
    }
    if (ref.Index() < 1 || ref.Index() > Count()) throw vb::Error(vb::kErrElementNotFound);
    return items_[static_cast<std::size_t>(ref.Index() - 1)];
}

void ListImages::Remove(const ItemRef& ref) {
    // Goes through Item first, so a missing key or index raises before anything is erased.
    auto img = Item(ref);
    if (!img->key_.empty()) byKey_.erase(img->key_);
    std::erase(items_, img);
    Renumber();
}

void ListImages::Clear() {
    items_.clear();
    byKey_.clear();
}

void ListImages::Renumber() {
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->index_ = static_cast<long>(i + 1);
}

}  // namespace forms
