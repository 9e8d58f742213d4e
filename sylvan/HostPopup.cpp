/*
 * Hands a pop-up request to the explorer held by the global object; a missing global or explorer
 * raises object-required inside the ResumeNext step.
 */
#include "sylvan/HostPopup.h"

#include "contracts/CSylvan.h"
#include "globals/CGlobals.h"
#include "platform/vb/Error.h"

namespace sylvan {

void AskExplorerForPopup(const std::shared_ptr<globals::CGlobals>& oG, std::shared_ptr<forms::Node>& Node) {
    vb::ResumeNext([&] {
        if (!oG || !oG->Explorer()) throw vb::Error(vb::kErrObjectRequired);
        oG->Explorer()->ShowPopup(Node);
    });
}

}  // namespace sylvan
