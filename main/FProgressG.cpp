/*
 * Builds the two-bar progress window: the component bar sits at the top, the member bar 465 units
 * below it.
 */
#include "main/FProgressG.h"

#include "main/ProgressLayout.h"
#include "platform/forms/ProgressBar.h"
#include "shared/DBPanel.h"

namespace core {

FProgressG::FProgressG() : forms::Form("FProgressG") {
    LayOutProgressWindow(*this, 4020, 1005);
    pbrComp = AddProgressBar(*this, "DBPanel1", "pbrComp", 60, 75, 3900, 390, "components", DBPanel1);
    pbrMain = AddProgressBar(*this, "DBPanel2", "pbrMain", 60, 540, 3900, 390, "members", DBPanel2);
}

}  // namespace core
