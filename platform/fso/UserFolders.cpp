/*
 * Finds the home folder from $HOME or the password database, and an XDG user folder from an
 * absolute variable or from a folder under home, giving "" rather than a path at the root.
 */
#include "platform/fso/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fso {

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return "";
}

std::string UserFolder(const char* variable, const char* underHome, const std::string& name) {
    // A relative value is passed over, as the XDG rules require.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/" + name;
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    return home + "/" + underHome + "/" + name;
}

}  // namespace fso
