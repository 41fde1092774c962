#pragma once

#include "sdk/database/values/OdCmEntityColor.h"

#include <cstdint>

/// The values of the properties of a print style. Numbers are stored in print style table files: never renumber.
namespace OdPs {

enum LineType : int {
    kSolid = 0,
    kDashed = 1,
    kDotted = 2,
    kDashDot = 3,
    kShortDash = 4,
    kMediumDash = 5,
    kLongDash = 6,
    kShortDashX2 = 7,
    kMediumDashX2 = 8,
    kLongDashX2 = 9,
    kMediumLongDash = 10,
    kMediumDashShortDashShortDash = 11,
    kLongDashShortDash = 12,
    kLongDashDotDot = 13,
    kLongDashDot = 14,
    kMediumDashDotShortDashDot = 15,
    kSparseDot = 16,
    kISODash = 17,
    kISODashSpace = 18,
    kISOLongDashDot = 19,
    kISOLongDashDoubleDot = 20,
    kISOLongDashTripleDot = 21,
    kISODot = 22,
    kISOLongDashShortDash = 23,
    kISOLongDashDoubleShortDash = 24,
    kISODashDot = 25,
    kISODoubleDashDot = 26,
    kISODashDoubleDot = 27,
    kISODoubleDashDoubleDot = 28,
    kISODashTripleDot = 29,
    kISODoubleDashTripleDot = 30,
    kUseObjectLinetype = 31,
};

enum FillStyle : int {
    kFsSolid = 64,
    kFsCheckerboard = 65,
    kFsCrosshatch = 66,
    kFsDiamonds = 67,
    kFsHorizontalBars = 68,
    kFsSlantLeft = 69,
    kFsSlantRight = 70,
    kFsSquareDots = 71,
    kFsVerticalBars = 72,
    kFsUseObject = 73,
};

enum LineEndStyle : int { kLesButt = 0, kLesSquare = 1, kLesRound = 2, kLesDiamond = 3, kLesUseObject = 4 };

enum LineJoinStyle : int { kLjsMiter = 0, kLjsBevel = 1, kLjsRound = 2, kLjsDiamond = 3, kLjsUseObject = 5 };

/// Bits of the colour policy.
enum ColorPolicy : std::uint16_t {
    kDithering = 1,
    kGrayscale = 2,
    /// The style prints with its own colour; without it, with the object's.
    kAssignedColor = 4,
};

} // namespace OdPs

/// What a print style does to what it prints. Read and written whole: a style hands out a copy and takes one back.
///
/// The lineweight is a position in the table's list of lineweights: 0 keeps the object's own lineweight, k takes the
/// k-th entry. A fresh record changes nothing about what it prints: the object's colour, linetype, lineweight and
/// styles, dithered, at full screening.
class OdPsPlotStyleData {
public:
    /// With its method in the top byte; "use the object's colour" keeps true-colour white here.
    OdCmEntityColor color() const { return m_color; }
    void setColor(const OdCmEntityColor& color) { m_color = color; }
    std::uint16_t colorPolicy() const { return m_colorPolicy; }
    void setColorPolicy(std::uint16_t policy) { m_colorPolicy = policy; }
    bool isAdaptiveLinetype() const { return m_adaptiveLinetype; }
    void setAdaptiveLinetype(bool adaptive) { m_adaptiveLinetype = adaptive; }
    /// A percentage of the colour's intensity, 0 to 100.
    std::int16_t screening() const { return m_screening; }
    void setScreening(std::int16_t screening) { m_screening = screening; }
    /// 0 chooses automatically.
    std::int16_t physicalPenNumber() const { return m_physicalPen; }
    void setPhysicalPenNumber(std::int16_t pen) { m_physicalPen = pen; }
    /// 0 chooses automatically.
    std::int16_t virtualPenNumber() const { return m_virtualPen; }
    void setVirtualPenNumber(std::int16_t pen) { m_virtualPen = pen; }
    OdPs::LineType linetype() const { return m_linetype; }
    void setLinetype(OdPs::LineType linetype) { m_linetype = linetype; }
    OdPs::FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(OdPs::FillStyle style) { m_fillStyle = style; }
    OdPs::LineEndStyle endStyle() const { return m_endStyle; }
    void setEndStyle(OdPs::LineEndStyle style) { m_endStyle = style; }
    OdPs::LineJoinStyle joinStyle() const { return m_joinStyle; }
    void setJoinStyle(OdPs::LineJoinStyle style) { m_joinStyle = style; }
    /// Kept for the file; nothing here reads it.
    double linePatternSize() const { return m_linePatternSize; }
    void setLinePatternSize(double size) { m_linePatternSize = size; }
    double lineweight() const { return m_lineweight; }
    void setLineweight(double position) { m_lineweight = position; }

    bool operator==(const OdPsPlotStyleData&) const = default;

private:
    OdCmEntityColor m_color{std::uint8_t(255), std::uint8_t(255), std::uint8_t(255)};
    std::uint16_t m_colorPolicy = OdPs::kDithering;
    bool m_adaptiveLinetype = true;
    std::int16_t m_screening = 100;
    std::int16_t m_physicalPen = 0;
    std::int16_t m_virtualPen = 0;
    OdPs::LineType m_linetype = OdPs::kUseObjectLinetype;
    OdPs::FillStyle m_fillStyle = OdPs::kFsUseObject;
    OdPs::LineEndStyle m_endStyle = OdPs::kLesUseObject;
    OdPs::LineJoinStyle m_joinStyle = OdPs::kLjsUseObject;
    double m_linePatternSize = 0.5;
    double m_lineweight = 0;
};
