// Arbitrary bytes as the text of an INI document: it is read, every kind of lookup runs on
// the sections and tags it holds (also spelled in other case and with blanks around), the
// document is written back to text, and that text read again must give the same values.
// Parts of the input are also put as string values into a new document, which must read
// back unchanged. Get buffers have exactly their size on the heap, so AddressSanitizer
// sees any write past them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

struct Lookup {
    int intResult = 0;
    int intValue = 0;
    int stringResult = 0;
    std::string text;
};

Lookup LookUp(const IniDocument& doc, std::string_view section, std::string_view tag,
              int bufferSize) {
    Lookup result;
    result.intValue = -777;
    result.intResult = Ini_GetInt(&doc, section, tag, &result.intValue);
    Require(result.intResult == 1 || result.intResult == 0 || result.intResult == kIniNotAnInteger);
    auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(bufferSize));
    result.stringResult = Ini_GetStringIntoBuffer(&doc, section, tag, buffer.get(), bufferSize);
    Require(result.stringResult == 0 || result.stringResult == 1);
    const std::size_t length = strnlen(buffer.get(), static_cast<std::size_t>(bufferSize));
    Require(length < static_cast<std::size_t>(bufferSize));
    result.text.assign(buffer.get(), length);
    return result;
}

bool Same(const Lookup& a, const Lookup& b) {
    return a.intResult == b.intResult && a.intValue == b.intValue &&
           a.stringResult == b.stringResult && a.text == b.text;
}

std::string OtherSpelling(std::string_view name) {
    std::string out = " \t";
    for (const char c : name) {
        out += (c >= 'a' && c <= 'z')   ? static_cast<char>(c - 32)
               : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32)
                                        : c;
    }
    return out + "\t ";
}

// Sections whose tags the writer changes (cut long tags) or that the reader would join
// with a split value written before them (a tag that ends in " Line" and digits) do not
// read back item for item; every other section must.
bool RoundTripsItemForItem(const IniSection& section) {
    for (const IniItem& item : section.items) {
        if (item.tag.size() > kIniMaxSplitTagLength) {
            return false;
        }
        std::size_t digits = item.tag.size();
        while (digits > 0 && item.tag[digits - 1] >= '0' && item.tag[digits - 1] <= '9') {
            --digits;
        }
        if (digits < item.tag.size() && digits >= 5 &&
            item.tag.compare(digits - 5, 5, " Line") == 0) {
            return false;
        }
    }
    return true;
}

void CheckReadWriteRead(std::string_view text, int bufferSize) {
    IniDocument first;
    IniReadText(first, text);
    const std::string written = IniDocumentToText(first);
    IniDocument second;
    IniReadText(second, written);
    Require(second.sections.size() == first.sections.size());
    // Writing what was read again gives the same text.
    bool allExact = true;
    for (const IniSection& section : first.sections) {
        allExact = allExact && RoundTripsItemForItem(section);
    }
    Require(!allExact || IniDocumentToText(second) == written);

    for (std::size_t s = 0; s < first.sections.size(); ++s) {
        const IniSection& section = first.sections[s];
        Require(second.sections[s].name == section.name);
        const bool exact = RoundTripsItemForItem(section);
        // Only the first section of a name is found; later ones are still looked up.
        const bool reachable = IniFindSection(first, section.name) == &section;
        for (const IniItem& item : section.items) {
            const Lookup a = LookUp(first, section.name, item.tag, bufferSize);
            Require(a.stringResult == 1 || !reachable);
            const Lookup b =
                LookUp(first, OtherSpelling(section.name), OtherSpelling(item.tag), bufferSize);
            Require(Same(a, b));
            const Lookup c = LookUp(second, section.name, item.tag, bufferSize);
            if (exact && reachable) {
                Require(Same(a, c));
            }
        }
        LookUp(first, section.name, "no such tag in here", bufferSize);
    }
}

void CheckPutReadsBack(std::string_view text) {
    IniDocument doc;
    const std::size_t third = text.size() / 3;
    const std::string_view values[] = {text.substr(0, third), text.substr(third, third),
                                       text.substr(2 * third), text};
    for (std::size_t i = 0; i < 4; ++i) {
        Require(Ini_PutString(&doc, "S", "V" + std::to_string(i), values[i]) == 0);
    }
    int number = 0;
    if (text.size() >= 4) {
        std::memcpy(&number, text.data(), 4);
    }
    Require(Ini_PutInt(&doc, "S", "N", number) == 0);
    IniDocument back;
    IniReadText(back, IniDocumentToText(doc));
    Require(back.sections.size() == 1 && back.sections[0].items.size() == 5);
    for (std::size_t i = 0; i < 4; ++i) {
        const IniItem* item = IniFindItem(back.sections[0], "V" + std::to_string(i));
        Require(item != nullptr && item->quoted && IniDecodeValue(item->raw) == values[i]);
    }
    int readBack = number ^ 1; // differs from number, so the read must store it
    Require(Ini_GetInt(&back, "s", "n", &readBack) == 1 && readBack == number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int bufferSize = size == 0 ? 1 : 1 + data[0] % 300;
    CheckReadWriteRead(text, bufferSize);
    CheckPutReadsBack(text.substr(0, 4096));
    return 0;
}
