#include "globals/CGlobals.h"

#include <array>

#include "platform/registry/Settings.h"
#include "platform/vb/Error.h"

namespace globals {

namespace {

// Where the current member path waits for the next IDE session.
constexpr const char* kApp = "Quorvane";
constexpr const char* kSection = "Globals";
constexpr const char* kKey = "CurrentHistItem";

// Save Component As tells component kinds apart by these captions, so they differ except for
// forms and MDI forms, which the explorer shows in one folder.
constexpr std::array<const char*, 11> kFolderNames = {
    "Modules",        "Class Modules",   "User Forms",     "Resource Files",    "Forms", "Forms",
    "Property Pages", "User Controls",   "User Documents", "Related Documents", "Designers"};

constexpr std::array<const char*, 11> kImageKeys = {
    "CompModule",       "CompClass",       "CompForm",         "CompRDRES", "CompForm",   "CompMDIForm",
    "CompPropertyPage", "CompUserControl", "CompUserDocument", "CompRDGEN", "CompGeneric"};

}  // namespace

CGlobals::CGlobals() {
    // A damaged or unreadable settings store only costs the remembered member.
    vb::ResumeNext([&] { currentHistItem_ = registry::GetSetting(kApp, kSection, kKey, ""); });
}

void CGlobals::SetCurrentHistItem(const std::string& v, const vbide::VBProjectPtr& project) {
    currentHistProject_ = v.empty() ? nullptr : project;
    if (v == currentHistItem_) return;
    currentHistItem_ = v;
    // It changes at every procedure the caret enters: the store keeps it in memory and writes it
    // with its other changes, within about a second, so that an IDE that ends abruptly still
    // reopens (nearly) the last member, without a disk write per caret move.
    vb::ResumeNext([&] { registry::SaveSettingSoon(kApp, kSection, kKey, v); });
}

std::string CGlobals::ComponentFolderName(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(kFolderNames.size())) return "";
    return kFolderNames[static_cast<std::size_t>(Index)];
}

std::string CGlobals::ComponentImageKey(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(kImageKeys.size())) return "";
    return kImageKeys[static_cast<std::size_t>(Index)];
}

}  // namespace globals
