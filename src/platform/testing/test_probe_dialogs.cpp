// Test probes for the modal dialogs: describing the one on top and working it as an
// operator would (see test_probes.h).

#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "platform/registry.h"
#include "platform/testing/test_probes.h"

namespace {

std::string Str(const QString& text) {
    return text.toStdString();
}

// Calls platform_detail::App() before asking Qt for the active modal widget. The result is nullptr
// when no modal widget is up, and every probe below turns that into PROBE_NO_MODAL_DIALOG, or into
// an id of 0.
QWidget* ActiveModal() {
    platform_detail::App();
    return QApplication::activeModalWidget();
}

// The numbers given to modal widgets, forgotten with them.
std::vector<std::pair<QPointer<QWidget>, int>>& Numbered() {
    // QPointer turns null when its widget is destroyed, so entries for dialogs that are gone can
    // be recognised and dropped.
    static std::vector<std::pair<QPointer<QWidget>, int>> numbered;
    return numbered;
}

// Gives each distinct modal widget a number that stays the same while the widget lives. Numbers
// start at 1 and only grow, because next is static and is never reset. For example, the first
// dialog seen gets 1 and the second gets 2. If the first is destroyed, the next new dialog gets 3,
// not 1.
int NumberOf(QWidget* widget) {
    static int next = 1;
    auto& numbered = Numbered();
    // Purges destroyed widgets first, so the list only ever holds live numbered widgets.
    std::erase_if(numbered, [](const auto& entry) { return entry.first.isNull(); });
    for (const auto& [known, number] : numbered) {
        if (known == widget) {
            return number;
        }
    }
    numbered.emplace_back(widget, next);
    return next++;
}

// Names of the standard buttons (the same values in QMessageBox and QDialogButtonBox).
std::string StandardName(QDialogButtonBox::StandardButton button) {
    // Returns an empty string for NoButton and for any value not listed. FindButton refuses an
    // empty name, so such buttons can only be found by their label.
    switch (button) {
    case QDialogButtonBox::Ok:
        return "Ok";
    case QDialogButtonBox::Save:
        return "Save";
    case QDialogButtonBox::SaveAll:
        return "SaveAll";
    case QDialogButtonBox::Open:
        return "Open";
    case QDialogButtonBox::Yes:
        return "Yes";
    case QDialogButtonBox::YesToAll:
        return "YesToAll";
    case QDialogButtonBox::No:
        return "No";
    case QDialogButtonBox::NoToAll:
        return "NoToAll";
    case QDialogButtonBox::Abort:
        return "Abort";
    case QDialogButtonBox::Retry:
        return "Retry";
    case QDialogButtonBox::Ignore:
        return "Ignore";
    case QDialogButtonBox::Close:
        return "Close";
    case QDialogButtonBox::Cancel:
        return "Cancel";
    case QDialogButtonBox::Discard:
        return "Discard";
    case QDialogButtonBox::Help:
        return "Help";
    case QDialogButtonBox::Apply:
        return "Apply";
    case QDialogButtonBox::Reset:
        return "Reset";
    case QDialogButtonBox::RestoreDefaults:
        return "RestoreDefaults";
    default:
        return "";
    }
}

// "&Open" -> "Open", "R&&D" -> "R&D".
std::string WithoutMnemonic(const QString& text) {
    // An '&' that has a character after it is dropped, and that next character is kept unchanged.
    // For "R&&D", the first '&' is skipped and the second is appended. A trailing '&' has nothing
    // after it, so "A&" stays "A&".
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return Str(shown);
}

// AutoText, and any other value not listed, is reported as "auto".
std::string FormatName(Qt::TextFormat format) {
    switch (format) {
    case Qt::PlainText:
        return "plain";
    case Qt::RichText:
        return "rich";
    case Qt::MarkdownText:
        return "markdown";
    default:
        return "auto";
    }
}

// What a window frame takes from the width of its title bar: its icon and the close,
// minimise and maximise buttons.
constexpr int kFrameDecoration = 100;

// Maps only the top-left corner from the widget's coordinates to global screen coordinates; width
// and height are copied unchanged.
ProbeRect ScreenRect(const QWidget* widget, const QRect& rect) {
    const QPoint topLeft = widget->mapToGlobal(rect.topLeft());
    return ProbeRect{topLeft.x(), topLeft.y(), rect.width(), rect.height()};
}

// A button paired with its standard name; the name is empty when the button is not a standard one.
struct Button {
    QAbstractButton* widget;
    std::string standard;
};

// A message box's buttons, or those of the dialog's button box.
std::vector<Button> ButtonsOf(QWidget* modal, bool& hasButtonBox) {
    // A message box is tried first, and its buttons' standard values are cast through int into
    // QDialogButtonBox values, which relies on the two enums sharing values. Any other widget uses
    // the first QDialogButtonBox that findChild returns, searching recursively. Without one, the
    // list is empty and hasButtonBox stays false.
    std::vector<Button> buttons;
    hasButtonBox = false;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        hasButtonBox = true;
        for (QAbstractButton* b : box->buttons()) {
            buttons.push_back({b, StandardName(static_cast<QDialogButtonBox::StandardButton>(
                                      static_cast<int>(box->standardButton(b))))});
        }
    } else if (auto* box = modal->findChild<QDialogButtonBox*>()) {
        hasButtonBox = true;
        for (QAbstractButton* b : box->buttons()) {
            buttons.push_back({b, StandardName(box->standardButton(b))});
        }
    }
    return buttons;
}

// The standard button of that name, else the button with that label; nullptr when none.
QAbstractButton* FindButton(const std::vector<Button>& buttons,
                            const std::string& standardOrLabel) {
    // An empty request never matches, so buttons with no standard name cannot be picked by passing
    // "".
    if (standardOrLabel.empty()) {
        return nullptr;
    }
    // Standard names are checked across all buttons before any label. So "Ok" picks the Ok
    // standard button even when another button is labelled "Ok".
    for (const Button& button : buttons) {
        if (button.standard == standardOrLabel) {
            return button.widget;
        }
    }
    for (const Button& button : buttons) {
        // Labels are compared with mnemonics removed, so a request for "Open" matches a button
        // showing "&Open".
        if (WithoutMnemonic(button.widget->text()) == standardOrLabel) {
            return button.widget;
        }
    }
    return nullptr;
}

// There is no default case; a value outside the four modes falls through to the empty string.
std::string FileModeName(QFileDialog::FileMode mode) {
    switch (mode) {
    case QFileDialog::AnyFile:
        return "any file";
    case QFileDialog::ExistingFile:
        return "existing file";
    case QFileDialog::ExistingFiles:
        return "existing files";
    case QFileDialog::Directory:
        return "directory";
    }
    return "";
}

void DescribeFileDialog(QFileDialog* dialog, ModalDialogInfo& info) {
    // canonicalPath resolves symbolic links and "." or ".." parts, and gives an empty string when
    // the folder does not exist.
    info.fileFolder = Str(QDir(dialog->directory()).canonicalPath());
    for (const QString& filter : dialog->nameFilters()) {
        info.fileFilters.push_back(Str(filter));
    }
    // Found by object name; when no child has that name, hasFileNameField and fileNameField keep
    // their defaults.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        info.hasFileNameField = true;
        info.fileNameField = Str(name->text());
    }
    // newFolderEnabled is only written when a child with this object name exists.
    if (auto* newFolder = dialog->findChild<QAbstractButton*>(QStringLiteral("newFolderButton"))) {
        info.newFolderEnabled = newFolder->isEnabled();
    }
    // Any accept mode other than AcceptOpen is reported as "save".
    info.fileAcceptMode = dialog->acceptMode() == QFileDialog::AcceptOpen ? "open" : "save";
    info.fileMode = FileModeName(dialog->fileMode());
}

void DescribePrintDialog(QWidget* dialog, ModalDialogInfo& info) {
    // The printer combo box is found by object name, and its item texts are listed in index order.
    // Those are the indexes ChooseModalDialogPrinter accepts.
    if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
        info.hasPrinterChoice = true;
        for (int i = 0; i < printers->count(); ++i) {
            info.printerChoices.push_back(Str(printers->itemText(i)));
        }
    }
    if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
        info.hasPrintFileField = true;
        info.printFileName = Str(file->text());
    }
}

} // namespace

// Returns 0 when no modal widget is active. Numbers start at 1, so 0 never names a dialog.
int ActiveModalDialogId() {
    QWidget* modal = ActiveModal();
    return modal != nullptr ? NumberOf(modal) : 0;
}

// When no modal widget is active, this returns a default-constructed ModalDialogInfo with nothing
// filled in.
ModalDialogInfo DescribeActiveModalDialog() {
    ModalDialogInfo info;
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return info;
    }
    info.id = NumberOf(modal);
    info.title = Str(modal->windowTitle());
    info.modal = modal->isModal();
    info.visible = modal->isVisible();
    info.ownerPanel = platform_detail::PanelHandleOf(modal->parentWidget());
    info.rect = ScreenRect(modal, modal->rect());
    // Filled only when the widget reports a screen. availableGeometry leaves out the areas the
    // desktop reserves, such as task bars.
    if (const QScreen* screen = modal->screen()) {
        const QRect area = screen->availableGeometry();
        info.screen = ProbeRect{area.left(), area.top(), area.width(), area.height()};
    }
    // The title is measured in the application font for the "QMdiSubWindowTitleBar" class, made
    // bold. Room is the widget width minus kFrameDecoration. For example, a 400 px wide dialog
    // leaves 300 px, so a title measuring 320 px would be reported as wider than its room.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    info.titleWidth = QFontMetrics(titleFont).horizontalAdvance(modal->windowTitle());
    info.titleRoom = modal->width() - kFrameDecoration;

    // A message box takes its text and format straight from the box. The other kinds test the most
    // specific classes first: QFileDialog and QAbstractPrintDialog derive from QDialog, so testing
    // QDialog first would call them "dialog".
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        info.kind = "message";
        info.text = Str(box->text());
        info.textFormat = FormatName(box->textFormat());
    } else {
        if (qobject_cast<QFileDialog*>(modal) != nullptr) {
            info.kind = "file";
        } else if (qobject_cast<QAbstractPrintDialog*>(modal) != nullptr) {
            info.kind = "printer";
        } else if (qobject_cast<QDialog*>(modal) != nullptr) {
            info.kind = "dialog";
        } else {
            info.kind = "window";
        }
        // Each non-empty label overwrites the one before, so text ends as the last non-empty label
        // in findChildren order.
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                info.text = Str(label->text());
                info.textFormat = FormatName(label->textFormat());
            }
        }
    }

    // ButtonsOf writes hasButtonBox through the reference while it collects the buttons, in the
    // same order and with the same standard names that PressModalDialogButton matches against.
    for (const Button& button : ButtonsOf(modal, info.hasButtonBox)) {
        info.buttons.push_back({button.standard, WithoutMnemonic(button.widget->text()),
                                button.widget->isEnabled(), button.widget->isVisible(),
                                ScreenRect(button.widget, button.widget->rect())});
    }
    // Only the first line edit that findChild returns is reported. TypeIntoModalDialog uses the
    // same lookup, so typed text lands in the field described here.
    if (auto* edit = modal->findChild<QLineEdit*>()) {
        info.hasTextField = true;
        info.textFieldText = Str(edit->text());
        info.textFieldMaxLength = edit->maxLength();
    }
    // The file and printer details are added after the generic fields, and may add to what was
    // found above.
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        DescribeFileDialog(dialog, info);
    }
    if (qobject_cast<QAbstractPrintDialog*>(modal) != nullptr) {
        DescribePrintDialog(modal, info);
    }
    return info;
}

// The checks run in order: no modal dialog, no such button, then a disabled button, which is
// reported as PROBE_DIMMED without being clicked. Only an enabled button is clicked, and 0 is
// returned.
int PressModalDialogButton(const std::string& standardOrLabel) {
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    bool hasButtonBox = false;
    const std::vector<Button> buttons = ButtonsOf(modal, hasButtonBox);
    QAbstractButton* chosen = FindButton(buttons, standardOrLabel);
    if (chosen == nullptr) {
        return PROBE_NOT_FOUND;
    }
    if (!chosen->isEnabled()) {
        return PROBE_DIMMED;
    }
    chosen->click();
    return 0;
}

// insert() replaces any selected text, or adds at the cursor, so existing text is kept.
// SetNamedField replaces the whole text instead. A maxLength set on the edit still limits the
// result.
int TypeIntoModalDialog(const std::string& text) {
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    auto* edit = modal->findChild<QLineEdit*>();
    if (edit == nullptr) {
        return PROBE_NOT_FOUND;
    }
    edit->insert(QString::fromStdString(text));
    return 0;
}

namespace {

// Replaces the text of a named line edit of the modal dialog, when it is of that kind.
template <typename Dialog> int SetNamedField(const char* objectName, const std::string& text) {
    // When the modal widget is not of type Dialog, the lookup is skipped and the result is
    // PROBE_NOT_FOUND, the same as when no field has that object name.
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    auto* edit = qobject_cast<Dialog*>(modal) == nullptr
                     ? nullptr
                     : modal->findChild<QLineEdit*>(QString::fromLatin1(objectName));
    if (edit == nullptr) {
        return PROBE_NOT_FOUND;
    }
    edit->setText(QString::fromStdString(text));
    return 0;
}

} // namespace

// Uses the same object name DescribeFileDialog reads, so a following describe reports the name set
// here.
int SetModalFileDialogName(const std::string& name) {
    return SetNamedField<QFileDialog>("fileNameEdit", name);
}

// The index must lie within the combo box: with 3 printers, 0 to 2 are accepted, while -1 and 3
// give PROBE_NOT_FOUND. A non-print dialog gives PROBE_NOT_FOUND too.
int ChooseModalDialogPrinter(int index) {
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    auto* printers = qobject_cast<QAbstractPrintDialog*>(modal) == nullptr
                         ? nullptr
                         : modal->findChild<QComboBox*>(QStringLiteral("printers"));
    if (printers == nullptr || index < 0 || index >= printers->count()) {
        return PROBE_NOT_FOUND;
    }
    printers->setCurrentIndex(index);
    return 0;
}

// Uses the same "filename" object name DescribePrintDialog reads.
int SetModalPrintFileName(const std::string& path) {
    return SetNamedField<QAbstractPrintDialog>("filename", path);
}

// The key is parsed as portable text such as "Ctrl+S" or "Escape". An empty string, a sequence of
// several combinations such as "Ctrl+A, Ctrl+B", or an unknown key gives PROBE_NOT_FOUND. A press
// and then a release are sent synchronously to the modal widget itself, not to its focused child.
int PressKeyInModalDialog(const std::string& key) {
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return PROBE_NOT_FOUND;
    }
    const QKeyCombination combination = sequence[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(modal, &press);
    QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(modal, &release);
    return 0;
}

// close() sends a close event, which the dialog may ignore; 0 is returned either way.
int CloseModalDialog() {
    QWidget* modal = ActiveModal();
    if (modal == nullptr) {
        return PROBE_NO_MODAL_DIALOG;
    }
    modal->close();
    return 0;
}

// Ends every visible top-level QDialog with Rejected, which includes message boxes and file
// dialogs, and returns how many were ended. Hidden dialogs, and top-level windows that are not
// dialogs, are left alone.
int CloseAllDialogs() {
    platform_detail::App();
    int ended = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
            ++ended;
        }
    }
    return ended;
}
