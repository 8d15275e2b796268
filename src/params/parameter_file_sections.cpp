/*
 * Maps the parameter block and teach rows to and from INI items. The tag and default tables are
 * indexed by word. The put functions write PARAMETER and one TEACH VECTOR section per row,
 * returning only the first error. ReadParameterSections fills the blocks, substitutes defaults and
 * collects the names of what was missing for the list texts. ReadGeneralInfo fetches the header
 * strings that are compared before a load.
 */
#include "params/parameter_file_sections.h"

#include <algorithm>
#include <iterator>

// Index = ParameterWord, so tag order must follow the enum; a reordered table would read existing
// files into the wrong words.
const char* const kParameterTags[kParameterWordCount] = {
    "POWER",     "POWER MODE",   "AVERAGE",          "EVALUATION MODE",
    "HOLD FAIL", "INTLIM",       "MAX VEC NO",       "DIGITAL OUTMODE",
    "TRIGGER",   "EXTERN TEACH", "CALCULATION MODE", "DYNWIN LO",
    "DYNWIN HI", "COLOR GROUP",  "LED MODE",         "GAIN",
    "INTEGRAL",
};

const uint16_t kParameterDefaults[kParameterWordCount] = {
    500, 0, 1, 1, 10, 0, 1, 0, 0, 0, 0, 3200, 3300, 0, 0, 5, 1,
};

// Indices 0 to 6 of a row; word 7 has no tag, which is why every loop below stops at
// kStoredTeachRowWords.
const char* const kTeachRowTags[kStoredTeachRowWords] = {
    "CELL 0", "CELL 1", "CELL 2", "CELL 3", "CELL 4", "GROUP", "HOLD",
};

const uint16_t kTeachRowDefaults[kStoredTeachRowWords] = {1, 1, 1, 1, 1, 0, 10};

namespace {

// The name listed when a parameter item is missing: its tag, except the short name the
// operator knows EXTERN TEACH by.
const char* MissingParameterName(int word) {
    // Only the listed name changes; the file itself still uses the tag EXTERN TEACH.
    return word == PW_EXTERN_TEACH ? "EXTEACH" : kParameterTags[word];
}

int RowsInBlock(int teachRows) {
    // A negative count stores no rows; a count above 64 stops at the block's 64.
    return std::clamp(teachRows, 0, kMaxTeachRows);
}

void KeepFirstError(int& first, int result) {
    // Once first is nonzero it never changes, so a later error cannot hide the first one;
    // non-negative results are ignored.
    if (first == 0 && result < 0) {
        first = result;
    }
}

std::string ListText(const char* heading, const std::vector<std::string>& names) {
    if (names.empty()) {
        return "";
    }
    std::string text = heading;
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return text;
}

} // namespace

std::string TeachVectorSectionName(int row) {
    return "TEACH VECTOR " + std::to_string(row);
}

int PutParameterSections(IniDocument& document, const ParameterBlocks& blocks, int teachRows) {
    int first = 0;
    for (int w = 0; w < kParameterWordCount; ++w) {
        KeepFirstError(first, Ini_PutInt(&document, kParameterSection, kParameterTags[w],
                                         blocks.parameters[w]));
    }
    const int rows = RowsInBlock(teachRows);
    for (int r = 0; r < rows; ++r) {
        const std::string section = TeachVectorSectionName(r);
        for (int w = 0; w < kStoredTeachRowWords; ++w) {
            KeepFirstError(
                first, Ini_PutInt(&document, section, kTeachRowTags[w], TeachWord(blocks, r, w)));
        }
    }
    return first;
}

int PutParameterFile(IniDocument& document, const ParameterBlocks& blocks,
                     const std::string& versionText, int teachRows) {
    int first = 0;
    KeepFirstError(first,
                   Ini_PutString(&document, kGeneralInfoSection, kFileTypeTag, kParameterFileType));
    KeepFirstError(first,
                   Ini_PutString(&document, kGeneralInfoSection, kScopeVersionTag, versionText));
    // PutParameterSections already returns its own first error; merging it here keeps a GENERAL
    // INFO failure ahead of it.
    KeepFirstError(first, PutParameterSections(document, blocks, teachRows));
    return first;
}

ParameterSectionsMissing ReadParameterSections(const IniDocument& document, ParameterBlocks& blocks,
                                               int teachRows) {
    ParameterSectionsMissing missing;
    for (int w = 0; w < kParameterWordCount; ++w) {
        int value = 0;
        // Any result other than 1 counts as unreadable, and the word takes its default.
        if (Ini_GetInt(&document, kParameterSection, kParameterTags[w], &value) == 1) {
            // Keeps the low 16 bits: 70000 becomes 4464 and -1 becomes 65535.
            blocks.parameters[w] = static_cast<uint16_t>(value);
        } else {
            blocks.parameters[w] = kParameterDefaults[w];
            missing.parameters.emplace_back(MissingParameterName(w));
        }
    }
    const int rows = RowsInBlock(teachRows);
    for (int r = 0; r < rows; ++r) {
        const std::string section = TeachVectorSectionName(r);
        // A row is listed once however many of its seven items are missing, yet only those items
        // take defaults.
        bool rowMissing = false;
        for (int w = 0; w < kStoredTeachRowWords; ++w) {
            int value = 0;
            if (Ini_GetInt(&document, section, kTeachRowTags[w], &value) == 1) {
                TeachWord(blocks, r, w) = static_cast<uint16_t>(value);
            } else {
                TeachWord(blocks, r, w) = kTeachRowDefaults[w];
                rowMissing = true;
            }
        }
        if (rowMissing) {
            missing.teachRows.push_back(section);
        }
    }
    return missing;
}

std::string MissingParametersText(const std::vector<std::string>& names) {
    return ListText("Following parameter could not be read \nand where set to default value:\n\n",
                    names);
}

std::string MissingTeachVectorsText(const std::vector<std::string>& sections) {
    return ListText(
        "Following teach vectors could not be read \nand where set to default value:\n\n",
        sections);
}

std::string ReadGeneralInfo(const IniDocument& document, const char* tag) {
    // A missing or failed item gives an empty string, which fails any comparison with a nonempty
    // expected text.
    char buffer[1024];
    if (Ini_GetStringIntoBuffer(&document, kGeneralInfoSection, tag, buffer,
                                static_cast<int>(sizeof buffer)) != 1) {
        return "";
    }
    return buffer;
}

void CopyStoredWords(const ParameterBlocks& from, ParameterBlocks& to, int teachRows) {
    std::copy(std::begin(from.parameters), std::end(from.parameters), std::begin(to.parameters));
    // Same clamp as RowsInBlock, so this copies exactly the rows a save would store and a load
    // would read.
    const int rows = std::clamp(teachRows, 0, kMaxTeachRows);
    for (int row = 0; row < rows; ++row) {
        for (int word = 0; word < kStoredTeachRowWords; ++word) {
            TeachWord(to, row, word) = TeachWord(from, row, word);
        }
    }
}
