// INI documents read from and written to files, through the platform's file functions.

#include <new>
#include <string>

#include "platform/timefiles.h"
#include "settings/ini_document.h"
#include "settings/ini_text.h"

int Ini_ReadFromFile(IniDocument* document, const std::string& path) {
    if (document == nullptr || path.empty()) {
        return kIniArgumentMissing;
    }
    try {
        std::string bytes;
        if (ReadWholeFile(path, bytes) < 0) {
            return kIniCannotOpenForReading;
        }
        IniReadText(*document, bytes);
        return 0;
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}

int Ini_WriteToFile(const IniDocument* document, const std::string& path) {
    if (document == nullptr || path.empty()) {
        return kIniArgumentMissing;
    }
    try {
        // The file is replaced only after the whole text was written beside it.
        return WriteFileReplacing(path, IniDocumentToText(*document)) == 0 ? 0
                                                                           : kIniCannotCreateFile;
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}
