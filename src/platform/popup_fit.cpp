// Message boxes as wide as their title, and never taller than the screen.

#include "platform/popup_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace platform_detail {

namespace {

// Room the window frame leaves beside the title: its icon and the close, minimise and
// maximise buttons, with some to spare for a frame font larger than the dialog's.
constexpr int kTitleDecoration = 140;
// Room kept free above and below a box that fills the screen (frame, task bar).
constexpr int kScreenReserve = 160;

QRect ScreenArea(const QWidget& box) {
    const QScreen* screen = box.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

void FitMessageBox(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const QRect screen = ScreenArea(box);
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) * 6 / 5 + kTitleDecoration;
    const int width = std::min(titleWidth, screen.width() - 40);
    // A spacer across the whole box: the box is never narrower than that.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());

    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        return;
    }
    const QSize text = label->sizeHint();
    const int buttonsHeight = 80;
    const int maxTextHeight = std::max(100, screen.height() - kScreenReserve - buttonsHeight);
    if (text.height() <= maxTextHeight) {
        return;
    }
    // Too tall for the screen: the text scrolls, the buttons stay in view.
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    const int index = grid->indexOf(label);
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    scroll->setWidget(label);
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
    const int scrollBar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll->setMinimumSize(text.width() + scrollBar + 4, maxTextHeight);
    scroll->setMaximumHeight(maxTextHeight);
}

} // namespace platform_detail
