// Tab rows: the tabs of a tab control in two or more rows, all visible at once. Qt's
// tab bar is hidden; a style of the tab control's own leaves room for the rows above the
// pages, and the rows widget mirrors the tab control's tabs (text, hidden, dimmed, active)
// and changes its page the way Qt's tab bar does (left click, wheel), skipping the tabs
// that take no input.

#include "platform/tab_rows.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QWheelEvent>

namespace platform_detail {

namespace {

constexpr const char* kRowsProperty = "tabRows";
constexpr const char* kRowsHeight = "talvexTabRowsHeight";
constexpr int kTabPadding = 5; // each side of a label, inside its tab
constexpr int kPaneFrame = 1;  // the pages' frame, each side

// Where a tab's label goes: the whole tab but a small margin on either side.
QRect TabTextRect(const QRect& tab) {
    return tab.adjusted(kTabPadding, 0, -kTabPadding, 0);
}

int RowsHeight(const QWidget* tabs) {
    return tabs->property(kRowsHeight).toInt();
}

// The pages go below the rows; Qt's own tab bar gets no room.
class TabRowsStyle : public QProxyStyle {
public:
    explicit TabRowsStyle(QStyle* base) : QProxyStyle(base) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (widget == nullptr || option == nullptr) {
            return QProxyStyle::subElementRect(element, option, widget);
        }
        const QRect pane =
            option->rect.adjusted(0, RowsHeight(widget), 0, 0).intersected(option->rect);
        switch (element) {
        case SE_TabWidgetTabBar:
        case SE_TabWidgetLeftCorner:
        case SE_TabWidgetRightCorner:
            return {};
        case SE_TabWidgetTabPane:
            return pane;
        case SE_TabWidgetTabContents:
            return pane.adjusted(kPaneFrame, kPaneFrame, -kPaneFrame, -kPaneFrame);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }
};

class TabRows : public QWidget {
public:
    TabRows(QTabWidget* tabs, int rows) : QWidget(tabs), tabs_(tabs), rows_(rows) {
        setObjectName(QStringLiteral("qt_talvex_tab_rows"));
        setFocusPolicy(Qt::NoFocus);
        QObject::connect(tabs, &QTabWidget::currentChanged, this, [this] { update(); });
    }

    int Rows() const { return rows_; }
    int RowHeight() const { return fontMetrics().height() + 4; }

    std::vector<QRect> Rects() const {
        std::vector<int> widths;
        for (int i = 0; i < tabs_->count(); ++i) {
            widths.push_back(tabs_->isTabVisible(i) ? LabelWidth(i) : -1);
        }
        return LayoutTabRows(widths, width(), rows_, RowHeight());
    }
    int LabelWidth(int index) const {
        return fontMetrics().horizontalAdvance(tabs_->tabText(index));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const std::vector<QRect> rects = Rects();
        const int current = tabs_->currentIndex();
        for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
            if (rects[i].isEmpty()) {
                continue;
            }
            // The style draws the active tab reaching into the pages below; here a row of
            // tabs may lie below it, so each tab keeps to its own place.
            painter.setClipRect(rects[i]);
            QStyleOptionTab option;
            option.initFrom(this);
            option.rect = rects[i];
            option.text = tabs_->tabText(i);
            option.shape = QTabBar::RoundedNorth;
            option.position = QStyleOptionTab::Middle;
            option.state.setFlag(QStyle::State_Enabled, tabs_->isTabEnabled(i));
            option.state.setFlag(QStyle::State_Selected, i == current);
            option.state.setFlag(QStyle::State_HasFocus, false);
            style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
            // The label is drawn here: the style's own keeps a wide margin that two rows
            // of tabs in a narrow control cannot give.
            style()->drawItemText(&painter, TabTextRect(rects[i]), Qt::AlignCenter, option.palette,
                                  tabs_->isTabEnabled(i), option.text, QPalette::WindowText);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore(); // right clicks go on to the tab control (its help text)
            return;
        }
        const std::vector<QRect> rects = Rects();
        for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
            if (rects[i].contains(event->position().toPoint())) {
                if (tabs_->isTabEnabled(i)) {
                    tabs_->setCurrentIndex(i);
                }
                return;
            }
        }
    }

    // As Qt's tab bar: away from the operator the page before, towards the page after;
    // hidden and dimmed tabs are skipped.
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        const int amount = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        if (amount == 0) {
            return;
        }
        const int step = amount > 0 ? -1 : 1;
        for (int i = tabs_->currentIndex() + step; i >= 0 && i < tabs_->count(); i += step) {
            if (tabs_->isTabVisible(i) && tabs_->isTabEnabled(i)) {
                tabs_->setCurrentIndex(i);
                return;
            }
        }
    }

private:
    QTabWidget* tabs_;
    int rows_;
};

// Keeps the rows as wide as the tab control, on its top edge.
class FollowWidth : public QObject {
public:
    FollowWidth(QTabWidget* tabs, TabRows* rows) : QObject(rows), rows_(rows) {
        tabs->installEventFilter(this);
        Place(tabs);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            Place(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    void Place(QWidget* tabs) {
        rows_->setGeometry(0, 0, tabs->width(), rows_->Rows() * rows_->RowHeight());
    }
    TabRows* rows_;
};

TabRows* RowsOf(const QTabWidget* tabs) {
    return tabs->findChild<TabRows*>(QStringLiteral("qt_talvex_tab_rows"),
                                     Qt::FindDirectChildrenOnly);
}

} // namespace

std::vector<QRect> LayoutTabRows(const std::vector<int>& labelWidths, int width, int rows,
                                 int rowHeight) {
    std::vector<QRect> rects(labelWidths.size());
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(labelWidths.size()); ++i) {
        if (labelWidths[i] >= 0) {
            shown.push_back(i);
        }
    }
    const int count = static_cast<int>(shown.size());
    rows = std::clamp(rows, 1, std::max(count, 1));
    int next = 0;
    for (int row = 0; row < rows; ++row) {
        // The first rows take one tab more when the count does not divide evenly.
        const int inRow = count / rows + (row < count % rows ? 1 : 0);
        int natural = 0;
        for (int k = 0; k < inRow; ++k) {
            natural += labelWidths[shown[next + k]] + 2 * kTabPadding;
        }
        int x = 0;
        for (int k = 0; k < inRow; ++k) {
            const int index = shown[next + k];
            const int need = labelWidths[index] + 2 * kTabPadding;
            // What is left over (or missing) is shared in proportion to what each needs;
            // the last tab ends on the bar's right edge.
            const int right =
                k == inRow - 1 ? width : x + (natural > 0 ? need * width / natural : width / inRow);
            rects[index] = QRect(x, row * rowHeight, right - x, rowHeight);
            x = right;
        }
        next += inRow;
    }
    return rects;
}

void InstallTabRows(QTabWidget* tabs) {
    const int rows = tabs->property(kRowsProperty).toInt();
    if (rows < 2 || RowsOf(tabs) != nullptr) {
        return;
    }
    auto* bar = new TabRows(tabs, rows);
    tabs->setProperty(kRowsHeight, rows * bar->RowHeight());
    // One style for every such tab control, as long as the application (a widget does not
    // own the style it is given); each tab control keeps its own rows height.
    static QPointer<TabRowsStyle> style;
    if (style.isNull()) {
        style = new TabRowsStyle(QStyleFactory::create(tabs->style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    tabs->setStyle(style);
    tabs->tabBar()->hide();
    new FollowWidth(tabs, bar);
    bar->show();
}

QWidget* TabRowsOf(const QTabWidget* tabs) {
    return RowsOf(tabs);
}

QWidget* TabBarWidgetOf(QTabWidget* tabs) {
    QWidget* rows = RowsOf(tabs);
    return rows != nullptr ? rows : tabs->tabBar();
}

std::vector<QRect> TabRects(QTabWidget* tabs) {
    if (TabRows* rows = RowsOf(tabs)) {
        return rows->Rects();
    }
    std::vector<QRect> rects;
    for (int i = 0; i < tabs->count(); ++i) {
        rects.push_back(tabs->isTabVisible(i) ? tabs->tabBar()->tabRect(i) : QRect());
    }
    return rects;
}

int TabLabelWidth(QTabWidget* tabs, int index) {
    return TabBarWidgetOf(tabs)->fontMetrics().horizontalAdvance(tabs->tabText(index));
}

int TabLabelRoom(const QRect& tabRect) {
    return TabTextRect(tabRect).width();
}

void RefreshTabRows(QTabWidget* tabs) {
    if (TabRows* rows = RowsOf(tabs)) {
        rows->update();
    }
}

} // namespace platform_detail
