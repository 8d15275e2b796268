#pragma once

// The parameter file's content without files or pop-ups: the sections and tags of the
// parameter block and the teach rows in an INI document, the values a missing item takes,
// and the lists of the items that could not be read.

#include <string>
#include <vector>

#include "params/parameter_block.h"
#include "settings/ini_document.h"

inline constexpr const char* kGeneralInfoSection = "GENERAL INFO";
inline constexpr const char* kFileTypeTag = "FILE TYPE:";
inline constexpr const char* kScopeVersionTag = "SCOPE VERSION:";
inline constexpr const char* kParameterFileType = "Parameter File";
inline constexpr const char* kParameterSection = "PARAMETER";

// The tag of each parameter word in the PARAMETER section, in word order.
extern const char* const kParameterTags[kParameterWordCount];
// The value each parameter word takes when its item cannot be read.
extern const uint16_t kParameterDefaults[kParameterWordCount];

// The tags of the seven stored words of a teach row ("CELL 0" ... "CELL 4", "GROUP",
// "HOLD"); the spare word 7 is never stored. Index = word of the row.
inline constexpr int kStoredTeachRowWords = 7;
extern const char* const kTeachRowTags[kStoredTeachRowWords];
// Defaults of a row's words on load: every cell 1, group 0, hold 10.
extern const uint16_t kTeachRowDefaults[kStoredTeachRowWords];

// "TEACH VECTOR " followed by the row number in decimal.
std::string TeachVectorSectionName(int row);

// Puts the PARAMETER section (17 items in word order) and the sections of teach rows 0 to
// teachRows - 1 (clamped to the block) into the document. Returns 0, or the first negative
// result of a put (the remaining items are still put).
int PutParameterSections(IniDocument& document, const ParameterBlocks& blocks, int teachRows);

// Puts the GENERAL INFO items of a parameter file (file type and the version text) and
// then the parameter sections. Returns 0 or the first negative result.
int PutParameterFile(IniDocument& document, const ParameterBlocks& blocks,
                     const std::string& versionText, int teachRows);

// The names of the items a read had to replace by defaults.
struct ParameterSectionsMissing {
    std::vector<std::string> parameters; // tags ("EXTEACH" for EXTERN TEACH)
    std::vector<std::string> teachRows;  // section names of rows with a missing item
};

// Reads the PARAMETER items and the items of teach rows 0 to teachRows - 1 (clamped to
// the block) into the blocks. An item found as a valid integer is stored as its low 16
// bits; any other item takes its default and is listed. The spare words and the rows from
// teachRows on are left as they are.
ParameterSectionsMissing ReadParameterSections(const IniDocument& document, ParameterBlocks& blocks,
                                               int teachRows);

// The words a parameter file holds (the 17 parameter words and the stored words of teach
// rows 0 to teachRows - 1, clamped to the block) from `from` into `to`; the spare words and
// the rows beyond keep what `to` holds.
void CopyStoredWords(const ParameterBlocks& from, ParameterBlocks& to, int teachRows);

// The operator's texts listing the items that took defaults: the heading, then each name
// followed by a line feed. "" when the list is empty (no message is shown).
std::string MissingParametersText(const std::vector<std::string>& names);
std::string MissingTeachVectorsText(const std::vector<std::string>& sections);

// The GENERAL INFO text under the tag, up to 1023 characters; "" when it is missing.
std::string ReadGeneralInfo(const IniDocument& document, const char* tag);
