#pragma once

#include "kernel/core/LuResult.h"
#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"

class OdCmColor;
class OdDbDatabase;

/// Turns numbers into text in a drawing's units, and what the user types back into numbers.
///
/// Every operation returns LuResult::kNormal, or LuResult::kError with its result untouched. A text must be read
/// whole. Distances are read in every notation, whatever the drawing's, and may be sums and products: "2*3", "1'+6".
/// Angles are radians. Without a database the settings are those of a new drawing.
class CLuUnitsFormatter {
public:
    /// For units, precision and zero suppression: LUNITS or AUNITS, LUPREC or AUPREC, and DIMZIN.
    static constexpr int kDrawingSetting = -1;

    /// Does not own the database.
    explicit CLuUnitsFormatter(OdDbDatabase* database) : m_database(database) {}

    OdDbDatabase* database() const { return m_database; }

    int FormatInteger(CLuString& result, int value) const;
    int FormatDistance(CLuString& result, int units, int precision, int zeroSuppression, double value) const;
    /// The size of an angle. A total angle keeps its sign and its full turns; any other is brought into one turn.
    int FormatAngle(CLuString& result, int units, int precision, int zeroSuppression, bool total, double value) const;
    /// A direction, given from the x axis and shown from ANGBASE in the sense of ANGDIR.
    int FormatOrientation(CLuString& result, int units, int precision, int zeroSuppression, double value) const;
    /// "(x,y,z)", or "(x y z)" when `spaced`; a spaced coordinate holds no blank itself.
    int FormatPoint(CLuString& result, const OdGePoint3d& point, bool spaced = false, int units = kDrawingSetting,
                    int precision = kDrawingSetting, QChar separator = u',') const;
    int FormatPoint2d(CLuString& result, const OdGePoint2d& point, bool spaced = false, int units = kDrawingSetting,
                      int precision = kDrawingSetting, QChar separator = u',') const;

    /// The short forms, in the drawing's settings.
    CLuString distanceText(double value) const;
    CLuString angleText(double value) const;
    CLuString orientationText(double value) const;

    int ParseInteger(int& value, const CLuString& text) const;
    /// `plainNumber` refuses feet and inches.
    int ParseDistance(double& value, const CLuString& text, bool plainNumber = false, bool arithmetic = true) const;
    /// The size of an angle, from 0 up to a full turn; only a total angle may be the full turn itself. A number without
    /// a mark ("45d30'", "50g", "1r", "N45dE") is in the given units.
    int ParseAngle(double& value, const CLuString& text, int units = kDrawingSetting, bool total = false) const;
    /// The same with its sign and its full turns, as a rotation needs it.
    int ParseSignedAngle(double& value, const CLuString& text, int units = kDrawingSetting) const;
    /// A direction from the x axis, within one turn. A bearing, and an angle after "<<" (degrees) or "<<<", ignore
    /// ANGBASE and ANGDIR.
    int ParseOrientation(double& value, const CLuString& text, int units = kDrawingSetting) const;
    /// "x,y[,z]", "distance<angle[,z]" or "distance<angle<elevation", in the system it is typed in; "@", "#" and "*"
    /// before it are the caller's business. A missing z is 0, which `hasZ` tells.
    int ParsePoint(OdGePoint3d& point, const CLuString& text, bool* hasZ = nullptr) const;

    /// "ByLayer", "ByBlock", a colour's name ("red"), an index from 1 to 255, or "red,green,blue" with each from 0 to
    /// 255; letter case and spaces around the parts do not count.
    int ParseColor(OdCmColor& color, const CLuString& text) const;

    /// Between world coordinates and those of the current user coordinate system.
    OdGePoint3d toUser(const OdGePoint3d& world) const;
    OdGePoint3d toWorld(const OdGePoint3d& user) const;

private:
    OdDbDatabase* m_database;
};
