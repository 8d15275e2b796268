// Test probe: texts their controls cut (labels, options, buttons, table headers) and tables
// whose cells run under a scroll bar, measured in each control's own font.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <string>

#include "platform/registry.h"
#include "platform/shown_values.h"
#include "platform/testing/test_probes.h"

namespace {

// Produces text such as: name "Start" needs 52 px, has 40.
std::string Describe(const QWidget* widget, const QString& text, int needed, int room) {
    return widget->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
           std::to_string(needed) + " px, has " + std::to_string(room);
}

// The widest line and the height of a plain text.
QSize TextSize(const QFontMetrics& metrics, const QString& text) {
    // Splits on '\n'. The height is the line count times the font height, so two lines at 15 px
    // measure 30.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return QSize(widest, static_cast<int>(lines.size()) * metrics.height());
}

// Word-wrapped labels, labels with pixmaps and rich text are skipped, since plain-text measurement
// would not match them. Width is checked first, and height is only reported when the width fits.
// Height gets 2 px of slack: 30 px of lines in 28 px of room passes, while 31 does not.
void CheckLabel(const QLabel* label, std::vector<std::string>& cut) {
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
        label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) {
        return;
    }
    const QSize size = TextSize(label->fontMetrics(), text);
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (size.width() > room.width()) {
        cut.push_back(Describe(label, text, size.width(), room.width()));
    } else if (size.height() > room.height() + 2) {
        cut.push_back(Describe(label, text, size.height(), room.height()) + " (height)");
    }
}

void CheckButton(const QAbstractButton* button, std::vector<std::string>& cut) {
    // Every '&' is removed, so "R&&D" is measured as "RD".
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.isEmpty()) {
        return;
    }
    const QStyle* style = button->style();
    int needed = TextSize(button->fontMetrics(), text).width();
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        needed += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                  style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    } else {
        // A push button needs its text plus the style's button margin plus 4 px.
        needed += style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 4;
    }
    if (needed > button->width()) {
        cut.push_back(Describe(button, text, needed, button->width()));
    }
}

// A header with empty text, or a hidden header, needs only the minimum section size. The stretched
// last column is counted at its larger of needed and actual width, and is never itself reported as
// cut.
void CheckTable(const QTableWidget* table, std::vector<std::string>& cut) {
    const QHeaderView* top = table->horizontalHeader();
    const QHeaderView* side = table->verticalHeader();
    const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, top);
    QFont font = top->font();
    font.setBold(true); // the style may draw headers bold
    const QFontMetrics metrics(font);
    const int columns = table->columnCount();
    // A stretched last column takes what the others leave: it needs its header's width.
    const bool stretched = top->stretchLastSection() && columns > 0;
    int columnsWidth = 0;
    for (int column = 0; column < columns; ++column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        const QString text = item != nullptr ? item->text() : QString();
        const int needed = text.isEmpty() || top->isHidden()
                               ? top->minimumSectionSize()
                               : TextSize(metrics, text).width() + 2 * margin;
        if (stretched && column == columns - 1) {
            // It stretches to the edge but never shrinks below its own width.
            columnsWidth += std::max(needed, table->columnWidth(column));
            continue;
        }
        columnsWidth += table->columnWidth(column);
        if (needed > table->columnWidth(column)) {
            cut.push_back(Describe(table, text, needed, table->columnWidth(column)) +
                          " (column header)");
        }
    }
    int rowsHeight = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        rowsHeight += table->rowHeight(row);
    }
    const int frame = 2 * table->frameWidth();
    const int headerHeight = top->isHidden() ? 0 : top->sizeHint().height();
    const int sideWidth = side->isHidden() ? 0 : side->sizeHint().width();
    // A vertical scroll bar is predicted when it is always on, or when it is shown as needed and
    // the header, the rows and the frame together are taller than the table.
    const bool verticalBar = table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                             (table->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                              headerHeight + rowsHeight + frame > table->height());
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // For example, a 400 px wide table with a 2 px frame, a 30 px side header and a 16 px scroll
    // bar leaves 352 px for its columns.
    const int room = table->width() - frame - sideWidth - (verticalBar ? bar : 0);
    // Not reported when the horizontal scroll bar is always on, since the columns can then be
    // scrolled into view.
    if (columnsWidth > room && table->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
        cut.push_back(Describe(table, QStringLiteral("columns"), columnsWidth, room) +
                      " (cut by the table's edge or its scroll bar)");
    }
    // Reported when a scroll bar is predicted on a table with at most one row.
    if (verticalBar && table->rowCount() <= 1) {
        cut.push_back(Describe(table, QStringLiteral("one row"), headerHeight + rowsHeight + frame,
                               table->height()) +
                      " (scroll bar)");
    }
}

} // namespace

// Calls ApplyShownValues(true) before measuring. Every widget under the panel is checked, tested
// as label, then table, then button. Of the buttons, only push buttons, check boxes and radio
// buttons are checked. The return is 0 whether or not anything was cut; the findings are in cut.
int ListCutTexts(int panel, std::vector<std::string>& cut) {
    cut.clear();
    platform_detail::ApplyShownValues(true);
    QWidget* root = platform_detail::PanelWidget(panel);
    if (root == nullptr) {
        return UIE_BAD_PANEL;
    }
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            CheckLabel(label, cut);
        } else if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            // A table's columns are known once it is laid out: only tables in view count.
            if (table->isVisible()) {
                CheckTable(table, cut);
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (qobject_cast<const QPushButton*>(widget) != nullptr ||
                qobject_cast<const QCheckBox*>(widget) != nullptr ||
                qobject_cast<const QRadioButton*>(widget) != nullptr) {
                CheckButton(button, cut);
            }
        }
    }
    return 0;
}

// When no widget is found, a missing panel is told apart from a missing control. On any error,
// position and maximum are left untouched.
int TextBoxScroll(int panel, int control, int& position, int& maximum) {
    QWidget* widget = platform_detail::ControlWidget(panel, control);
    if (widget == nullptr) {
        return platform_detail::PanelWidget(panel) == nullptr ? UIE_BAD_PANEL : UIE_BAD_CONTROL;
    }
    auto* box = qobject_cast<QPlainTextEdit*>(widget);
    if (box == nullptr) {
        return UIE_BAD_VALUE_TYPE;
    }
    position = box->verticalScrollBar()->value();
    maximum = box->verticalScrollBar()->maximum();
    return 0;
}
