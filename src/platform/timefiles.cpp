// Time, dates and files: a steady seconds clock, date and time texts, the program's
// folder, path splitting and byte-exact file writing.

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTime>

#include <chrono>
#include <climits>
#include <limits>
#include <map>
#include <memory>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/timefiles.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

// Files kept open for appending, by handle. Handles are never reused.
struct AppendFiles {
    std::map<int, std::unique_ptr<QFile>> files;
    int lastHandle = 0;
};

AppendFiles g_appendFiles;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

int WriteAll(QFile& file, const std::string& bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()) || !file.flush()) {
        return -1;
    }
    return static_cast<int>(written);
}

// The program's folder when no application object exists yet.
QString ExecutableDirWithoutApp() {
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    if (length > 0 && length < 32768) {
        return QFileInfo(QString::fromWCharArray(buffer, static_cast<int>(length))).absolutePath();
    }
#else
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists()) {
        const QString target = self.canonicalFilePath();
        if (!target.isEmpty()) {
            return QFileInfo(target).absolutePath();
        }
    }
#endif
    return QDir::currentPath();
}

} // namespace

double Timer() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string DateStr() {
    return ToUtf8(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
}

std::string TimeStr() {
    return ToUtf8(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void DateTimeStr(std::string& date, std::string& time) {
    // The local date and time need the time zone, which is looked up anew each time (a
    // file check per call); the seconds since the epoch need only the clock.
    static qint64 second = std::numeric_limits<qint64>::min();
    static std::string dateText;
    static std::string timeText;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(now);
        dateText = ToUtf8(local.date().toString(QStringLiteral("MM-dd-yyyy")));
        timeText = ToUtf8(local.time().toString(QStringLiteral("HH:mm:ss")));
        second = now;
    }
    date.assign(dateText);
    time.assign(timeText);
}

std::string GetProjectDir() {
    QString dir = QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath()
                                                          : ExecutableDirWithoutApp();
    dir = QDir::toNativeSeparators(QDir::cleanPath(dir));
    // The root folder keeps its separator; every other folder is given without one.
    while (dir.size() > 1 && (dir.endsWith(u'/') || dir.endsWith(u'\\')) &&
           !(dir.size() == 3 && dir.at(1) == u':')) {
        dir.chop(1);
    }
    return ToUtf8(dir);
}

std::string PathSeparator() {
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}

int GetFileInfo(const std::string& path, long long& size) {
    size = 0;
    const QFileInfo info(FromUtf8(path));
    if (path.empty() || !info.exists() || !info.isFile()) {
        return 0;
    }
    size = info.size();
    return 1;
}

void SplitPath(const std::string& path, std::string& drive, std::string& folder,
               std::string& fileName) {
    size_t start = 0;
    drive.clear();
    // "C:" at the start of a Windows path names the drive.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        drive = path.substr(0, 2);
        start = 2;
    }
    size_t lastSeparator = std::string::npos;
    for (size_t i = start; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            lastSeparator = i;
        }
    }
    if (lastSeparator == std::string::npos) {
        folder.clear();
        fileName = path.substr(start);
    } else {
        folder = path.substr(start, lastSeparator + 1 - start);
        fileName = path.substr(lastSeparator + 1);
    }
}

int AppendToFile(const std::string& path, const std::string& bytes) {
#ifndef _WIN32
    // A record row is appended this way each time (opened, written, closed): plain system
    // calls, without the size query, seek and buffer a file object adds to each.
    if (path.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        return -1;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    return done == bytes.size() && closed ? static_cast<int>(done) : -1;
#else
    // No QIODevice::Text: line ends are written exactly as given.
    QFile file(FromUtf8(path));
    if (path.empty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return -1;
    }
    return WriteAll(file, bytes);
#endif
}

int OpenAppendFile(const std::string& path) {
    auto file = std::make_unique<QFile>(FromUtf8(path));
    if (path.empty() || !file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        return -1;
    }
    if (g_appendFiles.lastHandle == INT_MAX) {
        return -1;
    }
    const int handle = ++g_appendFiles.lastHandle;
    g_appendFiles.files[handle] = std::move(file);
    return handle;
}

int WriteAppendFile(int handle, const std::string& bytes) {
    const auto it = g_appendFiles.files.find(handle);
    if (it == g_appendFiles.files.end()) {
        return -1;
    }
    // Each write reaches the system at once, so a recording survives a crash of the
    // program up to its last row.
    return WriteAll(*it->second, bytes);
}

int CloseAppendFile(int handle) {
    const auto it = g_appendFiles.files.find(handle);
    if (it == g_appendFiles.files.end()) {
        return -1;
    }
    QFile& file = *it->second;
    const bool flushed = file.flush();
    file.close();
    const bool ok = flushed && file.error() == QFileDevice::NoError;
    g_appendFiles.files.erase(it);
    return ok ? 0 : -1;
}

int ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const QFileInfo info(FromUtf8(path));
    if (path.empty() || !info.isFile()) {
        return -1;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError || content.size() > INT_MAX) {
        return -1;
    }
    bytes.assign(content.constData(), static_cast<size_t>(content.size()));
    return static_cast<int>(content.size());
}

int WriteFileReplacing(const std::string& path, const std::string& bytes) {
    if (path.empty() || QFileInfo(FromUtf8(path)).isDir()) {
        return -1;
    }
    // QSaveFile writes a temporary file beside the target and renames it over the
    // target only when everything was written; on failure the old file stays whole.
    // Writing in place (the fallback for folders without write access) is left off,
    // since it would give that guarantee up.
    // Unbuffered: a write the system stops part way (disk full, file size limit) shows in
    // the write's result. Buffered, the rest went out in commit(), which renamed the cut
    // file over the target and still reported success.
    QSaveFile file(FromUtf8(path));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return -1;
    }
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        file.commit();
        return -1;
    }
    return file.commit() ? 0 : -1;
}

int RemoveFile(const std::string& path) {
    const QFileInfo info(FromUtf8(path));
    if (path.empty() || !info.isFile()) {
        return -1;
    }
    return QFile::remove(info.filePath()) ? 0 : -1;
}

std::string TemporaryFileName(const std::string& suffix) {
    // The suffix is only the end of a name: a folder part would place the file
    // elsewhere.
    for (const char c : suffix) {
        if (IsSeparator(c)) {
            return "";
        }
    }
    // A temporary folder that does not exist (TMPDIR naming a missing folder) comes back
    // empty, and the name would then land in the root folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        return "";
    }
    // Creating the file reserves the name, so no other program can take it between
    // this call and the caller's first write.
    QTemporaryFile file(folder + QStringLiteral("/talvex-XXXXXX") + FromUtf8(suffix));
    file.setAutoRemove(false);
    if (!file.open()) {
        return "";
    }
    const QString name = file.fileName();
    file.close();
    return ToUtf8(QDir::toNativeSeparators(name));
}
