/*
 * Tests for registry::SettingsData, the in-memory form of the settings text file: Set, Find,
 * DeleteKey and DeleteSection edit entries filed under an application and a section name, Parse
 * reads the text, and Serialize writes it. The tests check that any bytes round-trip through the
 * file's escaping. They check how a header "[app\section]" is split depending on the file's first
 * line, and that names match regardless of letter case. They also check that damaged lines are
 * reported through SetAside, and that Serialize keeps the user's own lines, comments and line ends
 * byte for byte while rewriting only changed keys. Each test builds its own SettingsData, so
 * nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/registry/SettingsData.h"

namespace {

using registry::SettingsData;

// Each awkward text is stored twice: as a key and value in one shared section, and as the
// application, section and value of a section of its own. The parse of the serialized file must
// give back the same sections in the same order.
TEST(SettingsData, AnyTextRoundTripsThroughTheFile) {
    const std::string awkward[] = {
        "plain",
        "a=b=c",
        "[not a section]",
        "; not a comment",
        "two\r\nlines\nand\ra CR",
        "100% \"quoted\" 'single'",
        "  blanks around  ",
        "%41 is not A",
        "back\\slash",
        "caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \xFF",  // é, €, the five unassigned bytes, ÿ
        std::string("nul\0inside", 10),
        "",
    };
    SettingsData data;
    int n = 0;
    for (const auto& text : awkward) {
        // An empty text never becomes a name: the key falls back to "empty" and the application
        // and section to "E", so only the value is ever empty.
        const std::string key = text.empty() ? "empty" : text;
        data.Set("App", "Sec\\Sub", key, text);
        // Keys run "k0", "k1", …; for example, the third text gets "k2", so each of these sections
        // holds exactly one distinct key.
        std::string numbered = std::to_string(n++);
        numbered.insert(0, 1, 'k');
        data.Set(text.empty() ? "E" : text, text.empty() ? "E" : text, numbered, text);
    }
    // With 13 sections (the shared one plus 12 of their own) and 24 keys (12 in the shared
    // section, one in each other), the line count checked below is 1 + 2·13 + 24 = 51: the first
    // line, then a blank line and a header per section, then one line per key.
    const std::string file = data.Serialize();
    SettingsData back;
    // Parse returns true only when nothing had to be set aside, so every escape written here must
    // decode.
    ASSERT_TRUE(back.Parse(file));
    // Sizes are asserted first so that the index loop below stays inside both vectors.
    ASSERT_EQ(back.Sections().size(), data.Sections().size());
    for (std::size_t i = 0; i < data.Sections().size(); ++i) {
        EXPECT_EQ(back.Sections()[i].app, data.Sections()[i].app);
        EXPECT_EQ(back.Sections()[i].name, data.Sections()[i].name);
        EXPECT_EQ(back.Sections()[i].entries, data.Sections()[i].entries);
    }
    // One line per entry: nothing in a name or value breaks the line structure.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'),
              1 + 2 * static_cast<long>(data.Sections().size()) + static_cast<long>(data.KeyCount()));
}

// A value byte held in memory as a single byte is written as a two-byte UTF-8 sequence. The
// application's own backslash stays raw in the header, and the last backslash separates it from
// the section.
TEST(SettingsData, TheFileIsReadableUtf8) {
    SettingsData data;
    data.Set("Quorvane\\Quorvane - Project Explorer", "Settings", "Caption", "Caf\xE9");
    const std::string file = data.Serialize();
    EXPECT_NE(file.find("\n[Quorvane\\Quorvane - Project Explorer\\Settings]\nCaption=Caf\xC3\xA9\n"),
              std::string::npos)
        << file;
}

// The first line of the files written while the application's "\" was the escaped one.
const std::string kEarlierFirstLine =
    "; Quorvane settings (UTF-8). \"%XX\" stands for a byte that cannot be written as is.";

// Without the earlier writer's first line, the last raw backslash splits application from section
// and "%5C" decodes to a backslash inside a name. When that line is the file's very first line
// (after an optional byte-order mark, with LF or CRLF), the first raw backslash splits instead. So
// "[A%5CB%5C%5CC\S\T\U]" gives application "A\B\\C" and section "S\T\U".
TEST(SettingsData, HeadersSplitWhereTheirWriterMeantThem) {
    const std::string earlier = kEarlierFirstLine + "\n";
    struct Case {
        const char* name;
        std::string file;
        std::string app, section;
    } cases[] = {
        {"earlier writer, escaped application", earlier + "[Quorvane%5CQuorvane - Workbench\\Settings]\n",
         "Quorvane\\Quorvane - Workbench", "Settings"},
        {"escaped application by hand", "[Quorvane%5CQuorvane - Workbench\\Settings]\n",
         "Quorvane\\Quorvane - Workbench", "Settings"},
        {"readable application", "[Quorvane\\Quorvane - Workbench\\Settings]\n", "Quorvane\\Quorvane - Workbench",
         "Settings"},
        {"earlier writer, raw subsection", earlier + "[Quorvane\\Quorvane - Workbench\\Normal]\n", "Quorvane",
         "Quorvane - Workbench\\Normal"},
        {"escaped subsection", "[Quorvane\\Quorvane - Workbench%5CNormal]\n", "Quorvane",
         "Quorvane - Workbench\\Normal"},
        {"earlier writer, escaped subsection", earlier + "[Quorvane\\Quorvane - Workbench%5CNormal]\n", "Quorvane",
         "Quorvane - Workbench\\Normal"},
        {"application with several", "[A\\B\\\\C\\S]\n", "A\\B\\\\C", "S"},
        {"earlier writer, several on both sides", earlier + "[A%5CB%5C%5CC\\S\\T\\U]\n", "A\\B\\\\C", "S\\T\\U"},
        {"earlier writer with CRLF", kEarlierFirstLine + "\r\n[A\\S\\T]\r\n", "A", "S\\T"},
        {"earlier writer after a byte-order mark", "\xEF\xBB\xBF" + earlier + "[A\\S\\T]\n", "A", "S\\T"},
        // Only the writer's own first line tells: the same words further down are a comment.
        {"earlier line not first", "; mine\n" + earlier + "[A\\S\\T]\n", "A\\S", "T"},
        {"empty section", "[A\\B\\]\n", "A\\B", ""},
    };
    // A case yielding no section stops the whole test at the size assertion rather than indexing
    // an empty vector.
    for (const auto& c : cases) {
        SettingsData data;
        EXPECT_TRUE(data.Parse(c.file)) << c.name;
        ASSERT_EQ(data.Sections().size(), 1u) << c.name;
        EXPECT_EQ(data.Sections()[0].app, c.app) << c.name;
        EXPECT_EQ(data.Sections()[0].name, c.section) << c.name;
    }
}

// A file from the earlier writer is rewritten under the current rule: application backslashes raw,
// section backslashes as "%5C". A value such as "C:\VB\%25" keeps its bytes under both rules.
TEST(SettingsData, AFileOfTheEarlierWriterIsWrittenBackReadably) {
    const std::string earlier = kEarlierFirstLine +
                                "\n"
                                "\n[Quorvane%5CQuorvane - Workbench\\Settings]\nDisplayOnConnect=True\n"
                                "\n[Quorvane\\Quorvane - Workbench\\Normal]\nLeft=12\n"
                                "\n[Quorvane\\Options]\nPath=C:\\VB\\%25\n";
    SettingsData data;
    ASSERT_TRUE(data.Parse(earlier));
    const std::string now = data.Serialize();
    const std::string body = "\n[Quorvane\\Quorvane - Workbench\\Settings]\nDisplayOnConnect=True\n"
                             "\n[Quorvane\\Quorvane - Workbench%5CNormal]\nLeft=12\n"
                             "\n[Quorvane\\Options]\nPath=C:\\VB\\%25\n";
    // The asserted size keeps the substr start in range; the writer's own first line precedes the
    // body.
    ASSERT_GT(now.size(), body.size());
    EXPECT_EQ(now.substr(now.size() - body.size()), body);
    // The first line must differ from kEarlierFirstLine, or reading the output again would split
    // headers at the first backslash.
    EXPECT_NE(now.substr(0, now.find('\n')), kEarlierFirstLine);
    // Read again (by this writer's rule) it means what the earlier file meant, and writes itself
    // back byte for byte.
    SettingsData again;
    ASSERT_TRUE(again.Parse(now));
    EXPECT_EQ(*again.Find("Quorvane\\Quorvane - Workbench", "Settings", "DisplayOnConnect"), "True");
    EXPECT_EQ(*again.Find("Quorvane", "Quorvane - Workbench\\Normal", "Left"), "12");
    // The old split finds nothing, so the header was moved to the current form rather than copied
    // as it was.
    EXPECT_EQ(again.Find("Quorvane\\Quorvane - Workbench", "Normal", "Left"), nullptr);
    // Once in the current form, a parse and serialize give back the same bytes.
    EXPECT_EQ(again.Serialize(), now);
}

// Application, section and key all compare without letter case, including the accented byte pair
// used here. The unaccented "Ete" and a longer application name do not match.
TEST(SettingsData, NamesCompareWithoutLetterCase) {
    SettingsData data;
    data.Set("Quorvane", "Options \xC9t\xE9", "Key\xE9", "1");
    struct Case {
        std::string app, section, key;
        bool found;
    } cases[] = {
        {"Quorvane", "Options \xC9t\xE9", "Key\xE9", true},
        {"QUORVANE", "options \xE9t\xE9", "KEY\xC9", true},
        {"quorvane", "OPTIONS \xC9T\xC9", "key\xE9", true},
        {"Quorvane", "Options Ete", "Key\xE9", false},
        {"Quorvane2", "Options \xC9t\xE9", "Key\xE9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data.Find(c.app, c.section, c.key) != nullptr, c.found) << c.section;
    // Setting under differently cased names replaces the value of the existing entry; no new
    // section or entry appears.
    data.Set("QUORVANE", "OPTIONS \xC9T\xC9", "KEY\xC9", "2");
    ASSERT_EQ(data.Sections().size(), 1u);
    ASSERT_EQ(data.Sections()[0].entries.size(), 1u);
    // The stored key keeps the spelling it was first set with; only the value changes.
    EXPECT_EQ(data.Sections()[0].entries[0], (std::pair<std::string, std::string>("Key\xE9", "2")));
}

// The section's backslash is escaped in the header, so "A\B"/"C" and "A"/"B\C" get distinct
// headers and are not merged when read.
TEST(SettingsData, AppAndSectionStayApartWhereBackslashesCouldMixThem) {
    SettingsData data;
    data.Set("A\\B", "C", "k", "1");
    data.Set("A", "B\\C", "k", "2");
    SettingsData back;
    ASSERT_TRUE(back.Parse(data.Serialize()));
    EXPECT_EQ(*back.Find("A\\B", "C", "k"), "1");
    EXPECT_EQ(*back.Find("A", "B\\C", "k"), "2");
}

// DeleteSection removes the named section and every section below it (its name plus a backslash),
// case-insensitively. "XY", "X Normal" and the same name under another application stay.
TEST(SettingsData, DeleteSectionTakesItsSubsectionsButNotItsNamesakes) {
    SettingsData data;
    for (const char* section : {"X", "X\\Normal", "x\\normal\\deep", "XY", "X Normal"})
        data.Set("App", section, "k", "v");
    data.Set("Other", "X", "k", "v");
    EXPECT_TRUE(data.DeleteSection("APP", "x"));
    std::vector<std::string> left;
    for (const auto& s : data.Sections()) left.push_back(s.app + "|" + s.name);
    EXPECT_EQ(left, (std::vector<std::string>{"App|XY", "App|X Normal", "Other|X"}));
    // False once nothing matches the name.
    EXPECT_FALSE(data.DeleteSection("App", "X"));
    // An empty section name removes every section of the application, leaving only "Other|X".
    EXPECT_TRUE(data.DeleteSection("app", ""));
    EXPECT_EQ(data.Sections().size(), 1u);
}

TEST(SettingsData, DeleteKeyKeepsTheOthersFindable) {
    SettingsData data;
    for (const char* key : {"a", "b", "c", "d"}) data.Set("App", "S", key, key);
    // Deletion is case-insensitive, so "B" removes "b"; a second try at 174 then fails, as does a
    // key in a section that does not exist.
    EXPECT_TRUE(data.DeleteKey("App", "S", "B"));
    EXPECT_FALSE(data.DeleteKey("App", "S", "b"));
    EXPECT_FALSE(data.DeleteKey("App", "T", "a"));
    // The remaining keys stay findable after an entry is removed from the middle.
    for (const char* key : {"a", "c", "d"}) EXPECT_EQ(*data.Find("App", "s", key), key);
    data.Set("App", "S", "e", "e");
    // A key added after a deletion goes at the end of the entries.
    EXPECT_EQ(data.Sections()[0].entries.back().first, "e");
    EXPECT_EQ(*data.Find("App", "S", "d"), "d");
}

// Only lines of the store's own sections are set aside, each named with its section's header as
// written: a stray line, a name that does not decode, and everything under a header of the store's
// that cannot be read.
TEST(SettingsData, DamagedFilesAreReadAsFarAsTheyAreSound) {
    using SetAside = SettingsData::SetAside;
    struct Case {
        const char* name;
        std::string file;
        std::vector<SetAside> setAside;
        std::vector<std::string> expect;  // "section/key=value" of what is read
    } cases[] = {
        {"stray line", "[A\\S]\na=1\ngarbage\nb=2\n", {{"[A\\S]", {3}}}, {"S/a=1", "S/b=2"}},
        {"unclosed header", "[A\\S\nb=2\n; mine\nd\n[A\\T]\nc=3\n", {{"[A\\S", {1, 2, 4}}}, {"T/c=3"}},
        {"broken escape", "[A\\S]\na=%4\nb=%zz\nc=3\n", {{"[A\\S]", {2, 3}}}, {"S/c=3"}},
        {"escape at the end", "[A\\S]\na=1%\n", {{"[A\\S]", {2}}}, {}},
        {"cut off mid-line", "[A\\S]\na=1\nb", {{"[A\\S]", {3}}}, {"S/a=1"}},
        {"nul bytes", std::string("[A\\S]\na=1\n\0\0\0\n", 14), {{"[A\\S]", {3}}}, {"S/a=1"}},
        {"two sections", "[A\\S]\nx\n[Notes]\nwords\n[A\\T]\ny\nz\n", {{"[A\\S]", {2}}, {"[A\\T]", {6, 7}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsData data;
        std::vector<SetAside> setAside;
        // Parse returns false whenever anything is set aside, yet the sound entries are still
        // loaded.
        EXPECT_FALSE(data.Parse(c.file, &setAside));
        ASSERT_EQ(setAside.size(), c.setAside.size());
        for (std::size_t i = 0; i < setAside.size(); ++i) {
            EXPECT_EQ(setAside[i].header, c.setAside[i].header);
            EXPECT_EQ(setAside[i].lines, c.setAside[i].lines);
        }
        std::vector<std::string> got;
        for (const auto& s : data.Sections()) {
            for (const auto& [k, v] : s.entries) got.push_back(s.name + "/" + k + "=" + v);
        }
        EXPECT_EQ(got, c.expect);
    }
}

// Sections the store does not own (no "\\" in the name), and key lines above the first header, are
// the user's text: not damage, not read as settings, and kept where they are, byte for byte, while
// keys of the store's sections around them change and new ones are added to those sections.
TEST(SettingsData, TheUsersOwnSectionsAreKeptInPlace) {
    struct Case {
        const char* name;
        // Each "after" shows new keys placed directly after the section's last key, before the
        // user's text. A new section is appended with a blank line before it, and every added line
        // takes the file's line end (CRLF in "above").
        std::string before, after;  // after: b set to 2 and c added in A\S, d added in A\New
    } cases[] = {
        {"above", "top=1\r\n; my notes\r\n[Notes]\r\nwho=me\r\n[A\\S]\r\nb=1\r\n",
         "top=1\r\n; my notes\r\n[Notes]\r\nwho=me\r\n[A\\S]\r\nb=2\r\nc=3\r\n\r\n[A\\New]\r\nd=4\r\n"},
        {"between", "[A\\S]\nb=1\n[Notes]\nwho = me \n  [ Scratch ]\n%zz=%\n[A\\T]\nx=1\n",
         "[A\\S]\nb=2\nc=3\n[Notes]\nwho = me \n  [ Scratch ]\n%zz=%\n[A\\T]\nx=1\n\n[A\\New]\nd=4\n"},
        {"below, without a last line end", "[A\\S]\nb=1\n\n[Notes]\nwho=me",
         "[A\\S]\nb=2\nc=3\n\n[Notes]\nwho=me\n\n[A\\New]\nd=4\n"},
        {"free text under the user's own header", "[Notes]\nwho=me\njust words\n[A\\S]\nb=1\n",
         "[Notes]\nwho=me\njust words\n[A\\S]\nb=2\nc=3\n\n[A\\New]\nd=4\n"},
        {"a header of the user's missing its ]", "[A\\S]\nb=1\n[Notes\nwho=me\nwhere = home\nwords\n",
         "[A\\S]\nb=2\nc=3\n[Notes\nwho=me\nwhere = home\nwords\n\n[A\\New]\nd=4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsData data;
        EXPECT_TRUE(data.Parse(c.before));
        // Only "between" has a second key of the store's (x in A\T); the other cases hold just b.
        EXPECT_EQ(data.KeyCount(), c.name == std::string("between") ? 2u : 1u);
        // "Notes" has no backslash, so it is not read as a settings section at all.
        EXPECT_EQ(data.Find("Notes", "", "who"), nullptr);
        // Unchanged, the text comes back exactly, even without a last line end; only a change at
        // 248 adds one.
        EXPECT_EQ(data.Serialize(), c.before);
        data.Set("A", "S", "b", "2");
        data.Set("A", "S", "c", "3");
        data.Set("A", "New", "d", "4");
        EXPECT_EQ(data.Serialize(), c.after);
    }
}

// Lines an editor wrote in Windows-1252, or in UTF-8 beyond it, in sections of other programs: read
// as far as Windows-1252 holds them, and written back byte for byte while another key changes.
TEST(SettingsData, LinesInAnyEncodingStayAsWrittenWhenAnotherKeyChanges) {
    struct Case {
        const char* name;
        std::string line;
        std::string app, section, key, value;  // as read
    } cases[] = {
        {"Windows-1252 value", "Name=Caf\xE9 \x80 na\xEFve", "Other", "Names", "Name", "Caf\xE9 \x80 na\xEFve"},
        {"Windows-1252 key", "Cl\xE9=1", "Other", "Names", "Cl\xE9", "1"},
        {"Windows-1252 header", "[Other\\Caf\xE9]", "Other", "Caf\xE9", "", ""},
        {"UTF-8 beyond Windows-1252", "Name=\xCE\xA9mega \xE2\x86\x92 caf\xC3\xA9", "Other", "Names", "Name",
         "?mega ? caf\xE9"},
        {"UTF-8 and Windows-1252 in one line", "Name=caf\xC3\xA9 caf\xE9", "Other", "Names", "Name",
         "caf\xC3\xA9 caf\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the header case, the tested line becomes the second section's header, and "Kept=1"
        // falls under it.
        const bool header = c.line[0] == '[';
        const std::string before = "; mine\r\n[Other\\Names]\r\n" + c.line + "\r\nKept=1\r\n[Quorvane\\Settings]\r\n"
                                   "Backup=0\r\n";
        SettingsData data;
        EXPECT_TRUE(data.Parse(before));
        if (header) {
            EXPECT_NE(data.FindSection(c.app, c.section), nullptr);
        } else {
            ASSERT_NE(data.Find(c.app, c.section, c.key), nullptr);
            EXPECT_EQ(*data.Find(c.app, c.section, c.key), c.value);
            // Written back unchanged, as a dialog writes every key it showed: still the same bytes.
            data.Set(c.app, c.section, c.key, c.value);
        }
        data.Set("Quorvane", "Settings", "Backup", "1");
        std::string after = before;
        // 8 is the length of "Backup=0".
        after.replace(after.find("Backup=0"), 8, "Backup=1");
        EXPECT_EQ(data.Serialize(), after);
    }
    // The key's own change is written in the file's encoding, UTF-8.
    SettingsData data;
    // A value that really changes is rewritten as UTF-8, so its single accented byte becomes a
    // two-byte sequence.
    ASSERT_TRUE(data.Parse("[Other\\Names]\nName=Caf\xE9\n"));
    data.Set("Other", "Names", "Name", "Caf\xE9s");
    EXPECT_EQ(data.Serialize(), "[Other\\Names]\nName=Caf\xC3\xA9s\n");
}

TEST(SettingsData, SoundVariationsAreAccepted) {
    const std::string files[] = {
        "",
        "; only a comment\n",
        "\xEF\xBB\xBF[A\\S]\r\na=1\r\n",    // byte-order mark and CRLF from an editor
        "[A\\S]\n\n\na=1",                  // no final line end
        "[A\\S]\ra=1\r\r",                    // CR alone, as some tools still end lines
        "[A\\S]\r\na=1\r\r\n\n",              // CRLF, CR and LF in one file
        "[A\\S]\na=1\n[a\\s]\na=2\nb=3\n",  // a repeated section merges, a repeated key keeps its first value
    };
    for (const auto& file : files) {
        SettingsData data;
        EXPECT_TRUE(data.Parse(file)) << file;
        // The empty and comment-only files have no sections, so Find is skipped there rather than
        // dereferencing a null result.
        if (!data.Sections().empty()) {
            EXPECT_EQ(*data.Find("A", "S", "a"), "1") << file;
        }
    }
    SettingsData merged;
    // The last file repeats its section in other letter case; the two copies merge into one, and
    // "b" from the second copy is found.
    ASSERT_TRUE(merged.Parse(files[std::size(files) - 1]));
    ASSERT_EQ(merged.Sections().size(), 1u);
    EXPECT_EQ(*merged.Find("A", "S", "b"), "3");
}

}  // namespace

namespace {

// Each case: the file as an editor left it, the changes of one write, and the file written.
TEST(SettingsData, AWriteChangesOnlyTheLinesOfChangedKeys) {
    // Each case runs its change on the parsed data and then compares the whole serialized text.
    struct Case {
        const char* name;
        std::string before;
        std::function<void(SettingsData&)> change;
        std::string after;
    } cases[] = {
        {"comments, blank lines and CRLF stay",
         "; my settings\r\n\r\n; autosave\r\n[Quorvane\\AutoSave]\r\n; minutes\r\nInterval=1\r\nEnabled=1\r\n\r\n"
         "; end\r\n",
         [](SettingsData& d) { d.Set("Quorvane", "AutoSave", "Interval", "5"); },
         "; my settings\r\n\r\n; autosave\r\n[Quorvane\\AutoSave]\r\n; minutes\r\nInterval=5\r\nEnabled=1\r\n\r\n"
         "; end\r\n"},
        {"a new key goes at the end of its section, a new section at the end",
         "[A\\S]\na=1\n; about T\n[A\\T]\nc=3\n; end\n",
         [](SettingsData& d) {
             // "b" goes directly after "a=1", before the comment that introduces T.
             d.Set("A", "S", "b", "2");
             // "U" is new, so it is appended after the closing comment, with a blank line before
             // its header.
             d.Set("A", "U", "d", "4");
         },
         "[A\\S]\na=1\nb=2\n; about T\n[A\\T]\nc=3\n; end\n\n[A\\U]\nd=4\n"},
        {"blanks around names and values are read away; the line keeps its spelling until it changes",
         "[A\\S]\n  Interval = 9  \n\tBackup\t=\tTrue\n",
         [](SettingsData& d) {
             // Blanks and tabs around names and values are trimmed on reading, and lookups ignore
             // case.
             EXPECT_EQ(*d.Find("A", "S", "interval"), "9");
             EXPECT_EQ(*d.Find("A", "S", "BACKUP"), "True");
             // Only the changed line is rewritten, in its stored spelling "Interval" and without
             // blanks; the Backup line keeps its tabs.
             d.Set("A", "S", "INTERVAL", "5");
         },
         "[A\\S]\nInterval=5\n\tBackup\t=\tTrue\n"},
        {"a deleted key's line goes, its neighbours' comments stay",
         "[A\\S]\n; a\na=1\n; b\nb=2\n",
         [](SettingsData& d) { d.DeleteKey("A", "S", "a"); },
         "[A\\S]\n; a\n; b\nb=2\n"},
        {"a deleted section's header and keys go, comments stay",
         "[A\\S]\na=1\n; kept\n[A\\T]\nb=2\n",
         [](SettingsData& d) { d.DeleteSection("A", "S"); },
         "; kept\n[A\\T]\nb=2\n"},
        {"no final line end: what is added gets the file's line ends",
         "\xEF\xBB\xBF[A\\S]\r\na=1",
         [](SettingsData& d) { d.Set("A", "S", "b", " two "); },
         "\xEF\xBB\xBF[A\\S]\r\na=1\r\nb=%20two%20\r\n"},
        {"a repeated key's later line goes with its key",
         "[A\\S]\na=1\na=2\nb=1\n",
         [](SettingsData& d) { d.DeleteKey("A", "S", "a"); },
         "[A\\S]\nb=1\n"},
        {"and with its section",
         "[A\\S]\na=1\n[A\\T]\nc=1\n[a\\s]\na=2\n",
         [](SettingsData& d) { d.DeleteSection("A", "S"); },
         "[A\\T]\nc=1\n"},
        {"a repeated section and key stay as written",
         "[A\\S]\na=1\n[a\\s]\na=2\nb=3\n",
         [](SettingsData& d) { d.Set("A", "S", "b", "4"); },
         "[A\\S]\na=1\n[a\\s]\na=2\nb=4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsData data;
        ASSERT_TRUE(data.Parse(c.before));
        c.change(data);
        EXPECT_EQ(data.Serialize(), c.after);
        // Nothing changed: the text comes back byte for byte.
        SettingsData same;
        ASSERT_TRUE(same.Parse(c.before));
        // A second parse, with no change, checks that every "before" text serializes back byte for
        // byte.
        EXPECT_EQ(same.Serialize(), c.before);
    }
}

}  // namespace
