/*
 * Keeps toolbar buttons and each button's dropdown menus as vectors of shared pointers, with
 * 1-based insert positions where 0 appends, unique non-empty keys, and lookup by key or index that
 * raises element-not-found. User clicks and dropdowns first check that the toolbar and button are
 * enabled and visible, then raise ButtonClick, ButtonDropDown or ButtonMenuClick; a dropdown asks
 * the current interaction to pick a menu text from a popup.
 */
#include "platform/forms/Toolbar.h"

#include "platform/forms/ImageList.h"
#include "platform/forms/Interaction.h"
#include "platform/vb/Error.h"

namespace forms {

ButtonMenuPtr Button::AddButtonMenu(long index, const std::string& key, const std::string& text) {
    // Index may be 0 to append or 1..count+1; with 3 menus, index 4 also lands at the end and 5
    // raises.
    if (index < 0 || index > ButtonMenuCount() + 1) throw vb::Error(vb::kErrElementNotFound);
    for (const auto& m : menus_) {
        // Empty keys never clash, so any number of menus without a key may coexist.
        if (!key.empty() && m->key_ == key) throw vb::Error(vb::kErrKeyNotUnique);
    }
    auto m = std::make_shared<ButtonMenu>();
    m->key_ = key;
    m->text_ = text;
    // The menu holds only a weak reference to its button, so it does not own it.
    m->parent_ = weak_from_this();
    menus_.insert(index == 0 ? menus_.end() : menus_.begin() + (index - 1), m);
    // Every menu is renumbered after the insert, since inserting at position 2 shifts each later
    // menu up by one.
    for (std::size_t i = 0; i < menus_.size(); ++i) menus_[i]->index_ = static_cast<long>(i + 1);
    return m;
}

ButtonMenuPtr Button::ButtonMenus(const ItemRef& ref) const {
    if (ref.IsKey()) {
        for (const auto& m : menus_) {
            if (m->key_ == ref.Key()) return m;
        }
        throw vb::Error(vb::kErrElementNotFound);
    }
    if (ref.Index() < 1 || ref.Index() > ButtonMenuCount()) throw vb::Error(vb::kErrElementNotFound);
    return menus_[static_cast<std::size_t>(ref.Index() - 1)];
}

ButtonPtr Toolbar::AddButton(long index, const std::string& key, const std::string& caption, int style,
                             const ImageArg& image) {
    if (index < 0 || index > ButtonCount() + 1) throw vb::Error(vb::kErrElementNotFound);
    for (const auto& b : buttons_) {
        if (!key.empty() && b->key_ == key) throw vb::Error(vb::kErrKeyNotUnique);
    }
    long imageIndex = image.Index();
    if (image.IsKey()) {
        auto list = imageList_.lock();
        // An image given by key needs an attached image list; without one, error 35613 is raised.
        if (!list) throw vb::Error(35613);
        // The key is resolved to the image's index when the button is added, so the button stores
        // only a number.
        imageIndex = list->ListImages().Item(image.Key())->Index();
    }
    auto b = std::make_shared<Button>();
    b->key_ = key;
    b->caption_ = caption;
    b->style_ = style;
    b->image_ = imageIndex;
    buttons_.insert(index == 0 ? buttons_.end() : buttons_.begin() + (index - 1), b);
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->index_ = static_cast<long>(i + 1);
    return b;
}

ButtonPtr Toolbar::Buttons(const ItemRef& ref) const {
    if (ref.IsKey()) {
        for (const auto& b : buttons_) {
            if (b->key_ == ref.Key()) return b;
        }
        throw vb::Error(vb::kErrElementNotFound);
    }
    if (ref.Index() < 1 || ref.Index() > ButtonCount()) throw vb::Error(vb::kErrElementNotFound);
    return buttons_[static_cast<std::size_t>(ref.Index() - 1)];
}

void Toolbar::UserClickButton(const ItemRef& ref) {
    auto b = Buttons(ref);
    if (!Enabled() || !VisibleInHost() || !b->enabled_ || !b->visible_) return;
    if (b->style_ == tbrSeparator || b->style_ == tbrPlaceholder) return;
    // A check-style button flips its value between 0 and 1 before ButtonClick is raised, so
    // handlers see the new state.
    if (b->style_ == tbrCheck) b->value_ = b->value_ ? 0 : 1;
    ButtonClick.Raise(b);
}

void Toolbar::UserDropDown(const ItemRef& ref) {
    auto b = Buttons(ref);
    if (!Enabled() || !VisibleInHost() || !b->enabled_ || !b->visible_ || b->style_ != tbrDropdown) return;
    ButtonDropDown.Raise(b);
    PopupRequest request;
    request.name = Name() + "." + b->key_;
    // Only visible menus are offered, and shown keeps them in the same order as the popup's
    // entries.
    std::vector<ButtonMenuPtr> shown;
    for (const auto& m : b->menus_) {
        if (m->Visible()) {
            request.entries.push_back(m->Text());
            shown.push_back(m);
        }
    }
    // With no visible menus no popup opens, though ButtonDropDown has already been raised.
    if (shown.empty()) return;
    const std::string chosen = CurrentInteraction().ShowPopup(request);
    for (const auto& m : shown) {
        // The choice is matched by text, so the first enabled menu with that text is clicked; a
        // text matching no enabled menu raises nothing.
        if (m->Text() == chosen && m->Enabled()) {
            ButtonMenuClick.Raise(m);
            return;
        }
    }
}

std::string Toolbar::RenderValue() const {
    std::string out;
    for (const auto& b : buttons_) {
        if (!b->visible_) continue;
        if (!out.empty()) out += " ";
        if (b->style_ == tbrSeparator) {
            out += "|";
            continue;
        }
        // A button shows as its key, or its caption when it has no key, with markers for disabled,
        // pressed and dropdown; invisible buttons are skipped and separators show as a bar.
        std::string name = b->key_.empty() ? b->caption_ : b->key_;
        if (!b->enabled_) name += "(disabled)";
        if (b->value_) name += "(down)";
        if (b->style_ == tbrDropdown) name += "(v)";
        out += "[" + name + "]";
    }
    return out;
}

}  // namespace forms
