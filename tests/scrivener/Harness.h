#pragma once
// A Scrivener connected to an IDE built for one test, and helpers to read and write code.
#include <memory>
#include <string>
#include <vector>

#include "globals/CGlobals.h"
#include "platform/vbide/model/CodeModule.h"
#include "tests/support/IdeBuilder.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"
#include "scrivener/MemberRange.h"
#include "scrivener/Scrivener.h"

namespace scrivener {

// The private routines, for the tests that look at them directly.
struct ScrivenerTestPeer {
    static MemberRange GetMemberRange(Scrivener& s, const std::string& p, const std::string& c,
                                      const std::string& m) {
        return s.GetMemberRange(p, c, m);
    }
    static std::string StripComment(const std::string& line) { return Scrivener::StripComment(line); }
    static std::string StripLineLabel(const std::string& line) {
        return std::string(Scrivener::StripLineLabel(line));
    }
    static std::string ReplaceAll(const std::string& t, const std::string& a, const std::string& b) {
        return Scrivener::ReplaceAll(t, a, b);
    }
    static std::string GenerateMacros(const std::string& code,
                                      const std::vector<std::pair<std::string, std::string>>& values) {
        return Scrivener::GenerateMacros(code, values);
    }
    static std::string ControlNameOf(Scrivener& s, const std::string& p, const std::string& c,
                                     const std::string& m) {
        return Scrivener::ControlNameOf(s.ComponentOf(p, c), m);
    }
    static std::pair<std::string, bool> GetLineLabel(const std::string& line) {
        std::string label;
        bool found = false;
        Scrivener::GetLineLabel(line, label, found);
        return {label, found};
    }
};

}  // namespace scrivener

namespace scrivener_test {

// Joins lines with CRLF, each line ending in one.
// n spaces: the indentation of an expected line.
inline std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

inline std::string Code(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

struct Harness {
    explicit Harness(vbide::VBEPtr built) : ide(std::move(built)) {
        g = std::make_shared<globals::CGlobals>();
        g->SetVBInstance(ide);
        engine = std::make_shared<scrivener::Scrivener>();
        engine->SetoG(g);
    }

    vbide::CodeModulePtr Module(const std::string& project, const std::string& component) const {
        return ide->VBProjects()->Item(project)->VBComponents()->Item(component)->CodeModule();
    }
    // The module's lines, each followed by CRLF (as Code() writes them).
    std::string Text(const std::string& project, const std::string& component) const {
        const auto module = Module(project, component);
        const long count = module->CountOfLines();
        return count == 0 ? "" : module->Lines(1, count) + "\r\n";
    }
    scrivener::MemberRange Range(const std::string& p, const std::string& c, const std::string& m) {
        return scrivener::ScrivenerTestPeer::GetMemberRange(*engine, p, c, m);
    }

    vbide::VBEPtr ide;
    std::shared_ptr<globals::CGlobals> g;
    std::shared_ptr<scrivener::Scrivener> engine;
};

// One project "P1" with one standard module "Module1" holding `code`.
inline Harness ModuleHarness(const std::string& code) {
    return Harness(vbide::IdeBuilder().project("P1").module("Module1", code).build());
}

}  // namespace scrivener_test
