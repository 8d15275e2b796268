// The in-memory INI document: creation, lookups, puts and gets, and the value encodings.

#include "settings/ini_document.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// CR and LF are not blank here, so IniTrim keeps them; names that hold them are refused by
// HasLineBreakOrZero instead.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Only A-Z are folded; every other byte, including those of UTF-8 characters, must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both names are trimmed before the length check, so " Scope " and "scope" match.
bool EqualNames(std::string_view a, std::string_view b) {
    a = IniTrim(a);
    b = IniTrim(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// -1 marks a non-hex character, which makes IniDecodeValue keep a malformed \x escape as plain
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool HasLineBreakOrZero(std::string_view text) {
    // The explicit length of 3 puts the zero byte into the set; a plain literal would end before
    // it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A name that would not read back as itself is refused instead of writing a file that
// silently loses or renames the item.
bool WritableSectionName(std::string_view name) {
    return !HasLineBreakOrZero(name);
}

bool WritableTag(std::string_view tag) {
    // The reader splits a line at its first '=', skips lines starting with ';' and takes lines
    // starting with '[' as section headers, so such tags would not read back.
    const std::string_view trimmed = IniTrim(tag);
    return !trimmed.empty() && !HasLineBreakOrZero(trimmed) &&
           trimmed.find('=') == std::string_view::npos && trimmed.front() != '[' &&
           trimmed.front() != ';';
}

int Put(IniDocument* document, std::string_view section, std::string_view tag, std::string raw,
        bool quoted) {
    // A null document and an unwritable name give the same result.
    if (document == nullptr || !WritableSectionName(section) || !WritableTag(tag)) {
        return kIniArgumentMissing;
    }
    try {
        // The first matching section receives the item even when a later section has a matching
        // name too.
        IniSection* target = nullptr;
        for (IniSection& s : document->sections) {
            if (EqualNames(s.name, section)) {
                target = &s;
                break;
            }
        }
        if (target == nullptr) {
            document->sections.push_back(IniSection{std::string(IniTrim(section)), {}});
            // The target is taken after push_back, because push_back may move the sections.
            target = &document->sections.back();
        }
        for (IniItem& item : target->items) {
            if (EqualNames(item.tag, tag)) {
                // The new item takes the old one's place; the stored tag is the new spelling.
                item = IniItem{std::string(IniTrim(tag)), std::move(raw), quoted};
                return 0;
            }
        }
        target->items.push_back(IniItem{std::string(IniTrim(tag)), std::move(raw), quoted});
        return 0;
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}

// A missing section and a missing tag both give nullptr.
const IniItem* Find(const IniDocument& document, std::string_view section, std::string_view tag) {
    const IniSection* s = IniFindSection(document, section);
    return s == nullptr ? nullptr : IniFindItem(*s, tag);
}

} // namespace

// Steps back at most three continuation bytes from limit to the lead byte of the character that
// holds byte limit, then keeps that character only if it ends by limit. Example: "a" followed by a
// three-byte character, limit 2: byte 2 is a continuation byte, so start moves to 1, the lead byte
// gives length 3, and 1 + 3 > 2, so the cut is 1.
std::size_t Utf8SafeCut(std::string_view text, std::size_t limit) {
    // This return also makes text[limit] below always lie inside the text.
    if (limit >= text.size()) {
        return text.size();
    }
    std::size_t start = limit;
    while (start > 0 && limit - start < 3 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // A lead byte at limit, or a stray continuation byte (length 1), leaves the cut at limit.
    return (start < limit && start + length > limit) ? start : limit;
}

std::string_view IniTrim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

const IniSection* IniFindSection(const IniDocument& document, std::string_view name) {
    for (const IniSection& s : document.sections) {
        if (EqualNames(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

const IniItem* IniFindItem(const IniSection& section, std::string_view tag) {
    for (const IniItem& item : section.items) {
        if (EqualNames(item.tag, tag)) {
            return &item;
        }
    }
    return nullptr;
}

// Example: a tab and byte 1 become \t and \x01; bytes of 128 and up pass unchanged, so UTF-8 text
// is kept as it is.
std::string IniEncodeValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // Code 0 is encoded like the other control characters, so that a text holding
            // it still fits on one line and reads back whole.
            if (u < 32 || u == 127) {
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0x0F];
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string IniDecodeValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\' || i + 1 == raw.size()) {
            out += c; // a lone backslash at the end is kept as it stands
            continue;
        }
        const char next = raw[++i];
        switch (next) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // Each digit is checked against the end on its own, so an escape near the end reads no
            // byte past it.
            const int high = i + 1 < raw.size() ? HexDigit(raw[i + 1]) : -1;
            const int low = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                out += 'x'; // without two hex digits: the letter itself, like any escape
            }
            break;
        }
        default:
            out += next;
        }
    }
    return out;
}

// The magnitude may reach 2147483648 so that "-2147483648" parses to INT_MIN; "2147483648" gets
// through the loop but is refused by the check after it.
int IniParseInt(std::string_view text, int& value) {
    text = IniTrim(text);
    // Blank text leaves value untouched, so Ini_GetInt keeps the caller's default.
    if (text.empty()) {
        return 0;
    }
    bool negative = false;
    // A lone sign, or any non-digit after it (inner blanks included), gives kIniNotAnInteger.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return kIniNotAnInteger;
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return kIniNotAnInteger;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) {
            return kIniNotAnInteger; // stops before the accumulator could overflow
        }
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > 2147483647LL) {
        return kIniNotAnInteger;
    }
    value = static_cast<int>(result);
    return 1;
}

IniDocument* Ini_New(int sorting) {
    // nothrow new returns nullptr instead of throwing, and that is passed on to the caller.
    auto* document = new (std::nothrow) IniDocument;
    if (document != nullptr) {
        document->sorting = sorting;
    }
    return document;
}

void Ini_Dispose(IniDocument* document) {
    delete document;
}

int Ini_PutInt(IniDocument* document, std::string_view section, std::string_view tag, int value) {
    try {
        // std::to_string can throw bad_alloc before Put is entered, so Put's own catch would not
        // cover it.
        return Put(document, section, tag, std::to_string(value), false);
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}

int Ini_PutString(IniDocument* document, std::string_view section, std::string_view tag,
                  std::string_view text) {
    try {
        // IniEncodeValue allocates before Put is entered, hence this catch as well.
        return Put(document, section, tag, IniEncodeValue(text), true);
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}

int Ini_GetInt(const IniDocument* document, std::string_view section, std::string_view tag,
               int* value) {
    if (document == nullptr || value == nullptr) {
        return kIniArgumentMissing;
    }
    const IniItem* item = Find(*document, section, tag);
    if (item == nullptr) {
        return 0;
    }
    // An item put as an empty string holds empty raw text and gives 0 here, the same as a missing
    // item.
    return IniParseInt(item->raw, *value);
}

int Ini_GetStringIntoBuffer(const IniDocument* document, std::string_view section,
                            std::string_view tag, char* buffer, int size) {
    if (document == nullptr || buffer == nullptr || size <= 0) {
        return kIniArgumentMissing;
    }
    // The buffer is emptied first, so it holds a terminated string on every path after the
    // argument checks, out-of-memory included.
    buffer[0] = '\0';
    const IniItem* item = Find(*document, section, tag);
    if (item == nullptr) {
        return 0;
    }
    try {
        const std::string text = IniDecodeValue(item->raw);
        // size - 1 leaves room for the terminator; a size of 1 gives an empty string with result
        // 1.
        const std::size_t length = Utf8SafeCut(text, static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
        return 1;
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}
