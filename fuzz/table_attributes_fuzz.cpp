// Any text as a table attributes file (or the row sections of the panel settings file): read
// as an INI document, its GENERAL INFO texts and the row sections of both programs (64 and 31
// rows) read as the loader reads them.
//
// What must hold: every row gets a colour the tables can show (24-bit RGB): the file's when
// it is one, otherwise the row's default, and then the row is named in the list of rows not
// read; a row specification is at most 99 bytes; the GENERAL INFO texts fit their 255 bytes.
// Written back and read again, the rows are the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/ini_document.h"
#include "settings/ini_text.h"
#include "settings/row_colours.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void ReadForRows(const IniDocument& document, int rowCount, bool roundTrip) {
    const RowSectionsRead read = GetRowSections(document, rowCount);
    Require(static_cast<int>(read.rows.size()) == rowCount);
    std::string unread;
    for (int row = 0; row < rowCount; ++row) {
        const RowAttributes& attributes = read.rows[static_cast<std::size_t>(row)];
        Require(attributes.colour >= 0 && attributes.colour <= 0xFFFFFF);
        int colour = -1;
        const bool fromFile =
            Ini_GetInt(&document, RowSectionName(row), "Row color", &colour) == 1 && colour >= 0 &&
            colour <= 0xFFFFFF;
        if (fromFile) {
            Require(attributes.colour == colour);
        } else {
            Require(attributes.colour == DefaultRowColour(row));
            unread += RowSectionName(row) + "\n";
        }
        Require(attributes.rowLabel.size() <= static_cast<std::size_t>(kRowLabelMax));
    }
    Require(read.unreadList == unread);

    if (!roundTrip) {
        return;
    }
    IniDocument written;
    Require(PutTableAttributesInfo(written, "TALVEX-Vedir V1.1") == 0);
    Require(PutRowSections(written, read.rows) == 0);
    IniDocument back;
    IniReadText(back, IniDocumentToText(written));
    Require(TableAttributesFileType(back) == kTableAttributesFileType);
    const RowSectionsRead again = GetRowSections(back, rowCount);
    Require(again.unreadList.empty());
    for (int row = 0; row < rowCount; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        Require(again.rows[r].colour == read.rows[r].colour);
        Require(again.rows[r].rowLabel == read.rows[r].rowLabel);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniDocument document;
    IniReadText(document, text);
    Require(TableAttributesFileType(document).size() <= 255);
    Require(TableAttributesVersion(document).size() <= 255);
    // The round trip once: the 31 rows are the first of the 64.
    ReadForRows(document, kRowColourRowsMax, true);
    ReadForRows(document, 31, false);
    return 0;
}
