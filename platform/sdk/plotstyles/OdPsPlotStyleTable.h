#pragma once

#include "sdk/plotstyles/OdPsPlotStyle.h"
#include "sdk/runtime/OdArray.h"

#include <vector>

/// A print style table, as its file holds it: general settings, a list of lineweights and an ordered list of styles.
///
/// A colour-dependent table has one style for each index colour, position i for colour i + 1, named "Color_1" and
/// so on at first; styles can be renamed there but neither added nor removed, or the colours would shift. A named
/// table begins with "Normal", which stays first. Names are unique, whatever their letter case, and hold no control
/// characters.
class OdPsPlotStyleTable : public OdRxObject {
public:
    static constexpr int kColorDependentStyles = 255;
    static constexpr double kMaximumLineweight = 200.0;
    static const OdString kNormalStyleName;

    /// A colour-dependent table has its 255 styles and a named one "Normal"; both the standard lineweights.
    explicit OdPsPlotStyleTable(bool colorDependent);
    /// A table of these styles, in this order, with the standard settings. Throws eInvalidInput unless they make a
    /// table of that kind: 255 styles for a colour-dependent one, at least one for a named one, each named, no name
    /// twice.
    OdPsPlotStyleTable(bool colorDependent, std::vector<OdPsPlotStylePtr> styles);

    bool isAciTableAvailable() const { return m_colorDependent; }

    const OdString& description() const { return m_description; }
    void setDescription(const OdString& description) { m_description = description; }
    double scaleFactor() const { return m_scaleFactor; }
    /// Throws eInvalidInput for a value that is not finite.
    void setScaleFactor(double factor);
    /// Whether fill patterns and linetypes that are not ISO ones are scaled by the factor.
    bool isApplyScaleFactor() const { return m_applyScaleFactor; }
    void setApplyScaleFactor(bool apply) { m_applyScaleFactor = apply; }
    /// Whether the lineweights are shown in inches; they are kept in millimetres either way.
    bool isDisplayCustomLineweightUnits() const { return m_lineweightsInInches; }
    void setDisplayCustomLineweightUnits(bool inches) { m_lineweightsInInches = inches; }

    int lineweightSize() const { return m_lineweights.size(); }
    /// In millimetres. Throws OdError_InvalidIndex.
    double getLineweightAt(int index) const { return m_lineweights[index]; }
    const OdArray<double>& lineweights() const { return m_lineweights; }
    /// Replaces the list whole. Throws eInvalidInput, and keeps the list, unless every width lies in 0 to 200 mm.
    void setLineweights(const OdArray<double>& lineweights);

    int plotStyleSize() const { return int(m_styles.size()); }
    /// Null for a position outside the list.
    OdPsPlotStylePtr getPlotStyleAt(int index) const;
    /// Ignoring letter case; null when no style has the name.
    OdPsPlotStylePtr findPlotStyle(const OdString& name) const;
    /// Appends a style with the standard values. Throws eNotApplicable in a colour-dependent table,
    /// OdError_DuplicateRecordName for a name taken, eInvalidInput for an empty one or one with a control character.
    OdPsPlotStylePtr addNewPlotStyle(const OdString& name);
    /// Throws eNotApplicable in a colour-dependent table and for the first style of a named one, eKeyNotFound for a
    /// style of another table.
    void delPlotStyle(const OdPsPlotStyle* style);
    /// In place: the style keeps its place and values. Throws like `addNewPlotStyle`, and eKeyNotFound for a style of
    /// another table; a change of letter case alone is allowed.
    void renamePlotStyle(OdPsPlotStyle* style, const OdString& name);

    /// The widths that a new table lists, in millimetres.
    static OdArray<double> standardLineweights();

private:
    int positionOf(const OdPsPlotStyle* style) const;
    void checkNewName(const OdString& name, const OdPsPlotStyle* renamed) const;

    bool m_colorDependent;
    OdString m_description;
    double m_scaleFactor = 1.0;
    bool m_applyScaleFactor = false;
    bool m_lineweightsInInches = false;
    OdArray<double> m_lineweights;
    std::vector<OdPsPlotStylePtr> m_styles;
};

using OdPsPlotStyleTablePtr = OdSmartPtr<OdPsPlotStyleTable>;
