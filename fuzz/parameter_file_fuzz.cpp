// Any text as a parameter file: read as an INI document, its GENERAL INFO looked up as the
// loader looks it up, and its PARAMETER and TEACH VECTOR sections read into the blocks for
// both programs (64 and 31 teach rows).
//
// What must hold: every parameter word and every stored word of a teach row in the program's
// rows is either the low 16 bits of the integer the file holds for it, or its default, and
// then it is named in the list of what could not be read (a block with defaults, never a
// half-read value); the spare words and the rows beyond the program's are untouched; the
// lists' texts for the operator are built. Written back and read again, the blocks are the
// same.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "params/parameter_block.h"
#include "params/parameter_file_sections.h"
#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool Listed(const std::vector<std::string>& list, const std::string& name) {
    for (const std::string& entry : list) {
        if (entry == name) {
            return true;
        }
    }
    return false;
}

void ReadForRows(const IniDocument& document, int teachRows, bool roundTrip) {
    ParameterBlocks blocks;
    for (int i = 0; i < kTeachBlockWordCount; ++i) {
        blocks.teachRows[i] = static_cast<uint16_t>(0xC000 + i);
    }
    const ParameterSectionsMissing missing = ReadParameterSections(document, blocks, teachRows);
    std::size_t parametersMissing = 0;
    for (int w = 0; w < kParameterWordCount; ++w) {
        int value = 0;
        if (Ini_GetInt(&document, kParameterSection, kParameterTags[w], &value) == 1) {
            Require(blocks.parameters[w] == static_cast<uint16_t>(value));
        } else {
            Require(blocks.parameters[w] == kParameterDefaults[w]);
            ++parametersMissing;
        }
    }
    Require(missing.parameters.size() == parametersMissing);
    const int rows = teachRows < kMaxTeachRows ? teachRows : kMaxTeachRows;
    std::size_t rowsMissing = 0;
    for (int r = 0; r < kMaxTeachRows; ++r) {
        const std::string section = TeachVectorSectionName(r);
        bool rowMissing = false;
        for (int w = 0; w < kTeachRowWordCount; ++w) {
            const uint16_t word = TeachWord(blocks, r, w);
            const uint16_t before = static_cast<uint16_t>(0xC000 + r * kTeachRowWordCount + w);
            if (r >= rows || w >= kStoredTeachRowWords) {
                Require(word == before);
                continue;
            }
            int value = 0;
            if (Ini_GetInt(&document, section, kTeachRowTags[w], &value) == 1) {
                Require(word == static_cast<uint16_t>(value));
            } else {
                Require(word == kTeachRowDefaults[w]);
                rowMissing = true;
            }
        }
        if (rowMissing) {
            ++rowsMissing;
            Require(Listed(missing.teachRows, section));
        }
    }
    Require(missing.teachRows.size() == rowsMissing);
    MissingParametersText(missing.parameters);
    MissingTeachVectorsText(missing.teachRows);

    if (!roundTrip) {
        return;
    }
    // The blocks written as a parameter file and read again give the same blocks, and
    // nothing is missing then.
    IniDocument written;
    Require(PutParameterFile(written, blocks, "TALVEX-Vedir V1.1", teachRows) == 0);
    IniDocument back;
    IniReadText(back, IniDocumentToText(written));
    ParameterBlocks again = blocks;
    const ParameterSectionsMissing none = ReadParameterSections(back, again, teachRows);
    Require(none.parameters.empty() && none.teachRows.empty());
    Require(std::memcmp(&again, &blocks, sizeof blocks) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniDocument document;
    IniReadText(document, text);
    char fileType[256] = {};
    const int found = Ini_GetStringIntoBuffer(&document, kGeneralInfoSection, kFileTypeTag,
                                              fileType, static_cast<int>(sizeof fileType));
    Require(std::strlen(fileType) < sizeof fileType);
    (void)found;
    // The round trip once: the 31 rows are the first of the 64.
    ReadForRows(document, kMaxTeachRows, true);
    ReadForRows(document, 31, false);
    return 0;
}
