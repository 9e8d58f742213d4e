/*
 * Tests the profile reader and writer for INI-style text: how GetPrivateProfileString finds
 * sections and keys, what WritePrivateProfileString adds, replaces or refuses, and how
 * WriteWholeProfile replaces a whole file. The writers are expected to leave the file untouched on
 * refusal or failure, and to keep a key another program writes during the write. FindProfileValue,
 * SetProfileValue and ScanProfileText work on text in memory. The last test checks that one scan
 * agrees with the file reader for every key it reports.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/fso/FileSystem.h"
#include "tests/support/OtherProgramAtRename.h"
#include "tests/support/ScratchFolder.h"
#include "platform/profile/IniText.h"
#include "platform/profile/Profile.h"

namespace {

using test_support::ScratchFolder;

// Returns the bytes ReadFile fills in, so expected texts can be compared with their exact line
// endings.
std::string Read(const std::string& path) {
    std::string bytes;
    fso::ReadFile(path, bytes);
    return bytes;
}

// Reads with "<default>" as the default so a missing key is told apart from an empty value.
std::string Get(const std::string& section, const std::string& key, const std::string& file) {
    return profile::GetPrivateProfileString(section, key, "<default>", file);
}

// Sample covering the reader's rules: comments, blanks around names and values, quote stripping,
// duplicate keys and sections, a line without '=', accented single-byte names and a header with
// ']' inside.
const char* const kSample =
    "; a comment line\r\n"
    "[History]\r\n"
    "B0=Billing/modMain/Main\r\n"
    "  B1  =   Billing/frmOrder/cmdOK_Click   \r\n"
    "Quoted=\"  inside quotes  \"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"x'\r\n"
    "LoneQuote=\"\r\n"
    "EmptyQuotes=\"\"\r\n"
    "Twice=\"a\" and \"b\"\r\n"
    ";B2=commented out\r\n"
    "   ;B3=commented out too\r\n"
    "Eq=a=b=c\r\n"
    "Empty=\r\n"
    "Dup=first\r\n"
    "DUP=second\r\n"
    "Caf\xE9=accented key\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[ Spaced Section ]\r\n"
    "\tTabbed\t=\tvalue\t\r\n"
    "[Odd]Name]\r\n"
    "k=odd\r\n"
    "[history]\r\n"
    "B0=from the second History section\r\n"
    "Late=only in the second section\r\n"
    "[\xC9t\xE9]\r\n"
    "k=summer\r\n";

TEST(Profile, ReaderRules) {
    ScratchFolder dir;
    const std::string file = dir / "sample.ini";
    ASSERT_TRUE(fso::WriteFileAtomic(file, kSample));
    // Only one matching pair of outer quotes is removed, so mismatched or lone quotes stay. A
    // value runs past later '=' signs, the first of duplicate keys wins, and commented or '='-less
    // lines are never keys. A header takes the text up to its last ']', and accented letters fold
    // case like plain ones.
    struct Case {
        const char* section;
        const char* key;
        const char* expect;
    } cases[] = {
        {"History", "B0", "Billing/modMain/Main"},
        {"HISTORY", "b1", "Billing/frmOrder/cmdOK_Click"},  // names without case, blanks trimmed
        {"History", "Quoted", "  inside quotes  "},
        {"History", "Single", "x"},
        {"History", "Mismatched", "\"x'"},
        {"History", "LoneQuote", "\""},
        {"History", "EmptyQuotes", ""},
        {"History", "Twice", "a\" and \"b"},  // one pair only
        {"History", "B2", "<default>"},
        {"History", ";B2", "<default>"},
        {"History", "B3", "<default>"},
        {"History", "Eq", "a=b=c"},
        {"History", "Empty", ""},
        {"History", "Dup", "first"},
        {"History", "CAF\xC9", "accented key"},
        {"History", "no equals sign here", "<default>"},
        {"History", "Late", "<default>"},  // the first section of a name is the one read
        {"Spaced Section", "Tabbed", "value"},
        {" spaced section ", " tabbed ", "value"},
        {"Odd]Name", "k", "odd"},
        {"\xE9T\xC9", "K", "summer"},
        {"Missing", "B0", "<default>"},
        {"History", "Missing", "<default>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Get(c.section, c.key, file), c.expect) << c.section << "/" << c.key;
}

TEST(Profile, ReaderTakesAnyLineEndAndAnUnfinishedLastLine) {
    // Line ends may be LF, CRLF or a lone CR, blank lines may sit between header and key, and the
    // last line need not end.
    for (const std::string text : {"[S]\nk=v\n", "[S]\r\nk=v", "[S]\nk=v\r\n", "[S]\rk=v\r", "[S]\r\rk=v\n\r", "\xEF\xBB[S]\nk=v"}) {
        std::string value;
        const bool found = profile::FindProfileValue(text, "S", "k", value);
        if (text.starts_with("\xEF")) {
            EXPECT_FALSE(found);  // bytes before "[" make no header
        } else {
            EXPECT_TRUE(found) << text;
            EXPECT_EQ(value, "v") << text;
        }
    }
}

TEST(Profile, ResultHoldsAtMostSizeMinusOneCharacters) {
    ScratchFolder dir;
    const std::string file = dir / "long.ini";
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(profile::WritePrivateProfileString("S", "k", longValue, file));
    struct Case {
        std::size_t size;
        std::size_t length;
    } cases[] = {{4096, 4095}, {5001, 5000}, {6000, 5000}, {2, 1}, {1, 0}, {0, 0}};
    // size counts room for a terminator: 4096 gives 4095 of the 5000 characters, 5001 or more
    // gives all 5000, and 1 or 0 gives nothing. The default is cut the same way.
    for (const auto& c : cases) {
        EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "", file, c.size).size(), c.length) << c.size;
        EXPECT_EQ(profile::GetPrivateProfileString("S", "none", "dflt", file, c.size),
                  std::string("dflt").substr(0, c.length))
            << c.size;
    }
}

// A missing file, a folder and an empty path all read as if empty, and reading does not create the
// file.
TEST(Profile, MissingOrUnreadableFilesReadAsEmpty) {
    ScratchFolder dir;
    EXPECT_EQ(Get("S", "k", dir / "missing.ini"), "<default>");
    EXPECT_EQ(Get("S", "k", dir.Path()), "<default>");
    EXPECT_EQ(Get("S", "k", ""), "<default>");
    EXPECT_FALSE(fso::FileExists(dir / "missing.ini"));
}

TEST(Profile, WriterCreatesAppendsAndReplacesInPlace) {
    ScratchFolder dir;
    const std::string file = dir / "Billing.qvi";
    ASSERT_TRUE(profile::WritePrivateProfileString("History", "B0", "Billing/modMain/Main", file));
    // A new file gets the section header and key with CRLF line ends.
    EXPECT_EQ(Read(file), "[History]\r\nB0=Billing/modMain/Main\r\n");
    ASSERT_TRUE(profile::WritePrivateProfileString("Workbench", "0", "w0", file));
    ASSERT_TRUE(profile::WritePrivateProfileString("History", "B1", "b1", file));  // end of its own section
    ASSERT_TRUE(
        profile::WritePrivateProfileString("history", "b0", "replaced", file));  // in place, file's spelling
    ASSERT_TRUE(profile::WritePrivateProfileString("Workbench", "1", "w1", file));
    // New sections follow a blank line, keys are added at the end of their own section, and a
    // replaced key keeps the spelling of key and section already in the file.
    EXPECT_EQ(Read(file),
              "[History]\r\nB0=replaced\r\nB1=b1\r\n"
              "\r\n"
              "[Workbench]\r\n0=w0\r\n1=w1\r\n");
}

// Another program writes a key of its own into the file in the instant between this write's read
// and its rename: its key stays, and this write's key is in the file too.
TEST(Profile, AKeyAnotherProgramWritesMeanwhileStays) {
    test_support::ScratchFolder dir;
    const std::string file = dir / "x.ini";
    ASSERT_TRUE(profile::WritePrivateProfileString("S", "first", "1", file));
    // The hook fires when a rename targets the file. done limits it to the first such rename, so
    // the rewrite adding theirs happens once, between this write's read and its rename.
    test_support::OtherProgramAtRename other([&, done = false](const std::string&, const std::string& to) mutable {
        if (done || to != file) return;
        done = true;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "[S]\r\nfirst=1\r\ntheirs=2\r\n";
    });
    ASSERT_TRUE(profile::WritePrivateProfileString("S", "ours", "3", file));
    // All three keys must be present: the written result holds the concurrent theirs next to this
    // write's ours.
    EXPECT_EQ(profile::GetPrivateProfileString("S", "theirs", "lost", file), "2");
    EXPECT_EQ(profile::GetPrivateProfileString("S", "ours", "lost", file), "3");
    EXPECT_EQ(profile::GetPrivateProfileString("S", "first", "lost", file), "1");
}

TEST(Profile, WriterLeavesTheRestOfAHandWrittenFileAlone) {
    ScratchFolder dir;
    const std::string file = dir / "hand.ini";
    ASSERT_TRUE(
        fso::WriteFileAtomic(file,
                             "; keep me\n[A]\n  k = old  ; not a comment\nk=second\n;tail comment\n\n\n"
                             "[B]\nx=1\n[A]\nk=third"));
    // Only the first k line of the first [A] is rewritten, dropping its blanks and trailing text
    // and keeping its LF end; the duplicate and the later [A] stay.
    ASSERT_TRUE(profile::WritePrivateProfileString("a", "K", "new", file));
    ASSERT_TRUE(profile::WritePrivateProfileString("A", "added", "1", file));
    ASSERT_TRUE(profile::WritePrivateProfileString("C", "c", "3", file));
    // The added key goes after the section's last nonblank line (the tail comment), before the
    // blank lines, with CRLF. The unended last line gets CRLF before the new section's blank line.
    EXPECT_EQ(Read(file),
              "; keep me\n[A]\nk=new\nk=second\n;tail comment\nadded=1\r\n\n\n"
              "[B]\nx=1\n[A]\nk=third\r\n\r\n[C]\r\nc=3\r\n");
    EXPECT_EQ(Get("A", "k", file), "new");
}

TEST(Profile, WriterAddsToAnEmptySectionAndAfterAnUnfinishedLine) {
    std::string text = "[A]";
    // An unfinished header line is ended with CRLF before the key is added.
    ASSERT_TRUE(profile::SetProfileValue(text, "A", "k", "v"));
    EXPECT_EQ(text, "[A]\r\nk=v\r\n");
    text = "[A]\r\nx=1";
    ASSERT_TRUE(profile::SetProfileValue(text, "B", "k", "v"));
    EXPECT_EQ(text, "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n");
}

TEST(Profile, WhatIsWrittenReadsBack) {
    ScratchFolder dir;
    const std::string file = dir / "round.ini";
    // Values that look like a key, a header or a comment, high bytes, an empty string and 4095
    // characters all read back unchanged. The section is found with its accented letter in the
    // other case.
    const std::string values[] = {
        "plain",          "a=b", "caf\xE9 \x80 \xFF",   "12/13/1999", "[not a section]",
        ";not a comment", "",    std::string(4095, 'z')};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_TRUE(profile::WritePrivateProfileString("S\xE9", std::to_string(i), values[i], file));
    }
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Get("S\xC9", std::to_string(i), file), values[i]);
}

TEST(Profile, WriterRefusesWhatWouldNotReadBackAndLeavesTheFile) {
    ScratchFolder dir;
    const std::string file = dir / "refuse.ini";
    ASSERT_TRUE(profile::WritePrivateProfileString("S", "k", "v", file));
    const std::string before = Read(file);
    // Refused: a line break anywhere in section, key or value; a key holding '=' or starting with
    // ';' or '['; a key that is empty or all blanks; and an empty section.
    struct Case {
        std::string section, key, value;
    } cases[] = {
        {"S", "k", "two\r\nlines"},
        {"S", "k", "lf\n[Evil]\nx=1"},
        {"S", "k", "cr\r"},
        {"S", "a=b", "v"},
        {"S", ";k", "v"},
        {"S", "[k]", "v"},
        {"S", "", "v"},
        {"S", "   ", "v"},
        {"", "k", "v"},
        {"S\n[T]", "k", "v"},
        {"S", "k\nx", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(profile::WritePrivateProfileString(c.section, c.key, c.value, file))
            << c.section << "/" << c.key;
    }
    // The refusals left the file byte for byte as before.
    EXPECT_EQ(Read(file), before);
}

TEST(Profile, WriterFailuresReturnFalseAndKeepTheOldFile) {
    ScratchFolder dir;
    // A missing folder, a folder path and a path under /proc all fail, and the scratch folder
    // survives.
    EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", dir / "nofolder/x.ini"));
    EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", dir.Path()));  // a folder, not a file
    EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "v", "/proc/quorvane-test.ini"));
    EXPECT_TRUE(fso::FolderExists(dir.Path()));
    // Root passes permission checks, so the read-only folder case cannot fail for it and is
    // skipped.
    if (test_support::RunningAsRoot()) return;
    const std::string file = dir / "old.ini";
    ASSERT_TRUE(profile::WritePrivateProfileString("S", "k", "old", file));
    // The folder, not the file, is made read-only; the write must still fail and keep the old
    // value.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    EXPECT_FALSE(profile::WritePrivateProfileString("S", "k", "new", file));
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(Get("S", "k", file), "old");
}

TEST(Profile, WholeProfileIsWrittenAtOnce) {
    ScratchFolder dir;
    const std::string file = dir / "whole.ini";
    ASSERT_TRUE(fso::WriteFileAtomic(file, "[Old]\r\nx=1\r\n"));
    const std::vector<profile::IniSection> sections = {
        {"History", {{"B0", "Billing/modMain/Main"}, {"N0", "Billing/modMain/Init"}}},
        {"Agenda", {{"0", "6    Review"}}},
    };
    // The whole file is replaced: the old section is gone, sections are separated by a blank line,
    // and values keep their inner spaces.
    ASSERT_TRUE(profile::WriteWholeProfile(file, sections));
    EXPECT_EQ(Read(file),
              "[History]\r\nB0=Billing/modMain/Main\r\nN0=Billing/modMain/Init\r\n"
              "\r\n[Agenda]\r\n0=6    Review\r\n");
    EXPECT_EQ(Get("Agenda", "0", file), "6    Review");
    EXPECT_EQ(Get("Old", "x", file), "<default>");
    // Count 1 shows that no other file is left in the folder after the write.
    EXPECT_EQ(dir.Count(), 1u);

    // An empty section list writes an empty file.
    ASSERT_TRUE(profile::WriteWholeProfile(file, {}));
    EXPECT_EQ(Read(file), "");
}

TEST(Profile, WholeProfileRefusalsAndFailuresKeepTheOldFile) {
    ScratchFolder dir;
    const std::string file = dir / "whole.ini";
    ASSERT_TRUE(fso::WriteFileAtomic(file, "[Old]\r\nx=1\r\n"));
    const std::vector<std::vector<profile::IniSection>> refused = {
        {{"S", {{"k", "line\r\nbreak"}}}},
        {{"S", {{"a=b", "v"}}}},
        {{"", {{"k", "v"}}}},
        {{"S", {{"k", "v"}}}, {"T\n", {}}},
    };
    // Each refused set fails as a whole, even when its earlier sections are valid.
    for (const auto& sections : refused) EXPECT_FALSE(profile::WriteWholeProfile(file, sections));
    EXPECT_FALSE(profile::WriteWholeProfile(dir / "nofolder/x.ini", {{"S", {{"k", "v"}}}}));
    // Neither the refusals nor the missing folder changed the existing file.
    EXPECT_EQ(Read(file), "[Old]\r\nx=1\r\n");
}

// One scan of a whole file answers exactly as the profile function does: the first entry of each
// name reads as the function reads it, every later one is shadowed.
TEST(Profile, OneScanAgreesWithProfileReader) {
    ScratchFolder folder;
    const std::string file = folder.Path() + "/State.qvi";
    // Scan sample: quoted and duplicate keys, a line with no '=', a second AGENDA section, an
    // accented section, a header missing its ']', LF-only lines, a header with ']' inside and a
    // 5000-character value, read with size 8192 so it is not cut.
    const std::string text =
        "; comment=1\r\n[agenda]\r\n 0 =  \"quoted\"  \r\n0=second\r\n1='x'\r\nnoequals\r\n2 = a=b \r\n"
        "[Other]\r\n0=o\r\n[AGENDA]\r\n3=later section\r\n[Work\xE9]\r\nK=\xE9\r\n[ broken\r\nk=v\nlf=only\n"
        "[ws ] trailing]\r\n4=" +
        std::string(5000, 'v') + "\r\n";
    ASSERT_TRUE(fso::WriteFileAtomic(file, text));
    const profile::ProfileLayout layout = profile::ScanProfileText(text);
    const std::pair<const char*, const char*> keys[] = {
        {"Agenda", "0"},        {"Agenda", "1"},        {"Agenda", "2"},   {"Agenda", "3"},
        {"Agenda", "noequals"}, {"Other", "0"},         {"WORK\xC9", "k"}, {"Other", "k"},
        {"Other", "lf"},        {"ws ] trailing", "4"}, {"Missing", "0"},  {"agenda", " 0 "},
    };
    for (const auto& [section, key] : keys) {
        SCOPED_TRACE(std::string(section) + "/" + key);
        // Find takes names already folded by FoldProfileName and returns npos when nothing
        // matches, which is compared with the reader's default.
        const std::size_t at = layout.Find(profile::FoldProfileName(section), profile::FoldProfileName(key));
        EXPECT_EQ(at == std::string_view::npos ? std::string("dflt") : std::string(layout.entries[at].value),
                  profile::GetPrivateProfileString(section, key, "dflt", file, 8192));
    }
    std::size_t readable = 0;
    for (const auto& e : layout.entries) {
        SCOPED_TRACE(e.section + "/" + e.key);
        if (e.shadowed) continue;
        ++readable;
        EXPECT_EQ(e.value, profile::GetPrivateProfileString(e.section, e.key, "dflt", file, 8192));
    }
    // Of 10 entries, 3 are shadowed: the second agenda 0, key 3 in the later AGENDA section, and
    // k=v. The broken header starts no section, so k and lf stay in the Work section, where K
    // already exists; that leaves 7 that read back.
    EXPECT_EQ(readable, 7u);
    EXPECT_EQ(layout.entries.size(), 10u);
    EXPECT_EQ(layout.strayLines, 2u);  // "noequals" and "[ broken"
}

}  // namespace
