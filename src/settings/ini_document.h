#pragma once

// INI documents: named sections of tagged values, kept in the order they were created or
// read, and the operations the settings files use on them. Lookups of sections and tags
// ignore letter case and surrounding white space; the first match wins. Values are held as
// the raw text of the file (escape sequences still encoded, surrounding quotes removed).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Results of the operations (0 or 1 for success, as each operation states).
inline constexpr int kIniArgumentMissing = -65; // also: a name that cannot be written
inline constexpr int kIniOutOfMemory = -12;
inline constexpr int kIniCannotOpenForReading = -5001;
inline constexpr int kIniReadError = -5002;
inline constexpr int kIniCannotCreateFile = -93;
inline constexpr int kIniNotAnInteger = -5021;

// Values longer than this (encoded) are written as numbered "Line0001" ... items.
inline constexpr std::size_t kIniMaxValueLineLength = 80;

struct IniItem {
    std::string tag; // trimmed
    std::string raw; // encoded text, without surrounding quotes
    bool quoted = false;
};

struct IniSection {
    std::string name; // trimmed
    std::vector<IniItem> items;
};

struct IniDocument {
    int sorting = 0; // kept for callers; this program never sorts
    std::vector<IniSection> sections;
};

// A new empty document, or nullptr when memory is short.
IniDocument* Ini_New(int sorting);
// Frees the document with all its sections and items; nullptr is allowed.
void Ini_Dispose(IniDocument* document);

// Reads the file and adds its sections to the document: 0, or a negative result.
int Ini_ReadFromFile(IniDocument* document, const std::string& path);
// Writes the whole document, replacing the file only when everything was written, so a
// failed write leaves the previous file whole: 0, or a negative result.
int Ini_WriteToFile(const IniDocument* document, const std::string& path);

// Store a value under the tag, replacing an existing item of that tag in place; a
// missing section is created at the end. 0, or a negative result (also for a section
// name or tag that could not be read back: empty tag, line breaks, "=" in the tag, a
// tag beginning with "[" or ";").
int Ini_PutInt(IniDocument* document, std::string_view section, std::string_view tag, int value);
int Ini_PutString(IniDocument* document, std::string_view section, std::string_view tag,
                  std::string_view text);

// 1 found and valid (value set); 0 missing or blank (value untouched); kIniNotAnInteger
// when the text is not a 32-bit decimal integer; negative on a missing argument.
int Ini_GetInt(const IniDocument* document, std::string_view section, std::string_view tag,
               int* value);
// 1 found (buffer holds the decoded text, cut to size - 1 bytes without splitting a UTF-8
// character, and terminated); 0 missing (buffer empty); negative on a missing argument.
int Ini_GetStringIntoBuffer(const IniDocument* document, std::string_view section,
                            std::string_view tag, char* buffer, int size);

// Pure helpers, shared by the text reader and writer.

// First section / item whose name matches, ignoring case and surrounding white space.
const IniSection* IniFindSection(const IniDocument& document, std::string_view name);
const IniItem* IniFindItem(const IniSection& section, std::string_view tag);
// Escape encoding as written for string values, and its decoding.
std::string IniEncodeValue(std::string_view text);
std::string IniDecodeValue(std::string_view raw);
// 1 with value set, 0 blank, kIniNotAnInteger otherwise.
int IniParseInt(std::string_view text, int& value);
// The text with blanks, tabs, vertical tabs and form feeds removed at both ends.
std::string_view IniTrim(std::string_view text);
// Length of the longest prefix of at most `limit` bytes that does not end inside a UTF-8
// character. Bytes that are not well-formed UTF-8 are cut anywhere.
std::size_t Utf8SafeCut(std::string_view text, std::size_t limit);
