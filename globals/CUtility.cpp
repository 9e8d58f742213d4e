/*
 * Text and system helpers: splitting paths and text at a delimiter, reading the user and host
 * names from the environment and POSIX calls, and form hooks that leave each form unchanged.
 */
#include "globals/CUtility.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace globals {

std::string CUtility::GetFileName(const std::string& sPath) {
    // Paths reach us in the IDE's form ("\") and in the file system's ("/").
    const std::size_t at = sPath.find_last_of("\\/");
    // With no separator the whole path is the name; "C:\src/Mod.bas" gives "Mod.bas".
    return at == std::string::npos ? sPath : sPath.substr(at + 1);
}

std::string CUtility::GetTextBefore(const std::string& sText, const std::string& sDelimiter) {
    const std::size_t at = sText.find(sDelimiter);
    // find("") returns 0, so the empty check keeps an empty delimiter from matching at the start.
    if (sDelimiter.empty() || at == std::string::npos) return "";
    return sText.substr(0, at);
}

std::string CUtility::GetTextAfter(const std::string& sText, const std::string& sDelimiter) {
    const std::size_t at = sText.find(sDelimiter);
    if (sDelimiter.empty() || at == std::string::npos) return "";
    return sText.substr(at + sDelimiter.size());
}

std::string CUtility::GetUserName() {
    for (const char* var : {"USER", "LOGNAME"}) {
        if (const char* v = std::getenv(var); v && *v) return v;
    }
    // Falls back to the password entry of the effective user when neither variable is set or both
    // are empty.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
    return "";
}

std::string CUtility::GetComputerName() {
    char name[256] = {};
    // One byte is kept back so the zeroed buffer stays NUL-terminated even if a long name is cut
    // off.
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

void CUtility::AttachForm(forms::Form& /*frm*/) {}

void CUtility::DetachForm(forms::Form& /*frm*/) {}

void CUtility::PrepareProgressForm(std::shared_ptr<forms::Form>& /*frm*/) {}

}  // namespace globals
