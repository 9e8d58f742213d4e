/*
 * Lays out the toolbar's object model as an ownership tree. A Toolbar holds its Buttons in a
 * vector of shared pointers, and each Button holds its ButtonMenus the same way. Each ButtonMenu
 * links back to its Button only weakly, so there is no ownership cycle between the two. Index, Key
 * and Style have no public setters: only the friend classes fill them in, with Button setting its
 * menus' fields and Toolbar setting its buttons' fields. The three events hand the affected Button
 * or ButtonMenu to handlers as shared pointers.
 */
#pragma once
// A toolbar: keyed buttons, separators, drop-down buttons with their ButtonMenus.  A click on an
// enabled button raises ButtonClick; the arrow of a drop-down button raises ButtonDropDown and
// opens its menu through the Interaction (the visible entries, by Text), then ButtonMenuClick for
// the chosen entry.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ItemRef.h"
#include "platform/forms/Nodes.h"

namespace forms {

class Toolbar;
class Button;

// Style codes stored in a Button's style_; tbrDefault is what both a new Button and AddButton
// start with.
inline constexpr int tbrDefault = 0;
inline constexpr int tbrCheck = 1;
inline constexpr int tbrButtonGroup = 2;
inline constexpr int tbrSeparator = 3;
inline constexpr int tbrPlaceholder = 4;
inline constexpr int tbrDropdown = 5;

class ButtonMenu {
public:
    long Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void Text(const std::string& v) { text_ = v; }
    bool Visible() const { return visible_; }
    void Visible(bool v) { visible_ = v; }
    bool Enabled() const { return enabled_; }
    void Enabled(bool v) { enabled_ = v; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }
    // The link is weak, so this returns null once the owning Button has been destroyed, and
    // holding a menu never keeps its button alive.
    std::shared_ptr<forms::Button> Parent() const { return parent_.lock(); }

private:
    // Button is the only class that can set index_, key_ and parent_, which have no public
    // setters.
    friend class Button;
    long index_ = 0;
    std::string key_;
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string tag_;
    std::weak_ptr<forms::Button> parent_;
};
using ButtonMenuPtr = std::shared_ptr<ButtonMenu>;

// enable_shared_from_this lets code holding a plain Button reference get an owning pointer to it,
// for example to fill a menu's weak parent_. This needs the Button to already be owned by a
// shared_ptr.
class Button : public std::enable_shared_from_this<Button> {
public:
    long Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const std::string& Caption() const { return caption_; }
    void Caption(const std::string& v) { caption_ = v; }
    int Style() const { return style_; }
    bool Enabled() const { return enabled_; }
    void Enabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void Visible(bool v) { visible_ = v; }
    int Value() const { return value_; }  // tbrUnpressed 0, tbrPressed 1
    // Any int is stored as given; nothing checks it against the pressed and unpressed values.
    void Value(int v) { value_ = v; }
    long Image() const { return image_; }
    void Image(long v) { image_ = v; }
    const std::string& ToolTipText() const { return toolTip_; }
    void ToolTipText(const std::string& v) { toolTip_ = v; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }

    // ButtonMenus.Add(index, key, text); index 0 appends.
    ButtonMenuPtr AddButtonMenu(long index = 0, const std::string& key = "", const std::string& text = "");
    ButtonMenuPtr ButtonMenus(const ItemRef& ref) const;
    long ButtonMenuCount() const { return static_cast<long>(menus_.size()); }

private:
    // Toolbar is the only class that can set index_, key_ and style_, which have no public
    // setters.
    friend class Toolbar;
    long index_ = 0;
    std::string key_;
    std::string caption_;
    int style_ = tbrDefault;
    bool enabled_ = true;
    bool visible_ = true;
    int value_ = 0;
    long image_ = 0;
    std::string toolTip_;
    std::string tag_;
    // Owns the menus; their back-links to this button are weak, so destroying the button frees
    // them.
    std::vector<ButtonMenuPtr> menus_;
};
using ButtonPtr = std::shared_ptr<Button>;

class ImageList;

class Toolbar : public Control {
public:
    Toolbar() : Control("Toolbar", "ToolbarWndClass") {}

    // Buttons.Add(index, key, caption, style, image); index 0 appends.
    ButtonPtr AddButton(long index = 0, const std::string& key = "", const std::string& caption = "",
                        int style = tbrDefault, const ImageArg& image = {});
    ButtonPtr Buttons(const ItemRef& ref) const;
    long ButtonCount() const { return static_cast<long>(buttons_.size()); }
    // Null once the assigned list has been destroyed, because the toolbar holds it weakly; the
    // list must be kept alive elsewhere.
    std::shared_ptr<forms::ImageList> ImageList() const { return imageList_.lock(); }
    void ImageList(const std::shared_ptr<forms::ImageList>& list) { imageList_ = list; }
    // A toolbar never takes the focus, so keyboard focus moves past it.
    bool CanHaveFocus() const override { return false; }

    // Each event passes the button or menu entry by shared pointer, so it stays alive for the
    // handlers even if the toolbar drops it meanwhile.
    vb::Event<ButtonPtr> ButtonClick;
    vb::Event<ButtonPtr> ButtonDropDown;
    vb::Event<ButtonMenuPtr> ButtonMenuClick;

    // The user clicks a button (a check button toggles its Value), or a drop-down button's arrow.
    void UserClickButton(const ItemRef& ref);
    void UserDropDown(const ItemRef& ref);

protected:
    std::string RenderValue() const override;

private:
    // Owns the buttons; each one's Index and Key are set through the friend access above.
    std::vector<ButtonPtr> buttons_;
    std::weak_ptr<forms::ImageList> imageList_;
};

}  // namespace forms
