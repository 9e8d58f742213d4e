// Every project of the corpus, connected and fully expanded: every component under its folder and
// every member under its component, once, with the kind and scope the hand-checked facts give.
#include <gtest/gtest.h>

#include "ExplorerFixture.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/vb/Strings.h"
#include "tests/support/BuildPaths.h"

namespace sylvan_test {
namespace {

// The corpus projects lie here, and so do the tab-separated files of expected facts under
// "expected/".
const std::string kCorpus = std::string(test_support::FixturesDir()) + "/corpus";

// Skips the header line and blank lines, and splits each row on tabs. Every row is padded or cut
// to 15 fields, so indexing any column below 15 stays in range and missing fields read as empty
// strings. A file that cannot be opened yields no rows.
std::vector<std::vector<std::string>> Rows(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        // Files with CRLF line ends give the same fields as files with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string f;
        while (std::getline(s, f, '\t')) fields.push_back(f);
        fields.resize(15);
        rows.push_back(fields);
    }
    return rows;
}

// The kind words a member of this type may be drawn with.
std::vector<std::string> KindWords(long type) {
    // Type 1 may be drawn with any of three kinds, and each other listed type with one kind. Any
    // other type gives no words, so a member of that type can never match.
    switch (type) {
        case 1: return {"MembMethod", "MembEvent", "MembAPI"};
        case 2: return {"MembProperty"};
        case 3: return {"MembVariable"};
        case 4: return {"MembEvent"};
        case 5: return {"MembConstant"};
        default: return {};
    }
}

// Any scope other than 1 or 2 reads as Friend. Example: type 2 with scope 2 expects the image key
// "MembPropertyPublic".
const char* ScopeWord(long scope) { return scope == 1 ? "Private" : scope == 2 ? "Public" : "Friend"; }

struct CorpusCase {
    const char* facts;           // file of expected/
    const char* open;            // what the IDE opens
};

// Each corpus case runs on its own freshly connected IDE.
class ExplorerCorpus : public ExplorerTest, public ::testing::WithParamInterface<CorpusCase> {};

TEST_P(ExplorerCorpus, ExpandedTreeHoldsEveryComponentAndMember) {
    Connect(vbide::IdeBuilder().open(kCorpus + "/" + GetParam().open).build());
    ExpandAll();

    // Components, from the project list.
    std::map<std::string, long> membersOf;  // component key -> member nodes expected
    for (const auto& row : Rows(kCorpus + "/expected/projects.tsv")) {
        // A row belongs to this case when its first or second column names the opened file. Column
        // 2 holds the project, and column 8 holds its components as "kind:name" entries separated
        // by semicolons.
        if (GetParam().open != row[0] && GetParam().open != row[1]) continue;
        const std::string project = row[2];
        ASSERT_TRUE(node(project)) << project;
        for (const auto& entry : vb::Split(row[8], ";")) {
            if (entry.empty()) continue;
            const std::string kind = vb::Split(entry, ":")[0];
            const std::string name = vb::Split(entry, ":")[1];
            // Related documents and resource files are matched by text, not key: some childless
            // node must carry that text under a key that starts with the project and a slash.
            if (kind == "RelatedDoc" || kind == "ResFile") {
                bool found = false;
                for (long i = 1; i <= tree().Nodes().Count(); ++i) {
                    const auto n = tree().Nodes().Item(i);
                    found = found || (n->Text() == name && n->Key().rfind(project + "/", 0) == 0 && n->Children() == 0);
                }
                EXPECT_TRUE(found) << project << ": " << name;
                continue;
            }
            const auto component = node(project + "/" + name);
            ASSERT_TRUE(component) << project << "/" << name;
            EXPECT_EQ(explorer().GetLevel(component), 3);
            // Example: a component under the "Modules" folder of project "P" must have the parent
            // key "P/<Modules>".
            EXPECT_EQ(component->Parent()->Key(), project + "/<" + component->Parent()->Text() + ">");
            // Every listed component starts at zero expected members, so a component with no
            // member rows must show none.
            membersOf[component->Key()] = 0;
        }
    }

    // Members, from the facts.
    long checked = 0;
    std::set<std::string> seen;
    for (const auto& row : Rows(kCorpus + "/expected/" + GetParam().facts)) {
        if (row[0] != "member") continue;
        const std::string componentKey = row[1] + "/" + row[2];
        const std::string key = componentKey + "/" + row[3];
        // Columns 1 to 3 form the node key (project, component, member), and columns 10 and 11
        // hold the type and scope. std::stol throws on an empty field.
        const long type = std::stol(row[10]);
        const long scope = std::stol(row[11]);
        const auto n = node(key);
        ASSERT_TRUE(n) << key;
        // A class may list an event and a procedure of one name (CSocket.CloseSck); one node holds the key.
        if (!seen.insert(key).second) continue;
        ++membersOf[componentKey];
        ++checked;
        // Members of type 3 or 5 must sit under the component's "Vars and Consts" group node; all
        // other members sit directly under the component.
        const bool grouped = type == 3 || type == 5;
        EXPECT_EQ(n->Parent()->Key(), grouped ? componentKey + "/Vars and Consts" : componentKey) << key;
        const std::string image = sylvan::NodeImageKey(n->Image());
        bool kindMatches = false;
        // The image key must equal one of the allowed kind words followed by the scope word.
        for (const auto& word : KindWords(type)) kindMatches = kindMatches || image == word + ScopeWord(scope);
        EXPECT_TRUE(kindMatches) << key << " is drawn as " << image;
    }
    // Fails when the facts file gave no member rows for this case, which would otherwise pass
    // without checking anything.
    EXPECT_GT(checked, 0);

    // Nothing more than the facts: each component holds exactly its members (and its group node).
    for (const auto& [componentKey, expected] : membersOf) {
        long shown = 0;
        for (auto c = node(componentKey)->Child(); c; c = c->Next()) {
            // The group node counts its children instead of itself, so the total is compared with
            // member rows only.
            shown += c->Text() == "Vars and Consts" ? c->Children() : 1;
            // A remaining "<Fake>" child means the component's placeholder was never replaced with
            // its members.
            EXPECT_NE(c->Key(), componentKey + "/<Fake>") << componentKey << " left unfilled";
        }
        EXPECT_EQ(shown, expected) << componentKey;
    }
}

// Each test is named by the first four letters of its facts file: "Bill", "Edge" and "Grou".
INSTANTIATE_TEST_SUITE_P(Corpus, ExplorerCorpus,
                         ::testing::Values(CorpusCase{"Billing.tsv", "Billing/Billing.vbp"},
                                           CorpusCase{"Edge.tsv", "Edge/Edge.vbp"},
                                           CorpusCase{"Group.tsv", "Group/Group.vbg"}),
                         [](const auto& info) { return std::string(info.param.facts).substr(0, 4); });

TEST_F(ExplorerTest, ProjectsWithoutMembersShowNoPlaceholders) {
    Connect(vbide::IdeBuilder()
                .open(kCorpus + "/Empty/NoComponents.vbp")
                .open(kCorpus + "/Empty/OneEmptyModule.vbp")
                .build());
    ExpandAll();
    // A project without components shows no expand sign and no placeholder, and a module without
    // members shows as a childless row.
    EXPECT_EQ(Shown(),
              "  NoComponents {selected}\n"
              "- OneEmptyModule\n"
              "  - Modules\n"
              "      modEmpty\n");
}

}  // namespace
}  // namespace sylvan_test
