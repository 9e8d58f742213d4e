#pragma once
// Member paths: project, component and member names joined by the separator (oG->PathSeparator()).
#include <string>

#include "platform/vbide/model/Fwd.h"

namespace globals {

class CMemberPath {
public:
    // Writes the first, second and third part of `sPath` split at `sSeparator`; a part the path lacks
    // comes back empty.  With an empty separator the whole path is the project part.
    static void ParsePath(const std::string& sPath, std::string& sProject, std::string& sComponent,
                          std::string& sMember, const std::string& sSeparator);

    // True when the project and component named exist in the IDE, and the member too when the path
    // names one: a component path ("P/C") exists as long as the component does.  An empty path, a
    // missing IDE or a failing lookup give False.
    static bool PathExists(const std::string& sPath, const vbide::VBEPtr& vbe, const std::string& sSeparator);
};

}  // namespace globals
