/*
 * Implements the core fixture on top of the sandbox. Construction registers the recording doubles
 * as component factories. The start and connect helpers forward to the IDE session and the add-in.
 * oG() finds the global object through the scrivener double, or else the explorer double, and
 * throws when neither holds one. The file helpers read and write inside the test's folder.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

#include <fstream>
#include <sstream>

namespace core_test {

CoreTest::CoreTest() : SuiteSandbox("qv-core", CodeDb::None) { doubles_.RegisterAll(*components_); }

CoreTest::~CoreTest() {
    // The session is ended before the doubles are dropped.
    EndSession();
    doubles_ = Doubles{};
}

vbide::IdeSession& CoreTest::Start(vbide::VBEPtr vbe, long displayModel) { return StartSession(std::move(vbe), displayModel); }

void CoreTest::ConnectAtStartup() { session_->Startup(); }

void CoreTest::ConnectInMode(long mode) { addIn_->ConnectWith(mode); }

void CoreTest::Disconnect() { DisconnectSuite(); }

globals::CGlobals& CoreTest::oG() {
    auto g = doubles_.scrivener ? doubles_.scrivener->oG() : nullptr;
    if (!g && doubles_.explorer) g = doubles_.explorer->oG();
    if (!g) throw std::logic_error("the suite is not connected");
    return *g;
}

core::FInvisibleProcessor& CoreTest::processor() {
    auto p = std::dynamic_pointer_cast<core::FInvisibleProcessor>(oG().InvisibleProcessor());
    if (!p) throw std::logic_error("no processor window");
    return *p;
}

std::shared_ptr<holdings::LoadedProject> CoreTest::entry(const std::string& projectName) {
    return oG().LoadedProjects() ? oG().LoadedProjects()->Item(projectName) : nullptr;
}

void CoreTest::WriteFile(const std::string& name, const std::string& content) const {
    const auto file = dir_ / name;
    // Parent folders are created first, so names such as "suite/readme.txt" also create the
    // folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

std::string CoreTest::ReadFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    // An unreadable or absent file gives "<missing>" rather than an empty string.
    if (!in) return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace core_test
