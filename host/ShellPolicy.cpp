/*
 * Decides what a ShellExecute request may do and carries it out: Execute refuses any verb but open
 * and any parameters, then asks Refusal whether the native path names an existing, non-executable
 * regular file of no program type, and only then starts xdg-open found on PATH when allowed, or
 * just reports what would open. Each outcome is one line on `out`.
 */
#include "host/ShellPolicy.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "platform/vb/Encoding.h"
#include "platform/vb/Strings.h"
#include "platform/vbide/lang/IdeText.h"

extern char** environ;

namespace host {

namespace {

// Execute returns kFileNotFound only for a path Refusal reports missing; every other refusal gives
// kAccessDenied.
constexpr win::HINSTANCE kOpened = 42;
constexpr win::HINSTANCE kFileNotFound = 2;
constexpr win::HINSTANCE kAccessDenied = 5;

// Types a viewer would hand to an interpreter or loader rather than show.
constexpr std::array<const char*, 38> kProgramTypes = {
    "exe", "com", "bat", "cmd", "pif", "scr", "msi", "msp", "cpl", "dll", "ocx", "sys",
    "vbs", "vbe", "js",  "jse", "wsf", "wsh", "ps1", "psm1", "hta", "lnk", "url", "reg",
    "sh",  "bash", "csh", "ksh", "zsh", "py", "pl",  "rb",  "php", "jar", "desktop", "appimage",
    "run", "bin"};

// Lower-cased text after the last dot of the file name: "Report.PS1" gives "ps1", "a.tar.gz" gives
// "gz", "Makefile" gives "".
std::string Extension(const std::string& path) {
    const std::string name = vbide::FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : vb::LCase(name.substr(dot + 1));
}

// Returns the first PATH entry holding an executable `program` as a full path, because posix_spawn
// does not search PATH itself; empty entries are skipped, and "" means none was found.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    for (const auto& dir : vb::Split(path, ":")) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Starts the viewer without a shell and without waiting for it; the file is its only argument.
bool LaunchViewer(const std::string& viewer, const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The viewer gets no terminal: it must not read the host's commands or write into its output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string arg0 = viewer;
    std::string arg1 = file;
    // argv needs non-const char pointers, hence the local copies; argv[0] is the viewer's full
    // path.
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, viewer.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // The host does not wait for the viewer; a viewer that has already ended is reaped now.
    int status = 0;
    ::waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace

std::string ShellPolicy::Refusal(const std::string& nativePath) {
    struct stat st {};
    // stat follows symbolic links, so a link is judged by the file it points to.
    if (nativePath.empty() || ::stat(nativePath.c_str(), &st) != 0) return "it does not exist";
    if (!S_ISREG(st.st_mode)) return "it is not a document";
    // Any one of the owner, group or other execute bits is enough to refuse.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return "it is marked as a program";
    const std::string ext = Extension(nativePath);
    for (const char* p : kProgramTypes) {
        if (ext == p) return "it is a program or script (." + ext + ")";
    }
    return "";
}

win::HINSTANCE ShellPolicy::Execute(const forms::ShellExecuteRequest& request, std::ostream& out) const {
    const std::string verb = vb::LCase(request.operation);
    const std::string shown = vb::Utf8FromAnsi(request.file);
    if (!verb.empty() && verb != "open") {
        out << "ShellExecute: refused to " << vb::Utf8FromAnsi(request.operation) << " \"" << shown
            << "\": only opening documents is allowed\n";
        return kAccessDenied;
    }
    if (!request.parameters.empty()) {
        out << "ShellExecute: refused to open \"" << shown << "\" with parameters\n";
        return kAccessDenied;
    }
    const std::string native = vbide::ToNativePath(request.file);
    const std::string why = Refusal(native);
    if (!why.empty()) {
        out << "ShellExecute: refused to open \"" << shown << "\": " << why << "\n";
        // This depends on Refusal's exact wording for a missing file; changing one text without
        // the other turns missing files into access denied.
        return why == "it does not exist" ? kFileNotFound : kAccessDenied;
    }
    // When launching is not allowed, no xdg-open is on PATH, or the spawn fails, the request still
    // counts as opened and only says what would open.
    if (mayLaunchViewer_) {
        const std::string viewer = FindOnPath("xdg-open");
        if (!viewer.empty() && LaunchViewer(viewer, native)) {
            out << "ShellExecute: opened \"" << shown << "\" with the desktop's viewer\n";
            return kOpened;
        }
    }
    out << "ShellExecute: would open \"" << shown << "\"\n";
    return kOpened;
}

}  // namespace host
