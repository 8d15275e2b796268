#pragma once

// INI documents as text: the exact bytes written for a document, and the reading of such
// text into a document. Pure functions, no files.

#include <string>
#include <string_view>

#include "settings/ini_document.h"

// Longest line taken from a text; the rest of a longer line is skipped.
inline constexpr std::size_t kIniMaxLineLength = 1024;
// Tags are cut to this many characters on single-line items, and to the shorter length on
// the numbered lines of a split value, so that no written line exceeds the line limit.
inline constexpr std::size_t kIniMaxTagLength = 255;
inline constexpr std::size_t kIniMaxSplitTagLength = 246;

// The document as written to a file: CR LF line ends, an empty line after each section.
std::string IniDocumentToText(const IniDocument& document);

// Appends the sections of the text to the document, then joins split values in them.
// Never fails on malformed input: lines that are not understood are skipped.
void IniReadText(IniDocument& document, std::string_view text);
