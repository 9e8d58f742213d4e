/*
 * Keeps the run-time clipboard in memory: a map from text format to string, plus one picture with
 * the format it was stored under. Unknown formats raise kErrInvalidCall. Clear empties both parts,
 * while SetText and SetData each replace only their own part.
 */
#include "platform/win/Clipboard.h"

#include "platform/vb/Error.h"

namespace win {

namespace {
bool IsTextFormat(int format) { return format == vbCFText || format == vbCFRTF || format == vbCFLink; }
}  // namespace

void ClipboardObject::Clear() {
    texts_.clear();
    picture_.reset();
    pictureFormat_ = 0;
}

void ClipboardObject::SetText(const std::string& text, int format) {
    if (!IsTextFormat(format)) throw vb::Error(vb::kErrInvalidCall);
    texts_[format] = text;
}

std::string ClipboardObject::GetText(int format) const {
    if (!IsTextFormat(format)) throw vb::Error(vb::kErrInvalidCall);
    auto it = texts_.find(format);
    return it == texts_.end() ? std::string() : it->second;
}

void ClipboardObject::SetData(const PicturePtr& picture, int format) {
    if (!picture) throw vb::Error(vb::kErrInvalidCall);
    // Format 0 is stored as vbCFBitmap, whatever kind of picture is passed.
    if (format == 0) format = vbCFBitmap;
    if (format != vbCFBitmap && format != vbCFMetafile && format != vbCFDIB && format != vbCFEMetafile &&
        format != vbCFPalette)
        throw vb::Error(vb::kErrInvalidCall);
    picture_ = picture;
    pictureFormat_ = format;
}

PicturePtr ClipboardObject::GetData(int format) const {
    if (!picture_) return nullptr;
    // Format 0 returns the stored picture. Otherwise the format must match, except that bitmap and
    // DIB answer for each other: a picture stored as vbCFBitmap is returned for vbCFDIB but gives
    // nullptr for vbCFMetafile.
    if (format != 0 && format != pictureFormat_ && !(format == vbCFDIB && pictureFormat_ == vbCFBitmap) &&
        !(format == vbCFBitmap && pictureFormat_ == vbCFDIB))
        return nullptr;
    return picture_;
}

bool ClipboardObject::GetFormat(int format) const {
    // A text format counts as present once set, even to "".
    if (IsTextFormat(format)) return texts_.count(format) != 0;
    if (!picture_) return false;
    // The system converts between a bitmap and a device-independent bitmap on request.
    if (format == pictureFormat_) return true;
    return (format == vbCFDIB && pictureFormat_ == vbCFBitmap) || (format == vbCFBitmap && pictureFormat_ == vbCFDIB);
}

}  // namespace win
