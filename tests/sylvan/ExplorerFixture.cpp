#include "ExplorerFixture.h"

#include <unistd.h>

#include <fstream>
#include <functional>

#include "main/ProgIds.h"
#include "main/Registration.h"
#include "platform/fso/FileSystem.h"
#include "platform/registry/Settings.h"
#include "platform/vbide/model/AddIns.h"
#include "platform/vbide/ide/ClassRegistry.h"
#include "sylvan/NodeImages.h"

namespace sylvan_test {

ExplorerTest::ExplorerTest() : scope_(script_) {
    win::Desktop::Reset();
    vb::SetCurrentClock(&clock_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // The process id keeps two checkouts running the same test at once out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("qv-sylvan-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "addin");
    registry::SetSettingsFilePath((dir_ / "settings.ini").string());
    fso::SetAppPath((dir_ / "addin").string());
    // The code assistant opens the code database at connection: a copy of the empty one in the folder.
    std::filesystem::create_directories(dir_ / "db");
    std::filesystem::copy_file(std::filesystem::path(QV_BINARY_DIR) / "Ziruduzoda.dov", dir_ / "db" / "Ziruduzoda.dov");
    registry::SaveSetting("Quorvane", "Assistants", "CodeDbPath", (dir_ / "db").string());
    core::RegisterComponents(*components_);
    components_->Register<contracts::CSylvan>(core::kSylvanProgId, [this] {
        auto made = std::make_shared<sylvan::CSylvan>();
        explorer_ = made;
        return made;
    });
}

ExplorerTest::~ExplorerTest() {
    if (session_) session_->Shutdown();
    addIn_.reset();
    session_.reset();
    vbe_.reset();
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    registry::SetSettingsFilePath("");
    fso::SetAppPath("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    std::filesystem::remove(dir_.parent_path(), ignored);  // only once the process's last test left it empty
}

vbide::IdeSession& ExplorerTest::Connect(vbide::VBEPtr vbe, long displayModel) {
    vbe_ = std::move(vbe);
    session_ = vbide::IdeSession::Create(vbe_, displayModel);
    core::RegisterClasses(session_->Registry(), components_);
    addIn_ = session_->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    session_->Startup();
    return *session_;
}

void ExplorerTest::Disconnect() { addIn_->DisconnectWith(vbide::vbext_dm_UserClosed); }

sylvan::CSylvan& ExplorerTest::explorer() {
    const auto e = explorer_.lock();
    if (!e) throw std::logic_error("the explorer was not created");
    return *e;
}

std::string ExplorerTest::Shown() {
    std::string out;
    for (const forms::Node* n : tree().ShownNodes()) {
        std::string line(static_cast<std::size_t>(2 * n->Level()), ' ');
        line += n->Children() == 0 ? "  " : (n->Expanded() ? "- " : "+ ");
        line += n->Text();
        if (n->Selected()) line += " {selected}";
        if (n->Bold()) line += " {bold}";
        if (n->ForeColor() != 0) line += " {color " + std::to_string(n->ForeColor()) + "}";
        out += line + "\n";
    }
    return out;
}

std::string ExplorerTest::Keys() {
    std::string out;
    std::function<void(const forms::NodePtr&)> walk = [&](const forms::NodePtr& n) {
        for (auto c = n; c; c = c->Next()) {
            out += c->Key() + "|" + c->Text() + "|" + sylvan::NodeImageKey(c->Image()) + "\n";
            if (auto child = c->Child()) walk(child);
        }
    };
    for (long i = 1; i <= tree().Nodes().Count(); ++i) {
        const auto n = tree().Nodes().Item(i);
        if (!n->Parent()) {
            walk(n);
            break;
        }
    }
    return out;
}

void ExplorerTest::ExpandAll() {
    bool again = true;
    while (again) {
        again = false;
        for (forms::Node* n : tree().ShownNodes()) {
            if (n->Children() > 0 && !n->Expanded()) {
                n->Expanded(true);
                tree().Expand.Raise(n->shared_from_this());
                again = true;
                break;
            }
        }
    }
}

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

void ExplorerTest::WriteFile(const std::string& name, const std::string& content) const {
    const auto file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

}  // namespace sylvan_test
