// The real operator's dialogs: modal Qt dialogs over the window the operator is
// working in. The pop-up functions of popups.h call these when the scripted operator
// is not active.

#include <algorithm>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

#include "platform/popup_dialogs.h"
#include "platform/popup_fit.h"
#include "platform/registry.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.c_str());
}

// The dialog's owner: the modal window on top, else the active window (none at start).
QWidget* DialogParent() {
    platform_detail::App();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// While the program shows the busy cursor, a dialog that waits for the operator still
// gets the arrow.
class ArrowCursorGuard {
public:
    ArrowCursorGuard() : active_(QApplication::overrideCursor() != nullptr) {
        if (active_) {
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        }
    }
    ~ArrowCursorGuard() {
        if (active_) {
            QApplication::restoreOverrideCursor();
        }
    }
    ArrowCursorGuard(const ArrowCursorGuard&) = delete;
    ArrowCursorGuard& operator=(const ArrowCursorGuard&) = delete;

private:
    bool active_;
};

// A file dialog that can be made impossible to cancel (Escape and the close box are
// ignored as well as the hidden Cancel button).
class FileChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void setCancelAllowed(bool allowed) {
        cancelAllowed_ = allowed;
        if (auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
                cancel->setVisible(allowed);
            }
        }
    }
    void reject() override {
        if (cancelAllowed_) {
            QFileDialog::reject();
        }
    }

private:
    bool cancelAllowed_ = true;
};

// "*.ini" -> {"*.ini", "All files (*)"}; several patterns may be separated by ';'.
QStringList NameFilters(const std::string& filter) {
    const QString allFiles = QStringLiteral("All files (*)");
    QString patterns = FromUtf8(filter).trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns = patterns.simplified();
    if (patterns.isEmpty() || patterns == QLatin1String("*") || patterns == QLatin1String("*.*")) {
        return {allFiles};
    }
    return {patterns, allFiles};
}

// Cuts a text to at most maxBytes bytes of UTF-8 without splitting a character, so the
// answer fits what the program asked for also with characters beyond ASCII.
std::string CutToBytes(const QString& text, int maxBytes) {
    QString cut = text;
    while (cut.toUtf8().size() > maxBytes) {
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    }
    return cut.toStdString();
}

} // namespace

namespace platform_detail {

int ShowMessageDialog(const std::string& title, const std::string& message) {
    ArrowCursorGuard cursor;
    QMessageBox box(DialogParent());
    box.setWindowTitle(FromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromUtf8(message));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    FitMessageBox(box);
    box.exec();
    return 0;
}

int ShowConfirmDialog(const std::string& title, const std::string& message) {
    ArrowCursorGuard cursor;
    QMessageBox box(DialogParent());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(FromUtf8(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromUtf8(message));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box answer no.
    box.setEscapeButton(QMessageBox::No);
    FitMessageBox(box);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes) ? 1 : 0;
}

int ShowPromptDialog(const std::string& title, const std::string& message, std::string& response,
                     int maxLength) {
    ArrowCursorGuard cursor;
    QDialog dialog(DialogParent());
    dialog.setWindowTitle(FromUtf8(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(FromUtf8(message), &dialog);
    label->setObjectName(QStringLiteral("promptMessage"));
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("promptResponse"));
    // A negative length means no limit of the program's own.
    const int limit = maxLength < 0 ? 32767 : std::min(maxLength, 32767);
    edit->setMaxLength(limit);
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    edit->setFocus();

    if (dialog.exec() != QDialog::Accepted) {
        response.clear();
        return -1;
    }
    response = CutToBytes(edit->text(), limit);
    return 0;
}

int ShowFileDialog(const FileSelectRequest& request, std::string& path) {
    ArrowCursorGuard cursor;
    const QString folder =
        request.defaultDirectory.empty() ? QDir::currentPath() : FromUtf8(request.defaultDirectory);
    FileChooser dialog(DialogParent(), FromUtf8(request.title), folder);
    // The program asks about overwriting itself where it matters.
    QFileDialog::Options options =
        QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite;
    if (!request.allowNewFolders) {
        options |= QFileDialog::ReadOnly; // no new folders, no renaming or deleting
    }
    dialog.setOptions(options);
    const bool load = request.button == VAL_LOAD_BUTTON;
    dialog.setAcceptMode(load ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(load ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(request.filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.setDirectory(folder);
    if (!request.defaultName.empty()) {
        dialog.selectFile(FromUtf8(request.defaultName));
    }
    dialog.setCancelAllowed(request.allowCancel);

    path.clear();
    if (dialog.exec() != QDialog::Accepted) {
        return VAL_NO_FILE_SELECTED;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return VAL_NO_FILE_SELECTED;
    }
    const QFileInfo info(chosen.front());
    path = QDir::toNativeSeparators(info.absoluteFilePath()).toStdString();
    return info.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
}

int ShowPrinterDialog(const std::string& title, std::string& printerName) {
    ArrowCursorGuard cursor;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, DialogParent());
    if (!title.empty()) {
        dialog.setWindowTitle(FromUtf8(title));
    }
    // Only the choice of printer (or file) reaches the print; page ranges and copies
    // would be silently ignored, so they are not offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);

    printerName.clear();
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    QString name;
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        name = printer.outputFileName();
        // The report prints to a file only for names ending in ".pdf".
        if (!name.isEmpty() && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            name += QLatin1String(".pdf");
        }
        name = QDir::toNativeSeparators(name);
    } else {
        name = printer.printerName();
    }
    if (name.isEmpty()) {
        return 0;
    }
    printerName = name.toStdString();
    return 1;
}

} // namespace platform_detail
