/*
 * Writes one comma separated line about a plot of the active document, from its path to its scale,
 * to a log in the folder that the print options name. SavePlotLog gathers the fields, and
 * scaleText works out the last of them from the page setup.
 */
#include "core/logs/LuPrintLog.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPrintOptions.h"
#include "kernel/services/LuPrinterProperties.h"
#include "kernel/services/LuUserName.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace {

// Four significant digits are kept, so 1 and 2.54 give "1:2.54", while 20000 turns into "2e+04".
QString ratio(double paperUnits, double drawingUnits)
{
    constexpr int kDigits = 4;
    return QString::number(paperUnits, 'g', kDigits) + ':' + QString::number(drawingUnits, 'g', kDigits);
}

QString scaleText(const OdDbPlotSettings::PageSetup& setup)
{
    // A fitted scale is a single factor, so the paper side is fixed at 1: 0.5 gives "1:2", and a
    // factor that is not positive gives "1:1".
    if ((setup.options & OdDbPlotSettings::kUseStandardScale) && setup.stdScaleType == OdDbPlotSettings::kScaleToFit)
        return ratio(1, setup.stdScale > 0 ? 1 / setup.stdScale : 1);
    return ratio(setup.scalePaperUnits, setup.scaleDrawingUnits);
}

} // namespace

void SavePlotLog(const OdDbPlotSettings* plotSettings)
{
    const CLuPrintOptions options = CLuPrintOptions::Read();
    if (!plotSettings || !ACTIVE_DOCUMENT() || !options.writeLog ||
        CLuPrinterProperties::instance()->previewRendering())
        return;

    const CLuDatabase& database = *ACTIVE_DOCUMENT()->GetDatabase();
    const OdDbLayoutPtr layout = database.currentLayoutId().safeOpenObject();
    const QStringList fields{database.GetFilePath(),
                             layout->getLayoutName(),
                             QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                             CLuUtilsBase::getUserName(),
                             plotSettings->getPlotCfgName(),
                             plotSettings->getCanonicalMediaName(),
                             scaleText(plotSettings->pageSetup())};

    QFile file(QDir(options.logFolder).filePath("plot.log"));
    // Without appending, the file holds just the latest job. If it cannot be opened, the job goes
    // unlogged and no message appears.
    if (file.open((options.appendToLog ? QFile::Append : QFile::WriteOnly) | QFile::Text))
        file.write(fields.join(',').append(",\n").toUtf8());
}
