#pragma once

#include "sdk/database/layouts/OdDbPlotSettings.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <span>

class OdDbPlotSettingsValidator;

/// A sheet that a print device takes: its size and the margins that the device cannot print on, in millimetres.
/// The size is as the sheet is named, width first.
struct CLuPlotMedia {
    QString canonicalName;
    QString localName;
    QSizeF size;
    QMarginsF margins;

    /// The part of the sheet that the device prints on, with its origin in the lower left corner of the sheet.
    QRectF printableArea() const;
};

/// The print devices that need no printer: one that writes PDF files and one that prints nothing. Every layout can
/// name one of them, so no drawing depends on the printers of the machine it was drawn on.
namespace LuPlotDevices {

/// The device a layout falls back to. It prints nothing.
inline const QString kNone = QStringLiteral("None");
inline const QString kPdf = QStringLiteral("PDF");

/// The fallback first.
std::span<const QString> Names();
/// Empty for a device that is not known.
std::span<const CLuPlotMedia> MediaOf(const QString& device);
/// By canonical or local name, ignoring case; null for none.
const CLuPlotMedia* FindMedia(const QString& device, const QString& name);
/// The device's media whose size comes nearest to a size in millimetres, width with width; null for a device that
/// is not known.
const CLuPlotMedia* ClosestMedia(const QString& device, const QSizeF& size);
/// The application's validator of plot settings, which checks and sets these devices and their media.
OdDbPlotSettingsValidator& Validator();
/// Names the device and the media in a page setup, with the media's size and margins.
void ApplyMedia(OdDbPlotSettings::PageSetup& setup, const QString& device, const CLuPlotMedia& media);

} // namespace LuPlotDevices
