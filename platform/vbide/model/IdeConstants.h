#pragma once
// Numbers of the IDE's extensibility enumerations for its windows, display, add-in connection and
// file events, and the identifiers of the built-in commands its command bars carry.
namespace vbide {

// Window types (vbext_WindowType).
inline constexpr long vbext_wt_CodeWindow = 0;
inline constexpr long vbext_wt_Designer = 1;
inline constexpr long vbext_wt_Browser = 2;
inline constexpr long vbext_wt_Watch = 3;
inline constexpr long vbext_wt_Locals = 4;
inline constexpr long vbext_wt_Immediate = 5;
inline constexpr long vbext_wt_ProjectWindow = 6;
inline constexpr long vbext_wt_PropertyWindow = 7;
inline constexpr long vbext_wt_Find = 8;
inline constexpr long vbext_wt_FindReplace = 9;
inline constexpr long vbext_wt_Toolbox = 10;
inline constexpr long vbext_wt_LinkedWindowFrame = 11;
inline constexpr long vbext_wt_MainWindow = 12;
inline constexpr long vbext_wt_ToolWindow = 15;

// Window states (vbext_WindowState).
inline constexpr long vbext_ws_Normal = 0;
inline constexpr long vbext_ws_Minimize = 1;
inline constexpr long vbext_ws_Maximize = 2;

// Display models (vbext_VBADisplayModel).
inline constexpr long vbext_dm_SDI = 0;
inline constexpr long vbext_dm_MDI = 1;

// Connect modes (vbext_ConnectMode) and disconnect modes (vbext_DisconnectMode).
inline constexpr long vbext_cm_AfterStartup = 0;
inline constexpr long vbext_cm_Startup = 1;
inline constexpr long vbext_cm_External = 2;
inline constexpr long vbext_cm_CommandLine = 3;
inline constexpr long vbext_dm_HostShutdown = 0;
inline constexpr long vbext_dm_UserClosed = 1;

// File types of the file events (vbext_FileType).
inline constexpr long vbext_ft_Form = 0;
inline constexpr long vbext_ft_Module = 1;
inline constexpr long vbext_ft_Class = 2;
inline constexpr long vbext_ft_Project = 3;
inline constexpr long vbext_ft_Exe = 4;
inline constexpr long vbext_ft_Frx = 5;
inline constexpr long vbext_ft_Res = 6;
inline constexpr long vbext_ft_UserControl = 7;
inline constexpr long vbext_ft_PropertyPage = 8;
inline constexpr long vbext_ft_DocObject = 9;
inline constexpr long vbext_ft_Binary = 10;
inline constexpr long vbext_ft_GroupProject = 11;
inline constexpr long vbext_ft_Designers = 12;

// Built-in commands of the IDE's command bars, by control identifier.
inline constexpr long kCmdSaveProject = 3;
inline constexpr long kCmdStart = 186;
inline constexpr long kCmdEnd = 228;
inline constexpr long kCmdSelectAll = 756;
inline constexpr long kCmdProjectExplorer = 2557;
inline constexpr long kCmdProjectProperties = 2578;
inline constexpr long kCmdAddClassModule = 2579;
inline constexpr long kCmdAddForm = 3038;
inline constexpr long kCmdAddModule = 3039;
inline constexpr long kCmdAddMDIForm = 3040;
inline constexpr long kCmdAddUserControl = 3041;
inline constexpr long kCmdAddPropertyPage = 3042;
inline constexpr long kCmdAddUserDocument = 3044;
inline constexpr long kCmdAddProject = 3196;

// A file write a RequestWriteFile sink cancelled (the number of a cancelled file dialog).
inline constexpr long kErrWriteCancelled = 32755;
// A file another program changed since it was read, which the user chose to keep: that file alone
// stays unwritten (and its component or project changed), the rest of the save goes on.
inline constexpr long kErrOverwriteDeclined = 32756;

// The title of the IDE's own message boxes.
inline constexpr const char* kIdeMessageTitle = "Microsoft Visual Basic";

// "ActiveX component can't create object": a ProgID nobody registered.
inline constexpr long kErrCantCreateObject = 429;

// The window classes of the IDE.
inline constexpr const char* kMainWindowClass = "wndclass_desked_gsk";
inline constexpr const char* kOwnerWindowClass = "IDEOwner";
inline constexpr const char* kCodeWindowClass = "VbaWindow";
inline constexpr const char* kToolWindowClass = "DockingView";
inline constexpr const char* kProjectWindowClass = "PROJECT";
inline constexpr const char* kPropertiesWindowClass = "wndclass_pbrs";
inline constexpr const char* kImmediateWindowClass = "ImmediateWindow";
inline constexpr const char* kDesignerWindowClass = "DesignerWindow";
inline constexpr const char* kDialogClass = "#32770";

}  // namespace vbide
