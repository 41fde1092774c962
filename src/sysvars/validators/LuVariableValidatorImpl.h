#pragma once

#include "sysvars/validators/LuVariableValidator.h"

/// A validator of any kind. It is given its value type, then one rule, and is not changed afterwards.
class CLuVariableValidatorImpl : public CLuVariableValidator {
public:
    /// An OdResBuf code.
    void SetValueType(int type) { m_valueType = type; }

    // Any value

    void ValidateNone() { m_kind = kNone; }
    void ValidateANNOTATIVEDWG() { m_kind = kAnnotativeDwg; }
    void ValidateTransparency() { m_kind = kTransparency; }
    void ValidateCmColor() { m_kind = kCmColor; }

    // Numbers

    /// Both bounds are included. Unless the value type is real, they are cut to whole numbers.
    void ValidateRange(double min, double max);
    void ValidateDouble(double min, double max) { ValidateRange(min, max); }
    void ValidateEqGr(double min) { SetBounds(kEqGr, min, m_max); }
    void ValidateGr(double min) { SetBounds(kGr, min, m_max); }
    void ValidateBOOL() { SetBounds(kBool, 0, 1); }
    void ValidatePositive() { m_kind = kPositive; }
    void ValidatePositiveNonZero() { m_kind = kPositiveNonZero; }
    void ValidateNonZero() { m_kind = kNonZero; }
    void ValidateLineWeight() { m_kind = kLineWeight; }
    void ValidatePDMODE() { m_kind = kPdMode; }
    void ValidateACISOUTVER() { m_kind = kAcisOutVer; }
    /// Not negative, and 0 while the current dimension style is annotative.
    void ValidateDimScale() { m_kind = kDimScale; }
    /// The same with the current multileader style.
    void ValidateMeaderScale() { m_kind = kMeaderScale; }

    // Names of what the drawing holds

    void ValidateTextStyle(bool allowEmpty) { SetName(kTextStyle, allowEmpty); }
    void ValidateLinetype(bool allowEmpty) { SetName(kLinetype, allowEmpty); }
    /// Or ".".
    void ValidateLayer() { m_kind = kLayer; }
    /// Or ".", into which an empty name is turned.
    void ValidateUcsRec() { m_kind = kUcsRec; }
    /// A block that is not annotative, ".", or a built-in arrowhead, whose name is turned into that of its block.
    void ValidateDimBlock() { m_kind = kDimBlock; }
    void ValidateDimStyle() { m_kind = kDimStyle; }
    void ValidateMaterial() { m_kind = kMaterial; }
    void ValidateMLStyle() { m_kind = kMLStyle; }
    void ValidatePSName() { m_kind = kPSName; }
    void ValidateTableStyle() { m_kind = kTableStyle; }
    void ValidateMLeaderStyle() { m_kind = kMLeaderStyle; }
    void ValidateVisualStyle() { m_kind = kVisualStyle; }
    void ValidateLayout() { m_kind = kLayout; }
    void ValidateViewDetailStyle() { m_kind = kViewDetailStyle; }
    void ValidateViewSectionStyle() { m_kind = kViewSectionStyle; }

    // Other texts, and colours

    void ValidateDecSep() { m_kind = kDecSep; }
    void ValidateDirPath() { m_kind = kDirPath; }
    void ValidateColor() { m_kind = kColor; }
    void ValidateStringColor() { m_kind = kStringColor; }

    bool IsValid(OdResBufPtr value, const CLuDatabase* database) const override;
    int GetType() const override { return m_kind; }
    const CLuUserIO::CLuRange<int>* GetRangeInt() const override;
    const CLuUserIO::CLuRange<double>* GetRangeDouble() const override;

private:
    void SetBounds(Kind kind, double min, double max);
    void SetName(Kind kind, bool allowEmpty);
    bool IsValidNumber(double number, const CLuDatabase* database) const;
    bool IsValidText(OdResBuf& value, const CLuDatabase* database) const;
    bool IsValidName(OdResBuf& value, const CLuDatabase& database) const;

    Kind m_kind = kUnset;
    int m_valueType = OdResBuf::kRtNone;
    double m_min = 0;
    double m_max = 0;
    bool m_allowEmpty = false;
    CLuUserIO::CLuRange<int> m_integerRange;
    CLuUserIO::CLuRange<double> m_realRange;
};
