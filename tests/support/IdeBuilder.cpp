/*
 * Builds a VBE for tests through chained calls that each return the builder. project and open set
 * the current project, which every component call and active, startup and typeNotYetAvailable
 * need. Each component call records its component for selected. Designer components get their text
 * from NewComponentText, given a control block written by WriteControls, with the code text
 * appended after it. They are added through AddFromText, so they are parsed as file text would be.
 */
#include "tests/support/IdeBuilder.h"

#include <stdexcept>

#include "platform/vbide/files/ComponentTemplate.h"
#include "platform/vbide/lang/IdeText.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide {
namespace {

// Appends one Begin/End block per control, with three spaces of indent per depth, and recurses
// into children one level deeper. For example, a Frame holding two option buttons at depth 1 is
// indented 3, its buttons 6, and its End again 3. An Index line is written only for index >= 0.
void WriteControls(const std::vector<Ctl>& controls, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 3, ' ');
    for (const auto& c : controls) {
        out += indent + "Begin " + c.progId + " " + c.name + " \r\n";
        if (c.index >= 0) out += indent + "   Index           =   " + std::to_string(c.index) + "\r\n";
        WriteControls(c.children, depth + 1, out);
        out += indent + "End\r\n";
    }
}

}  // namespace

Ctl::Ctl(std::string progId_, std::string name_, long index_, std::vector<Ctl> children_)
    : progId(std::move(progId_)), name(std::move(name_)), index(index_), children(std::move(children_)) {}

// Without an index the control is not an array element (index -1).
Ctl::Ctl(std::string progId_, std::string name_, std::vector<Ctl> children_)
    : Ctl(std::move(progId_), std::move(name_), -1, std::move(children_)) {}

IdeBuilder::IdeBuilder() : vbe_(VBE::Create()) {}

IdeBuilder& IdeBuilder::version(const std::string& v) {
    vbe_->SetVersion(v);
    return *this;
}

IdeBuilder& IdeBuilder::project(const std::string& name, long projectType) {
    project_ = vbe_->VBProjects()->Add(projectType);
    project_->SetName(name);
    // Clearing lastComponent_ keeps selected from activating a component of the previous project.
    lastComponent_.reset();
    return *this;
}

IdeBuilder& IdeBuilder::open(const std::string& fileName) {
    project_ = vbe_->VBProjects()->AddFromFile(fileName);
    lastComponent_.reset();
    return *this;
}

VBProjectPtr IdeBuilder::current() const {
    // Throws rather than returning null, so every call that needs a project fails until project or
    // open has run.
    if (!project_) throw std::logic_error("IdeBuilder: start a project before adding components");
    return project_;
}

IdeBuilder& IdeBuilder::component(long type, const std::string& fileText) {
    lastComponent_ = current()->VBComponents()->AddFromText(type, fileText);
    return *this;
}

IdeBuilder& IdeBuilder::designer(long type, const std::string& name, const std::string& code,
                                 const std::vector<Ctl>& controls) {
    std::string block;
    // Top-level controls start at depth 1 (three spaces); the block is handed to NewComponentText,
    // and the code text is appended after what it returns.
    WriteControls(controls, 1, block);
    return component(type, NewComponentText(type, name, block) + code);
}

IdeBuilder& IdeBuilder::module(const std::string& name, const std::string& code) {
    return component(vbext_ct_StdModule, NewComponentText(vbext_ct_StdModule, name) + code);
}

IdeBuilder& IdeBuilder::classModule(const std::string& name, const std::string& code) {
    return component(vbext_ct_ClassModule, NewComponentText(vbext_ct_ClassModule, name) + code);
}

IdeBuilder& IdeBuilder::form(const std::string& name, const std::string& code, const std::vector<Ctl>& controls) {
    return designer(vbext_ct_VBForm, name, code, controls);
}

IdeBuilder& IdeBuilder::mdiForm(const std::string& name, const std::string& code, const std::vector<Ctl>& controls) {
    return designer(vbext_ct_VBMDIForm, name, code, controls);
}

IdeBuilder& IdeBuilder::userControl(const std::string& name, const std::string& code, const std::vector<Ctl>& controls) {
    return designer(vbext_ct_UserControl, name, code, controls);
}

IdeBuilder& IdeBuilder::propertyPage(const std::string& name, const std::string& code, const std::vector<Ctl>& controls) {
    return designer(vbext_ct_PropPage, name, code, controls);
}

IdeBuilder& IdeBuilder::userDocument(const std::string& name, const std::string& code, const std::vector<Ctl>& controls) {
    return designer(vbext_ct_DocObject, name, code, controls);
}

IdeBuilder& IdeBuilder::relatedDocument(const std::string& path) {
    // The path is made native and absolute before it is added, and the document becomes the
    // component selected would activate.
    lastComponent_ = current()->VBComponents()->AddDocument(vbext_ct_RelatedDocument, AbsolutePath(ToNativePath(path)));
    return *this;
}

IdeBuilder& IdeBuilder::resourceFile(const std::string& path) {
    lastComponent_ = current()->VBComponents()->AddDocument(vbext_ct_ResFile, AbsolutePath(ToNativePath(path)));
    return *this;
}

IdeBuilder& IdeBuilder::active() {
    vbe_->SetActiveVBProject(current());
    return *this;
}

IdeBuilder& IdeBuilder::startup() {
    vbe_->VBProjects()->SetStartProject(current());
    return *this;
}

IdeBuilder& IdeBuilder::selected() {
    // Needs a component added since the last project or open; otherwise it throws.
    if (!lastComponent_) throw std::logic_error("IdeBuilder: add a component before selecting it");
    lastComponent_->Activate();
    return *this;
}

IdeBuilder& IdeBuilder::typeNotYetAvailable() {
    current()->SetTypeAvailable(false);
    return *this;
}

VBEPtr IdeBuilder::build() {
    return vbe_;
}

}  // namespace vbide
