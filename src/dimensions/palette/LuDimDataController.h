#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CLuDimItem;
class OdDbDimension;
class OdDbMText;
class OdDbText;

/// The dimension palette's model of the dimensions it edits. It reads each palette property from them, writes a
/// changed property to all of them, tells whether a property varies across them, and turns them into setting records
/// and back.
///
/// Reads look at the last dimension of the list unless said otherwise, and accept erased dimensions; writes walk the
/// whole list and skip what does not open for write as a dimension. A dimension that a write changed draws its new
/// picture at once. The controller records no undo of its own and shows no message.
///
/// The comparisons whose names end in Same answer true when the value differs across the dimensions, and false when
/// all agree or fewer than two give a value.
///
/// The controller owns the records of its dimension map; a record returned by `getCurrentData` is the caller's.
class CLuDimDataController {
public:
    using DimIds = OdArray<OdDbObjectId>;

    /// The codes of the tolerance display; two more answer for a selection rather than for one dimension.
    enum ToleranceDisplay : int {
        kNoDimension = -1,
        kNone = 0,
        kSymmetrical,
        kDeviation,
        kLimits,
        kBasic,
        kSeveral,
    };

    CLuDimDataController() = default;
    CLuDimDataController(const CLuDimDataController&) = delete;
    CLuDimDataController& operator=(const CLuDimDataController&) = delete;
    virtual ~CLuDimDataController();

    /// The text that a field shows for a value that differs across the dimensions. Given back to a text write while
    /// the list holds several dimensions, it keeps each dimension's own value.
    static QString variesMarker();

    /// Replaces the list; the dimension map stays until `initDimensionMap`.
    void setDimensionIds(const DimIds& ids) { m_dimensionIds = ids; }
    const DimIds& getDimensionIds() const { return m_dimensionIds; }

    // Tolerance

    void setToleranceDisplay(const int& index);
    /// -1 for no dimension, the dimension's display for one, 5 for several.
    int getToleranceDisplay() const;
    int getSelectedToleranceIndex(const OdDbObjectId& id) const;
    /// Leaves `index` holding the last dimension's display.
    bool isToleranceDisplaySame(int& index) const;
    /// The largest display among the dimensions; 0 for none.
    int getToleranceDisplayPriority();
    /// A precision outside 0 to 8 is written as 0.
    void setTolerancePrecision(int precision);
    int getTolerancePrecision() const;
    /// On a symmetrical tolerance the lower limit follows.
    void setToleranceLimitUpper(const double& limit);
    double getToleranceLimitUpper() const;
    void setToleranceLimitLower(const double& limit);
    /// The nudge that keeps a deviation of two zero limits apart reads as 0.
    double getToleranceLimitLower() const;
    bool isTolerancePrecisionSame();

    // Unit precision: DIMADEC of angular dimensions, DIMDEC of the others

    void setUnitPrecision(const int& precision);
    int getUnitPrecision() const;
    /// Counts a difference in the unit format too.
    bool isUnitPrecisionSame();
    /// True for a mix of angular and other dimensions, for which the palette offers no unit precision.
    bool isUnitPrecisionBeEnabled();

    // Placement of the text

    /// -1 changes nothing.
    void setOffsetText(const int& offset);
    int getOffsetText() const;
    /// Puts the text of linear, angular and arc-length dimensions back at its place, unturned.
    void setCenterDimension();
    bool getCenterDimension() const;
    /// False only when every dimension is radial, diametric or ordinate.
    bool isCenterOffsetEnabled();
    /// The attachment, 1 "Top Left" to 9 "Bottom Right", of the dimensions and of the notes of their pictures.
    void setTextJustification(const int& justification);
    /// That of the first dimension, in list order, whose picture holds a note; 0 for none.
    int getTextJustification() const;
    bool isTextJustificationSame();
    /// The first note of the picture, the last of the others, and the first single-line text, which ends the search.
    /// What is not found keeps its value.
    void getMtextEntityFromDimension(const OdDbObjectId& id, OdSmartPtr<OdDbMText>& first, OdSmartPtr<OdDbMText>& other,
                                     OdSmartPtr<OdDbText>& text) const;

    // The whole selection

    /// Gives every dimension the variables of its style, the standard one when it has none, its measurement as text,
    /// and "Middle Center".
    void applyDefaults();
    /// Every dimension shows a text of its own in place of its measurement.
    bool isDimensionsOverride();
    /// A non-empty list of dimensions that are in the drawing and are no constraints.
    bool isValidDimensions();

    // The texts around the measurement, which DIMPOST holds as above\Pbefore<>after\Xbelow, and the override text

    void breakDimPost(const CLuString& dimpost, CLuString& above, CLuString& before, CLuString& after, CLuString& below,
                      bool& parentheses) const;
    CLuString recomputDimpost(CLuString above, CLuString before, CLuString after, CLuString below, bool parentheses);
    bool deleteParenthesis(CLuString& above, CLuString& before, CLuString& after, CLuString& below) const;
    bool hasParenthesis(const CLuString& text) const;
    bool getParenthesis() const;
    /// The override text when there is one, else DIMPOST.
    CLuString getOverallDimensionText(bool& isOverride) const;
    void setParanthesis(const bool& on);
    void addTextAbove(const CLuString& text, bool unused = false);
    void addTextBefore(const CLuString& text, bool unused = false);
    void addTextAfter(const CLuString& text, bool unused = false);
    void addTextBelow(const CLuString& text, bool unused = false);
    CLuString getTextAbove() const;
    CLuString getTextBefore() const;
    CLuString getTextAfter() const;
    CLuString getTextBelow() const;
    /// "R" for a radial dimension, the diameter sign appended for a diametric one, unless the dimension's overrides
    /// say that its DIMPOST sets a prefix of its own.
    void calculateRadialDiametricSymbols(OdSmartPtr<OdDbDimension> dimension, CLuString& text) const;
    void setOverideText(const CLuString& text, bool parentheses);
    CLuString getOverideText() const;
    bool isAboveTextSame();
    bool isPrefixTextSame();
    bool isSuffixTextSame();
    bool isBelowTextSame();

    // Samples and labels

    /// Appends the samples of the nine precisions in the last dimension's unit format.
    void getUnitPrecisionList(QStringList& list);
    QString getPrecisionString(int precision) const;
    QString getToleranceDisplayString(int index) const;
    QString getTextJustificationString(int justification) const;

    // The measurement

    double getDimensionMeasurementDouble() const;
    /// In the dimension's units; -1 for its own precision.
    CLuString getDimensionMeasurementString(int precision) const;
    /// The measurement less the lower limit and plus the upper one; -1 for the dimension's own precision.
    void getDimensionLimitsValues(CLuString& lower, CLuString& upper, int precision) const;
    /// A full turn in the active drawing's angular units.
    CLuString getOda2PIString() const;
    /// Like a tolerance value of the last dimension.
    void getStringFromDouble(CLuString& text, double value);
    /// Whether the dimensions show different values or texts.
    bool isMeasurementValueDifferent();

    // Records

    /// A new record of the last dimension's settings.
    CLuDimItem* getCurrentData() const;
    /// A record of each dimension's own settings, kept for the writes that are given the Varies marker.
    void initDimensionMap();
    /// Gives the dimensions that the record lists the record's settings.
    void updateDimensionIDSByItem(const CLuDimItem& item) const;

private:
    enum class TextPart { Above, Before, After, Below };

    void addTextPart(TextPart part, const CLuString& text);
    CLuString textPart(TextPart part) const;
    bool isTextPartSame(TextPart part) const;
    /// The record of the dimension in the map; null when it has none.
    const CLuDimItem* mapRecordOf(const OdDbDimension& dimension) const;
    bool isVaries(const CLuString& text) const;
    void clearDimensionMap();

    DimIds m_dimensionIds;
    QMap<OdString, CLuDimItem*> m_dimensionMap;
};
