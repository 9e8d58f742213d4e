/*
 * Builds the single-bar progress window: lays out the form, then places the member bar on its
 * panel.
 */
#include "main/FProgress.h"

#include "main/ProgressLayout.h"
#include "platform/forms/ProgressBar.h"
#include "shared/DBPanel.h"

namespace core {

FProgress::FProgress() : forms::Form("FProgress") {
    LayOutProgressWindow(*this, 4005, 525);
    pbrMain = AddProgressBar(*this, "DBPanel2", "pbrMain", 60, 60, 3885, 390, "members", DBPanel2);
}

}  // namespace core
