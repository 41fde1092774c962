#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"

#include <QDir>

#include <algorithm>

void OdDbPlotSettingsValidator::plotStyleSheetList(OdArray<OdString>& list) const
{
    list.clear();
    if (m_folder.isEmpty())
        return;
    QStringList names = QDir(m_folder).entryList({"*.ctb", "*.stb"}, QDir::Files | QDir::Readable);
    std::sort(names.begin(), names.end(),
              [](const QString& one, const QString& other) { return one.compare(other, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names)
        list.append(name);
}

void OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name) const
{
    if (!settings)
        throw OdError(eNullObjectPointer);
    if (!name.isEmpty()) {
        OdArray<OdString> known;
        plotStyleSheetList(known);
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw OdError(eInvalidInput, QStringLiteral("There is no print style table %1").arg(name));
    }
    OdDbPlotSettings::PageSetup setup = settings->pageSetup();
    setup.styleSheet = name;
    settings->setPageSetup(setup);
}
