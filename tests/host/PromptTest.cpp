// The prompt's own rules, with a terminal that hands over what was typed: Ctrl-C leaves as "quit"
// does (asking about changed files first), Ctrl-C while a wait runs stops the wait, and Tab offers the words a command can take, window
// captions included.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "HostTestSupport.h"
#include "host/CommandInterpreter.h"
#include "host/Console.h"
#include "host/IdeHost.h"
#include "platform/console/LineEditor.h"
#include "platform/forms/Interaction.h"
#include "platform/vb/Clock.h"
#include "platform/win/Timer.h"

namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

// The IDE with the sample project and the test add-in, and an interpreter at its prompt.
class PromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = host_test::SampleCopy(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ide_.Install(host_test::TestSuite(log_));
        ide_.Open((dir_ / "StockList.vbp").string());
        ASSERT_EQ(ide_.Start(), "");
    }
    void TearDown() override {
        if (ide_.Started()) ide_.Shutdown();
    }

    // Runs the prompt over `typed`; the output as the user saw it.
    std::string Run(host_test::TypedTerminal& terminal) {
        interaction_.SetTerminal(&terminal);
        std::ostringstream err;
        interpreter_.RunInteractive(terminal, err);
        EXPECT_EQ(err.str(), "");
        interaction_.SetTerminal(nullptr);
        return out_.str();
    }

    bool Offered(const std::string& lineBefore, const std::string& word) const {
        const auto words = interpreter_.Completions(lineBefore);
        return std::find(words.begin(), words.end(), word) != words.end();
    }

    host_test::Log log_ = std::make_shared<std::vector<std::string>>();
    fs::path dir_;
    std::ostringstream out_;
    host::OutputRecorder output_{out_};
    host::HostInteraction interaction_{output_.Stream()};
    forms::InteractionScope scope_{interaction_};
    host::IdeHost ide_{true};
    host::CommandInterpreter interpreter_{ide_, interaction_, output_};
};

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(PromptTest, CtrlCAsksAboutChangedFilesAsQuitDoesAndCancelStays) {
    const std::string before = host_test::ReadBytes(dir_ / "modMain.bas");
    host_test::TypedTerminal terminal({"code modMain 1 1", "type \"' edited\"", "^C", "cancel", "echo still here", "^C", "n",
                            "echo not reached"});
    const std::string out = Run(terminal);
    EXPECT_EQ(Count(out, "Save changes to the following files?"), 2u) << out;
    EXPECT_THAT(out, HasSubstr((dir_ / "modMain.bas").string())) << out;
    EXPECT_THAT(out, HasSubstr("still here")) << out;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
    EXPECT_EQ(host_test::ReadBytes(dir_ / "modMain.bas"), before);
}

TEST_F(PromptTest, CtrlCWhileAWaitRunsStopsTheWaitAndThePromptGoesOn) {
    // Ten virtual minutes into an hour's wait the user presses Ctrl-C.
    win::Timer press;
    const auto connection = press.Tick.Connect([&press] {
        press.Enabled(false);
        std::raise(SIGINT);
    });
    press.Interval(10 * 60 * 1000);
    press.Enabled(true);
    const std::int64_t start = vb::CurrentClock().TickMs();
    host_test::TypedTerminal terminal({"wait 1h", "echo still here"});
    interaction_.SetTerminal(&terminal);
    std::ostringstream err;
    interpreter_.RunInteractive(terminal, err);
    interaction_.SetTerminal(nullptr);
    const std::int64_t waited = vb::CurrentClock().TickMs() - start;
    EXPECT_GE(waited, 10 * 60 * 1000);
    EXPECT_LT(waited, 60 * 60 * 1000) << "the wait ran to its end";
    EXPECT_THAT(err.str(), HasSubstr("stopped by Ctrl-C")) << err.str();
    EXPECT_THAT(out_.str(), HasSubstr("still here")) << out_.str();
    // Outside a running command Ctrl-C is the prompt's again.
    EXPECT_FALSE(host::CommandInterrupt::Active());
}

TEST_F(PromptTest, CtrlCWithNothingChangedLeavesAtOnce) {
    host_test::TypedTerminal terminal({"echo first", "^C", "echo not reached"});
    const std::string out = Run(terminal);
    EXPECT_EQ(out.find("Save changes"), std::string::npos) << out;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
    EXPECT_FALSE(terminal.AllRead());
}

TEST_F(PromptTest, TabOffersTheWordsTheCommandTakes) {
    interpreter_.Execute("code modMain 1 1");
    const std::string codeWindow = "StockList - modMain (Code)";
    struct Case {
        const char* before;
        std::string word;
        bool offered;
    };
    const Case cases[] = {
        {"", "quit", true},
        {"", "focus", true},
        {"save ", "--all", true},
        {"save ", "StockList", true},
        {"show ", "windows", true},
        {"show window ", codeWindow, true},
        {"focus ", codeWindow, true},
        {"click ", "Project - StockList", true},
        {"expand ", "Project - StockList", true},
        {"open ", codeWindow, false},
        {"save ", "Project - StockList", false},
        // Only the word where the window goes.
        {"click \"Project - StockList\" ", "Project - StockList", false},
        {"show ", codeWindow, false},
        // Where a window goes, windows only, hidden ones too.
        {"show window ", "windows", false},
        {"show window ", "Immediate", true},
        {"menu ", "Run > Start", true},
        {"menu ", "quit", false},
        {"echo \"unfinished ", "quit", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Offered(c.before, c.word), c.offered) << c.before << "|" << c.word;

    // Every caption offered names its window.
    for (const auto& word : interpreter_.Completions("focus ")) {
        if (word.find(' ') == std::string::npos) continue;
        EXPECT_NO_THROW(interpreter_.Execute("show window \"" + word + "\"")) << word;
    }
}

// Where a command takes a file, Tab offers the paths that continue what was typed: folders (to go
// on in) and the files of the kinds the command opens, and no project, component or window names.
TEST_F(PromptTest, TabOffersFilePathsWhereAFileGoes) {
    fs::create_directories(dir_ / "more stock");
    std::ofstream(dir_ / "more stock" / "Other.vbp") << "Type=Exe\r\nName=\"Other\"\r\n";
    std::ofstream(dir_ / ".hidden.vbp") << "Type=Exe\r\n";
    const std::string base = dir_.string() + "/";
    struct Case {
        const char* before;
        std::string typed;
        std::string word;
        bool offered;
    };
    const Case cases[] = {
        {"open ", base + "Stock", base + "StockList.vbp", true},
        {"open ", base + "Stock", "StockList", false},
        {"open ", base + "Stock", "StockList.modMain", false},
        // `open` takes project and group files: a module is no such file.
        {"open ", base + "mod", base + "modMain.bas", false},
        {"open ", base + "mo", base + "more stock/", true},
        {"open ", base + "more stock/", base + "more stock/Other.vbp", true},
        {"open ", base + "", base + ".hidden.vbp", false},
        {"open ", base + ".", base + ".hidden.vbp", true},
        {"show file ", base + "mod", base + "modMain.bas", true},
        {"show file ", base + "mod", "modMain", false},
        {"show database ", base + "Stock", base + "StockList.vbp", false},
        {"answer file ", base + "Stock", base + "StockList.vbp", true},
        {"answer file ", "--c", "--cancel", true},
        // Elsewhere the names stay.
        {"save ", "Stock", "StockList", true},
        {"show code ", "mod", "modMain", true},
    };
    for (const auto& c : cases) {
        const auto words = interpreter_.Completions(c.before, c.typed);
        EXPECT_EQ(std::find(words.begin(), words.end(), c.word) != words.end(), c.offered)
            << c.before << "|" << c.typed << "|" << c.word;
    }
}

TEST(PromptCompletion, ACaptionIsFoundByAnyOfItsWordsWhenNoWordBeginsSo) {
    const std::vector<std::string> offered = {"Quorvane - Project Explorer", "Project - StockList", "quit"};
    struct Case {
        const char* typed;
        std::vector<std::string> matches;
    };
    const Case cases[] = {
        {"Project Ex", {"Quorvane - Project Explorer"}},
        {"explorer", {"Quorvane - Project Explorer"}},
        {"proj", {"Project - StockList"}},  // a beginning wins over a later word
        {"", offered},
        {"x", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(console::LineEditor::Matches(offered, c.typed), c.matches) << c.typed;
}

}  // namespace
