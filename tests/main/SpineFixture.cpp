/*
 * Fixture over a sandbox: the doubles are registered with the components when it is built, the IDE
 * session is started and connected on demand, and the suite's globals are reached through
 * whichever connected double holds them. Files are read and written under the sandbox folder, and
 * the session ends before the doubles are reset.
 */
#include "SpineFixture.h"

#include <fstream>
#include <sstream>


namespace spine_test {

SpineTest::SpineTest() : SuiteSandbox("qv-spine", CodeDb::None) { doubles_.RegisterAll(*components_); }

SpineTest::~SpineTest() {
    // The session ends first, while the doubles it was given are still in place; only then are
    // they replaced by fresh defaults.
    EndSession();
    doubles_ = Doubles{};
}

vbide::IdeSession& SpineTest::Start(vbide::VBEPtr vbe, long displayModel) { return StartSession(std::move(vbe), displayModel); }

void SpineTest::ConnectAtStartup() { session_->Startup(); }

void SpineTest::ConnectInMode(long mode) { addIn_->ConnectWith(mode); }

void SpineTest::Disconnect() { DisconnectSuite(); }

globals::CGlobals& SpineTest::oG() {
    // The scrivener double is asked first and the explorer second, so a suite connected through
    // either one works.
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
    // Null when the globals hold no loaded-project collection at all.
    return oG().LoadedProjects() ? oG().LoadedProjects()->Item(projectName) : nullptr;
}

void SpineTest::WriteFile(const std::string& name, const std::string& content) const {
    const auto file = dir_ / name;
    // Parent folders are made so that nested names such as "Billing/modMain.bas" can be written,
    // and binary mode keeps CRLFs exactly as given.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string SpineTest::ReadFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    // A marker instead of an error, so a test can compare contents directly even when no file
    // exists.
    if (!in) return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace spine_test
