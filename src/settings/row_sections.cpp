// The row colours' pure part: the default table, the row sections of an INI document and
// the table attributes file's general info. No panel: the fuzz target compiles it on its own.

#include <string>
#include <string_view>
#include <vector>

#include "settings/row_colours.h"

namespace {

// The default colours as 0xRRGGBB; DefaultRowColour cycles through them by row.
constexpr int kDefaultColours[kDefaultRowColourCount] = {
    0xFF0000, 0x80FF00, 0x0000FF, 0x000000, 0xFF80C0, 0xFFFF00, 0x808000, 0x800080,
    0x80FFFF, 0xFF0080, 0x400080, 0xFF00FF, 0x008000, 0x408080, 0x800000};

constexpr const char* kTagColour = "Row color";
constexpr const char* kGeneralInfo = "GENERAL INFO";
constexpr const char* kTagFileType = "FILE TYPE:";
constexpr const char* kTagVersion = "SCOPE VERSION:";
// Longest general-info text read back; the buffer adds one byte for the terminator.
constexpr int kGeneralInfoMax = 255;
constexpr const char* kTagRowLabel = "Row specification";

// A colour as the tables show it: 24-bit RGB. Anything else in a file (negative, or the
// transparent marker and above) is no colour.
bool IsColour(int value) {
    // Accepts 0 to 0xFFFFFF inclusive; -1 and 0x1000000 both fail.
    return value >= 0 && value <= 0xFFFFFF;
}

// Returns the empty string unless Ini_GetStringIntoBuffer returns exactly 1. Text longer than the
// buffer is cut by that call.
std::string GeneralInfoText(const IniDocument& document, const char* tag) {
    char buffer[kGeneralInfoMax + 1] = {};
    if (Ini_GetStringIntoBuffer(&document, kGeneralInfo, tag, buffer,
                                static_cast<int>(sizeof buffer)) != 1) {
        return "";
    }
    return buffer;
}

} // namespace

// Negative rows get the first colour. Other rows wrap every 15: row 15 gives 0xFF0000 again, and
// row 17 gives index 2, 0x0000FF.
int DefaultRowColour(int row) {
    if (row < 0) {
        return kDefaultColours[0];
    }
    return kDefaultColours[row % kDefaultRowColourCount];
}

std::string RowSectionName(int row) {
    return "TABLE ATTR OF TEACH VECTOR " + std::to_string(row);
}

// Sections are numbered by vector index from 0. The label is put only when the colour put
// succeeded. The first negative result stops the loop, and rows already put stay in the document.
int PutRowSections(IniDocument& document, const std::vector<RowAttributes>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string section = RowSectionName(static_cast<int>(row));
        int result = Ini_PutInt(&document, section, kTagColour, rows[row].colour);
        if (result >= 0) {
            result = Ini_PutString(&document, section, kTagRowLabel, rows[row].rowLabel);
        }
        if (result < 0) {
            return result;
        }
    }
    return 0;
}

// The cut is at the byte count Utf8SafeCut returns; shorter text comes back whole.
std::string LimitRowLabel(std::string_view rowLabel) {
    return std::string(rowLabel.substr(0, Utf8SafeCut(rowLabel, kRowLabelMax)));
}

// A rowCount of 0 or less gives no rows and an empty list. A colour that is missing, fails to
// read, or lies outside 0..0xFFFFFF is replaced by the row's default, and the section is listed.
// The label is read into a 100-byte buffer, so at most 99 bytes are kept. A failed label read
// leaves the text empty and does not list the row.
RowSectionsRead GetRowSections(const IniDocument& document, int rowCount) {
    RowSectionsRead read;
    for (int row = 0; row < rowCount; ++row) {
        const std::string section = RowSectionName(row);
        RowAttributes attributes;
        int colour = 0;
        if (Ini_GetInt(&document, section, kTagColour, &colour) == 1 && IsColour(colour)) {
            attributes.colour = colour;
        } else {
            attributes.colour = DefaultRowColour(row);
            read.unreadList += section + "\n";
        }
        char buffer[kRowLabelMax + 1] = {};
        if (Ini_GetStringIntoBuffer(&document, section, kTagRowLabel, buffer,
                                    static_cast<int>(sizeof buffer)) == 1) {
            attributes.rowLabel = buffer;
        }
        read.rows.push_back(std::move(attributes));
    }
    return read;
}

// FILE TYPE goes first; the version is put only if that succeeded, otherwise its negative result
// is returned.
int PutTableAttributesInfo(IniDocument& document, const std::string& versionText) {
    const int result =
        Ini_PutString(&document, kGeneralInfo, kTagFileType, kTableAttributesFileType);
    if (result < 0) {
        return result;
    }
    return Ini_PutString(&document, kGeneralInfo, kTagVersion, versionText);
}

std::string TableAttributesFileType(const IniDocument& document) {
    return GeneralInfoText(document, kTagFileType);
}

std::string TableAttributesVersion(const IniDocument& document) {
    return GeneralInfoText(document, kTagVersion);
}
