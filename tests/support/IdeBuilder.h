#pragma once
// A small fluent builder of the IDE for tests: projects with components and code, controls on
// designers, projects opened from disk, the active project and the selected component.
//
//   auto ide = IdeBuilder().project("Billing")
//                  .module("modMain", "Sub Main()\r\nEnd Sub\r\n")
//                  .form("frmMain", "", {Ctl("VB.CommandButton", "cmdOK"),
//                                        Ctl("VB.Frame", "fraKind", {Ctl("VB.OptionButton", "optKind", 0),
//                                                                    Ctl("VB.OptionButton", "optKind", 1)})})
//                  .build();
//
// Components are built from the text a VB6 file of that kind would hold (header + code), so they
// behave exactly like loaded ones, except that they were never saved (FileNames(1) is "").
#include <string>
#include <vector>

#include "platform/vbide/model/Constants.h"
#include "platform/vbide/model/Fwd.h"

namespace vbide {

// A control to place on a designer; `index` >= 0 makes it an element of a control array.
struct Ctl {
    Ctl(std::string progId, std::string name, long index = -1, std::vector<Ctl> children = {});
    Ctl(std::string progId, std::string name, std::vector<Ctl> children);

    std::string progId;
    std::string name;
    long index;
    std::vector<Ctl> children;
};

class IdeBuilder {
public:
    IdeBuilder();

    // The IDE's version ("6.00" unless set).
    IdeBuilder& version(const std::string& version);

    // Starts a new, never saved project; the components below go into it.
    IdeBuilder& project(const std::string& name, long projectType = vbext_pt_StandardExe);
    // Opens a .vbp or .vbg from disk (components below go into the project opened).
    IdeBuilder& open(const std::string& fileName);

    // Components of the current project; `code` is the code-module text (CRLF line ends).
    IdeBuilder& module(const std::string& name, const std::string& code = "");
    IdeBuilder& classModule(const std::string& name, const std::string& code = "");
    IdeBuilder& form(const std::string& name, const std::string& code = "", const std::vector<Ctl>& controls = {});
    IdeBuilder& mdiForm(const std::string& name, const std::string& code = "", const std::vector<Ctl>& controls = {});
    IdeBuilder& userControl(const std::string& name, const std::string& code = "", const std::vector<Ctl>& controls = {});
    IdeBuilder& propertyPage(const std::string& name, const std::string& code = "", const std::vector<Ctl>& controls = {});
    IdeBuilder& userDocument(const std::string& name, const std::string& code = "", const std::vector<Ctl>& controls = {});
    // A related document / resource file listed by the project (the file need not exist).
    IdeBuilder& relatedDocument(const std::string& path);
    IdeBuilder& resourceFile(const std::string& path);

    // The current project becomes the active one (default: the first project) / the start-up project.
    IdeBuilder& active();
    IdeBuilder& startup();
    // The last component added becomes the selected one.
    IdeBuilder& selected();
    // The current project's Type cannot be read yet (as while the IDE loads it).
    IdeBuilder& typeNotYetAvailable();

    VBEPtr build();

private:
    IdeBuilder& designer(long type, const std::string& name, const std::string& code, const std::vector<Ctl>& controls);
    IdeBuilder& component(long type, const std::string& fileText);
    VBProjectPtr current() const;

    VBEPtr vbe_;
    VBProjectPtr project_;
    VBComponentPtr lastComponent_;
};

}  // namespace vbide
