#pragma once

// Inside the layer only: reading panels out of a resource file.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform_detail {

enum class ResourceResult { Ok, FileMissing, BadFormat, PanelMissing };

// A stand-alone Designer document holding only the named panel (a direct child of the
// file's root widget), with the file's custom-widget declarations.
ResourceResult ExtractPanel(const QString& path, const QString& panelName, QByteArray& panelUi);
// Names of the panels in a file (the root's direct child widgets).
QStringList PanelNames(const QString& path);
// Every value of a dynamic string property (e.g. "callback") anywhere in the file.
QStringList PropertyValues(const QString& path, const QString& propertyName);
// Object names of every widget inside one panel (the panel's own name first).
QStringList WidgetNames(const QString& path, const QString& panelName);

} // namespace platform_detail
