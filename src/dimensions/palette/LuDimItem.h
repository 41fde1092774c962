#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

#include <QString>

/// One dimension setting of the dimension palette: the properties of a dimension that the palette edits, with the
/// setting's name, the favourite file it was last exchanged with and the dimensions it has been applied to. It serves
/// both as a favourite, which the user saved under a name, and as a recent entry, which the palette kept by itself.
///
/// Records travel by pointer, and whoever receives one from a producer owns it. The setters store any value; the
/// valid ranges are enforced where a record is read back (`limitToValidRanges`).
class CLuDimItem {
public:
    /// The codes of the tolerance display.
    enum ToleranceDisplay : int { kNone = 0, kSymmetrical, kDeviation, kLimits, kBasic };
    /// The attachment of the text, 1 "Top Left" to 9 "Bottom Right".
    static constexpr int kMiddleCenter = 5;

    CLuDimItem() = default;
    virtual ~CLuDimItem() = default;

    CLuString getItemName() const { return m_itemName; }
    void setItemName(const QString& name) { m_itemName = name; }

    /// One of ToleranceDisplay.
    const int& getToleranceDisplay() const { return m_toleranceDisplay; }
    void setToleranceDisplay(const int& display) { m_toleranceDisplay = display; }
    /// Decimal places, 0 to 8.
    const int& getTolerancePrecision() const { return m_tolerancePrecision; }
    void setTolerancePrecision(const int& precision) { m_tolerancePrecision = precision; }
    /// Decimal places, 0 to 8.
    const int& getUnitPrecision() const { return m_unitPrecision; }
    void setUnitPrecision(const int& precision) { m_unitPrecision = precision; }
    const bool& getParenthesis() const { return m_parenthesis; }
    void setParenthesis(const bool& parenthesis) { m_parenthesis = parenthesis; }
    const bool& getCenterDimension() const { return m_centerDimension; }
    void setCenterDimension(const bool& center) { m_centerDimension = center; }
    /// The text movement, with the values of DIMTMOVE (0 to 2).
    const int& getOffsetText() const { return m_offsetText; }
    void setOffsetText(const int& offset) { m_offsetText = offset; }
    /// The attachment of the text, 1 to 9.
    const int& getTextJustification() const { return m_textJustification; }
    void setTextJustification(const int& justification) { m_textJustification = justification; }

    // The four added texts. Each "add" replaces the text.

    const QString& getTextAbove() const { return m_textAbove; }
    void addTextAbove(const QString& text) { m_textAbove = text; }
    const QString& getTextBelow() const { return m_textBelow; }
    void addTextBelow(const QString& text) { m_textBelow = text; }
    const QString& getTextAfter() const { return m_textAfter; }
    void addTextAfter(const QString& text) { m_textAfter = text; }
    const QString& getTextBefore() const { return m_textBefore; }
    void addTextBefore(const QString& text) { m_textBefore = text; }
    /// The text that replaces the measurement; empty for none.
    const QString& getOverideText() const { return m_overrideText; }
    void setOverideText(const QString& text) { m_overrideText = text; }

    /// The measurement of the dimension the setting was taken from: kept and exchanged, never applied.
    const double& getDimensionValue() const { return m_dimensionValue; }
    void setDimensionValue(double value) { m_dimensionValue = value; }
    const double& getToleranceLimitLower() const { return m_toleranceLimitLower; }
    void setToleranceLimitLower(const double& limit) { m_toleranceLimitLower = limit; }
    const double& getToleranceLimitUpper() const { return m_toleranceLimitUpper; }
    void setToleranceLimitUpper(const double& limit) { m_toleranceLimitUpper = limit; }

    /// The favourite file that the setting was imported from or last exported to; empty for none.
    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }

    /// The dimensions that the setting has been applied to, each once, in the order of first attachment.
    const OdArray<OdDbObjectId>& getDimIds() const { return m_dimIds; }
    void setDimIds(const OdArray<OdDbObjectId>& ids) { m_dimIds = ids; }
    /// Appends each id that is not attached yet.
    void attachDimension(const OdArray<OdDbObjectId>& ids);
    /// Removes each id that is attached; the others keep their order.
    void dettachDimenson(const OdArray<OdDbObjectId>& ids);
    bool isDimensionAttached(const OdDbObjectId& id) const { return m_dimIds.contains(id); }

    /// Puts a tolerance display outside 0 to 4, a precision outside 0 to 8 and an offset-text mode outside 0 to 2 to
    /// 0, a justification outside 1 to 9 to "Middle Center", and a limit or value that is no finite number to 0.
    void limitToValidRanges();

    /// The same setting: the name, the dimension value, the file and the dimensions do not count. Texts compare
    /// exactly, letter case counting, and limits as exact doubles, so a NaN limit is never equal. A null record
    /// differs.
    bool operator==(const CLuDimItem* other) const;
    bool operator!=(const CLuDimItem* other) const { return !(*this == other); }

private:
    QString m_itemName;
    int m_toleranceDisplay = kNone;
    int m_tolerancePrecision = 0;
    int m_unitPrecision = 0;
    bool m_parenthesis = false;
    bool m_centerDimension = false;
    int m_offsetText = 0;
    int m_textJustification = kMiddleCenter;
    QString m_textAbove;
    QString m_textBelow;
    QString m_textAfter;
    QString m_textBefore;
    QString m_overrideText;
    double m_dimensionValue = 0.0;
    double m_toleranceLimitLower = 0.0;
    double m_toleranceLimitUpper = 0.0;
    QString m_fileName;
    OdArray<OdDbObjectId> m_dimIds;
};
