// The exact text written for INI documents, and the reading of text into documents.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

using namespace std::string_literals;

// Copies into a 4096-byte buffer and returns the text up to the first zero byte; a miss clears the
// buffer, so it yields "". The result code goes to result when one is given.
std::string GetString(const IniDocument& doc, const char* section, const char* tag,
                      int* result = nullptr) {
    char buffer[4096];
    const int r = Ini_GetStringIntoBuffer(&doc, section, tag, buffer, sizeof buffer);
    if (result != nullptr) {
        *result = r;
    }
    return buffer;
}

IniDocument Read(std::string_view text) {
    IniDocument doc;
    IniReadText(doc, text);
    return doc;
}

// Splits on CR LF, dropping the terminators, so "a\r\n\r\n" gives {"a", ""}; a tail without CR LF
// is left out and fails the check that the text ends with one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    EXPECT_EQ(at, text.size()) << "text does not end with CR LF";
    return lines;
}

// Pins the written layout: a section header, "TAG = value" lines, bare integers, quoted strings
// and a blank line after each section. Quote, backslash, tab, LF, CR and control bytes are
// escaped, the control ones as \x with two lowercase hex digits, while a byte over 0x7f stays raw.
// A value of 80 characters stays on one line; one of 81 goes to Line0001 with 80 and Line0002 with
// the rest.
TEST(IniText, SmallDocumentIsWrittenByteForByte) {
    IniDocument doc;
    const std::string eighty(80, 'e');
    const std::string path81 = std::string(80, 'p') + "z";
    ASSERT_EQ(Ini_PutString(&doc, "GENERAL INFO", "FILE TYPE:", "Panel Settings"), 0);
    ASSERT_EQ(Ini_PutInt(&doc, "COMMUNICATION SETTINGS", "COMPORT", 3), 0);
    ASSERT_EQ(Ini_PutInt(&doc, "COMMUNICATION SETTINGS", "NEG", -42), 0);
    ASSERT_EQ(
        Ini_PutString(&doc, "COMMUNICATION SETTINGS", "ESC", "a\"b\\c\td\ne\rf\x01g\x7fh\xe9"), 0);
    ASSERT_EQ(Ini_PutString(&doc, "DIRECTORIES", "EIGHTY", eighty), 0);
    ASSERT_EQ(Ini_PutString(&doc, "DIRECTORIES", "PARAMETER FILE", path81), 0);
    ASSERT_EQ(Ini_PutString(&doc, "DIRECTORIES", "EMPTY", ""), 0);

    const std::string expected = "[GENERAL INFO]\r\n"
                                 "FILE TYPE: = \"Panel Settings\"\r\n"
                                 "\r\n"
                                 "[COMMUNICATION SETTINGS]\r\n"
                                 "COMPORT = 3\r\n"
                                 "NEG = -42\r\n"
                                 "ESC = \"a\\\"b\\\\c\\td\\ne\\rf\\x01g\\x7fh\xe9\"\r\n"
                                 "\r\n"
                                 "[DIRECTORIES]\r\n"
                                 "EIGHTY = \"" +
                                 eighty +
                                 "\"\r\n"
                                 "PARAMETER FILE Line0001 = \"" +
                                 std::string(80, 'p') +
                                 "\"\r\n"
                                 "PARAMETER FILE Line0002 = \"z\"\r\n"
                                 "EMPTY = \"\"\r\n"
                                 "\r\n";
    EXPECT_EQ(IniDocumentToText(doc), expected);
    EXPECT_EQ(IniDocumentToText(IniDocument{}), "");
}

// Each put replaces V, so the text holds one item; the int minimum must come out as -2147483648.
TEST(IniText, IntegersAreDecimalWithoutBlanksOrLeadingZeros) {
    IniDocument doc;
    const std::vector<std::pair<int, std::string>> cases = {{0, "0"},
                                                            {7, "7"},
                                                            {-1, "-1"},
                                                            {2147483647, "2147483647"},
                                                            {-2147483647 - 1, "-2147483648"}};
    for (const auto& [value, text] : cases) {
        ASSERT_EQ(Ini_PutInt(&doc, "S", "V", value), 0);
        EXPECT_EQ(IniDocumentToText(doc), "[S]\r\nV = " + text + "\r\n\r\n");
    }
}

TEST(IniText, LongValuesAreSplitIntoNumberedLinesOfEightyCharacters) {
    IniDocument doc;
    std::string value;
    for (int i = 0; i < 200; ++i) {
        value += static_cast<char>('a' + i % 26);
    }
    ASSERT_EQ(Ini_PutString(&doc, "DIRECTORIES", "PARAMETER FILE", value), 0);
    const auto lines = Lines(IniDocumentToText(doc));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "PARAMETER FILE Line0001 = \"" + value.substr(0, 80) + "\"");
    EXPECT_EQ(lines[2], "PARAMETER FILE Line0002 = \"" + value.substr(80, 80) + "\"");
    EXPECT_EQ(lines[3], "PARAMETER FILE Line0003 = \"" + value.substr(160) + "\"");
    EXPECT_EQ(lines[4], "");
}

// A 300-character tag is cut to 255 on a plain line, and to 246 on split lines, where the
// 9-character " LineNNNN" suffix brings it back to 255. The 85-character value splits 80 and 5,
// giving 7 lines with headers and blank lines.
TEST(IniText, LongTagsAreCutSoNoLineExceedsTheLineLimit) {
    IniDocument doc;
    const std::string tag(300, 'T');
    ASSERT_EQ(Ini_PutString(&doc, "S", tag, "v"), 0);
    ASSERT_EQ(Ini_PutString(&doc, "S2", tag, std::string(85, 'w')), 0);
    const auto lines = Lines(IniDocumentToText(doc));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], std::string(255, 'T') + " = \"v\"");
    EXPECT_EQ(lines[4], std::string(246, 'T') + " Line0001 = \"" + std::string(80, 'w') + "\"");
    EXPECT_EQ(lines[5], std::string(246, 'T') + " Line0002 = \"wwwww\"");
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), kIniMaxLineLength);
    }
}

// result is the expected return of the string get: 1 found, 0 missing.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* tag;
    int result;
    std::string value;
};

// Names match without regard to case or outer blanks, and a header ends at its last ']'. A header
// with text after that ']', or without one, is skipped, and the items that follow go to the
// section before it. An empty value or tag, or a line without '=', counts as missing. The first of
// a repeated section or tag wins; a repeated section is not merged, so its items are lost. Quoted
// values keep inner blanks and '=' and have their escapes decoded; an unterminated quote stays as
// text.
TEST(IniText, ReadingFindsWhatTheLinesSay) {
    const std::vector<ReadCase> cases = {
        {"comment lines", "; c\r\n[S]\r\n;T = 1\r\n  ; T = 3\r\nT = 2\r\n", "S", "T", 1, "2"},
        {"lower case names", "[communication settings]\ncomport = 7\n", "COMMUNICATION SETTINGS",
         "COMPORT", 1, "7"},
        {"blanks around names", "  [  S  ]  \n\t T  =  v  \n", " s ", "t\t", 1, "v"},
        {"last bracket closes", "[a]b]\nX = 1\n", "A]B", "x", 1, "1"},
        {"text after bracket", "[S]\nA = 1\n[T] x\nB = 2\n", "S", "B", 1, "2"},
        {"ignored section", "[S]\nA = 1\n[T] x\nB = 2\n", "T", "B", 0, ""},
        {"unclosed section", "[S]\n[T\nB = 2\n", "S", "B", 1, "2"},
        {"empty value", "[S]\nT =   \n", "S", "T", 0, ""},
        {"empty tag", "[S]\n = 5\n", "S", "", 0, ""},
        {"line without equals", "[S]\nT 5\n", "S", "T 5", 0, ""},
        {"item before section", "T = 1\n[S]\n", "S", "T", 0, ""},
        {"repeated section: first wins", "[S]\nA = 1\n[s]\nA = 2\nB = 3\n", "S", "A", 1, "1"},
        {"repeated section: not merged", "[S]\nA = 1\n[s]\nA = 2\nB = 3\n", "S", "B", 0, ""},
        {"repeated tag", "[S]\nA = 1\na = 2\n", "S", "A", 1, "1"},
        {"equals in quotes", "[S]\nA = \"x = y\"\n", "S", "A", 1, "x = y"},
        {"tag ends at first equals", "[S]\nA = B = C\n", "S", "A", 1, "B = C"},
        {"quoted blanks kept", "[S]\nA = \"  x \"\n", "S", "A", 1, "  x "},
        {"unterminated quote", "[S]\nA = \"abc\n", "S", "A", 1, "\"abc"},
        {"lone quote", "[S]\nA = \"\n", "S", "A", 1, "\""},
        {"empty quotes", "[S]\nA = \"\"\n", "S", "A", 1, ""},
        {"escapes decoded", "[S]\nA = \"a\\\"b\\\\c\\td\\x41\\x4a\"\n", "S", "A", 1,
         "a\"b\\c\tdAJ"},
        {"split value joined", "[S]\nP Line0001 = \"ab\"\nP Line0002 = \"cd\"\nP Line0003 = e\n",
         "S", "P", 1, "abcde"},
        {"run ignores the name", "[S]\nP Line0001 = a\nQ Line0002 = b\n", "S", "P", 1, "ab"},
        {"run swallows the next", "[S]\nP Line0001 = a\nQ Line0002 = b\n", "S", "Q Line0002", 0,
         ""},
        {"run of one", "[S]\nX Line1 = v\n", "S", "X", 1, "v"},
        {"new run at one", "[S]\nP Line0001 = a\nQ Line0001 = b\n", "S", "Q", 1, "b"},
        {"second without first", "[S]\nX Line0002 = v\n", "S", "X Line0002", 1, "v"},
        {"not digits", "[S]\nX Line0001a = v\n", "S", "X Line0001a", 1, "v"},
        {"run ends at other item", "[S]\nP Line1 = a\nZ = z\nP Line2 = b\n", "S", "P", 1, "a"},
        {"CR only", "[S]\rA = 1\rB = 2", "S", "B", 1, "2"},
        {"LF CR pair", "[S]\n\rA = 1\n\rB = 2\n\r", "S", "B", 1, "2"},
        {"zero byte ends a line", "[S]\nA = 1\0B = 2"s, "S", "B", 1, "2"},
        {"zero byte cuts a value", "[S]\nA = x\0y"s, "S", "A", 1, "x"},
        {"binary in a value", "[S]\nA = \x01\xff\x80\n", "S", "A", 1, "\x01\xff\x80"},
    };
    // Lines named "X LineN", N counting up from 1, join into one value under X; a continuation
    // line's own name is ignored. A run ends at any other item, Line0002 without Line0001 or a
    // name with non-digits is a plain tag, and Line0001 starts a new run. CR, LF, LF CR and a zero
    // byte all end a line, so a zero byte cuts a value.
    for (const auto& c : cases) {
        const IniDocument doc = Read(c.text);
        int result = -1;
        EXPECT_EQ(GetString(doc, c.section, c.tag, &result), c.value) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// A line over kIniMaxLineLength is cut at the limit: "A = " takes 4 characters, so the value keeps
// kIniMaxLineLength - 4; the rest, including " = C", is skipped rather than read as a line, and B
// still follows as the second item.
TEST(IniText, LinesOverTheLimitAreCutAndTheirRestSkipped) {
    const std::string text = "[S]\r\nA = " + std::string(2000, 'x') + " = C\r\nB = 1\r\n";
    const IniDocument doc = Read(text);
    EXPECT_EQ(GetString(doc, "S", "A"), std::string(kIniMaxLineLength - 4, 'x'));
    EXPECT_EQ(GetString(doc, "S", "B"), "1");
    ASSERT_EQ(doc.sections.size(), 1u);
    EXPECT_EQ(doc.sections[0].items.size(), 2u);
}

// Empty lines do not end a section, sections without items (B, C) are kept in order, and a last
// line without a break still counts.
TEST(IniText, EmptyLinesAndSectionsKeepTheirOrder) {
    const IniDocument doc = Read("[B]\r\n\r\n\r\n[A]\n\nX = 1\n[C]");
    ASSERT_EQ(doc.sections.size(), 3u);
    EXPECT_EQ(doc.sections[0].name, "B");
    EXPECT_EQ(doc.sections[1].name, "A");
    EXPECT_EQ(doc.sections[2].name, "C");
    EXPECT_EQ(doc.sections[1].items.size(), 1u);
}

// Feeds pseudo-random text from a fixed seed, so every run sees the same input, with sizes from 1
// to 2094, and checks what every read must keep: trimmed names, non-empty tags, no '=' in tags and
// no CR, LF or zero byte in tags or raw values.
TEST(IniText, GarbageNeverBreaksTheReader) {
    uint32_t state = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int size = 1 + round * 7;
        for (int i = 0; i < size; ++i) {
            // A linear congruential step; unsigned arithmetic wraps it modulo 2^32.
            state = state * 1664525u + 1013904223u;
            const char pick[] = "[]=\"; \t\r\n\\xAb1\0"; // the characters that steer the reader
            // When the top four bits are below 8, about half the time, a steering character is
            // taken; sizeof pick is 16, so index 15 reaches the literal's own terminating zero.
            // Otherwise bits 20 to 27 give an arbitrary byte.
            text += (state >> 28) < 8 ? pick[(state >> 16) % 16] : static_cast<char>(state >> 20);
        }
        const IniDocument doc = Read(text);
        for (const auto& section : doc.sections) {
            EXPECT_EQ(section.name, IniTrim(section.name));
            for (const auto& item : section.items) {
                EXPECT_FALSE(item.tag.empty());
                EXPECT_EQ(item.tag, IniTrim(item.tag));
                EXPECT_EQ(item.tag.find_first_of("=\r\n"s + '\0'), std::string::npos);
                EXPECT_EQ(item.raw.find_first_of("\r\n"s + '\0'), std::string::npos);
            }
        }
    }
}

TEST(IniText, JoinedValuesThatWouldChangeUnquotedAreWrittenQuoted) {
    // The joined value begins and ends with a quote but was not quoted; written bare, it
    // would read back without its quotes.
    const IniDocument doc = Read("[S]\nP Line0001 = \"ab\nP Line0002 = c\"\nN = 5\n");
    // The run joins "\"ab" and "c\"", so the value starts and ends with a quote though neither
    // line was quoted.
    ASSERT_EQ(GetString(doc, "S", "P"), "\"abc\"");
    const std::string text = IniDocumentToText(doc);
    // The short run is written as one plain P line with the raw text wrapped in one more pair of
    // quotes as it stands; reading strips only the outer pair and gives "\"abc\"" back.
    EXPECT_EQ(text, "[S]\r\nP = \"\"abc\"\"\r\nN = 5\r\n\r\n");
    EXPECT_EQ(GetString(Read(text), "S", "P"), "\"abc\"");
}

// The values cover escapes, the 80/81 split, an escape, a quote and backslashes across the split,
// blanks at both ends, characters that mean something in a line, 1003 characters, a zero byte and
// the empty string; each sits beside an integer from -5 to 5.
TEST(IniText, RoundTripsGiveBackWhatWasPut) {
    const std::vector<std::string> values = {
        "a\"b\\c",                               // quote and backslash
        "line\nfeed\r\ttab\x01\x1f\x7f\xc3\xa9", // control characters and UTF-8
        std::string(80, 'q'),
        std::string(81, 'q'),
        std::string(79, 'q') + "\n", // an escape across the split
        std::string(79, 'q') + "\"" + std::string(100, '\\'),
        "  blanks at both ends  ",
        "x = y ; [z]",
        std::string(1000, 'm') + "end",
        "\0zero"s,
        "",
    };
    IniDocument doc;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(Ini_PutString(&doc, "S", "V" + std::to_string(i), values[i]), 0);
        ASSERT_EQ(Ini_PutInt(&doc, "S", "I" + std::to_string(i), static_cast<int>(i) - 5), 0);
    }
    const std::string text = IniDocumentToText(doc);
    // Checks that the first line feed in the text directly follows a CR.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare line feed in the text";
    const IniDocument back = Read(text);
    ASSERT_EQ(back.sections.size(), 1u);
    ASSERT_EQ(back.sections[0].items.size(), 2 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const IniItem* item = IniFindItem(back.sections[0], "V" + std::to_string(i));
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(IniDecodeValue(item->raw), values[i]) << i;
        int value = 0;
        EXPECT_EQ(Ini_GetInt(&back, "S", "I" + std::to_string(i), &value), 1);
        EXPECT_EQ(value, static_cast<int>(i) - 5);
    }
    // Writing the read document again gives the same text, so a read and a write change nothing.
    EXPECT_EQ(IniDocumentToText(back), text);
}

} // namespace
