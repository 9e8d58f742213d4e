#include "holdings/ColoredItems.h"

#include "contracts/CSylvan.h"
#include "platform/forms/Node.h"
#include "platform/forms/Nodes.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Error.h"

namespace holdings {

std::shared_ptr<ColoredItem> ColoredItems::Add(const std::string& Key, long Color) {
    auto item = std::make_shared<ColoredItem>();
    item->SetKey(Key);
    item->SetColor(Color);
    list_.Append(item);
    return item;
}

void ColoredItems::ApplyColor(const std::shared_ptr<contracts::CSylvan>& oSylvan) {
    for (const auto& mark : NewEnum()) {
        // Nodes that do not exist yet (an unexpanded branch) cannot take their colour; the explorer
        // applies the marks again after it fills a branch.
        vb::ResumeNext([&] {
            const auto host = oSylvan ? oSylvan->oContainer() : nullptr;
            const auto control = host ? host->SylvanControl() : nullptr;
            const auto tree = control ? control->TreeView() : nullptr;
            if (!tree) throw vb::Error(vb::kErrObjectRequired);
            tree->Nodes().Item(mark->Key())->ForeColor(mark->Color());
        });
    }
}

void ColoredItems::TryToAdd(const std::string& Path, long Color) {
    const auto mark = Item(Path);
    if (!mark) {
        if (Color != 0) Add(Path, Color);
    } else if (Color != 0) {
        mark->SetColor(Color);
    } else {
        Remove(Path);
    }
}

}  // namespace holdings
