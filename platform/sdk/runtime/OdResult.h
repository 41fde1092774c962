#pragma once

/// The outcome of an SDK operation. Callers pass on and compare the numbers below 1000, so those are fixed.
enum OdResult : int {
    eOk = 0,
    eUnsupportedFileFormat = 3,
    eNotApplicable = 4,
    eInvalidInput = 5,
    eNullEntityPointer = 20,
    eNullObjectPointer = 24,
    eInvalidExtents = 35,
    eOnLockedLayer = 95,
    eSelfReference = 108,
    /// A copy into another drawing was asked for objects that this SDK keeps only as proxies.
    eHadProxies = 209,
    eCannotOpenFile = 156,
    eGripOpFailure = 316,
    eGripOpGetNewGripPoints = 317,

    // Run time
    eNotThatKindOfClass = 1000,
    eInvalidIndex,
    eDuplicateKey,
    eKeyNotFound,
    eClassNotRegistered,
    eWrongValueType,

    // Geometry
    eDegenerateGeometry = 1100,
    eCannotScaleNonUniformly,

    // Objects
    eNullObjectId = 1200,
    eWasErased,
    eNotOpenForWrite,
    eNoDatabase,
    eAlreadyInDatabase,
    eWrongDatabase,
    eDuplicateRecordName,

    // System variables
    eUnknownVariable = 1300,
    eReadOnlyVariable,

    // Files
    eDamagedFile = 1400,
    eCannotWriteFile,
};
