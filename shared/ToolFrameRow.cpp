/*
 * Defines the three rows of the tool table, one per tool window; only the explorer's row looks up
 * the MDIClient with any caption and clears the floating window's user data.
 */
#include "shared/ToolFrameRow.h"

namespace shared {

const ToolFrameRow kExplorerFrame{"Quorvane - Project Explorer", "Quorvane30SY.Sylvan",
                                   "{4B0715A6-3A40-11d1-A2E9-000000000000}", true, true};
const ToolFrameRow kWorkbenchFrame{"Quorvane - Workbench", "Quorvane30WB.Workbench",
                                    "{4B0715A6-3A40-11d1-A2E9-000000000001}", false, false};
const ToolFrameRow kAgendaFrame{"Quorvane - Task List", "Quorvane30AG.Agenda",
                                 "{4B0715A6-3A40-11d1-A2E9-000000000002}", false, false};

}  // namespace shared
