/*
 * Declares the IDE object classes and a shared_ptr alias for each, so headers can refer to them
 * without their definitions.
 */
#pragma once
// Forward declarations of the IDE extensibility objects.  Objects are held by shared_ptr;
// "Nothing" is nullptr.
#include <memory>

namespace vbide {

// The root object; a component reaches it through its collection, project and projects collection,
// each link held weakly.
class VBE;
class VBProjects;
class VBProject;
class VBComponents;
class VBComponent;
class CodeModule;
class Members;
class Member;
// Only components of designer types get one.
class Designer;
class VBControls;
class VBControl;
class CodePane;
// CodePanes lists only panes whose windows are open.
class CodePanes;
class Windows;
class Window;

using VBEPtr = std::shared_ptr<VBE>;
using VBProjectsPtr = std::shared_ptr<VBProjects>;
using VBProjectPtr = std::shared_ptr<VBProject>;
using VBComponentsPtr = std::shared_ptr<VBComponents>;
using VBComponentPtr = std::shared_ptr<VBComponent>;
using CodeModulePtr = std::shared_ptr<CodeModule>;
using MembersPtr = std::shared_ptr<Members>;
using MemberPtr = std::shared_ptr<Member>;
using DesignerPtr = std::shared_ptr<Designer>;
using VBControlsPtr = std::shared_ptr<VBControls>;
using VBControlPtr = std::shared_ptr<VBControl>;
using CodePanePtr = std::shared_ptr<CodePane>;
using CodePanesPtr = std::shared_ptr<CodePanes>;
using WindowsPtr = std::shared_ptr<Windows>;
using WindowPtr = std::shared_ptr<Window>;

}  // namespace vbide
