/*
 * Implements the explorer fixture. The constructor registers a factory under the explorer's
 * program id that makes a real CSylvan and keeps only a weak reference to it, so explorer() works
 * only once Connect has started the session and the suite has asked for the explorer. Connect and
 * Disconnect pass straight to the sandbox's session calls, and the destructor ends the session.
 * The reading helpers (Shown, Keys) and the user helpers (ExpandAll, ClickNode, DoubleClickNode)
 * all work on the tree of the explorer's control, the user helpers by raising the same events and
 * pointer actions a user would.
 */
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include <fstream>
#include <functional>

#include "main/ProgIds.h"
#include "platform/registry/Settings.h"
#include "sylvan/NodeImages.h"

namespace sylvan_test {

// The factory runs when the suite asks the component registry for the explorer. Because only a
// weak_ptr is stored, the session owns the explorer and the fixture never keeps it alive after the
// session ends.
ExplorerTest::ExplorerTest() : SuiteSandbox("qv-sylvan", CodeDb::EmptyCopy) {
    components_->Register<contracts::CSylvan>(core::kSylvanProgId, [this] {
        auto made = std::make_shared<sylvan::CSylvan>();
        explorer_ = made;
        return made;
    });
}

// The session is ended here, before the sandbox base is destroyed, so the suite is torn down while
// its settings and directory still exist.
ExplorerTest::~ExplorerTest() { EndSession(); }

vbide::IdeSession& ExplorerTest::Connect(vbide::VBEPtr vbe, long displayModel) {
    return ConnectSession(std::move(vbe), displayModel);
}

void ExplorerTest::Disconnect() { DisconnectSuite(); }

// Throws instead of returning a dangling reference when the registry never made the explorer or
// the explorer was already released.
sylvan::CSylvan& ExplorerTest::explorer() {
    const auto e = explorer_.lock();
    if (!e) throw std::logic_error("the explorer was not created");
    return *e;
}

// Only rows that ShownNodes yields are written, so children of collapsed nodes are left out.
// Example: an expanded level-1 node "Modules" gives "  - Modules", and a childless selected root
// "P" gives "  P {selected}".
std::string ExplorerTest::Shown() {
    std::string out;
    for (const forms::Node* n : tree().ShownNodes()) {
        std::string line(static_cast<std::size_t>(2 * n->Level()), ' ');
        line += n->Children() == 0 ? "  " : (n->Expanded() ? "- " : "+ ");
        line += n->Text();
        if (n->Selected()) line += " {selected}";
        if (n->Bold()) line += " {bold}";
        // A fore colour of 0 counts as the default and is not written.
        if (n->ForeColor() != 0) line += " {color " + std::to_string(n->ForeColor()) + "}";
        out += line + "\n";
    }
    return out;
}

// Walks depth first from the first parentless node the collection holds, reaching later roots
// through Next and children through Child. The break stops a second walk that would repeat those
// roots.
std::string ExplorerTest::Keys() {
    std::string out;
    std::function<void(const forms::NodePtr&)> walk = [&](const forms::NodePtr& n) {
        for (auto c = n; c; c = c->Next()) {
            out += c->Key() + "|" + c->Text() + "|" + sylvan::NodeImageKey(c->Image()) + "\n";
            if (auto child = c->Child()) walk(child);
        }
    };
    // The Nodes collection is indexed from 1.
    for (long i = 1; i <= tree().Nodes().Count(); ++i) {
        const auto n = tree().Nodes().Item(i);
        if (!n->Parent()) {
            walk(n);
            break;
        }
    }
    return out;
}

// Raising Expand can fill a branch and add nodes, which leaves the ShownNodes list stale. The loop
// therefore restarts after each expansion and ends only after a pass that finds no collapsed node
// with children.
void ExplorerTest::ExpandAll() {
    bool again = true;
    while (again) {
        again = false;
        for (forms::Node* n : tree().ShownNodes()) {
            if (n->Children() > 0 && !n->Expanded()) {
                n->Expanded(true);
                // The event is raised by hand so that the explorer's handler runs just as it does
                // for a user's expansion.
                tree().Expand.Raise(n->shared_from_this());
                again = true;
                break;
            }
        }
    }
}

// EnsureVisible opens the node's ancestors and brings it into view. Rows are then probed one row
// height apart, starting mid-row, at x just right of the node's indentation, until HitTest returns
// this node. Example: a level-2 node is probed at x = 3 × kIndentation + 60. Throws if no probed
// row hits the node.
void ExplorerTest::ClickNode(const std::string& key, int button) {
    const auto n = tree().Nodes().Item(key);
    n->EnsureVisible();
    const auto shown = tree().ShownNodes();
    for (float y = forms::TreeView::kRowHeight / 2.0f; y < static_cast<float>(tree().Height());
         y += forms::TreeView::kRowHeight) {
        const float x = static_cast<float>((n->Level() + 1) * forms::TreeView::kIndentation + 60);
        if (tree().HitTest(x, y) == n) {
            tree().UserMouseMove(x, y);
            tree().UserClickAt(x, y, button);
            return;
        }
    }
    throw std::logic_error("node not shown: " + key);
}

// Uses the same row probing as ClickNode and ends in a double click at the point it finds.
void ExplorerTest::DoubleClickNode(const std::string& key) {
    const auto n = tree().Nodes().Item(key);
    n->EnsureVisible();
    for (float y = forms::TreeView::kRowHeight / 2.0f; y < static_cast<float>(tree().Height());
         y += forms::TreeView::kRowHeight) {
        const float x = static_cast<float>((n->Level() + 1) * forms::TreeView::kIndentation + 60);
        if (tree().HitTest(x, y) == n) {
            tree().UserMouseMove(x, y);
            tree().UserDblClickAt(x, y);
            return;
        }
    }
    throw std::logic_error("node not shown: " + key);
}

void ExplorerTest::SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    registry::SaveSetting("Quorvane", section, key, value);
}

std::string ExplorerTest::Setting(const std::string& section, const std::string& key) {
    return registry::GetSetting("Quorvane", section, key, "<none>");
}

// Writes the content byte for byte into the test's own directory. Missing parent directories are
// created first, so names that contain subfolders work.
void ExplorerTest::WriteFile(const std::string& name, const std::string& content) const {
    const auto file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

}  // namespace sylvan_test
