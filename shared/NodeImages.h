#pragma once
// The pictures of the explorer's nodes, under the keys nodes, colour marks and workbench shortcuts
// name them by, in the order the image list holds them (so "Collapsed" is image 1).
#include <array>
#include <string>
#include <string_view>

namespace forms {
class ImageList;
}

namespace shared {

inline constexpr std::array<const char*, 45> kNodeImageKeys = {
    "Collapsed",          "Expanded",           "CompGeneric",         "ProjActiveXControl", "ProjActiveXDll",
    "ProjActiveXExe",     "ProjStandardExe",    "CompClass",           "CompForm",           "CompMDIForm",
    "CompMDIChildForm",   "CompModule",         "CompPropertyPage",    "CompUserControl",    "CompUserDocument",
    "CompRDBMP",          "CompRDDOC",          "CompRDHLP",           "CompRDHTM",          "CompRDMDB",
    "CompRDPPT",          "CompRDREG",          "CompRDRES",           "CompRDTXT",          "CompRDXLS",
    "CompRDZIP",          "CompRDGEN",          "MembConstantFriend",  "MembConstantPrivate", "MembConstantPublic",
    "MembEventFriend",    "MembEventPrivate",   "MembAPIFriend",       "MembAPIPrivate",     "MembAPIPublic",
    "MembEventPublic",    "MembMethodFriend",   "MembMethodPrivate",   "MembMethodPublic",   "MembPropertyFriend",
    "MembPropertyPrivate", "MembPropertyPublic", "MembVariableFriend", "MembVariablePrivate", "MembVariablePublic"};

// Fills an empty image list with the 45 node pictures.
void LoadNodeImages(forms::ImageList& list);

// The key of image `index` (1-based); "" outside the list.
std::string NodeImageKey(long index);
// The index of the image under `key` in a list loaded by LoadNodeImages; 0 when there is none.
long NodeImageIndex(std::string_view key);

}  // namespace shared
