#pragma once
// A picture object (StdPicture): what an image list holds, what the clipboard carries and what a
// command-bar button pastes as its face.  Pictures are compared by identity; `Name` says where it
// came from so renderings and tests can tell them apart.
#include <memory>
#include <string>

namespace win {

class Picture {
public:
    // Picture types (vbPicType...).
    static constexpr int vbPicTypeBitmap = 1;
    static constexpr int vbPicTypeIcon = 3;

    explicit Picture(std::string name, int type = vbPicTypeBitmap, int widthPx = 16, int heightPx = 16);

    const std::string& Name() const { return name_; }
    int Type() const { return type_; }
    long Handle() const { return handle_; }
    int WidthPx() const { return width_; }
    int HeightPx() const { return height_; }

private:
    std::string name_;
    int type_;
    long handle_;
    int width_;
    int height_;
};
using PicturePtr = std::shared_ptr<Picture>;

PicturePtr LoadPicture(const std::string& name, int type = Picture::vbPicTypeBitmap);

}  // namespace win
