// The document operations: puts, lookups, integer and string gets and their results.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

using namespace std::string_literals;

// Ini_New(0) gives a document with no sections that takes puts; Ini_Dispose is also called with
// null, so disposal must accept it.
TEST(IniDocument, NewAndDispose) {
    IniDocument* doc = Ini_New(0);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->sections.empty());
    EXPECT_EQ(Ini_PutInt(doc, "S", "T", 1), 0);
    Ini_Dispose(doc);
    Ini_Dispose(nullptr);
}

// Sections and items keep the order of their first put. The put of " b "/" one " matches B/ONE
// after trimming and regardless of case, and replaces that item in place: the tag takes the new
// spelling "one" and the item becomes quoted, as string puts are, while TWO from an integer put is
// not.
TEST(IniDocument, PutsKeepOrderAndReplaceInPlace) {
    IniDocument doc;
    ASSERT_EQ(Ini_PutInt(&doc, "B", "ONE", 1), 0);
    ASSERT_EQ(Ini_PutInt(&doc, "A", "X", 9), 0);
    ASSERT_EQ(Ini_PutInt(&doc, "B", "TWO", 2), 0);
    ASSERT_EQ(Ini_PutString(&doc, " b ", " one ", "uno"), 0); // same section and tag
    ASSERT_EQ(doc.sections.size(), 2u);
    EXPECT_EQ(doc.sections[0].name, "B");
    EXPECT_EQ(doc.sections[1].name, "A");
    ASSERT_EQ(doc.sections[0].items.size(), 2u);
    EXPECT_EQ(doc.sections[0].items[0].tag, "one");
    EXPECT_EQ(doc.sections[0].items[0].raw, "uno");
    EXPECT_TRUE(doc.sections[0].items[0].quoted);
    EXPECT_EQ(doc.sections[0].items[1].tag, "TWO");
    EXPECT_FALSE(doc.sections[0].items[1].quoted);
}

// Each case is a name the reader could not give back: an empty or blank tag, one with '=', CR, LF
// or a zero byte, one starting with '[' or, after blanks, ';', or a section with CR or LF.
TEST(IniDocument, PutsRefuseArgumentsThatCannotBeWrittenOrReadBack) {
    struct Case {
        std::string section;
        std::string tag;
    };
    // The s suffix keeps the zero byte of "A\0B"s and what follows; a plain literal would end at
    // the zero.
    const std::vector<Case> cases = {
        {"S", ""},   {"S", "  \t"}, {"S", "A=B"},   {"S", "A\nB"}, {"S", "A\rB"},
        {"S", "[A"}, {"S", " ;A"},  {"S", "A\0B"s}, {"S\nT", "A"}, {"S\r", "A"},
    };
    IniDocument doc;
    for (const auto& c : cases) {
        EXPECT_EQ(Ini_PutInt(&doc, c.section, c.tag, 1), kIniArgumentMissing) << c.tag;
        EXPECT_EQ(Ini_PutString(&doc, c.section, c.tag, "v"), kIniArgumentMissing) << c.tag;
    }
    EXPECT_TRUE(doc.sections.empty());
    EXPECT_EQ(Ini_PutInt(nullptr, "S", "T", 1), kIniArgumentMissing);
    EXPECT_EQ(Ini_PutString(nullptr, "S", "T", "v"), kIniArgumentMissing);
    // Blanks and colons are ordinary tag characters; "[" and "]" inside a section name too.
    EXPECT_EQ(Ini_PutString(&doc, "[a] b", "FILE TYPE: x;y]", "v"), 0);
    IniDocument back;
    // After a write to text and a read back, "[A] B" still finds "[a] b", since case is ignored.
    IniReadText(back, IniDocumentToText(doc));
    char buffer[8];
    EXPECT_EQ(Ini_GetStringIntoBuffer(&back, "[A] B", "file type: x;y]", buffer, 8), 1);
    EXPECT_STREQ(buffer, "v");
}

// result is what Ini_GetInt must return and value what the output must then hold.
struct IntCase {
    std::string line; // the value as it stands in the file
    int result;
    int value;
};

// Only an optional sign and decimal digits within int range count, after quotes and blanks are
// stripped: 2147483648, "0x10" and "12abc" give kIniNotAnInteger and leave the output alone, and
// an empty or blank quoted value reads as missing. The minimum is written -2147483647 - 1 because
// 2147483648 does not fit in int.
TEST(IniDocument, GetIntAcceptsOnlyDecimalIntegersInRange) {
    constexpr int kUntouched = 12345;
    const std::vector<IntCase> cases = {
        {"42", 1, 42},
        {"\" 42 \"", 1, 42},
        {"\"\t42\t\"", 1, 42},
        {"\"42\"", 1, 42},
        {"+7", 1, 7},
        {"-0", 1, 0},
        {"007", 1, 7},
        {"2147483647", 1, 2147483647},
        {"-2147483648", 1, -2147483647 - 1},
        {"2147483648", kIniNotAnInteger, kUntouched},
        {"-2147483649", kIniNotAnInteger, kUntouched},
        {"1099511627776", kIniNotAnInteger, kUntouched}, // 2^40
        {"99999999999999999999999999", kIniNotAnInteger, kUntouched},
        {"12abc", kIniNotAnInteger, kUntouched},
        {"-5021x", kIniNotAnInteger, kUntouched},
        {"3.5", kIniNotAnInteger, kUntouched},
        {"0x10", kIniNotAnInteger, kUntouched},
        {"4 2", kIniNotAnInteger, kUntouched},
        {"- 4", kIniNotAnInteger, kUntouched},
        {"+-3", kIniNotAnInteger, kUntouched},
        {"-", kIniNotAnInteger, kUntouched},
        {"\"abc", kIniNotAnInteger, kUntouched},
        {"\"  \"", 0, kUntouched},
        {"\"\"", 0, kUntouched},
    };
    for (const auto& c : cases) {
        IniDocument doc;
        // Each case becomes V in section S; the lookup as "s"/"v" shows case does not matter.
        IniReadText(doc, "[S]\r\nV = " + c.line + "\r\n");
        int value = kUntouched;
        EXPECT_EQ(Ini_GetInt(&doc, "s", "v", &value), c.result) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

// A missing tag or section returns 0 and leaves the output as it was; null arguments return
// kIniArgumentMissing.
TEST(IniDocument, GetsReportMissingItemsAndArguments) {
    IniDocument doc;
    ASSERT_EQ(Ini_PutInt(&doc, "S", "T", 5), 0);
    int value = 3;
    EXPECT_EQ(Ini_GetInt(&doc, "S", "U", &value), 0);
    EXPECT_EQ(Ini_GetInt(&doc, "R", "T", &value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(Ini_GetInt(nullptr, "S", "T", &value), kIniArgumentMissing);
    EXPECT_EQ(Ini_GetInt(&doc, "S", "T", nullptr), kIniArgumentMissing);

    // Prefilled so the miss below shows the buffer is cleared to an empty string.
    char buffer[8] = "junk";
    EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "S", "U", buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Ini_GetStringIntoBuffer(nullptr, "S", "T", buffer, 8), kIniArgumentMissing);
    EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "S", "T", nullptr, 8), kIniArgumentMissing);
    EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "S", "T", buffer, 0), kIniArgumentMissing);
    // An integer item read as text gives its digits.
    EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "S", "T", buffer, 8), 1);
    EXPECT_STREQ(buffer, "5");
}

// The size counts the terminating zero, and a UTF-8 sequence that would be cut is dropped whole:
// "a" plus a two-byte sequence with size 3 leaves room for 2 bytes, which would split it, so only
// "a" stays. Non-UTF-8 bytes are cut at the byte, and a cut string still returns 1.
TEST(IniDocument, StringsAreCutToTheBufferWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        int size;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abcdef", 1, ""},
        {"abcdef", 4, "abc"},
        {"abc", 4, "abc"},
        {"a\xc3\xa9", 3, "a"},
        {"a\xc3\xa9", 4, "a\xc3\xa9"},
        {"\xe2\x82\xac\xe2\x82\xac", 6, "\xe2\x82\xac"},
        {"\xe2\x82\xac!", 3, ""},
        {"\xff\xfe\xfd", 3, "\xff\xfe"}, // not UTF-8: cut anywhere
    };
    for (const auto& c : cases) {
        IniDocument doc;
        ASSERT_EQ(Ini_PutString(&doc, "S", "T", c.text), 0);
        // Exactly `size` bytes plus a guard that must stay as it is.
        std::vector<char> buffer(static_cast<std::size_t>(c.size) + 1, '#');
        EXPECT_EQ(Ini_GetStringIntoBuffer(&doc, "S", "T", buffer.data(), c.size), 1);
        EXPECT_EQ(std::string(buffer.data()), c.expected) << c.text << " " << c.size;
        EXPECT_EQ(buffer.back(), '#');
    }
}

// Known escapes decode to their character; an unknown one, or \x without two hex digits, loses
// only its backslash, and a final lone backslash stays.
TEST(IniDocument, DecodingOfEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\n\\r\\t", "\n\r\t"}, {"\\\\", "\\"},     {"\\\"", "\""},           {"\\q", "q"},
        {"\\x41\\x4a", "AJ"},    {"\\x00", "\0"s},   {"\\xZZ", "xZZ"},         {"\\x4", "x4"},
        {"\\x4g", "x4g"},        {"end\\", "end\\"}, {"\xc3\xa9", "\xc3\xa9"},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(IniDecodeValue(raw), text) << raw;
    }
    // For each byte value the encoding round-trips and holds no CR, LF or zero byte; a quote
    // appears only escaped, at index 1 after its backslash.
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        const std::string encoded = IniEncodeValue(one);
        EXPECT_EQ(IniDecodeValue(encoded), one) << c;
        EXPECT_EQ(encoded.find_first_of("\r\n\""s + '\0'), c == '"' ? 1u : std::string::npos) << c;
    }
}

} // namespace
