#include "sdk/database/layouts/OdDbPlotSettings.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPlotSettings, OdDbObject, "AcDbPlotSettings", "PLOTSETTINGS");

void OdDbPlotSettings::setPageSetup(const PageSetup& setup)
{
    assertWriteEnabled();
    m_setup = setup;
}

void OdDbPlotSettings::copyFrom(const OdRxObject* source)
{
    const auto* settings = dynamic_cast<const OdDbPlotSettings*>(source);
    if (!settings || settings->isA() == isA()) {
        OdDbObject::copyFrom(source);
        return;
    }
    setPageSetup(settings->pageSetup());
    if (!isDBRO())
        rememberDatabase(settings->database());
}

void OdDbPlotSettings::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbPlotSettings");
    filer.field(1, m_setup.name);
    filer.field(2, m_setup.device);
    filer.field(4, m_setup.mediaName);
    filer.field(6, m_setup.viewName);
    filer.field(40, m_setup.leftMargin);
    filer.field(41, m_setup.bottomMargin);
    filer.field(42, m_setup.rightMargin);
    filer.field(43, m_setup.topMargin);
    filer.field(44, m_setup.paperWidth);
    filer.field(45, m_setup.paperHeight);
    filer.field(46, m_setup.plotOrigin.x);
    filer.field(47, m_setup.plotOrigin.y);
    filer.field(48, m_setup.windowMin.x);
    filer.field(49, m_setup.windowMin.y);
    filer.field(140, m_setup.windowMax.x);
    filer.field(141, m_setup.windowMax.y);
    filer.field(142, m_setup.scalePaperUnits);
    filer.field(143, m_setup.scaleDrawingUnits);
    filer.field(70, m_setup.options);
    filer.field(72, m_setup.paperUnits);
    filer.field(73, m_setup.rotation);
    filer.field(74, m_setup.type);
    filer.field(7, m_setup.styleSheet);
    filer.field(75, m_setup.stdScaleType);
    if (filer.version() >= OdDb::kDwgR2004 || filer.isLoading()) {
        filer.field(76, m_setup.shadePlot);
        filer.field(77, m_setup.shadePlotResLevel);
        filer.field(78, m_setup.shadePlotCustomDPI);
    }
    filer.field(147, m_setup.stdScale);
    filer.field(148, m_setup.paperImageOrigin.x);
    filer.field(149, m_setup.paperImageOrigin.y);
}
