#pragma once
// What tells the tool windows that share one frame apart: one row per tool.  A component that
// floats or docks like the explorer names its row; the frame does the rest.
namespace shared {

struct ToolFrameRow {
    // The window's caption, also the section of its settings ("WindowStyle", and "\Normal" for the
    // floating rectangle).
    const char* caption;
    // The user document the IDE makes inside the docked tool window, and the position identifier
    // under which the IDE keeps that window's docking state.
    const char* documentProgId;
    const char* positionGuid;
    // The IDE's MDIClient is looked up with any caption, or (false) with an empty one.
    bool mdiClientAnyCaption;
    // The floating window's user data is cleared after it is made.
    bool clearUserData;
};

extern const ToolFrameRow kExplorerFrame;
extern const ToolFrameRow kWorkbenchFrame;
extern const ToolFrameRow kAgendaFrame;

}  // namespace shared
