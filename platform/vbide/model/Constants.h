#pragma once
// Numbers of the IDE's extensibility enumerations for projects, components and the members of
// their code.
namespace vbide {

// Component types (vbext_ComponentType).
inline constexpr long vbext_ct_StdModule = 1;
inline constexpr long vbext_ct_ClassModule = 2;
inline constexpr long vbext_ct_MSForm = 3;
inline constexpr long vbext_ct_ResFile = 4;
inline constexpr long vbext_ct_VBForm = 5;
inline constexpr long vbext_ct_VBMDIForm = 6;
inline constexpr long vbext_ct_PropPage = 7;
inline constexpr long vbext_ct_UserControl = 8;
inline constexpr long vbext_ct_DocObject = 9;
inline constexpr long vbext_ct_RelatedDocument = 10;
inline constexpr long vbext_ct_ActiveXDesigner = 11;

// Project types (vbext_ProjectType).
inline constexpr long vbext_pt_StandardExe = 0;
inline constexpr long vbext_pt_ActiveXExe = 1;
inline constexpr long vbext_pt_ActiveXDll = 2;
inline constexpr long vbext_pt_ActiveXControl = 3;

// Procedure kinds (vbext_ProcKind).
inline constexpr long vbext_pk_Proc = 0;
inline constexpr long vbext_pk_Let = 1;
inline constexpr long vbext_pk_Set = 2;
inline constexpr long vbext_pk_Get = 3;

// Member types (vbext_MemberType).
inline constexpr long vbext_mt_Method = 1;
inline constexpr long vbext_mt_Property = 2;
inline constexpr long vbext_mt_Variable = 3;
inline constexpr long vbext_mt_Event = 4;
inline constexpr long vbext_mt_Const = 5;

// Member scopes (vbext_Scope).
inline constexpr long vbext_Private = 1;
inline constexpr long vbext_Public = 2;
inline constexpr long vbext_Friend = 3;

// Errors the IDE objects raise beyond the run time's common ones.
inline constexpr long kErrNotAnArray = 343;       // "Object not an array"
inline constexpr long kErrBadFileFormat = 321;    // "Invalid file format"
inline constexpr long kErrPathFileAccess = 75;    // "Path/File access error"

}  // namespace vbide
