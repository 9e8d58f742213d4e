#include "SpineFixture.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/fso/FileSystem.h"
#include "platform/vbide/ide/ClassRegistry.h"

namespace spine_test {

SpineTest::SpineTest() : scope_(script_) {
    win::Desktop::Reset();
    vb::SetCurrentClock(&clock_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';  // parameterised tests
    }
    // The process id keeps two checkouts running the same test at once out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("qv-spine-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "addin");
    registry::SetSettingsFilePath((dir_ / "settings.ini").string());
    fso::SetAppPath((dir_ / "addin").string());
    core::RegisterComponents(*components_);
    doubles_.RegisterAll(*components_);
}

SpineTest::~SpineTest() {
    if (session_) session_->Shutdown();
    addIn_.reset();
    session_.reset();
    vbe_.reset();
    doubles_ = Doubles{};
    vb::SetCurrentClock(nullptr);
    win::Desktop::Reset();
    registry::SetSettingsFilePath("");
    fso::SetAppPath("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    std::filesystem::remove(dir_.parent_path(), ignored);  // only once the process's last test left it empty
}

vbide::IdeSession& SpineTest::Start(vbide::VBEPtr vbe, long displayModel) {
    vbe_ = std::move(vbe);
    session_ = vbide::IdeSession::Create(vbe_, displayModel);
    core::RegisterClasses(session_->Registry(), components_);
    addIn_ = session_->AddIns()->Register(core::kConnectProgId, "Quorvane", true);
    return *session_;
}

void SpineTest::ConnectAtStartup() { session_->Startup(); }

void SpineTest::ConnectInMode(long mode) { addIn_->ConnectWith(mode); }

void SpineTest::Disconnect() { addIn_->DisconnectWith(vbide::vbext_dm_UserClosed); }

globals::CGlobals& SpineTest::oG() {
    auto g = doubles_.scrivener ? doubles_.scrivener->oG() : nullptr;
    if (!g && doubles_.explorer) g = doubles_.explorer->oG();
    if (!g) throw std::logic_error("the suite is not connected");
    return *g;
}

core::FInvisibleProcessor& SpineTest::processor() {
    auto p = std::dynamic_pointer_cast<core::FInvisibleProcessor>(oG().InvisibleProcessor());
    if (!p) throw std::logic_error("no processor window");
    return *p;
}

std::shared_ptr<holdings::LoadedProject> SpineTest::entry(const std::string& projectName) {
    return oG().LoadedProjects() ? oG().LoadedProjects()->Item(projectName) : nullptr;
}

void SpineTest::WriteFile(const std::string& name, const std::string& content) const {
    const auto file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string SpineTest::ReadFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace spine_test
