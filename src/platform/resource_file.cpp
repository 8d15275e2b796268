// Reads panels out of a resource file: a Designer document whose root widget holds every
// panel as a direct child. Only the requested panel is handed to the form loader, so
// loading one panel does not build the widgets of all the others.

#include "platform/resource_file.h"

#include "platform/control_panel_geometry.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform_detail {

namespace {

bool ReadFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Copies the element the reader stands on, with everything inside it.
void CopyElement(QXmlStreamReader& reader, QXmlStreamWriter& writer) {
    // Depth rises on each start tag and falls on each end tag, so it returns to zero only at the
    // end tag of the element it started on. For example, with <a><b/></a> the depth goes 1, 2, 1,
    // 0, and the copy stops at </a> with the reader standing on that end tag.
    int depth = 0;
    do {
        if (reader.isStartElement()) {
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
        // Each token is written before the depth test, so the closing end tag is copied too.
        writer.writeCurrentToken(reader);
        if (depth == 0) {
            return;
        }
        // If the document is cut off, the loop stops before the depth reaches zero, and the
        // reader's hasError() reports it to the caller.
        reader.readNext();
    } while (!reader.atEnd());
}

// Walks the direct children of the root widget; calls visit(reader) on each child
// widget's start element. visit returns true to stop. Returns false for a file that is
// not a Designer document.
template <typename Visit> bool VisitPanels(const QByteArray& bytes, Visit visit) {
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("ui")) {
        return false;
    }
    bool sawRoot = false;
    while (reader.readNextStartElement()) {
        // Only the first widget under <ui> counts as the root. Later widgets, and elements such as
        // <customwidgets>, are skipped whole.
        if (reader.name() != QLatin1String("widget") || sawRoot) {
            reader.skipCurrentElement();
            continue;
        }
        sawRoot = true;
        // readNextStartElement returns false at the root's end tag, so only direct children are
        // visited. visit must leave the reader on its child's end tag, by skipping or copying it,
        // so that the next call moves on to the sibling.
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("widget")) {
                if (visit(reader)) {
                    return true;
                }
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    // An early stop from visit returns true without checking for errors that come after the
    // visited panel.
    return sawRoot && !reader.hasError();
}

} // namespace

ResourceResult ExtractPanel(const QString& path, const QString& panelName, QByteArray& panelUi) {
    QByteArray bytes;
    if (!ReadFile(path, bytes)) {
        return ResourceResult::FileMissing;
    }
    QByteArray customWidgets;
    {
        // The custom-widget declarations sit beside the root widget.
        QXmlStreamReader reader(bytes);
        // A separate reader finds the first <customwidgets> at any depth, so the bytes are parsed
        // twice.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("customwidgets")) {
                QXmlStreamWriter writer(&customWidgets);
                CopyElement(reader, writer);
                break;
            }
        }
    }
    QByteArray panel;
    bool found = false;
    bool broken = false;
    const bool wellFormed = VisitPanels(bytes, [&](QXmlStreamReader& reader) {
        // Panels with another name are skipped whole.
        if (reader.attributes().value(QLatin1String("name")) != panelName) {
            reader.skipCurrentElement();
            return false;
        }
        QXmlStreamWriter writer(&panel);
        CopyElement(reader, writer);
        found = true;
        // A panel cut off or malformed inside is no panel.
        broken = reader.hasError();
        return true;
    });
    // A file that is broken after an intact copy of the panel still yields that panel.
    if ((!wellFormed && !found) || broken) {
        return ResourceResult::BadFormat;
    }
    if (!found) {
        return ResourceResult::PanelMissing;
    }
    // The panel's name becomes the <class>, and the declarations follow the widget. A file without
    // <customwidgets> simply adds nothing there.
    panelUi = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>";
    panelUi += panelName.toUtf8();
    panelUi += "</class>\n";
    panelUi += panel;
    panelUi += "\n";
    panelUi += customWidgets;
    panelUi += "\n</ui>\n";
    return ResourceResult::Ok;
}

// Expects the layout that ExtractPanel builds. Whatever precedes the widget (the <class>) is
// skipped.
QRect PanelGeometry(const QByteArray& panelUi) {
    QXmlStreamReader reader(panelUi);
    // <ui><class/><widget> (the panel) <property name="geometry"><rect><x>..</x>...
    if (!reader.readNextStartElement() || !reader.readNextStartElement()) {
        return {};
    }
    while (reader.name() != QLatin1String("widget")) {
        reader.skipCurrentElement();
        if (!reader.readNextStartElement()) {
            return {};
        }
    }
    // Nested widgets are skipped whole, so only the panel's own geometry property is read.
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("property") ||
            reader.attributes().value(QLatin1String("name")) != QLatin1String("geometry")) {
            reader.skipCurrentElement();
            continue;
        }
        if (!reader.readNextStartElement() || reader.name() != QLatin1String("rect")) {
            return {};
        }
        // A missing width or height stays -1, which gives an invalid QRect.
        int values[4] = {0, 0, -1, -1}; // x, y, width, height
        while (reader.readNextStartElement()) {
            const QStringView name = reader.name();
            // Text that is not a number reads as 0.
            const int v = reader.readElementText().trimmed().toInt();
            if (name == QLatin1String("x")) {
                values[0] = v;
            } else if (name == QLatin1String("y")) {
                values[1] = v;
            } else if (name == QLatin1String("width")) {
                values[2] = v;
            } else if (name == QLatin1String("height")) {
                values[3] = v;
            }
        }
        return QRect(values[0], values[1], values[2], values[3]);
    }
    return {};
}

// An unreadable file gives an empty list. In a malformed file, the panels seen before the error
// are still listed.
QStringList PanelNames(const QString& path) {
    QByteArray bytes;
    QStringList names;
    if (!ReadFile(path, bytes)) {
        return names;
    }
    VisitPanels(bytes, [&](QXmlStreamReader& reader) {
        names << reader.attributes().value(QLatin1String("name")).toString();
        reader.skipCurrentElement();
        return false;
    });
    return names;
}

// Matching properties are looked for at every depth, and the text of each one's first child
// element is taken. A parse error ends the scan.
QStringList PropertyValues(const QString& path, const QString& propertyName) {
    QByteArray bytes;
    QStringList values;
    if (!ReadFile(path, bytes)) {
        return values;
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("property") ||
            reader.attributes().value(QLatin1String("name")) != propertyName) {
            continue;
        }
        // <property name="callback" stdset="0"><string>CBF_X</string></property>
        if (reader.readNextStartElement()) {
            values << reader.readElementText();
        }
    }
    return values;
}

// The names come in document order, nested widgets included. The panel's element is the first
// <widget> in the extracted document, so its name comes first. A widget without a name attribute
// adds an empty string.
QStringList WidgetNames(const QString& path, const QString& panelName) {
    QByteArray panelUi;
    QStringList names;
    if (ExtractPanel(path, panelName, panelUi) != ResourceResult::Ok) {
        return names;
    }
    QXmlStreamReader reader(panelUi);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("widget")) {
            names << reader.attributes().value(QLatin1String("name")).toString();
        }
    }
    return names;
}

} // namespace platform_detail
