/*
 * Tests how the host reads its input. Script lines are split into words, with quotes, doubled
 * quotes, `#` comments, tabs and a trailing CR handled. Key names become a virtual key plus
 * modifier bits, and program arguments are read into option fields. The last test ties options to
 * their documentation: each listed option must parse and must appear in `HostUsage`'s text and in
 * the README synopsis, and all but `--help` and `--version` must also appear in the synopsis of
 * `docs/script.md`.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/Console.h"
#include "host/HostOptions.h"
#include "platform/win/Types.h"
#include "tests/support/BuildPaths.h"

namespace {

using host::CommandError;

// Keeps only each word's text so cases compare as plain string lists; the `quoted` flag is checked
// on its own in the next test.
std::vector<std::string> Texts(const std::string& line) {
    std::vector<std::string> t;
    for (const auto& w : host::SplitCommandLine(line)) t.push_back(w.text);
    return t;
}

TEST(CommandLine, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A doubled quote inside quotes gives one quote, a pair of quotes gives an empty word rather
    // than none, and `#` starts a comment only outside quotes, so a comment-only line yields no
    // words.
    const Case cases[] = {
        {"show windows", {"show", "windows"}},
        {"  type   \"Dim x As Long\"  ", {"type", "Dim x As Long"}},
        {"type \"MsgBox \"\"Hi\"\"\"", {"type", "MsgBox \"Hi\""}},
        {"type \"\"", {"type", ""}},
        {"menu \"File > Save Project\" # the IDE's own", {"menu", "File > Save Project"}},
        {"# only a comment", {}},
        {"expect \"a # b\"", {"expect", "a # b"}},
        {"key Ctrl+Shift+C\tF12\r", {"key", "Ctrl+Shift+C", "F12"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(c.line), c.words) << c.line;
}

TEST(CommandLine, QuotedWordsAreMarkedAndAnOpenQuoteFails) {
    const auto words = host::SplitCommandLine("answer dialog \"set\" x");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_FALSE(words[1].quoted);
    EXPECT_TRUE(words[2].quoted);
    EXPECT_THROW(host::SplitCommandLine("type \"unclosed"), CommandError);
}

TEST(KeyNames, ParsesKeysWithModifiers) {
    struct Case {
        const char* name;
        int vk;
        int shift;
    };
    // The expected shift values give Shift 1, Ctrl or Control 2 and Alt 4, so Ctrl+Shift+C gives
    // 3; names match in any letter case, as "esc", "f1" and "shift+tab" show.
    const Case cases[] = {
        {"Enter", win::VK_RETURN, 0},       {"esc", win::VK_ESCAPE, 0},    {"F12", win::VK_F12, 0},
        {"f1", win::VK_F1, 0},              {"Ctrl+Shift+C", 'C', 3},      {"shift+tab", win::VK_TAB, 1},
        {"Alt+F", 'F', 4},                  {"Control+Home", win::VK_HOME, 2}, {"PageDown", win::VK_NEXT, 0},
        {"Ctrl+Y", 'Y', 2},                 {"7", '7', 0},                 {"Delete", win::VK_DELETE, 0},
    };
    for (const auto& c : cases) {
        const auto k = host::ParseKey(c.name);
        EXPECT_EQ(k.vk, c.vk) << c.name;
        EXPECT_EQ(k.shift, c.shift) << c.name;
    }
    // Each bad name is rejected with `CommandError`: empty, F keys outside the ones accepted, an
    // unknown modifier, a modifier with no key, and a word that only begins with a key name.
    for (const char* bad : {"", "F13", "F0", "Hyper+C", "Ctrl+", "Enterprise", "Ctrl+Shift+"}) {
        EXPECT_THROW(host::ParseKey(bad), CommandError) << bad;
    }
}

TEST(HostOptions, ReadsOptionsAndProjects) {
    // Options and project paths may be mixed; words that are neither options nor option values
    // land in `projects` in their order, and "-" is kept as the script value.
    const auto o = host::ParseHostOptions({"--save", "a.vbp", "--settings", "s.ini", "--script", "-", "g.vbg"});
    EXPECT_TRUE(o.save);
    EXPECT_EQ(o.settingsFile, "s.ini");
    EXPECT_EQ(o.scriptFile, "-");
    EXPECT_EQ(o.projects, (std::vector<std::string>{"a.vbp", "g.vbg"}));
    EXPECT_TRUE(host::ParseHostOptions({"--help"}).help);
    EXPECT_TRUE(host::ParseHostOptions({}).scriptFile.empty());
    // An option that needs a value but ends the list throws, as does an unknown option.
    EXPECT_THROW(host::ParseHostOptions({"--script"}), CommandError);
    EXPECT_THROW(host::ParseHostOptions({"--settings"}), CommandError);
    EXPECT_THROW(host::ParseHostOptions({"--run-this"}), CommandError);
}

// The synopsis lines of a document: its indented lines that start with the program's command.
std::string Synopsis(const std::string& document, const std::string& command) {
    // Reads from the source tree; a missing file reads as empty, which the `ASSERT_FALSE` checks
    // on both synopses then catch.
    std::ifstream in(std::string(test_support::SourceDir()) + "/" + document);
    std::string line, found;
    while (std::getline(in, line)) {
        // The four spaces match a Markdown indented code block, and the space after the command
        // stops a longer word that merely starts with it from counting.
        if (line.starts_with("    " + command + " ")) found += line + "\n";
    }
    return found;
}

// Every option the program takes is named where a user looks for it: --help, and the synopsis of the
// README and of the command language's page.
TEST(HostOptions, EveryOptionTakenIsInTheUsage) {
    struct Option {
        std::vector<std::string> args;
        const char* shown;  // as a synopsis writes it
    };
    const Option options[] = {
        {{"--save"}, "[--save]"},
        {{"--detail"}, "[--detail]"},
        {{"--settings", "s.ini"}, "[--settings FILE]"},
        {{"--script", "-"}, "[--script FILE|-]"},
        {{"--", "-odd.vbp"}, "[--]"},
        {{"--help"}, "--help"},
        {{"-h"}, "-h"},
        {{"--version"}, "--version"},
    };
    const std::string usage = host::HostUsage();
    const std::string readme = Synopsis("README.md", "build/quorvane");
    const std::string script = Synopsis("docs/script.md", "quorvane");
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(script.empty());
    for (const auto& o : options) {
        const std::string& name = o.args.front();
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(host::ParseHostOptions(o.args));
        // Accepts the name as its own column after two spaces, or as an alias after or before a
        // comma; the trailing space or comma stops a longer option from matching.
        EXPECT_TRUE(usage.find("  " + name + " ") != std::string::npos ||
                    usage.find(", " + name + " ") != std::string::npos ||
                    usage.find("  " + name + ", ") != std::string::npos)
            << usage;
        EXPECT_NE(readme.find(o.shown), std::string::npos) << readme;
        // The page of the command language lists --help and --version in its table of options.
        if (name.starts_with("--") && name != "--help" && name != "--version") {
            EXPECT_NE(script.find(o.shown), std::string::npos) << script;
        }
    }
}

}  // namespace
