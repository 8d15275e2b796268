// Paints a report onto a printer or into a PDF file. The pages are laid out here, not
// by QTextDocument, because every page carries the three header fields with the page
// number out of the page count: a first pass measures every line and picture on the
// printer device and splits them onto pages, the second pass paints.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include "platform/report_model.h"

namespace platform_detail {

namespace {

constexpr double kMarginMm = 15.0;
constexpr double kHeaderPointSize = 9.0;
// Pictures come from the screen: their pixels are printed at the screen's size.
constexpr double kScreenDpi = 96.0;

// One line of text, one empty line or one picture with its caption, as measured on
// the printer; placed on a page by the first pass.
struct PlacedItem {
    ReportBlockKind kind = REPORT_BLOCK_TEXT;
    QString text; // the line, or the caption below the picture
    QFont font;
    QColor color;
    double height = 0.0; // the whole item, gaps included
    double ascent = 0.0; // of the text line or of the caption
    int image = -1;      // index into the loaded pictures
    double imageWidth = 0.0;
    double imageHeight = 0.0;
    double captionTop = 0.0; // from the item's top
    int page = 0;
    double top = 0.0; // from the top of the page body
};

QFont StyleFont(const ReportTextStyle& style) {
    QFont font;
    if (!style.font.empty()) {
        font.setFamily(QString::fromUtf8(style.font.c_str()));
    }
    font.setPointSizeF(style.pointSize);
    return font;
}

QColor StyleColor(const ReportTextStyle& style) {
    return QColor((style.color >> 16) & 0xFF, (style.color >> 8) & 0xFF, style.color & 0xFF);
}

// Reads every picture of the document before anything is printed, so that a missing
// picture fails the print without leaving a half-written file behind.
int LoadImages(const ReportDocument& document, std::vector<QImage>& images) {
    for (const ReportBlock& block : document.blocks) {
        if (block.kind != REPORT_BLOCK_IMAGE) {
            continue;
        }
        QImageReader reader(QString::fromUtf8(block.path.c_str()));
        reader.setAutoTransform(true);
        QImage image = reader.read();
        if (image.isNull()) {
            return REPORT_ERR_IMAGE;
        }
        images.push_back(std::move(image));
    }
    return 0;
}

std::unique_ptr<QPrinter> MakePrinter(const std::string& name, int& error) {
    const QString qname = QString::fromUtf8(name.c_str());
    std::unique_ptr<QPrinter> printer;
    if (IsPdfOutputName(name)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(qname);
    } else {
        // Only the printer asked for: an unknown name must not end on another printer.
        const QPrinterInfo info = QPrinterInfo::printerInfo(qname);
        if (info.isNull() || info.printerName() != qname) {
            error = REPORT_ERR_UNKNOWN_PRINTER;
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer->isValid()) {
            error = REPORT_ERR_UNKNOWN_PRINTER;
            return nullptr;
        }
    }
    printer->setDocName(QStringLiteral("TALVEX report"));
    printer->setFullPage(false);
    printer->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                            QPageLayout::Millimeter);
    error = 0;
    return printer;
}

// Splits a paragraph into the lines that fit the body width.
void AddTextLines(const ReportBlock& block, const QPaintDevice* device, double bodyWidth,
                  std::vector<PlacedItem>& items) {
    const QFont font = StyleFont(block.style);
    const QFontMetricsF metrics(font, device);
    QString text = QString::fromUtf8(block.text.c_str());
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));

    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QStringList lines;
        if (paragraph.isEmpty()) {
            lines.append(QString());
        } else {
            QTextLayout layout(paragraph, font, device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(bodyWidth);
                lines.append(paragraph.mid(line.textStart(), line.textLength()));
            }
            layout.endLayout();
        }
        for (const QString& line : lines) {
            PlacedItem item;
            item.kind = REPORT_BLOCK_TEXT;
            item.text = line;
            item.font = font;
            item.color = StyleColor(block.style);
            item.height = metrics.lineSpacing();
            item.ascent = metrics.ascent();
            items.push_back(item);
        }
    }
}

void AddImage(const ReportBlock& block, int imageIndex, const QImage& image,
              const QPaintDevice* device, double bodyWidth, double bodyHeight,
              std::vector<PlacedItem>& items) {
    const QFont font = StyleFont(block.style);
    const QFontMetricsF metrics(font, device);
    const double gap = metrics.lineSpacing() * 0.3;
    PlacedItem item;
    item.kind = REPORT_BLOCK_IMAGE;
    item.text = QString::fromUtf8(block.text.c_str());
    item.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    item.font = font;
    item.color = StyleColor(block.style);
    item.ascent = metrics.ascent();
    item.image = imageIndex;
    const double captionHeight = item.text.isEmpty() ? 0.0 : gap + metrics.lineSpacing();
    const double scale = device->logicalDpiX() / kScreenDpi;
    // The picture and its caption stay together on one page.
    const ReportImageSize size = FitImage(image.width() * scale, image.height() * scale, bodyWidth,
                                          std::max(bodyHeight - captionHeight - gap, 1.0));
    item.imageWidth = size.width;
    item.imageHeight = size.height;
    item.captionTop = size.height + gap;
    item.height = size.height + captionHeight + gap;
    items.push_back(item);
}

void PaintHeader(QPainter& painter, const ReportDocument& document, double width, double lineHeight,
                 const std::string& date, const std::string& time, int page, int pageCount) {
    QFont font;
    font.setPointSizeF(kHeaderPointSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, painter.device());
    const Qt::Alignment alignments[kReportFieldCount] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                         Qt::AlignRight};
    for (int i = 0; i < kReportFieldCount; ++i) {
        const std::string text =
            ExpandPageField(document.fields[static_cast<size_t>(i)], date, time, page, pageCount);
        const QString shown = metrics.elidedText(QString::fromUtf8(text.c_str()), Qt::ElideRight,
                                                 width / kReportFieldCount);
        painter.drawText(QRectF(0.0, 0.0, width, lineHeight), alignments[i] | Qt::AlignVCenter,
                         shown);
    }
    const double ruleY = lineHeight * 1.2;
    painter.drawLine(QPointF(0.0, ruleY), QPointF(width, ruleY));
}

void PaintItem(QPainter& painter, const PlacedItem& item, double top,
               const std::vector<QImage>& images) {
    painter.setFont(item.font);
    painter.setPen(item.color);
    if (item.kind == REPORT_BLOCK_TEXT) {
        painter.drawText(QPointF(0.0, top + item.ascent), item.text);
    } else if (item.kind == REPORT_BLOCK_IMAGE) {
        painter.drawImage(QRectF(0.0, top, item.imageWidth, item.imageHeight),
                          images[static_cast<size_t>(item.image)]);
        if (!item.text.isEmpty()) {
            painter.drawText(QPointF(0.0, top + item.captionTop + item.ascent), item.text);
        }
    }
}

} // namespace

int PrintReportDocument(const ReportDocument& document, const std::string& printerName) {
    std::vector<QImage> images;
    if (const int error = LoadImages(document, images); error != 0) {
        return error;
    }
    int error = 0;
    std::unique_ptr<QPrinter> printer = MakePrinter(printerName, error);
    if (printer == nullptr) {
        return error;
    }
    QPainter painter;
    if (!painter.begin(printer.get())) {
        return REPORT_ERR_OUTPUT;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The painter's origin is the top left corner of the printable area.
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    const double width = area.width();
    QFont headerFont;
    headerFont.setPointSizeF(kHeaderPointSize);
    const double headerLine = QFontMetricsF(headerFont, printer.get()).lineSpacing();
    const bool hasHeader = std::any_of(document.fields.begin(), document.fields.end(),
                                       [](const std::string& field) { return !field.empty(); });
    const double bodyTop = hasHeader ? headerLine * 2.0 : 0.0;
    const double bodyHeight = std::max(area.height() - bodyTop, 1.0);

    // First pass: measure and place every item.
    std::vector<PlacedItem> items;
    int imageIndex = 0;
    for (const ReportBlock& block : document.blocks) {
        if (block.kind == REPORT_BLOCK_IMAGE) {
            AddImage(block, imageIndex, images[static_cast<size_t>(imageIndex)], printer.get(),
                     width, bodyHeight, items);
            ++imageIndex;
        } else if (block.kind == REPORT_BLOCK_EMPTY) {
            const QFontMetricsF metrics(StyleFont(block.style), printer.get());
            PlacedItem item;
            item.kind = REPORT_BLOCK_EMPTY;
            item.height = metrics.lineSpacing();
            items.push_back(item);
        } else {
            AddTextLines(block, printer.get(), width, items);
        }
    }
    std::vector<double> heights;
    heights.reserve(items.size());
    for (const PlacedItem& item : items) {
        heights.push_back(item.height);
    }
    const std::vector<int> pages = AssignPages(heights, bodyHeight);
    int pageCount = 1;
    double y = 0.0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && pages[i] != pages[i - 1]) {
            y = 0.0;
        }
        items[i].page = pages[i];
        items[i].top = y;
        y += items[i].height;
        pageCount = std::max(pageCount, pages[i] + 1);
    }

    // Second pass: paint. Date and time are taken once, so every page shows the same.
    const QDateTime now = QDateTime::currentDateTime();
    const std::string date = now.toString(QStringLiteral("MM-dd-yyyy")).toStdString();
    const std::string time = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
    size_t next = 0;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !printer->newPage()) {
            painter.end();
            return REPORT_ERR_OUTPUT;
        }
        if (hasHeader) {
            PaintHeader(painter, document, width, headerLine, date, time, page + 1, pageCount);
        }
        for (; next < items.size() && items[next].page == page; ++next) {
            PaintItem(painter, items[next], bodyTop + items[next].top, images);
        }
    }
    return painter.end() ? 0 : REPORT_ERR_OUTPUT;
}

} // namespace platform_detail
