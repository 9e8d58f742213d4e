#pragma once
// The clipboard object of the run time (`Clipboard.SetText`, `SetData`, `GetFormat`, `Clear`).
// It holds one text per text format and at most one picture; setting either keeps the other,
// as the system clipboard holds several formats at once until `Clear`.
#include <map>
#include <string>

#include "platform/win/Picture.h"

namespace win {

// Clipboard formats (vbCF...).
inline constexpr int vbCFText = 1;
inline constexpr int vbCFBitmap = 2;
inline constexpr int vbCFMetafile = 3;
inline constexpr int vbCFDIB = 8;
inline constexpr int vbCFPalette = 9;
inline constexpr int vbCFEMetafile = 14;
inline constexpr int vbCFFiles = 15;
inline constexpr int vbCFRTF = -16639;
inline constexpr int vbCFLink = -16640;

class ClipboardObject {
public:
    void Clear();
    // Text formats: vbCFText (default), vbCFRTF, vbCFLink; any other raises error 5.
    void SetText(const std::string& text, int format = vbCFText);
    std::string GetText(int format = vbCFText) const;  // "" when absent
    // Format 0 (default) takes the picture's own format (bitmap or metafile).
    void SetData(const PicturePtr& picture, int format = 0);
    PicturePtr GetData(int format = 0) const;  // nullptr when absent
    bool GetFormat(int format) const;

private:
    std::map<int, std::string> texts_;
    PicturePtr picture_;
    int pictureFormat_ = 0;
};

}  // namespace win
