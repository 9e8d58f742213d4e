// The item-string reader never fails and never reads past the end, whatever it is given; and what it
// reads is stored and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "holdings/ColoredItem.h"
#include "holdings/ListViewItem.h"
#include "holdings/TaskItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A heap copy of exactly `size` bytes, so a read past the end is caught by the sanitizer.
    const std::string text(reinterpret_cast<const char*>(data), size);

    holdings::ColoredItem mark;
    mark.GetFromString(text);
    holdings::ColoredItem markAgain;
    markAgain.GetFromString(mark.StoreToString());
    if (markAgain.Key() != mark.Key() || markAgain.Color() != mark.Color()) std::abort();

    holdings::ListViewItem shortcut;
    shortcut.GetFromString(text);
    holdings::ListViewItem shortcutAgain;
    shortcutAgain.GetFromString(shortcut.StoreToString());
    if (shortcutAgain.Key() != shortcut.Key() || shortcutAgain.NodeText() != shortcut.NodeText() ||
        shortcutAgain.Image() != shortcut.Image() || shortcutAgain.Tag() != shortcut.Tag() ||
        shortcutAgain.ItemColor() != shortcut.ItemColor())
        std::abort();

    holdings::TaskItem task;
    task.GetFromString(text);
    holdings::TaskItem taskAgain;
    taskAgain.GetFromString(task.StoreToString());
    if (taskAgain.Name() != task.Name() || taskAgain.Key() != task.Name() ||
        taskAgain.Description() != task.Description() || taskAgain.ItemColor() != task.ItemColor())
        std::abort();
    return 0;
}
