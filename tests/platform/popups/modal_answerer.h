#pragma once

// Answers the real operator's dialogs in tests. Qt is needed here: a real dialog can
// only be seen and answered as a widget (QApplication::activeModalWidget()), the way
// an operator would, while the pop-up function waits inside the dialog's modal loop.

#include <chrono>
#include <functional>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace popup_test {

// Every 10 ms offers the modal widget on top to the action, until the action says it
// has answered (returns true). An action may take several steps, one per call. If the
// dialog is not answered before the deadline, the test fails and every dialog is
// closed, so the pop-up function returns instead of hanging the test. A dialog that
// turns up after the answer (an unexpected question) fails the test as well.
class ModalAnswerer {
public:
    using Action = std::function<bool(QWidget* modal)>;

    explicit ModalAnswerer(Action action,
                           std::chrono::milliseconds deadline = std::chrono::seconds(20))
        : action_(std::move(action)), deadline_(std::chrono::steady_clock::now() + deadline) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
        // A timer of its own: the poll timer does not fire again while its action is
        // stuck in an unexpected nested dialog.
        watchdog_.setInterval(10);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { Watch(); });
        watchdog_.start();
    }
    ~ModalAnswerer() {
        poll_.stop();
        watchdog_.stop();
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    bool answered() const { return answered_; }
    int steps() const { return steps_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || timedOut_) {
            return;
        }
        if (answered_) {
            if (modal != answeredWidget_) {
                ADD_FAILURE() << "an unexpected dialog appeared after the answer: "
                              << modal->windowTitle().toStdString();
                CloseAll();
            }
            return;
        }
        ++steps_;
        if (action_(modal)) {
            answered_ = true;
            answeredWidget_ = modal;
        }
    }

    void Watch() {
        if (std::chrono::steady_clock::now() < deadline_ || answered_) {
            return;
        }
        if (!timedOut_) {
            timedOut_ = true;
            ADD_FAILURE() << "the dialog was not answered before the deadline";
        }
        CloseAll();
    }

    static void CloseAll() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog != nullptr && dialog->isVisible()) {
                dialog->done(QDialog::Rejected);
            }
        }
    }

    Action action_;
    std::chrono::steady_clock::time_point deadline_;
    QTimer poll_;
    QTimer watchdog_;
    bool answered_ = false;
    bool timedOut_ = false;
    int steps_ = 0;
    QPointer<QWidget> answeredWidget_;
};

} // namespace popup_test
