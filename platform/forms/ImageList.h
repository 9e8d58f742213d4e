/*
 * Declares the image collection, the images it holds and the control that owns it; an image's key,
 * picture and index are set only by ListImages through the friend declaration, and its Index
 * follows its place in the list.
 */
#pragma once
// An image list: pictures by 1-based index or key.  Keys are unique and case-sensitive; a missing
// key or index raises 35601.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ItemRef.h"
#include "platform/win/Picture.h"

namespace forms {

class ListImage {
public:
    long Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const win::PicturePtr& Picture() const { return picture_; }
    const std::string& Tag() const { return tag_; }
    void Tag(const std::string& v) { tag_ = v; }

private:
    friend class ListImages;
    // Zero until the image is added; afterwards its 1-based position, renewed on every Add and
    // Remove.
    long index_ = 0;
    std::string key_;
    win::PicturePtr picture_;
    std::string tag_;
};
using ListImagePtr = std::shared_ptr<ListImage>;

class ListImages {
public:
    // `index` 0 appends.  A duplicate key raises 35602; a missing picture 380.
    ListImagePtr Add(long index, const std::string& key, win::PicturePtr picture);
    ListImagePtr Item(const ItemRef& ref) const;
    ListImagePtr operator()(const ItemRef& ref) const { return Item(ref); }
    // A case-sensitive lookup that raises nothing: a key the list lacks gives false rather than
    // 35601.
    bool Exists(const std::string& key) const { return byKey_.count(key) != 0; }
    long Count() const { return static_cast<long>(items_.size()); }
    void Remove(const ItemRef& ref);
    void Clear();
    // Iterates the shared pointers in Index order.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Renumber();
    // The order here is the Index order; byKey_ holds the same pointers, only for images added
    // with a nonempty key.
    std::vector<ListImagePtr> items_;
    std::unordered_map<std::string, ListImagePtr> byKey_;
};

class ImageList : public Control {
public:
    // Starts hidden and never takes focus; it renders as its image count, such as "3 images", with
    // no state text.
    ImageList() : Control("ImageList", "ImageListWndClass") { Visible(false); }
    forms::ListImages& ListImages() { return images_; }
    const forms::ListImages& ListImages() const { return images_; }
    long ImageWidth() const { return imageWidth_; }
    void ImageWidth(long v) { imageWidth_ = v; }
    long ImageHeight() const { return imageHeight_; }
    void ImageHeight(long v) { imageHeight_ = v; }
    bool CanHaveFocus() const override { return false; }

protected:
    std::string RenderValue() const override { return std::to_string(images_.Count()) + " images"; }
    std::string RenderStates() const override { return ""; }

private:
    forms::ListImages images_;
    long imageWidth_ = 16;
    long imageHeight_ = 16;
};

}  // namespace forms
