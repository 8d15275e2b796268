// The system's facts about the user's folders.

#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

bool IsWritableFolder(const std::string& folder) {
    // Empty paths and anything that is not an existing folder answer false before the system is
    // asked, so a writable file never counts as a writable folder.
    if (folder.empty() || !FolderExists(folder)) {
        return false;
    }
#ifdef _WIN32
    // On Windows the answer is QFileInfo's writable check of the folder path.
    return QFileInfo(QString::fromStdString(folder)).isWritable();
#else
    // access() applies the user's permissions and the mount's read-only flag alike.
    return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and one set to an empty value both give "".
    return value != nullptr ? std::string(value) : std::string();
}

std::string UserHomeFolder() {
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::homePath())).toStdString();
}

std::string UserDocumentsFolder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location means the system names no documents folder; "" is returned without
    // cleaning.
    if (dir.isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(QDir::cleanPath(dir)).toStdString();
}

bool FolderExists(const std::string& folder) {
    return !folder.empty() && QFileInfo(QString::fromStdString(folder)).isDir();
}

int MakeFolderPath(const std::string& folder) {
    if (folder.empty()) {
        return -1;
    }
    // Qt's mkpath also reports success when the folder already exists, so that case returns 0 too.
    return QDir().mkpath(QString::fromStdString(folder)) ? 0 : -1;
}
