// The parameter file's sections without files or pop-ups: the tags and defaults, the
// reading of hand-edited values, and the lists of items that took defaults.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "params/parameter_block.h"
#include "params/parameter_file_sections.h"
#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

// The tags and load defaults of the 17 parameter words, written out here on their own.
struct ParameterCase {
    // One row of the expected table. `tag` is the item name written under PARAMETER. `listedAs` is
    // the name ReadParameterSections puts in its missing list; it differs from the tag only for
    // EXTERN TEACH. `defaultValue` is the word loaded when the item is absent or unreadable.
    const char* tag;
    const char* listedAs;
    uint16_t defaultValue;
};
// Indexed by word number, so the order must follow the PW_ word order. The tests compare item w of
// the written section with entry w of this table.
constexpr ParameterCase kParameters[kParameterWordCount] = {
    {"POWER", "POWER", 500},
    {"POWER MODE", "POWER MODE", 0},
    {"AVERAGE", "AVERAGE", 1},
    {"EVALUATION MODE", "EVALUATION MODE", 1},
    {"HOLD FAIL", "HOLD FAIL", 10},
    {"INTLIM", "INTLIM", 0},
    {"MAX VEC NO", "MAX VEC NO", 1},
    {"DIGITAL OUTMODE", "DIGITAL OUTMODE", 0},
    {"TRIGGER", "TRIGGER", 0},
    {"EXTERN TEACH", "EXTEACH", 0},
    {"CALCULATION MODE", "CALCULATION MODE", 0},
    {"DYNWIN LO", "DYNWIN LO", 3200},
    {"DYNWIN HI", "DYNWIN HI", 3300},
    {"COLOR GROUP", "COLOR GROUP", 0},
    {"LED MODE", "LED MODE", 0},
    {"GAIN", "GAIN", 5},
    {"INTEGRAL", "INTEGRAL", 1},
};

// Blocks with a distinct value in every word (none equal to a default).
ParameterBlocks DistinctBlocks() {
    ParameterBlocks b;
    // Parameter word w gets 20000 + 7w, for example word 16 (INTEGRAL) gets 20112. Every one of
    // these is far above the largest default, 3300, so a loaded default always shows as a change.
    for (int w = 0; w < kParameterWordCount; ++w) {
        b.parameters[w] = static_cast<uint16_t>(20000 + 7 * w);
    }
    // Teach word w of row r gets 30000 + 10r + w, for example row 63 HOLD (word 6) gets 30636.
    // Because w stays below 10, no two words in the blocks share a value.
    for (int r = 0; r < kMaxTeachRows; ++r) {
        for (int w = 0; w < kTeachRowWordCount; ++w) {
            TeachWord(b, r, w) = static_cast<uint16_t>(30000 + 10 * r + w);
        }
    }
    return b;
}

// A complete file text as the program writes it for these blocks.
std::string FileText(const ParameterBlocks& blocks, int rows) {
    IniDocument document;
    // A return of 0 is taken as success. The version text given here is what the GENERAL INFO test
    // later reads back as SCOPE VERSION.
    EXPECT_EQ(PutParameterFile(document, blocks, "TALVEX-Vedir V1.1", rows), 0);
    return IniDocumentToText(document);
}

// The result of IniReadText is not checked. A text the reader rejects simply shows up later as
// missing items.
IniDocument Parse(const std::string& text) {
    IniDocument document;
    IniReadText(document, text);
    return document;
}

// Replaces the whole line that starts with `lineStart` (up to its CR LF).
std::string ReplaceLine(std::string text, const std::string& lineStart,
                        const std::string& newLine) {
    // The search includes the CR LF before the line, so only a whole line start can match. "POWER
    // = " therefore never hits "POWER MODE = ". The + 2 steps past the CR LF. A failed find wraps
    // npos + 2 round to a small index, which is why the check compares against npos + 2.
    const size_t at = text.find("\r\n" + lineStart) + 2;
    // The replacement stops before this CR LF, so the line break after the new line is kept.
    const size_t end = text.find("\r\n", at);
    EXPECT_NE(at, std::string::npos + 2) << lineStart;
    return text.replace(at, end - at, newLine);
}

// Only PutParameterSections is called here, so the document holds one PARAMETER section followed
// by one TEACH VECTOR section per row: 1 + 64 = 65 sections. Each value is written as its bare
// decimal number, never quoted.
TEST(ParameterSections, WrittenTagsAndSectionsInWordOrder) {
    const ParameterBlocks blocks = DistinctBlocks();
    IniDocument document;
    ASSERT_EQ(PutParameterSections(document, blocks, 64), 0);
    // 65 = the PARAMETER section plus 64 TEACH VECTOR sections.
    ASSERT_EQ(document.sections.size(), 65u);
    const IniSection& parameters = document.sections[0];
    EXPECT_EQ(parameters.name, "PARAMETER");
    ASSERT_EQ(parameters.items.size(), 17u);
    for (int w = 0; w < kParameterWordCount; ++w) {
        EXPECT_EQ(parameters.items[w].tag, kParameters[w].tag) << w;
        EXPECT_EQ(parameters.items[w].raw, std::to_string(20000 + 7 * w)) << w;
        EXPECT_FALSE(parameters.items[w].quoted) << w;
    }
    // Word indexes 0 to 6 of a teach row: five cells, then GROUP, then HOLD.
    const char* rowTags[] = {"CELL 0", "CELL 1", "CELL 2", "CELL 3", "CELL 4", "GROUP", "HOLD"};
    for (int r = 0; r < 64; ++r) {
        const IniSection& row = document.sections[static_cast<size_t>(r) + 1];
        EXPECT_EQ(row.name, "TEACH VECTOR " + std::to_string(r));
        ASSERT_EQ(row.items.size(), 7u) << r; // the spare word is not stored
        for (int w = 0; w < 7; ++w) {
            EXPECT_EQ(row.items[w].tag, rowTags[w]);
            EXPECT_EQ(row.items[w].raw, std::to_string(30000 + 10 * r + w));
        }
    }
}

// The version 1.0 row count of 31 gives 1 + 31 = 32 sections, numbered TEACH VECTOR 0 to 30.
TEST(ParameterSections, VersionTenWritesThirtyOneRows) {
    IniDocument document;
    ASSERT_EQ(PutParameterSections(document, DistinctBlocks(), 31), 0);
    ASSERT_EQ(document.sections.size(), 32u);
    EXPECT_EQ(document.sections.back().name, "TEACH VECTOR 30");
}

// The blocks start out distinct, so each default is seen to be loaded and not left over. Teach
// cells take 1, GROUP takes 0 and HOLD takes 10. The spare word (word 7) is never read, so it
// keeps 30000 + 10r + 7.
TEST(ParameterSections, EmptyDocumentGivesEveryDefaultAndListsEverything) {
    ParameterBlocks blocks = DistinctBlocks();
    const IniDocument empty;
    const ParameterSectionsMissing missing = ReadParameterSections(empty, blocks, 64);

    ASSERT_EQ(missing.parameters.size(), 17u);
    for (int w = 0; w < kParameterWordCount; ++w) {
        EXPECT_EQ(blocks.parameters[w], kParameters[w].defaultValue) << kParameters[w].tag;
        EXPECT_EQ(missing.parameters[w], kParameters[w].listedAs);
    }
    ASSERT_EQ(missing.teachRows.size(), 64u);
    for (int r = 0; r < 64; ++r) {
        EXPECT_EQ(missing.teachRows[r], "TEACH VECTOR " + std::to_string(r));
        for (int c = 0; c < kTeachCellCount; ++c) {
            EXPECT_EQ(TeachWord(blocks, r, c), 1);
        }
        EXPECT_EQ(TeachWord(blocks, r, TRW_GROUP), 0);
        EXPECT_EQ(TeachWord(blocks, r, TRW_HOLD), 10);
        EXPECT_EQ(TeachWord(blocks, r, TRW_SPARE), 30000 + 10 * r + 7) << "spare kept";
    }
}

// Writing, turning into text, parsing and reading back must give the same seven stored words per
// row. The loop stops at TRW_SPARE because the spare is not stored.
TEST(ParameterSections, RoundTripThroughTextKeepsEveryStoredWord) {
    const ParameterBlocks written = DistinctBlocks();
    const IniDocument document = Parse(FileText(written, 64));
    ParameterBlocks read; // zero spare words: they must stay zero
    const ParameterSectionsMissing missing = ReadParameterSections(document, read, 64);
    EXPECT_TRUE(missing.parameters.empty());
    EXPECT_TRUE(missing.teachRows.empty());
    for (int w = 0; w < kParameterWordCount; ++w) {
        EXPECT_EQ(read.parameters[w], written.parameters[w]) << w;
    }
    for (int r = 0; r < 64; ++r) {
        for (int w = 0; w < TRW_SPARE; ++w) {
            EXPECT_EQ(TeachWord(read, r, w), TeachWord(written, r, w)) << r << "," << w;
        }
        EXPECT_EQ(TeachWord(read, r, TRW_SPARE), 0) << r;
    }
}

// One hand-edited POWER line, and what it gives.
struct ValueCase {
    // Also serves as the generated test name, so it must stay a valid gtest name.
    const char* name;
    const char* line; // replaces "POWER = ..." in the PARAMETER section
    bool read;        // found and valid
    uint16_t power;   // the word afterwards
};

// Printed as a test parameter by what it is, not by its bytes (which hold addresses), so
// that the listed test names stay the same from run to run.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

// The worked cases show two rules. A value that fits a 32-bit int is kept as its low 16 bits: -1
// gives 65535, 70000 − 65536 gives 4464, and 2147483647 (0x7FFFFFFF) gives 0xFFFF = 65535. A value
// that is not a plain integer, or that is beyond that range (2^40), is refused, and the default
// 500 is loaded.
const ValueCase kValueCases[] = {
    {"QuotedInteger", "POWER = \"1234\"", true, 1234},
    {"BlanksAroundDigits", "POWER =   42   ", true, 42},
    {"PlusSign", "POWER = +77", true, 77},
    {"DecimalFraction", "POWER = 12.5", false, 500},
    {"DigitsThenLetters", "POWER = 42abc", false, 500},
    {"BlankInsideDigits", "POWER = 4 2", false, 500},
    {"Hexadecimal", "POWER = 0x20", false, 500},
    {"EmptyValue", "POWER = ", false, 500},
    {"NoEqualsSign", "POWER 600", false, 500},
    {"MinusOneIsLow16Bits", "POWER = -1", true, 65535},
    {"AboveSixteenBitsIsLow16Bits", "POWER = 70000", true, 4464},
    {"LargestInteger", "POWER = 2147483647", true, 65535},
    {"TwoToTheFortyOverflows", "POWER = 1099511627776", false, 500},
    {"LowerCaseTag", "power = 321", true, 321},
};

// Carries no state of its own; each case builds its own text.
class ParameterValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParameterValueTest, PowerLine) {
    const ValueCase& c = GetParam();
    const ParameterBlocks written = DistinctBlocks();
    // Only the POWER line of the PARAMETER section is swapped; everything else keeps the written
    // text.
    const std::string text = ReplaceLine(FileText(written, 64), "POWER = ", c.line);
    // Read into distinct blocks, so a 500 after a refused value can only come from the default,
    // not from earlier memory.
    ParameterBlocks read = DistinctBlocks();
    const ParameterSectionsMissing missing = ReadParameterSections(Parse(text), read, 64);
    EXPECT_EQ(read.parameters[PW_POWER], c.power);
    if (c.read) {
        EXPECT_TRUE(missing.parameters.empty());
    } else {
        EXPECT_EQ(missing.parameters, std::vector<std::string>{"POWER"});
    }
    // Nothing else is disturbed by the one line.
    EXPECT_EQ(read.parameters[PW_POWER_MODE], written.parameters[PW_POWER_MODE]);
    EXPECT_TRUE(missing.teachRows.empty());
}

// Names each case by its `name` so that the listed test names stay the same from run to run.
INSTANTIATE_TEST_SUITE_P(HandEdited, ParameterValueTest, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.name);
                         });

// The EXTERN TEACH line becomes a comment line. The item is then listed under its short name
// EXTEACH, and word PW_EXTERN_TEACH takes its default 0.
TEST(ParameterSections, MissingExternTeachIsListedAsExteach) {
    const std::string text =
        ReplaceLine(FileText(DistinctBlocks(), 64), "EXTERN TEACH = ", "; removed");
    ParameterBlocks read = DistinctBlocks();
    const ParameterSectionsMissing missing = ReadParameterSections(Parse(text), read, 64);
    EXPECT_EQ(missing.parameters, std::vector<std::string>{"EXTEACH"});
    EXPECT_EQ(read.parameters[PW_EXTERN_TEACH], 0);
}

// Lower-cases every letter of the text, section names included; the digit values are unchanged.
// The checks then expect INTEGRAL = 20000 + 7·16 = 20112 and row 63 HOLD = 30000 + 630 + 6 =
// 30636, found without regard to case.
TEST(ParameterSections, LowerCaseSectionsAndTagsAreFound) {
    std::string text = FileText(DistinctBlocks(), 64);
    for (char& ch : text) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    ParameterBlocks read;
    const ParameterSectionsMissing missing = ReadParameterSections(Parse(text), read, 64);
    EXPECT_TRUE(missing.parameters.empty());
    EXPECT_TRUE(missing.teachRows.empty());
    EXPECT_EQ(read.parameters[PW_INTEGRAL], 20000 + 7 * 16);
    EXPECT_EQ(TeachWord(read, 63, TRW_HOLD), 30000 + 630 + 6);
}

// PutParameterFile puts another section ahead of PARAMETER, hence index 1. Without PARAMETER, all
// 17 words are listed in word order, from POWER to INTEGRAL, and take defaults (DYNWIN LO 3200).
// The rows are still read: row 40 cell 2 gives 30402.
TEST(ParameterSections, MissingParameterSectionListsAllSeventeenAndLoadsTheRows) {
    IniDocument document = Parse(FileText(DistinctBlocks(), 64));
    ASSERT_EQ(document.sections[1].name, "PARAMETER");
    document.sections.erase(document.sections.begin() + 1);
    ParameterBlocks read;
    const ParameterSectionsMissing missing = ReadParameterSections(document, read, 64);
    ASSERT_EQ(missing.parameters.size(), 17u);
    EXPECT_EQ(missing.parameters.front(), "POWER");
    EXPECT_EQ(missing.parameters.back(), "INTEGRAL");
    EXPECT_TRUE(missing.teachRows.empty());
    EXPECT_EQ(read.parameters[PW_DYNWIN_LO], 3200);
    EXPECT_EQ(TeachWord(read, 40, 2), 30000 + 400 + 2);
}

// Each find starts at row 7's header, so it hits row 7's lines. Renaming the tag to GRUOP makes
// GROUP missing, and "HOLD = x" makes HOLD unreadable. Two faults in one row still list that row
// once. Row 7 cell 4 (30074) and row 8 GROUP (30085) keep their file values.
TEST(ParameterSections, RowWithOneMissingItemIsListedOnceAndKeepsTheRest) {
    const std::string full = FileText(DistinctBlocks(), 64);
    // Drop GROUP and HOLD of row 7 only.
    const size_t section = full.find("[TEACH VECTOR 7]");
    std::string text = full;
    const size_t group = text.find("GROUP = ", section);
    text.replace(group, 5, "GRUOP");
    const size_t hold = text.find("HOLD = ", section);
    text.replace(hold, 7, "HOLD = x");
    ParameterBlocks read;
    const ParameterSectionsMissing missing = ReadParameterSections(Parse(text), read, 64);
    EXPECT_EQ(missing.teachRows, std::vector<std::string>{"TEACH VECTOR 7"});
    EXPECT_EQ(TeachWord(read, 7, TRW_GROUP), 0);
    EXPECT_EQ(TeachWord(read, 7, TRW_HOLD), 10);
    EXPECT_EQ(TeachWord(read, 7, 4), 30000 + 70 + 4);
    EXPECT_EQ(TeachWord(read, 8, TRW_GROUP), 30000 + 80 + 5);
}

// With a count of 31, only rows 0 to 30 are read from the empty document and defaulted. Rows 31 to
// 63 keep what memory held, for example row 31 word w = 30310 + w.
TEST(ParameterSections, VersionTenReadsThirtyOneRowsAndLeavesTheOthers) {
    ParameterBlocks read = DistinctBlocks();
    const ParameterSectionsMissing missing = ReadParameterSections(IniDocument{}, read, 31);
    ASSERT_EQ(missing.teachRows.size(), 31u);
    EXPECT_EQ(missing.teachRows.back(), "TEACH VECTOR 30");
    EXPECT_EQ(TeachWord(read, 30, TRW_HOLD), 10);
    for (int w = 0; w < kTeachRowWordCount; ++w) {
        EXPECT_EQ(TeachWord(read, 31, w), 30000 + 310 + w);
        EXPECT_EQ(TeachWord(read, 63, w), 30000 + 630 + w);
    }
}

// An empty list gives an empty text. Otherwise a fixed heading is followed by each name and its
// own newline; the texts are compared exactly.
TEST(ParameterSections, ListTexts) {
    EXPECT_EQ(MissingParametersText({}), "");
    EXPECT_EQ(MissingTeachVectorsText({}), "");
    EXPECT_EQ(MissingParametersText({"POWER", "EXTEACH"}),
              "Following parameter could not be read \nand where set to default "
              "value:\n\nPOWER\nEXTEACH\n");
    EXPECT_EQ(MissingTeachVectorsText({"TEACH VECTOR 31", "TEACH VECTOR 32"}),
              "Following teach vectors could not be read \nand where set to default "
              "value:\n\nTEACH VECTOR 31\nTEACH VECTOR 32\n");
}

// Values are read back as PutParameterFile wrote them, and as empty when the document lacks them.
// A 1500-character value comes back cut to 1023 characters.
TEST(ParameterSections, GeneralInfoIsReadAsWrittenOrEmpty) {
    const IniDocument document = Parse(FileText(DistinctBlocks(), 64));
    EXPECT_EQ(ReadGeneralInfo(document, "FILE TYPE:"), "Parameter File");
    EXPECT_EQ(ReadGeneralInfo(document, "SCOPE VERSION:"), "TALVEX-Vedir V1.1");
    EXPECT_EQ(ReadGeneralInfo(IniDocument{}, "FILE TYPE:"), "");
    // A long text is cut to 1023 characters.
    IniDocument longText;
    ASSERT_EQ(Ini_PutString(&longText, "GENERAL INFO", "FILE TYPE:", std::string(1500, 'a')), 0);
    EXPECT_EQ(ReadGeneralInfo(longText, "FILE TYPE:"), std::string(1023, 'a'));
}

} // namespace
