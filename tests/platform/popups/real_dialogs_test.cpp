// The real operator's dialogs, shown offscreen and answered from a timer as an
// operator would answer them. Qt is included because these dialogs can only be seen
// and answered as widgets (see modal_answerer.h).

#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include "modal_answerer.h"
#include "platform/panels.h"
#include "platform/popups.h"
#include "platform/report.h"
#include "popup_test_files.h"

namespace {

using popup_test::ModalAnswerer;

class RealDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRealOperator();
        ASSERT_FALSE(ScriptedOperatorActive());
    }
    void TearDown() override { UseScriptedOperator(); }
};

std::string Str(const QString& text) {
    return text.toStdString();
}

// The canonical form of a path, or "" when it does not exist.
std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.string();
}

void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// --- message and confirm -------------------------------------------------------

TEST_F(RealDialogTest, MessageShowsExactTitleAndPlainTextWithOneOkButton) {
    const std::string text = "TIMEOUT! \nCOMMUNICATION ERROR! \n<b>CHECK</b> & retry";
    std::string title, shown;
    Qt::TextFormat format = Qt::AutoText;
    qsizetype buttons = 0;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* ok = box == nullptr ? nullptr : box->button(QMessageBox::Ok);
        if (ok == nullptr) {
            return false;
        }
        title = Str(box->windowTitle());
        shown = Str(box->text());
        format = box->textFormat();
        buttons = box->buttons().size();
        ok->click();
        return true;
    });
    EXPECT_EQ(MessagePopup("ERROR", text), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(title, "ERROR");
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, 1);
}

TEST_F(RealDialogTest, ConfirmAnswersYesOnlyForTheYesButton) {
    struct Case {
        const char* name;
        void (*answer)(QMessageBox* box);
        int expected;
    };
    const std::vector<Case> cases = {
        {"yes button", [](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, 1},
        {"no button", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, 0},
        {"escape key", [](QMessageBox* b) { PressKey(b, Qt::Key_Escape); }, 0},
        {"close box", [](QMessageBox* b) { b->close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string title, shown;
        bool hasYesAndNo = false;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return false;
            }
            title = Str(box->windowTitle());
            shown = Str(box->text());
            hasYesAndNo = box->buttons().size() == 2 && box->button(QMessageBox::Yes) != nullptr &&
                          box->button(QMessageBox::No) != nullptr;
            if (!hasYesAndNo) {
                return false;
            }
            c.answer(box);
            return true;
        });
        EXPECT_EQ(ConfirmPopup("Teach", "Overwrite colour 3?\nThe old values are lost."),
                  c.expected);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "Teach");
        EXPECT_EQ(shown, "Overwrite colour 3?\nThe old values are lost.");
        EXPECT_TRUE(hasYesAndNo);
    }
}

TEST_F(RealDialogTest, DialogIsModalOverTheActiveWindowWithTheArrowCursor) {
    // A stand-in for the program's main panel: the dialog must sit over it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("main panel"));
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    SetWaitCursor(1);

    QWidget* parent = nullptr;
    bool modal = false;
    Qt::CursorShape cursor = Qt::WaitCursor;
    ModalAnswerer answerer([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr) {
            return false;
        }
        parent = box->parentWidget();
        modal = box->isModal();
        cursor = QApplication::overrideCursor() != nullptr ? QApplication::overrideCursor()->shape()
                                                           : Qt::BitmapCursor;
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    EXPECT_EQ(MessagePopup("Info!", "Print successful!"), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(modal);
    // The busy cursor gives way to the arrow while the operator is asked, and is back
    // afterwards.
    EXPECT_EQ(cursor, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetWaitCursor(0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// --- prompt ------------------------------------------------------------------------

struct PromptSeen {
    std::string title;
    std::string message;
    int maxLength = -2;
    std::string textAfterTyping;
};

// Types into the prompt's line edit as an operator would, then presses OK or Cancel.
ModalAnswerer::Action AnswerPrompt(PromptSeen& seen, const QString& typed, bool ok) {
    return [&seen, typed, ok](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        if (edit == nullptr || buttons == nullptr) {
            return false;
        }
        seen.title = Str(modal->windowTitle());
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                seen.message = Str(label->text());
            }
        }
        seen.maxLength = edit->maxLength();
        edit->insert(typed);
        seen.textAfterTyping = Str(edit->text());
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return true;
    };
}

TEST_F(RealDialogTest, PromptLimitsTheTextAndReturnsItOnOk) {
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, QStringLiteral("SENSOR-123456789"), true));
    std::string response = "previous";
    EXPECT_EQ(PromptPopup("Sensor ID", "Enter the sensor ID:\n(8 characters)", response, 8), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Sensor ID");
    EXPECT_EQ(seen.message, "Enter the sensor ID:\n(8 characters)");
    EXPECT_EQ(seen.maxLength, 8);
    EXPECT_EQ(seen.textAfterTyping, "SENSOR-1");
    EXPECT_EQ(response, "SENSOR-1");
}

TEST_F(RealDialogTest, PromptAnswerNeverExceedsMaxLengthBytes) {
    // Four characters fit the box, but "Grün" takes five bytes: the answer is cut at
    // a character boundary so it still fits what the program asked for.
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, QStringLiteral("Grün-Wert"), true));
    std::string response;
    EXPECT_EQ(PromptPopup("Name", "Name:", response, 4), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.textAfterTyping, "Grün");
    EXPECT_EQ(response, "Grü");
}

TEST_F(RealDialogTest, PromptCancelReturnsMinusOneAndAnEmptyResponse) {
    PromptSeen seen;
    ModalAnswerer answerer(AnswerPrompt(seen, QStringLiteral("typed"), false));
    std::string response = "previous";
    EXPECT_EQ(PromptPopup("Comment", "Comment:", response, 100), -1);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.textAfterTyping, "typed");
    EXPECT_EQ(response, "");
}

// --- file selection ----------------------------------------------------------------

struct FileDialogSeen {
    std::string title;
    std::string directory;
    std::vector<std::string> filters;
    std::string nameField;
    bool newFolderEnabled = false;
    bool cancelVisible = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::Directory;
};

void Record(QFileDialog* dialog, FileDialogSeen& seen) {
    seen.title = Str(dialog->windowTitle());
    seen.directory = Str(QDir(dialog->directory()).canonicalPath());
    seen.filters.clear();
    for (const QString& filter : dialog->nameFilters()) {
        seen.filters.push_back(Str(filter));
    }
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        seen.nameField = Str(name->text());
    }
    if (auto* newFolder = dialog->findChild<QAbstractButton*>(QStringLiteral("newFolderButton"))) {
        seen.newFolderEnabled = newFolder->isEnabled();
    }
    if (auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
        seen.cancelVisible = cancel != nullptr && cancel->isVisible();
    }
    seen.acceptMode = dialog->acceptMode();
    seen.fileMode = dialog->fileMode();
}

// Optionally types a name into the dialog's name field, then presses Open/Save.
ModalAnswerer::Action AnswerFileDialog(FileDialogSeen& seen, const QString& typed) {
    return [&seen, typed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* box = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (dialog == nullptr || name == nullptr || box == nullptr) {
            return false;
        }
        Record(dialog, seen);
        if (!typed.isEmpty()) {
            name->setText(typed);
        }
        QPushButton* accept =
            box->button(dialog->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                        : QDialogButtonBox::Save);
        if (accept == nullptr || !accept->isEnabled()) {
            return false;
        }
        accept->click();
        return true;
    };
}

class RealFileDialogTest : public RealDialogTest {
protected:
    void SetUp() override {
        RealDialogTest::SetUp();
        ASSERT_TRUE(folder.ok());
        popup_test::WriteText(folder.file("params.ini"), "[Sensor]\n");
        popup_test::WriteText(folder.file("notes.txt"), "x\n");
        canonical = Canonical(folder.path());
        ASSERT_FALSE(canonical.empty());
    }
    popup_test::TempFolder folder;
    std::string canonical;
};

TEST_F(RealFileDialogTest, LoadChoosesAnExistingFile) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Load parameter file";
    request.button = VAL_LOAD_BUTTON;
    request.allowNewFolders = false;
    FileDialogSeen seen;
    ModalAnswerer answerer(AnswerFileDialog(seen, QString()));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Load parameter file");
    EXPECT_EQ(seen.directory, canonical);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"*.ini", "All files (*)"}));
    EXPECT_EQ(seen.nameField, "params.ini");
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_FALSE(seen.newFolderEnabled);
    EXPECT_TRUE(seen.cancelVisible);
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
}

TEST_F(RealFileDialogTest, SaveWithATypedNewNameGivesANewFile) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "Parameter.ini";
    request.filter = "*.ini";
    request.title = "Save parameter file";
    request.button = VAL_SAVE_BUTTON;
    FileDialogSeen seen;
    ModalAnswerer answerer(AnswerFileDialog(seen, QStringLiteral("fresh_params.ini")));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_NEW_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.title, "Save parameter file");
    EXPECT_EQ(seen.nameField, "Parameter.ini");
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);
    EXPECT_TRUE(seen.newFolderEnabled);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "fresh_params.ini");
    EXPECT_EQ(Canonical(std::filesystem::path(path).parent_path().string()), canonical);
    EXPECT_FALSE(std::filesystem::exists(path)); // choosing a name writes nothing
}

TEST_F(RealFileDialogTest, SaveOverAnExistingFileAsksNothingAndGivesExisting) {
    // The program asks about overwriting itself: the dialog must not (an overwrite
    // question would show up as an unexpected dialog and fail the test).
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Save parameter file";
    request.button = VAL_SAVE_BUTTON;
    FileDialogSeen seen;
    ModalAnswerer answerer(AnswerFileDialog(seen, QString()), std::chrono::seconds(10));
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
    EXPECT_EQ(popup_test::ReadAll(path), "[Sensor]\n");
}

TEST_F(RealFileDialogTest, CancelGivesNoFileAndAnEmptyPath) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.filter = "*.ini";
    request.title = "Load";
    request.button = VAL_LOAD_BUTTON;
    ModalAnswerer answerer([](QWidget* modal) {
        auto* box = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* cancel = box == nullptr ? nullptr : box->button(QDialogButtonBox::Cancel);
        if (qobject_cast<QFileDialog*>(modal) == nullptr || cancel == nullptr) {
            return false;
        }
        cancel->click();
        return true;
    });
    std::string path = "stale";
    EXPECT_EQ(FileSelectPopup(request, path), VAL_NO_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(path, "");
}

TEST_F(RealFileDialogTest, WithoutCancelEscapeDoesNotCloseTheDialog) {
    FileSelectRequest request;
    request.defaultDirectory = folder.path();
    request.defaultName = "params.ini";
    request.filter = "*.ini";
    request.title = "Load";
    request.button = VAL_LOAD_BUTTON;
    request.allowCancel = false;
    FileDialogSeen seen;
    bool escaped = false;
    bool stillOpenAfterEscape = false;
    const ModalAnswerer::Action accept = AnswerFileDialog(seen, QString());
    ModalAnswerer answerer([&](QWidget* modal) {
        if (qobject_cast<QFileDialog*>(modal) == nullptr) {
            return false;
        }
        if (!escaped) {
            PressKey(modal, Qt::Key_Escape);
            escaped = true;
            return false;
        }
        stillOpenAfterEscape = modal->isVisible();
        return accept(modal);
    });
    std::string path;
    EXPECT_EQ(FileSelectPopup(request, path), VAL_EXISTING_FILE_SELECTED);
    ASSERT_TRUE(answerer.answered());
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_FALSE(seen.cancelVisible);
    EXPECT_EQ(Canonical(path), canonical + "/params.ini");
}

// --- printer choice ----------------------------------------------------------------

// Chooses "print to file" in the print dialog, types the file name and presses the
// print button.
ModalAnswerer::Action AnswerPrintToFile(const QString& fileName, std::string& title) {
    return [fileName, &title](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* box = modal->findChild<QDialogButtonBox*>();
        QPushButton* print = box == nullptr ? nullptr : box->button(QDialogButtonBox::Ok);
        if (dialog == nullptr || printers == nullptr || file == nullptr || print == nullptr) {
            return false;
        }
        title = Str(dialog->windowTitle());
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)" is last
        file->setText(fileName);
        print->click();
        return true;
    };
}

TEST_F(RealDialogTest, PrinterDialogGivesThePdfFileChosenForPrintToFile) {
    popup_test::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    struct Case {
        std::string typed;
        std::string expected;
    };
    // A name without ".pdf" gets it: the report prints to a file only for such names.
    const std::vector<Case> cases = {
        {folder.file("scope.pdf"), folder.file("scope.pdf")},
        {folder.file("scope2"), folder.file("scope2.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string title;
        ModalAnswerer answerer(AnswerPrintToFile(QString::fromStdString(c.typed), title));
        std::string name = "stale";
        EXPECT_EQ(PrinterSelectPopup("Print scope report", name), 1);
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "Print scope report");
        EXPECT_EQ(name, c.expected);
    }

    // The chosen name is what the report prints to.
    std::string title;
    ModalAnswerer answerer(AnswerPrintToFile(QString::fromStdString(folder.file("r")), title));
    std::string name;
    ASSERT_EQ(PrinterSelectPopup("Print", name), 1);
    const int report = ReportNew();
    ASSERT_GT(report, 0);
    EXPECT_EQ(ReportAppendLine(report, "Vedir Screen Shot"), 0);
    EXPECT_EQ(ReportPrint(report, name), 0);
    EXPECT_EQ(ReportDiscard(report), 0);
    EXPECT_EQ(popup_test::ReadAll(folder.file("r.pdf")).substr(0, 4), "%PDF");
}

TEST_F(RealDialogTest, PrinterDialogCancelGivesZeroAndNoName) {
    ModalAnswerer answerer([](QWidget* modal) {
        auto* box = modal->findChild<QDialogButtonBox*>();
        QPushButton* cancel = box == nullptr ? nullptr : box->button(QDialogButtonBox::Cancel);
        if (qobject_cast<QPrintDialog*>(modal) == nullptr || cancel == nullptr) {
            return false;
        }
        cancel->click();
        return true;
    });
    std::string name = "stale";
    EXPECT_EQ(PrinterSelectPopup("Print", name), 0);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(name, "");
}

} // namespace
