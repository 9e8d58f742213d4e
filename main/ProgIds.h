/*
 * ProgIDs that the registration code binds its factories to. Each is an inline constexpr pointer,
 * so every file including the header shares one definition. kConnectProgId goes to the IDE's
 * add-in registry, and the others go to the suite's ComponentRegistry.
 */
#pragma once
// The ProgIDs under which the suite's classes are registered and created.
namespace core {

inline constexpr const char* kConnectProgId = "Quorvane30.Connect";
inline constexpr const char* kMainCommandbarProgId = "Quorvane30.CMainCommandbar";
inline constexpr const char* kLoadedProjectsProgId = "Quorvane30Holdings.LoadedProjects";
inline constexpr const char* kScrivenerProgId = "Quorvane30Scrivener.Scrivener";
inline constexpr const char* kDialogsScrivenerProgId = "Quorvane30Scrivener.DialogsScrivener";
inline constexpr const char* kSylvanProgId = "Quorvane30SY.CSylvan";
inline constexpr const char* kWorkbenchProgId = "Quorvane30WB.CWorkbench";
inline constexpr const char* kAgendaProgId = "Quorvane30AG.CAgenda";
inline constexpr const char* kLarderProgId = "Quorvane30LR.CLarder";
inline constexpr const char* kLexiconProgId = "Quorvane30LX.CLexicon";

}  // namespace core
