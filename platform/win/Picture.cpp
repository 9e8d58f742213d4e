/*
 * Makes picture objects, each given its own handle from one counter shared by every picture of the
 * process.
 */
#include "platform/win/Picture.h"

namespace win {

namespace {
long NextHandle() {
    static long next = 0x2000;
    // Steps by 4 before returning, so the first picture gets 0x2004.
    return next += 4;
}
}  // namespace

Picture::Picture(std::string name, int type, int widthPx, int heightPx)
    : name_(std::move(name)), type_(type), handle_(NextHandle()), width_(widthPx), height_(heightPx) {}

PicturePtr LoadPicture(const std::string& name, int type) { return std::make_shared<Picture>(name, type); }

}  // namespace win
