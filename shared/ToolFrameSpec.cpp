/*
 * Defines the explorer, workbench and task-list rows as ToolFrameSpec values, built from the same
 * five values in the same order as the ToolFrameRow constants; only the explorer's row sets both
 * flags.
 */
#include "shared/ToolFrameSpec.h"

namespace shared {

const ToolFrameSpec kExplorerFrame{"Quorvane - Project Explorer", "Quorvane30SY.Sylvan",
                                   "{4B0715A6-3A40-11d1-A2E9-000000000000}", true, true};
const ToolFrameSpec kWorkbenchFrame{"Quorvane - Workbench", "Quorvane30WB.Workbench",
                                    "{4B0715A6-3A40-11d1-A2E9-000000000001}", false, false};
const ToolFrameSpec kAgendaFrame{"Quorvane - Task List", "Quorvane30AG.Agenda",
                                 "{4B0715A6-3A40-11d1-A2E9-000000000002}", false, false};

}  // namespace shared
