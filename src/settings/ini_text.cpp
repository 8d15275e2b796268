// INI documents to text and back: the exact lines written and the tolerant line reader.

#include "settings/ini_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparator = " = ";
constexpr std::string_view kSplitMarker = " Line";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

void AppendValue(std::string& out, std::string_view value, bool quoted) {
    if (quoted) {
        out += '"';
    }
    out += value;
    if (quoted) {
        out += '"';
    }
}

// Whether a value written without quotes reads back as the same raw text: the reader
// trims white space, skips empty values and takes a value in quotes as quoted. Values
// put as integers always do; a value joined from a hand-edited file may not.
bool ReadsBackUnquoted(std::string_view raw) {
    return !raw.empty() && !IsBlank(raw.front()) && !IsBlank(raw.back()) &&
           !(raw.size() >= 2 && raw.front() == '"' && raw.back() == '"');
}

void AppendItem(std::string& out, const IniItem& item) {
    const std::string_view tag(item.tag);
    if (item.raw.size() <= kIniMaxValueLineLength) {
        out += tag.substr(0, kIniMaxTagLength);
        out += kSeparator;
        AppendValue(out, item.raw, item.quoted || !ReadsBackUnquoted(item.raw));
        out += kLineEnd;
        return;
    }
    const std::string_view raw(item.raw);
    std::size_t number = 1;
    for (std::size_t at = 0; at < raw.size(); at += kIniMaxValueLineLength, ++number) {
        char counter[24];
        std::snprintf(counter, sizeof counter, "%04zu", number);
        out += tag.substr(0, kIniMaxSplitTagLength);
        out += kSplitMarker;
        out += counter;
        out += kSeparator;
        // Segments are always quoted: the reader trims white space around a value and
        // takes a value in quotes as quoted, so an unquoted segment could change.
        AppendValue(out, raw.substr(at, kIniMaxValueLineLength), true);
        out += kLineEnd;
    }
}

// The number of a split-value tag ("NAME Line0002" gives 2, as text without leading
// zeros), or nothing when the tag does not end in " Line" and digits.
std::optional<std::string_view> SplitNumber(std::string_view tag, std::string_view* name) {
    std::size_t digits = tag.size();
    while (digits > 0 && tag[digits - 1] >= '0' && tag[digits - 1] <= '9') {
        --digits;
    }
    if (digits == tag.size() || digits < kSplitMarker.size() ||
        tag.substr(digits - kSplitMarker.size(), kSplitMarker.size()) != kSplitMarker) {
        return std::nullopt;
    }
    if (name != nullptr) {
        *name = IniTrim(tag.substr(0, digits - kSplitMarker.size()));
    }
    std::string_view number = tag.substr(digits);
    while (number.size() > 1 && number.front() == '0') {
        number.remove_prefix(1);
    }
    return number;
}

void JoinSplitValues(IniSection& section) {
    std::vector<IniItem> joined;
    joined.reserve(section.items.size());
    for (std::size_t i = 0; i < section.items.size();) {
        std::string_view name;
        const auto first = SplitNumber(section.items[i].tag, &name);
        if (!first || *first != "1") {
            joined.push_back(std::move(section.items[i]));
            ++i;
            continue;
        }
        IniItem whole{std::string(name), std::move(section.items[i].raw), section.items[i].quoted};
        for (++i; i < section.items.size(); ++i) {
            const auto next = SplitNumber(section.items[i].tag, nullptr);
            if (!next || *next == "1") {
                break;
            }
            whole.raw += section.items[i].raw;
        }
        joined.push_back(std::move(whole));
    }
    section.items = std::move(joined);
}

void ReadLine(IniDocument& document, std::size_t firstNew, std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    if (line.empty() || line.front() == ';') {
        return;
    }
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos || !IniTrim(line.substr(close + 1)).empty()) {
            return;
        }
        document.sections.push_back(
            IniSection{std::string(IniTrim(line.substr(1, close - 1))), {}});
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || document.sections.size() == firstNew) {
        return; // not an item, or an item before the first section of this text
    }
    const std::string_view tag = IniTrim(line.substr(0, equals));
    std::string_view value = IniTrim(line.substr(equals + 1));
    if (tag.empty() || value.empty()) {
        return;
    }
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (quoted) {
        value = value.substr(1, value.size() - 2);
    }
    document.sections.back().items.push_back(IniItem{std::string(tag), std::string(value), quoted});
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

} // namespace

std::string IniDocumentToText(const IniDocument& document) {
    std::string out;
    for (const IniSection& section : document.sections) {
        out += '[';
        out += section.name;
        out += ']';
        out += kLineEnd;
        for (const IniItem& item : section.items) {
            AppendItem(out, item);
        }
        out += kLineEnd;
    }
    return out;
}

void IniReadText(IniDocument& document, std::string_view text) {
    const std::size_t firstNew = document.sections.size();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end])) {
            ++end;
        }
        const std::size_t length = std::min(end - at, kIniMaxLineLength);
        ReadLine(document, firstNew, text.substr(at, length));
        if (end == text.size()) {
            break;
        }
        // CR LF and LF CR end one line; two equal terminators in a row end two.
        const char terminator = text[end];
        at = end + 1;
        if (at < text.size() && terminator != '\0' && text[at] != terminator &&
            (text[at] == '\r' || text[at] == '\n')) {
            ++at;
        }
    }
    for (std::size_t i = firstNew; i < document.sections.size(); ++i) {
        JoinSplitValues(document.sections[i]);
    }
}
