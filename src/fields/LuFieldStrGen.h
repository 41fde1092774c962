#pragma once

#include "sdk/runtime/OdString.h"

#include <QStringList>

/// Builds the codes of variable, document, date, file, hyperlink and scale fields from a name and the format text
/// that the field dialog's format list shows. Only static members: it holds no state.
///
/// A format text is compared, case-sensitively, with the list texts as the dialog translates them ("CLuDlgField"). A
/// text that is no list text gives an empty code, so that the dialog shows nothing it cannot build.
class CLuFieldStrGen {
public:
    enum ETextType : int { eTextNone, eUpperCase, eLowerCase, eFirstCapital, eTitleCase };
    enum ENumber : int {
        eNumberNone,
        eNumberCurrent,
        eDecimal,
        eArchitectural,
        eEngineering,
        eFractional,
        eScientific,
        ePoint
    };
    enum EAngle : int { eAngleNone, eAngleCurrent, eDecimalDegrees, eDegMinSec, eGrads, eRadians, eSurveyor };
    enum EFileSize : int { eBytes, eKBytes, eMBytes };
    /// The value formats that the entity, formula and scale panels map their list texts to.
    enum EObject : int {
        eObjNone = 0,
        eObjUpperCase = 1,
        eObjLowerCase = 2,
        eObjFirstCapital = 3,
        eObjTitleCase = 4,
        eObjLengthNone = 5,
        eObjLengthCurrent = 6,
        eObjDecimal = 7,
        eObjArchitectural = 8,
        eObjEngineering = 9,
        eObjFractional = 10,
        eObjScientific = 11,
        eObjPoint = 12,
        eObjAngleNone = 13,
        eObjAngleCurrent = 14,
        eObjDecimalDegrees = 15,
        eObjDegMinSec = 16,
        eObjGrads = 17,
        eObjRadians = 18,
        eObjSurveyor = 19,
        eObjLineweightMillimeters = 20,
        eObjLineweightInches = 21,
        eObjScaleNone = 22,
        eObjScaleUnitsToOne = 23,
        eObjScaleOneToUnits = 24,
        eObjScaleInchToFeet = 25,
        eObjScaleInchesToFoot = 26,
        eObjScaleInchesToFootInches = 27,
        eObjScaleName = 28,
    };

    CLuFieldStrGen() = delete;

    /// The list texts, translated, in the order of their values: what the dialog's format lists show.
    static QStringList textCaseFormats();
    static QStringList unitFormats();
    static QStringList angleFormats();
    static QStringList scaleFormats();
    static QStringList fileSizeFormats();

    static OdString getText(const OdString& name, const QString& format, bool sheetSet);
    /// "\AcSm" with `sheetSet`: the sheet-set path brings its own leading blank or ".16.2".
    static OdString getText(const OdString& name, const ETextType& type, bool sheetSet);
    static OdString getCustomField(const OdString& name, const QString& format);
    /// The pattern goes in as it stands.
    static OdString getDate(const OdString& name, const OdString& pattern);
    static OdString getFileSize(const QString& unit);
    /// The prefix alone for a unit out of range.
    static OdString getFileSize(const EFileSize& unit);
    static OdString getFieldFormat(const EObject& kind);
    /// The name is written, and left, in lower case.
    static OdString getNumber(OdString& name, const QString& format);
    static OdString getNumber(OdString& name, const ENumber& kind);
    static OdString getAngle(OdString& name, const QString& format);
    static OdString getAngle(OdString& name, const EAngle& kind);
    /// `second` is the text that the link shows; the address alone when it is empty.
    static OdString getHyperlink(const QString& address, const QString& second);
    static OdString getScaleText(const OdString& path, const QString& format);
};
