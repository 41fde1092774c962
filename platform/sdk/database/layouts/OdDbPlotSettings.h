#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <cstdint>

/// How a layout is printed: device, paper, area, scale and options. Lengths on the paper are millimetres.
/// Nothing here is checked against a device.
class OdDbPlotSettings : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbPlotSettings);

    enum PlotPaperUnits : int { kInches = 0, kMillimeters = 1, kPixels = 2 };
    enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
    enum PlotType : int { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
    /// The standard scales, paper to drawing units; the imperial ones are an architect's inches to the foot.
    enum StdScaleType : int {
        kScaleToFit = 0,
        k1_128in_1ft,
        k1_64in_1ft,
        k1_32in_1ft,
        k1_16in_1ft,
        k3_32in_1ft,
        k1_8in_1ft,
        k3_16in_1ft,
        k1_4in_1ft,
        k3_8in_1ft,
        k1_2in_1ft,
        k3_4in_1ft,
        k1in_1ft,
        k3in_1ft,
        k6in_1ft,
        k1ft_1ft,
        k1_1,
        k1_2,
        k1_4,
        k1_5,
        k1_8,
        k1_10,
        k1_16,
        k1_20,
        k1_30,
        k1_40,
        k1_50,
        k1_100,
        k2_1,
        k4_1,
        k8_1,
        k10_1,
        k100_1,
        k1000_1,
        k1and1_2in_1ft,
    };
    enum ShadePlotType : int { kAsDisplayed = 0, kWireframe, kHidden, kRendered, kVisualStyle, kRenderPreset };
    enum ShadePlotResLevel : int { kDraft = 0, kPreview, kNormal, kPresentation, kMaximum, kCustom };
    enum Option : int {
        kPlotViewportBorders = 1,
        kShowPlotStyles = 2,
        kPlotCentered = 4,
        kPlotHidden = 8,
        kUseStandardScale = 16,
        kPlotPlotStyles = 32,
        kScaleLineweights = 64,
        kPrintLineweights = 128,
        kDrawViewportsFirst = 512,
        kModelType = 1024,
    };

    struct PageSetup {
        OdString name;
        OdString device = "none_device";
        OdString mediaName;
        OdString viewName;
        OdString styleSheet;
        double leftMargin = 0;
        double bottomMargin = 0;
        double rightMargin = 0;
        double topMargin = 0;
        double paperWidth = 0;
        double paperHeight = 0;
        OdGePoint2d plotOrigin;
        OdGePoint2d windowMin;
        OdGePoint2d windowMax;
        OdGePoint2d paperImageOrigin;
        double scalePaperUnits = 1;
        double scaleDrawingUnits = 1;
        double stdScale = 1;
        int options = kUseStandardScale | kPlotPlotStyles | kPrintLineweights | kDrawViewportsFirst;
        PlotPaperUnits paperUnits = kInches;
        PlotRotation rotation = k0degrees;
        PlotType type = kLayout;
        StdScaleType stdScaleType = k1_1;
        ShadePlotType shadePlot = kAsDisplayed;
        ShadePlotResLevel shadePlotResLevel = kNormal;
        int shadePlotCustomDPI = 300;
    };

    const PageSetup& pageSetup() const { return m_setup; }
    void setPageSetup(const PageSetup& setup);

    // Each property on its own. What must exist outside the drawing (device, media, style sheet) and what depends on
    // it is set through OdDbPlotSettingsValidator.

    bool modelType() const { return has(kModelType); }
    OdString getPlotCfgName() const { return m_setup.device; }
    OdString getCanonicalMediaName() const { return m_setup.mediaName; }
    OdString getCurrentStyleSheet() const { return m_setup.styleSheet; }
    OdString getPlotViewName() const { return m_setup.viewName; }
    PlotPaperUnits plotPaperUnits() const { return m_setup.paperUnits; }
    PlotRotation plotRotation() const { return m_setup.rotation; }
    PlotType plotType() const { return m_setup.type; }
    StdScaleType stdScaleType() const { return m_setup.stdScaleType; }
    void getPlotPaperSize(double& width, double& height) const;
    /// Left, bottom, right and top.
    void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
    bool useStandardScale() const { return has(kUseStandardScale); }
    void getStdScale(double& scale) const { scale = m_setup.stdScale; }
    void getCustomPrintScale(double& numerator, double& denominator) const;
    void getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const;
    void getPlotOrigin(double& x, double& y) const;
    OdGePoint2d getPaperImageOrigin() const { return m_setup.paperImageOrigin; }
    bool plotCentered() const { return has(kPlotCentered); }
    bool scaleLineweights() const { return has(kScaleLineweights); }
    bool plotPlotStyles() const { return has(kPlotPlotStyles); }
    bool showPlotStyles() const { return has(kShowPlotStyles); }
    bool printLineweights() const { return has(kPrintLineweights); }
    bool drawViewportsFirst() const { return has(kDrawViewportsFirst); }
    bool plotHidden() const { return has(kPlotHidden); }
    ShadePlotType shadePlot() const { return m_setup.shadePlot; }
    ShadePlotResLevel shadePlotResLevel() const { return m_setup.shadePlotResLevel; }
    std::int16_t shadePlotCustomDPI() const { return static_cast<std::int16_t>(m_setup.shadePlotCustomDPI); }

    void setModelType(bool model) { setOption(kModelType, model); }
    void setScaleLineweights(bool scale) { setOption(kScaleLineweights, scale); }
    void setPlotPlotStyles(bool plot) { setOption(kPlotPlotStyles, plot); }
    void setShowPlotStyles(bool show) { setOption(kShowPlotStyles, show); }
    void setPrintLineweights(bool print) { setOption(kPrintLineweights, print); }
    void setDrawViewportsFirst(bool first) { setOption(kDrawViewportsFirst, first); }
    void setPlotHidden(bool hidden) { setOption(kPlotHidden, hidden); }
    void setShadePlot(ShadePlotType type);
    void setShadePlotResLevel(ShadePlotResLevel level);
    void setShadePlotCustomDPI(std::int16_t dotsPerInch);
    void setPaperImageOrigin(const OdGePoint2d& origin);

    /// Whether `type` is one of the standard scales.
    static bool isStdScaleType(int type);
    /// Paper units per drawing unit of a standard scale; 0 for scale to fit and for no standard scale.
    static double stdScaleValue(StdScaleType type);
    /// The name a drafter knows a standard scale by, as "1:2" or "1/4\" = 1'-0\""; empty for no standard scale.
    static OdString stdScaleName(StdScaleType type);
    /// An architect's scale, inches on the paper to a foot of the drawing, which measures the paper in inches whatever
    /// units the paper is given in.
    static bool isInchesToTheFoot(StdScaleType type);

    void describe(OdDbFiler& filer) override;
    /// Takes the page setup alone when one of the two is a layout and the other is not.
    void copyFrom(const OdRxObject* source) override;

private:
    bool has(Option option) const { return (m_setup.options & option) != 0; }
    void setOption(Option option, bool on);

    PageSetup m_setup;
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
