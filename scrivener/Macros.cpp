// Code templates: macro words expanded for a place in the code, and the reverse generation.
#include <array>
#include <optional>
#include <string_view>

#include "globals/CGlobals.h"
#include "globals/ProjectResolver.h"
#include "globals/CUtility.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/model/CodePane.h"
#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Designer.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBControl.h"
#include "platform/vbide/model/VBControls.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "platform/win/Screen.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

namespace {

// The word by which a component's own object names its event procedures ("Form_Load").
std::string ObjectWord(long componentType) {
    switch (componentType) {
        case vbide::vbext_ct_ClassModule:
            return "Class";
        case vbide::vbext_ct_VBForm:
            return "Form";
        case vbide::vbext_ct_VBMDIForm:
            return "MDIForm";
        case vbide::vbext_ct_PropPage:
            return "PropertyPage";
        case vbide::vbext_ct_UserControl:
            return "UserControl";
        case vbide::vbext_ct_DocObject:
            return "UserDocument";
        default:
            return "";
    }
}

}  // namespace

std::string Scrivener::ReplaceAll(const std::string& text, const std::string& sought,
                                  const std::string& replacement) {
    // An empty value leaves its macro in the text rather than deleting it.
    if (text.empty() || sought.empty() || replacement.empty()) return text;
    std::string result;
    std::size_t from = 0;
    for (std::size_t p = text.find(sought); p != std::string::npos; p = text.find(sought, from)) {
        result.append(text, from, p - from);
        result += replacement;
        from = p + sought.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string Scrivener::ActiveProjectName() const {
    std::string name;
    vb::ResumeNext([&] {
        if (oG_ && oG_->VBInstance() && oG_->VBInstance()->ActiveVBProject()) {
            name = oG_->VBInstance()->ActiveVBProject()->Name();
        }
    });
    return name;
}

std::string Scrivener::ControlNameOf(const vbide::VBComponentPtr& component, const std::string& sMember) {
    const std::string prefix = globals::CUtility::GetTextBefore(sMember, "_");
    if (prefix.empty() || !component) return "";
    std::string result;
    vb::ResumeNext([&] {
        // Modules and classes have no designer, hence no controls and no control name.
        const auto controls = component->Designer()->VBControls();
        std::string className;
        vb::ResumeNext([&] { className = controls->Item(prefix)->ClassName(); });
        if (!className.empty() || prefix == ObjectWord(component->Type())) result = prefix;
    });
    return result;
}

std::string Scrivener::CurrentControlName() {
    const auto pane = ActiveCodePane();
    if (!pane) return "";
    vbide::VBComponentPtr component;
    vb::ResumeNext([&] { component = pane->CodeModule()->Parent(); });
    return ControlNameOf(component, GetMemberName());
}

std::string Scrivener::ExpandMacros(const std::string& text, const std::string& sProject,
                                    const std::string& sComponent, const std::string& sMember,
                                    const vbide::VBComponentPtr& component) {
    if (text.find('{') == std::string::npos) return text;
    // The words in the order they are replaced, and whether each is replaced here at all.
    static constexpr std::array<std::string_view, 9> kWords = {
        "{ProjectName}", "{ComponentName}", "{MemberName}", "{ControlName}", "{ComputerName}",
        "{UserName}",    "{Date}",          "{Time}",       "{MemberType}"};
    const bool named = !sComponent.empty() && !sMember.empty();
    const std::array<bool, 9> applies = {
        true, !sComponent.empty(), !sMember.empty(), named, true, true, true, true, named};
    const auto wordAt = [&](std::size_t p) {
        std::size_t k = 0;
        while (k < kWords.size() && !(applies[k] && std::string_view(text).substr(p).starts_with(kWords[k])))
            ++k;
        return k;
    };
    // Replacing the words one after the other can only make a new word out of a brace that is no
    // word's, or one that a value brings; without either, one pass gives the same text, and with
    // either the words are replaced in turn.  A value is worked out only for a macro the text holds:
    // the user name alone costs a read of the password database, and a template is expanded for
    // every procedure of a project.
    std::array<std::optional<std::string>, 9> values;
    std::string result;
    result.reserve(text.size() + 64);
    std::size_t from = 0;
    for (std::size_t p = text.find('{'); p != std::string::npos; p = text.find('{', from)) {
        result.append(text, from, p - from);
        const std::size_t k = wordAt(p);
        if (k == kWords.size()) return ExpandInTurn(text, sProject, sComponent, sMember, component);
        if (!values[k]) values[k] = MacroValue(k, sProject, sComponent, sMember, component);
        if (values[k]->find('{') != std::string::npos)
            return ExpandInTurn(text, sProject, sComponent, sMember, component);
        // An empty value leaves its macro in the text.
        result += values[k]->empty() ? kWords[k] : std::string_view(*values[k]);
        from = p + kWords[k].size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string Scrivener::MacroValue(std::size_t word, const std::string& sProject,
                                  const std::string& sComponent, const std::string& sMember,
                                  const vbide::VBComponentPtr& component) {
    switch (word) {
        case 0:
            return sProject;
        case 1:
            return sComponent;
        case 2:
            return sMember;
        case 3:
            return ControlNameOf(component, sMember);
        case 4:
            return globals::CUtility::GetComputerName();
        case 5:
            return globals::CUtility::GetUserName();
        case 6:
            return vb::Format(vb::Today(), vb::CurrentLocale().shortDate);
        case 7:
            return vb::Format(vb::TimeOfDay(), vb::CurrentLocale().longTime);
        default: {
            std::string memberType;
            if (component)
                vb::ResumeNext([&] { memberType = MemberTypeOf(*component->CodeModule(), sMember); });
            return memberType;
        }
    }
}

std::string Scrivener::ExpandInTurn(const std::string& text, const std::string& sProject,
                                    const std::string& sComponent, const std::string& sMember,
                                    const vbide::VBComponentPtr& component) {
    std::string result = ReplaceAll(text, "{ProjectName}", sProject);
    const auto expand = [&](const char* macro, std::size_t word) {
        if (result.find(macro) != std::string::npos)
            result = ReplaceAll(result, macro, MacroValue(word, sProject, sComponent, sMember, component));
    };
    if (!sComponent.empty()) result = ReplaceAll(result, "{ComponentName}", sComponent);
    if (!sMember.empty()) result = ReplaceAll(result, "{MemberName}", sMember);
    if (!sComponent.empty() && !sMember.empty()) expand("{ControlName}", 3);
    expand("{ComputerName}", 4);
    expand("{UserName}", 5);
    expand("{Date}", 6);
    expand("{Time}", 7);
    if (!sComponent.empty() && !sMember.empty()) expand("{MemberType}", 8);
    return result;
}

std::string Scrivener::ParsePseudoCode(const std::string& APseudoCodeString) {
    const win::HourglassScope hourglass;
    const auto pane = ActiveCodePane();
    if (!pane) return APseudoCodeString;
    vbide::VBComponentPtr component;
    vb::ResumeNext([&] { component = pane->CodeModule()->Parent(); });
    if (!component) return APseudoCodeString;
    return ExpandMacros(APseudoCodeString, ActiveProjectName(), component->Name(), GetMemberName(),
                        component);
}

std::string Scrivener::ParsePseudoCodeEx(const std::string& APseudoCodeString,
                                         const std::string& AComponentName, const std::string& AMemberName) {
    const win::HourglassScope hourglass;
    const std::string project = ActiveProjectName();
    vbide::VBComponentPtr component;
    vb::ResumeNext([&] {
        // The name is the active project's, and means it beside a same-named copy.
        const globals::ProjectResolver::ActingProjectScope active(*oG_, vb::Need(oG_->VBInstance()).ActiveVBProject());
        component = ComponentOf(project, AComponentName);
    });
    return ExpandMacros(APseudoCodeString, project, AComponentName, AMemberName, component);
}

std::string Scrivener::GenerateMacros(
    const std::string& sCode, const std::vector<std::pair<std::string, std::string>>& valuesAndMacros) {
    std::string result = sCode;
    for (const auto& [value, macro] : valuesAndMacros) {
        // "?" means the member type could not be told; it must not turn every question mark of the
        // code into a macro word.
        if (value == "?") continue;
        result = ReplaceAll(result, value, macro);
    }
    return result;
}

std::string Scrivener::GeneratePseudoCode(const std::string& sCode) {
    const win::HourglassScope hourglass;
    const auto pane = ActiveCodePane();
    if (!pane) return sCode;
    std::string component;
    vb::ResumeNext([&] { component = pane->CodeModule()->Parent()->Name(); });
    return GenerateMacros(sCode, {{ActiveProjectName(), "{ProjectName}"},
                                  {component, "{ComponentName}"},
                                  {GetMemberName(), "{MemberName}"},
                                  {CurrentControlName(), "{ControlName}"},
                                  {globals::CUtility::GetComputerName(), "{ComputerName}"},
                                  {globals::CUtility::GetUserName(), "{UserName}"},
                                  {GetMemberType(), "{MemberType}"}});
}

}  // namespace scrivener
