/*
 * Turns a fixed table of paper sizes into media in millimetres, which both print devices share.
 * The list is built on first use and not changed afterwards, so the spans and pointers handed out
 * stay valid until the program ends. FindMedia and ClosestMedia search what MediaOf returns, so an
 * unknown device gives null from both. Validator offers the same list to the application's plot
 * settings validator, and ApplyMedia copies a chosen sheet into a page setup.
 */
#include "printing/LuPlotMedia.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/geometry/OdGeLengthUnits.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <vector>

namespace {

/// What the PDF device keeps free on every side.
constexpr double kPdfMargin = 5;

// The sheet standing, shorter side first, in inches or millimetres as inInches says. mediaOf swaps
// the sides for the lying form, so a new row has to keep that order.
struct Sheet {
    const char* name;
    double width;
    double height;
    bool inInches;
};

// Each sheet is listed lying and standing, as paper is loaded either way.
constexpr std::array kSheets{
    Sheet{"ISO A0", 841, 1189, false}, Sheet{"ISO A1", 594, 841, false}, Sheet{"ISO A2", 420, 594, false},
    Sheet{"ISO A3", 297, 420, false},  Sheet{"ISO A4", 210, 297, false}, Sheet{"ANSI A", 8.5, 11, true},
    Sheet{"ANSI B", 11, 17, true},     Sheet{"ANSI C", 17, 22, true},    Sheet{"ANSI D", 22, 34, true},
    Sheet{"ANSI E", 34, 44, true},
};

// Two decimals always, so 8.5 gives "8.50". These digits become part of the media names that page
// setups store, so another format would stop stored names from being found.
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// Names keep the sheet's own unit while the size is converted. ANSI A lying becomes
// "ANSI_A_(11.00_x_8.50_Inches)" with a size of 279.4 x 215.9 mm.
CLuPlotMedia mediaOf(const Sheet& sheet, bool lying)
{
    const double width = lying ? sheet.height : sheet.width;
    const double height = lying ? sheet.width : sheet.height;
    const QString unit = sheet.inInches ? QStringLiteral("Inches") : QStringLiteral("MM");
    const QString canonical = QStringLiteral("%1_(%2_x_%3_%4)")
                                  .arg(QString(sheet.name).replace(' ', '_'), number(width), number(height), unit);
    const QString local = QStringLiteral("%1 (%2 x %3 %4)").arg(sheet.name, number(width), number(height), unit);
    const double toMillimetres = sheet.inInches ? kMillimetresPerInch : 1;
    return {canonical, local, QSizeF(width, height) * toMillimetres,
            QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin)};
}

const std::vector<CLuPlotMedia>& pdfMedia()
{
    static const std::vector<CLuPlotMedia> media = [] {
        std::vector<CLuPlotMedia> list;
        for (const Sheet& sheet : kSheets)
            for (const bool lying : {true, false})
                list.push_back(mediaOf(sheet, lying));
        return list;
    }();
    return media;
}

} // namespace

// With y upwards, the rectangle's top() holds the lower edge, hence the bottom margin as its y.
// ISO A4 standing gives x 5, y 5, width 200 and height 287.
QRectF CLuPlotMedia::printableArea() const
{
    return QRectF(margins.left(), margins.bottom(), size.width() - margins.left() - margins.right(),
                  size.height() - margins.top() - margins.bottom());
}

std::span<const QString> LuPlotDevices::Names()
{
    static const std::array names{kNone, kPdf};
    return names;
}

std::span<const CLuPlotMedia> LuPlotDevices::MediaOf(const QString& device)
{
    // Printing nothing, the none device takes any sheet the PDF device takes.
    if (device.compare(kPdf, Qt::CaseInsensitive) == 0 || device.compare(kNone, Qt::CaseInsensitive) == 0)
        return pdfMedia();
    return {};
}

const CLuPlotMedia* LuPlotDevices::FindMedia(const QString& device, const QString& name)
{
    const std::span<const CLuPlotMedia> media = MediaOf(device);
    const auto found = std::ranges::find_if(media, [&](const CLuPlotMedia& each) {
        return each.canonicalName.compare(name, Qt::CaseInsensitive) == 0 ||
               each.localName.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == media.end() ? nullptr : &*found;
}

const CLuPlotMedia* LuPlotDevices::ClosestMedia(const QString& device, const QSizeF& size)
{
    const std::span<const CLuPlotMedia> media = MediaOf(device);
    // The sum of the differences in width and in height. For 200 x 290, ISO A4 standing is 10 + 7
    // = 17 away. On a tie the earlier entry wins, so a square size gets the lying form of a sheet.
    const auto distance = [&size](const CLuPlotMedia& each) {
        return std::abs(each.size.width() - size.width()) + std::abs(each.size.height() - size.height());
    };
    const auto closest = std::ranges::min_element(media, {}, distance);
    return closest == media.end() ? nullptr : &*closest;
}

OdDbPlotSettingsValidator& LuPlotDevices::Validator()
{
    OdDbPlotSettingsValidator& validator = *GetLuSystemServices()->GetPlotSettingsValidator();
    OdArray<OdString> listed;
    validator.plotDeviceList(listed);
    // Filled only while the validator lists no devices, so later calls leave the list alone.
    // Margins go over in the order left, bottom, right, top.
    if (listed.empty()) {
        std::vector<OdDbPlotDevice> devices;
        for (const QString& name : Names()) {
            OdDbPlotDevice& device = devices.emplace_back(OdDbPlotDevice{name, {}});
            for (const CLuPlotMedia& media : MediaOf(name)) {
                const QMarginsF& margins = media.margins;
                device.media.push_back({media.canonicalName,
                                        media.localName,
                                        media.size.width(),
                                        media.size.height(),
                                        {margins.left(), margins.bottom(), margins.right(), margins.top()}});
            }
        }
        validator.setDevices(std::move(devices));
    }
    return validator;
}

void LuPlotDevices::ApplyMedia(OdDbPlotSettings::PageSetup& setup, const QString& device, const CLuPlotMedia& media)
{
    // Scale, rotation, area and origin of the setup stay as they were. The canonical name is
    // stored, whichever name the media was found by.
    setup.device = device;
    setup.mediaName = media.canonicalName;
    setup.paperWidth = media.size.width();
    setup.paperHeight = media.size.height();
    setup.leftMargin = media.margins.left();
    setup.bottomMargin = media.margins.bottom();
    setup.rightMargin = media.margins.right();
    setup.topMargin = media.margins.top();
}
