#pragma once
// The history dialog: the ten nearest back and next entries of the active project's navigation
// history, grouped by project and component.  Choosing an entry leaves it in the global object for
// the assistant to open; the dialog unloads itself on a choice, on Esc and on its close box.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class MarkupLabel;
class TreeView;
}  // namespace forms
namespace globals {
class CGlobals;
}
namespace holdings {
class HistItems;
}
namespace shared {
class DBPanel;
}

namespace scrivener {

class FHistory : public forms::Form {
public:
    FHistory();
    ~FHistory() override;

    std::shared_ptr<globals::CGlobals> oG() const { return oG_; }
    void SetoG(std::shared_ptr<globals::CGlobals> value) { oG_ = std::move(value); }

    // The colour of an emphasised entry: the system's highlight colour.
    static constexpr long kEmphasisColor = static_cast<long>(0x8000000D);

private:
    void Form_Load();
    void Form_Resize();
    void DBPanel1_Resize();
    void Form_Unload();
    void tvwHistory_DblClick();
    void tvwHistory_KeyPress(int& KeyAscii);

    void FillHistory();
    void AddHistoryNode(const std::string& path, const std::string& tag, short emphasis);
    // The history of the active project; null when there is no active project or it has no state.
    std::shared_ptr<holdings::HistItems> ActiveHistItems() const;

    std::shared_ptr<globals::CGlobals> oG_;
    std::array<std::string, 20> entries_;
    std::shared_ptr<shared::DBPanel> DBPanel1_, DBPanel2_;
    std::shared_ptr<forms::TreeView> tvwHistory_;
    std::shared_ptr<forms::MarkupLabel> SHLabel1_;
    std::shared_ptr<forms::CommandButton> Command1_;
    std::vector<vb::Connection> events_;
};

}  // namespace scrivener
