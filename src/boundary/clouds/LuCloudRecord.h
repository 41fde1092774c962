#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/values/OdResBuf.h"

#include <optional>

class OdDbObject;

/// The values at the head of a cloud polyline's "PE_CLOUD" record, and where its outline begins.
///
/// The record is: the application name, the kind word, the object word after "Custom", the arc style, the reverse
/// value, the side of the arcs (which old records lack), the radius, then the outline in a form that the words choose.
struct CLuCloudRecord {
    static constexpr const char* kApplication = "PE_CLOUD";
    /// Marks a cloud whose record lists the cloud's own vertices, and not its outline's.
    static constexpr const char* kRepeatedApplication = "PE_CLOUD_REPEATED";

    /// Null when the chain is not such a record, or ends before its radius.
    static std::optional<CLuCloudRecord> read(const OdResBuf* chain);
    /// The object's record; null when it has none, or one that is cut short.
    static std::optional<CLuCloudRecord> of(const OdDbObject* object);
    /// Whether the object carries a record of the application at all, whole or not.
    static bool isMarked(const OdDbObject* object, const char* application = kApplication);

    /// The word written for a kind of outline and for a kind of object; empty for none.
    static CLuString kindWord(int cloudType);
    static CLuString objectWord(int objectKind);

    /// CLOUDLINE_COMMAND_DATA::CloudType of the kind word; -1 for one that is unknown.
    int cloudType() const;
    /// CLOUDLINE_COMMAND_DATA::ObjectKind of the object word; 0 for none.
    int objectKind() const;
    /// The word that chooses the form of the outline: the object word of a cloud made from an object.
    CLuString shape() const { return objectWordText.isEmpty() ? kind : objectWordText; }

    CLuString kind;
    /// Empty unless the kind is "Custom" and a word follows it.
    CLuString objectWordText;
    bool calligraphy = false;
    bool reverse = false;
    /// The side of the arcs, positive bulges when true.
    bool direction = false;
    double radius = 0;
    /// The first item of the outline; null when the record ends with the radius.
    OdResBufPtr outline;
};
