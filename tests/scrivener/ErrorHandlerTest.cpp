// Error handlers written into procedures and taken out again.
#include <gtest/gtest.h>

#include "AutomationCycle.h"
#include "Harness.h"

namespace scrivener_test {
namespace {

// The suite writes this exact line between the procedure's body and its Exit line. The remover
// cases below show that a copy behind a comment quote, or one that is not followed by an Exit line
// and a label, makes no handler the remover will take out.
const std::string kMarker = "' QVErrorHandler begin - please do not modify or remove this line";

// The body has a continued line and a Select Case, so the numbering run on this input meets lines
// that must stay without a number: the continuation and the Case line.
const std::vector<std::string> kGoldenInput = {
    "Private Sub Command1_Click()",
    "    Dim x As Long",
    "    x = 1 + _",
    "        2",
    "    Select Case x",
    "        Case 1",
    "    End Select",
    "End Sub",
};

// Builds the procedure into a form component, unlike ModuleHarness, which holds a standard module.
// The template's project and component names then come out as P1.Form1.
Harness GoldenHarness() {
    return Harness(vbide::IdeBuilder().project("P1").form("Form1", Code(kGoldenInput)).build());
}

TEST(ErrorHandlers, GoldenExampleWithDefaultTemplateAndLineNumbers) {
    auto h = GoldenHarness();
    h.engine->ErrorHandlerInserter("P1", "Form1", "Command1_Click", "hErr", DefaultHandlerTemplate());
    // Numbers start at 10000 and step by 5 over every line, also over lines left without one. For
    // example, 10010 is the first half of the continued statement, its continuation skips 10015,
    // and the Select line gets 10020. Unnumbered lines get seven spaces, the width of "10010: ",
    // so the original 8-space indent of the continuation becomes B(15). The label "hErr:" also
    // takes no number, so 10045 is skipped between Exit Sub and the template.
    h.engine->LineNumbersInserter("P1", "Form1", "Command1_Click", 10000, 5);
    const std::string expected = Code({
        "Private Sub Command1_Click()",
        "10000:     On Error Goto hErr",
        "10005:     Dim x As Long",
        "10010:     x = 1 + _",
        B(15) + "2",
        "10020:     Select Case x",
        B(15) + "Case 1",
        "10030:     End Select",
        "10035: " + kMarker,
        "10040: Exit Sub",
        "hErr:",
        "10050:     Select Case MsgBox(\"Error \" & Err.Number & \": \" & Err.Description & vbCrLf & _",
        B(29) + "\"in P1.Form1.Command1_Click.\" & vbCrLf & _",
        B(29) + "\"The error occured at line: \" & Erl, _",
        B(29) + "vbAbortRetryIgnore + vbCritical, \"Error\")",
        B(15) + "Case vbAbort",
        "10075:             Screen.MousePointer = vbDefault",
        "10080:             Exit Sub",
        "10085:         Case vbRetry",
        "10090:             Resume",
        "10095:         Case vbIgnore",
        "10100:             Resume Next",
        "10105:     End Select",
        "",
        "End Sub",
    });
    EXPECT_EQ(h.Text("P1", "Form1"), expected);

    // The round trip does not restore the input exactly: the entry line is kept and switched off
    // as "On Error Goto 0", so the expected text is the input with that line added after the
    // header.
    h.engine->LineNumbersRemover("P1", "Form1", "Command1_Click");
    h.engine->ErrorHandlerRemover("P1", "Form1", "Command1_Click");
    auto back = kGoldenInput;
    back.insert(back.begin() + 1, "    On Error Goto 0");
    EXPECT_EQ(h.Text("P1", "Form1"), Code(back));
}

TEST(ErrorHandlers, DefaultTemplateIsTheFiveHundredCharacterText) {
    // This pins the default template's length, so any change to its text shows up here.
    EXPECT_EQ(DefaultHandlerTemplate().size(), 500u);
}

TEST(ErrorHandlers, EmptyBodyGetsEntryMarkerExitLabelTemplateThenEnd) {
    auto h = ModuleHarness(Code({"Option Explicit", "", "Public Function F() As Long", "End Function"}));
    // The template comes without a trailing CRLF and uses two macros. {MemberName} becomes F and
    // {MemberType} becomes Function.
    h.engine->ErrorHandlerInserter("P1", "Module1", "F", "hErr", "    MsgBox \"{MemberName} {MemberType}\"");
    // With an empty body, the marker follows the entry line directly. The Exit line takes the
    // procedure's kind, here Exit Function, and sits unindented like the label.
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Option Explicit", "", "Public Function F() As Long", "    On Error Goto hErr", kMarker,
                    "Exit Function", "hErr:", "    MsgBox \"F Function\"", "End Function"}));
}

TEST(ErrorHandlers, InsertingTwiceEqualsInsertingOnceAlsoAfterARemoval) {
    auto h = ModuleHarness(Code({"Sub A()", "    x = 1", "End Sub"}));
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next\r\n");
    const std::string once = h.Text("P1", "Module1");
    // The second insertion must find the suite's marker and entry line and leave the text exactly
    // as the first insertion wrote it.
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next\r\n");
    EXPECT_EQ(h.Text("P1", "Module1"), once);
    // The entry line the remover leaves reads "On Error Goto 0"; a new insertion turns it into the jump
    // again instead of writing a second entry line.
    h.engine->ErrorHandlerRemover("P1", "Module1", "A");
    // After removal, this insertion must yield the once-inserted text byte for byte. That rules
    // out a second entry line or a leftover "On Error Goto 0".
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next\r\n");
    EXPECT_EQ(h.Text("P1", "Module1"), once);
}

// Only the suite's marker line makes a handler: a procedure with a handler of the user's under another
// label gets the suite's too, and the user's jump and label come through insertion and removal as
// they were, the entry line left switched off.
TEST(ErrorHandlers, AHandlerOfTheUsersUnderAnotherLabelIsNoneOfTheSuites) {
    const std::vector<std::string> input = {"Sub A()",    "    On Error GoTo BadNumber", "    x = 1", "    Exit Sub",
                                            "BadNumber:", "    x = 2",                   "End Sub"};
    auto h = ModuleHarness(Code(input));
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
    // The suite's entry line goes above the user's own On Error line. The marker goes after the
    // user's label block, just before End Sub.
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Sub A()", "    On Error Goto hErr", "    On Error GoTo BadNumber", "    x = 1", "    Exit Sub",
                    "BadNumber:", "    x = 2", kMarker, "Exit Sub", "hErr:", "    Resume Next", "End Sub"}));
    h.engine->ErrorHandlerRemover("P1", "Module1", "A");
    auto back = input;
    // After removal, only the suite's switched-off entry line remains. The user's jump keeps its
    // "GoTo" spelling and its label.
    back.insert(back.begin() + 1, "    On Error Goto 0");
    EXPECT_EQ(h.Text("P1", "Module1"), Code(back));
}

// A first line that switched error handling off jumps to the handler once the inserter has turned it:
// it is the entry line then, however it is written.
TEST(ErrorHandlers, FirstLineTurnedIntoTheJumpIsTheEntryLineInAnyLetterCaseBehindANumberOrBeforeAComment) {
    // Each pair gives a first line and the line the inserter must make of it. Only the 0 is
    // swapped for the label; letter case, a line number with or without a colon, and a trailing
    // comment are all kept.
    for (const auto& [first, turned] : std::vector<std::pair<std::string, std::string>>{
             {"    On Error GoTo 0", "    On Error GoTo hErr"},
             {"    on error goto 0", "    on error goto hErr"},
             {"10 On Error GoTo 0", "10 On Error GoTo hErr"},
             {"10: On Error GoTo 0", "10: On Error GoTo hErr"},
             {"    On Error GoTo 0 ' off", "    On Error GoTo hErr ' off"}}) {
        auto h = ModuleHarness(Code({"Sub A()", first, "    x = 1", "End Sub"}));
        h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
        // No separate entry line is added above the turned line.
        EXPECT_EQ(h.Text("P1", "Module1"), Code({"Sub A()", turned, "    x = 1", kMarker, "Exit Sub",
                                                 "hErr:", "    Resume Next", "End Sub"}))
            << first;
    }
}

// A jump of the user's own to the handler's label is left as the user wrote it through insertion
// and removal, whether the label shows as one or not: behind a CR within the line, behind a line
// number, in another letter case, or not written at all.  The inserter leaves such a procedure out
// and says why.
TEST(ErrorHandlers, UsersOwnJumpToTheLabelSurvivesInsertionAndRemoval) {
    // Every case refers to hErr from the user's own code. "label missing" has a jump with no label
    // anywhere, and the last case reaches the label through Resume rather than On Error GoTo.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"label behind a CR", {"Sub A()", "    On Error GoTo hErr", "    y = 2", "    Exit Sub", "\rhErr:", "    z = 3", "End Sub"}},
        {"label behind a number", {"Sub A()", "    On Error GoTo hErr", "    y = 2", "    Exit Sub", "10 hErr:", "    z = 3", "End Sub"}},
        {"label in another case", {"Sub A()", "    On Error GoTo HERR", "    y = 2", "    Exit Sub", "herr:", "    z = 3", "End Sub"}},
        {"label missing", {"Sub A()", "    On Error GoTo hErr", "    y = 2", "End Sub"}},
        {"jump on the first line", {"Sub A()", "10 On Error GoTo hErr ' mine", "    y = 2", "End Sub"}},
        {"Resume to the label", {"Sub A()", "    On Error Resume Next", "    If Err Then Resume hErr", "End Sub"}},
    };
    for (const auto& [what, lines] : cases) {
        SCOPED_TRACE(what);
        // Each case runs once plainly and once with a line-number round trip between insertion and
        // removal. The numbering must not disturb the user's text either.
        for (const bool numbers : {false, true}) {
            auto h = ModuleHarness(Code(lines));
            h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
            // The inserter records exactly one outcome for the procedure: it was skipped because
            // the label is taken.
            EXPECT_EQ(h.engine->LastOutcome(), std::vector<const char*>{scrivener::Scrivener::kSkipLabelTaken});
            if (numbers) h.engine->LineNumbersInserter("P1", "Module1", "A", 10000, 5);
            if (numbers) h.engine->LineNumbersRemover("P1", "Module1", "A");
            h.engine->ErrorHandlerRemover("P1", "Module1", "A");
            // The text must equal the input byte for byte. Unlike the other round trips, no "On
            // Error Goto 0" is left, because nothing was inserted.
            EXPECT_EQ(h.Text("P1", "Module1"), Code(lines)) << (numbers ? "with line numbers" : "");
        }
    }
}

// The label's name inside a string or a comment, or as part of a longer name, is not the label.
TEST(ErrorHandlers, TheLabelNamedOnlyInTextOrWithinAnotherNameTakesAHandler) {
    // hErr appears inside a string literal, inside a comment, and as the start of the longer name
    // hErrCount. None of these makes the label taken, so the handler is inserted as usual.
    auto h = ModuleHarness(Code({"Sub A()", "    MsgBox \"hErr\" ' see hErr", "    hErrCount = 1", "End Sub"}));
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Sub A()", "    On Error Goto hErr", "    MsgBox \"hErr\" ' see hErr", "    hErrCount = 1", kMarker,
                    "Exit Sub", "hErr:", "    Resume Next", "End Sub"}));
}

TEST(ErrorHandlers, OnErrorGotoZeroJumpsToTheHandlerAndComesBackAsTheUserWroteIt) {
    const auto original =
        Code({"Sub A()", "    On Error Resume Next", "    Kill \"x\"", "    On Error GoTo 0", "End Sub"});
    auto h = ModuleHarness(original);
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
    // The user's own "On Error GoTo 0" further down is also turned into a jump to hErr, while "On
    // Error Resume Next" is left as it is.
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Sub A()", "    On Error Goto hErr", "    On Error Resume Next", "    Kill \"x\"",
                    "    On Error GoTo hErr", kMarker, "Exit Sub", "hErr:", "    Resume Next", "End Sub"}));
    h.engine->ErrorHandlerRemover("P1", "Module1", "A");
    // On removal, the inserted entry line comes back spelled "Goto 0", but the user's later line
    // comes back as "GoTo 0", just as the user wrote it.
    EXPECT_EQ(h.Text("P1", "Module1"), Code({"Sub A()", "    On Error Goto 0", "    On Error Resume Next",
                                             "    Kill \"x\"", "    On Error GoTo 0", "End Sub"}));
}

TEST(ErrorHandlers, RemoverTakesTheLabelFromTheBlockNotFromTheSetting) {
    auto h = ModuleHarness(Code({"Sub A()", "    x = 1", "End Sub"}));
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "Oops", "    Resume Next");
    // The remover gets no label argument. It still removes the handler inserted under Oops,
    // because it reads the label from the line after the Exit line.
    h.engine->ErrorHandlerRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"), Code({"Sub A()", "    On Error Goto 0", "    x = 1", "End Sub"}));
}

TEST(ErrorHandlers, RemoverLeavesABlockOfAnotherShapeAlone) {
    // A marker line that the user moved or whose Exit or label line is gone: deleting from the marker to
    // the End line would take the user's own code with it.
    const std::vector<std::vector<std::string>> cases = {
        {"Sub A()", kMarker, "    x = 1", "    y = 2", "hErr:", "End Sub"},
        {"Sub A()", "    x = 1", kMarker, "Exit Sub", "    y = 2", "End Sub"},
        {"Sub A()", "    ' " + kMarker, "Exit Sub", "hErr:", "    y = 2", "End Sub"},
        {"Sub A()", "    x = 1", kMarker, "Exit Sub", "End Sub"},
    };
    for (const auto& lines : cases) {
        auto h = ModuleHarness(Code(lines));
        h.engine->ErrorHandlerRemover("P1", "Module1", "A");
        // The case's second line, lines[1], labels any failure.
        EXPECT_EQ(h.Text("P1", "Module1"), Code(lines)) << lines[1];
    }
}

TEST(ErrorHandlers, LabelThatIsNoNameOrAlreadyUsedInsertsNothing) {
    const auto original = Code({"Sub A()", "    On Error GoTo hErr", "    x = 1", "hErr:", "End Sub"});
    // "hErr" and "HERR" are both taken, since the input already jumps to hErr, which shows that
    // labels are compared without regard to case. The other three are not valid names: one has a
    // space, one is empty, and one starts with a digit. Each leaves the text unchanged.
    for (const std::string label : {"hErr", "HERR", "my label", "", "1abc"}) {
        auto h = ModuleHarness(original);
        h.engine->ErrorHandlerInserter("P1", "Module1", "A", label, "    Resume Next");
        EXPECT_EQ(h.Text("P1", "Module1"), original) << label;
    }
}

TEST(ErrorHandlers, PropertyGetAndLetEachGetTheirOwnHandler) {
    const auto original =
        Code({"Private mX As Long", "", "Public Property Get X() As Long", "    X = mX", "End Property", "",
              "Public Property Let X(ByVal v As Long)", "    mX = v", "End Property"});
    auto h = ModuleHarness(original);
    // The member name X matches both the Property Get and the Property Let. Each gets its own
    // complete handler ending in Exit Property.
    h.engine->ErrorHandlerInserter("P1", "Module1", "X", "hErr", "    Resume Next");
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Private mX As Long", "", "Public Property Get X() As Long", "    On Error Goto hErr",
                    "    X = mX", kMarker, "Exit Property", "hErr:", "    Resume Next", "End Property", "",
                    "Public Property Let X(ByVal v As Long)", "    On Error Goto hErr", "    mX = v", kMarker,
                    "Exit Property", "hErr:", "    Resume Next", "End Property"}));
    h.engine->ErrorHandlerRemover("P1", "Module1", "X");
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Private mX As Long", "", "Public Property Get X() As Long", "    On Error Goto 0",
                    "    X = mX", "End Property", "", "Public Property Let X(ByVal v As Long)",
                    "    On Error Goto 0", "    mX = v", "End Property"}));
}

// With the header continued over three lines, the range of A must not reach Sub B.
TEST(ErrorHandlers, ContinuedHeaderNeverCarriesTheHandlerIntoTheNextProcedure) {
    // Sub A's header runs over three lines and Sub B is short: the End line of A must still be A's own.
    const auto original = Code({"Sub A(ByVal x As Long, _", "      ByVal y As Long, _",
                                "      ByVal z As Long)", "    x = 1", "End Sub", "Sub B()", "End Sub"});
    auto h = ModuleHarness(original);
    const auto range = h.Range("P1", "Module1", "A");
    EXPECT_TRUE(range.Found);
    EXPECT_EQ(range.StartLine1, 4);
    EXPECT_EQ(range.EndLine1, 5);
    h.engine->ErrorHandlerInserter("P1", "Module1", "A", "hErr", "    Resume Next");
    h.engine->ErrorHandlerRemover("P1", "Module1", "A");
    EXPECT_EQ(h.Text("P1", "Module1"),
              Code({"Sub A(ByVal x As Long, _", "      ByVal y As Long, _", "      ByVal z As Long)",
                    "    On Error Goto 0", "    x = 1", "End Sub", "Sub B()", "End Sub"}));
}

TEST(ErrorHandlers, NothingIsWrittenOutsideAProcedure) {
    const auto original =
        Code({"Option Explicit", "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
              "Public Sub OneLine(ByVal x As Long): End Sub", "Sub B()", "End Sub"});
    // The three names are a Declare, a Sub opened and closed on one line, and a name that matches
    // no member. For each, insertion and removal change nothing and throw nothing.
    for (const std::string member : {"GetTickCount", "OneLine", "Missing"}) {
        auto h = ModuleHarness(original);
        h.engine->ErrorHandlerInserter("P1", "Module1", member, "hErr", "    Resume Next");
        h.engine->ErrorHandlerRemover("P1", "Module1", member);
        EXPECT_EQ(h.Text("P1", "Module1"), original) << member;
    }
    auto h = ModuleHarness(original);
    // An unknown component or project likewise changes nothing in Module1.
    h.engine->ErrorHandlerInserter("P1", "NoSuchModule", "B", "hErr", "    Resume Next");
    h.engine->ErrorHandlerInserter("NoSuchProject", "Module1", "B", "hErr", "    Resume Next");
    EXPECT_EQ(h.Text("P1", "Module1"), original);
}

}  // namespace
}  // namespace scrivener_test
