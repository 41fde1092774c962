#pragma once

#include "kernel/input/LuUserIO.h"
#include "sdk/database/values/OdResBuf.h"

class CLuDatabase;

/// The rule that a new value of one system variable must satisfy.
class CLuVariableValidator {
public:
    enum Kind : int {
        kUnset = 0, ///< Rejects every value.
        kNone = 1,  ///< Accepts every value.
        kRange = 2,
        kPositive = 3, ///< Zero included.
        kPositiveNonZero = 4,
        kBool = 5,
        kTextStyle = 6,
        kLayer = 7,
        kMaterial = 8,
        kLinetype = 9,
        kDimStyle = 10,
        kUcsRec = 11,
        kMLStyle = 12,
        kPSName = 13,
        kDimBlock = 14,
        kDecSep = 15,
        kTableStyle = 16,
        kMLeaderStyle = 17,
        kLineWeight = 18,
        kEqGr = 19,
        kVisualStyle = 20,
        kLayout = 21,
        kPdMode = 22,
        kAcisOutVer = 23,
        kDirPath = 24,
        kGr = 25,
        kColor = 26,
        kViewDetailStyle = 27,
        kViewSectionStyle = 28,
        kDimScale = 29,
        kAnnotativeDwg = 30,
        kTransparency = 31,
        kCmColor = 32,
        kNonZero = 33,
        kMeaderScale = 34,
        kStringColor = 35,
    };

    virtual ~CLuVariableValidator() = default;

    /// May rewrite the value's text into the form in which it is to be stored. Without a drawing, a rule that has to
    /// look into one rejects the value.
    virtual bool IsValid(OdResBufPtr value, const CLuDatabase* database) const = 0;
    /// A Kind, not the type of the value.
    virtual int GetType() const = 0;

    // Null unless the rule is a range of that sort of number.

    virtual const CLuUserIO::CLuRange<int>* GetRangeInt() const = 0;
    virtual const CLuUserIO::CLuRange<double>* GetRangeDouble() const = 0;
};
