#pragma once
// Helpers of the code-module tests: modules from literal lines or from component files, and the
// expected-facts tables (record, project, component, name, kind, ... as the corpus writes them).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/Error.h"
#include "platform/vbide/model/CodeModule.h"
#include "platform/vbide/files/ComponentFile.h"
#include "platform/vbide/model/Member.h"
#include "platform/vbide/model/Members.h"
#include "platform/vbide/model/VBComponent.h"
#include "platform/vbide/model/VBComponents.h"
#include "platform/vbide/model/VBE.h"
#include "platform/vbide/model/VBProject.h"
#include "platform/vbide/model/VBProjects.h"

namespace vbide::testing {

inline std::shared_ptr<CodeModule> ModuleOf(std::vector<std::string> lines) {
    auto cm = std::make_shared<CodeModule>(std::weak_ptr<VBComponent>());
    cm->LoadBody(std::move(lines));
    return cm;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The code lines of a component file (its header split off as the loader does).
inline std::vector<std::string> BodyOfFile(const std::string& path, const std::string& nameIfUnnamed = std::string()) {
    std::vector<std::string> body;
    std::vector<LineEnd> ends;
    ComponentFile::Split(ReadBytes(path), body, ends, nameIfUnnamed);
    return body;
}

struct FactRow {
    std::string record, project, component, name, kind, startLine, bodyLine, countLines, declLines,
        countOfLines, memberType, scope, line, file, note;
    int lineNo = 0;  // in the table, for messages
};

inline long Num(const std::string& s) {
    return std::stol(s);
}

inline std::vector<FactRow> ReadFacts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<FactRow> rows;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (lineNo == 1 || text.empty()) continue;  // header
        std::vector<std::string> f;
        std::stringstream ss(text);
        std::string cell;
        while (std::getline(ss, cell, '\t')) f.push_back(cell);
        f.resize(15);
        rows.push_back(FactRow{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11],
                               f[12], f[13], f[14], lineNo});
    }
    return rows;
}

// Everything the index answers, as text: the declarations, each procedure's lines, each member,
// and the block and kind of every line.  Two modules with the same lines must give the same text.
inline std::string Describe(CodeModule& cm) {
    std::ostringstream out;
    out << "lines " << cm.CountOfLines() << " decl " << cm.CountOfDeclarationLines() << "\n";
    for (const MemberPtr& m : *cm.Members()) {
        out << "member " << m->Name() << " " << m->Type() << " " << m->Scope() << " " << m->CodeLocation()
            << "\n";
        for (long k = vbext_pk_Proc; k <= vbext_pk_Get; ++k) {
            long start = cm.TryProcStartLine(m->Name(), k);
            if (start == 0) continue;
            out << "  kind " << k << " start " << start << " body " << cm.TryProcBodyLine(m->Name(), k);
            long count = -1;  // a Declare has no block: error 35
            vb::ResumeNext([&] { count = cm.ProcCountLines(m->Name(), k); });
            out << " count " << count;
            out << "\n";
        }
    }
    for (long l = 1; l <= cm.CountOfLines(); ++l)
        for (long k = vbext_pk_Proc; k <= vbext_pk_Get; ++k) {
            std::string name = cm.ProcOfLine(l, k);
            if (!name.empty()) out << l << ":" << k << ":" << name << " ";
        }
    return out.str();
}

// Checks every row of a facts table against the code modules of the projects (or groups) named,
// loaded as the IDE loads them (paths relative to `root`): module, proc and procofline rows one by
// one, member rows as the complete list in order.  Each module also has to hold exactly the code
// lines of its file, attribute lines included.
inline void CheckFacts(const std::string& root, const std::string& table,
                       const std::vector<std::string>& projects) {
    const std::vector<FactRow> rows = ReadFacts(table);
    ASSERT_FALSE(rows.empty()) << table;
    using Key = std::pair<std::string, std::string>;
    VBEPtr vbe = VBE::Create();
    std::map<Key, std::shared_ptr<CodeModule>> loaded;
    for (const std::string& file : projects) vbe->VBProjects()->AddFromFile(root + "/" + file);
    for (const VBProjectPtr& p : *vbe->VBProjects())
        for (const VBComponentPtr& c : *p->VBComponents())
            if (c->Type() != 4 && c->Type() != 10) loaded[{p->Name(), c->Name()}] = c->CodeModule();

    std::map<Key, std::shared_ptr<CodeModule>> modules;
    std::map<Key, std::vector<const FactRow*>> memberRows;
    for (const FactRow& r : rows) {
        if (r.record != "module") continue;
        SCOPED_TRACE(table + ":" + std::to_string(r.lineNo) + " " + r.component);
        auto found = loaded.find({r.project, r.component});
        ASSERT_NE(found, loaded.end()) << "not loaded";
        std::shared_ptr<CodeModule> cm = found->second;
        std::vector<std::string> body = BodyOfFile(root + "/" + r.file, r.component);
        EXPECT_EQ(cm->CountOfLines(), Num(r.countOfLines));
        EXPECT_EQ(cm->CountOfDeclarationLines(), Num(r.declLines));
        EXPECT_EQ(cm->SaveBody(), body);
        modules[{r.project, r.component}] = cm;
        memberRows[{r.project, r.component}];
    }
    for (const FactRow& r : rows) {
        if (r.record == "module") continue;
        SCOPED_TRACE(table + ":" + std::to_string(r.lineNo) + " " + r.component + " " + r.name + " (" +
                     r.note + ")");
        auto it = modules.find({r.project, r.component});
        ASSERT_NE(it, modules.end()) << "no module row";
        const CodeModule& cm = *it->second;
        if (r.record == "proc") {
            EXPECT_EQ(cm.ProcStartLine(r.name, Num(r.kind)), Num(r.startLine));
            EXPECT_EQ(cm.ProcBodyLine(r.name, Num(r.kind)), Num(r.bodyLine));
            EXPECT_EQ(cm.ProcCountLines(r.name, Num(r.kind)), Num(r.countLines));
        } else if (r.record == "procofline") {
            if (r.kind.empty()) {
                for (long k = vbext_pk_Proc; k <= vbext_pk_Get; ++k)
                    EXPECT_EQ(cm.ProcOfLine(Num(r.line), k), r.name);
            } else {
                EXPECT_EQ(cm.ProcOfLine(Num(r.line), Num(r.kind)), r.name);
            }
        } else if (r.record == "member") {
            memberRows[it->first].push_back(&r);
        } else {
            ADD_FAILURE() << "unknown record " << r.record;
        }
    }
    for (auto& [key, expected] : memberRows) {
        SCOPED_TRACE(table + " members of " + key.second);
        MembersPtr members = modules[key]->Members();
        ASSERT_EQ(members->Count(), static_cast<long>(expected.size()));
        long i = 0;
        for (const MemberPtr& m : *members) {
            const FactRow& r = *expected[static_cast<size_t>(i++)];
            SCOPED_TRACE(r.name + " (" + r.note + ")");
            EXPECT_EQ(m->Name(), r.name);
            EXPECT_EQ(m->Type(), Num(r.memberType));
            EXPECT_EQ(m->Scope(), Num(r.scope));
            EXPECT_EQ(m->CodeLocation(), Num(r.line));
        }
    }
}

}  // namespace vbide::testing
