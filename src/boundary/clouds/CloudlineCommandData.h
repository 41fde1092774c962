#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"

class CLuDocument;

/// The settings of one revision-cloud run, copied whole wherever it goes. The cloud command keeps them for each
/// document between its runs; a cloud keeps the kind, radius, style and side of its arcs in its xdata.
struct CLOUDLINE_COMMAND_DATA {
    /// How the outline is given.
    enum CloudType : int { kRectangular = 0, kElliptical = 1, kFreehand = 2, kObject = 3 };
    /// What gave the outline of a cloud made from an object.
    enum ObjectKind : int { kOther = 0, kCircle = 1, kSpline = 2, kEllipse = 3, kPolygon = 4 };
    enum Style : int { kNormal = 0, kCalligraphy = 1 };

    /// The defaults of the active document's drawing, or plain ones without a document.
    CLOUDLINE_COMMAND_DATA();
    /// The defaults of this document's drawing; plain ones for null.
    explicit CLOUDLINE_COMMAND_DATA(CLuDocument* document);

    bool operator==(const CLOUDLINE_COMMAND_DATA&) const = default;

    int m_nCloudType = kFreehand;
    /// The arc radius: the cloud's vertices lie twice this apart along the outline.
    double m_dRadius = 1.0;
    OdCmColor m_color = OdCmEntityColor(255, 0, 0);
    int m_nLineWeight = -1;
    CLuString m_strLinetype = "ByLayer";
    CLuString m_strLayer;
    int m_nStyle = kNormal;
    OdDbObjectId m_layerId;
    OdDbObjectId m_linetypeId;
    /// The host's own; the engine clears the second when it has to load the linetype from a file.
    bool m_bOption1 = true;
    bool m_bOption2 = true;
    bool m_bOption3 = true;
    bool m_bOption4 = true;
    /// The arcs bulge to the other side.
    bool m_bReverseArcs = false;
    /// New clouds are also marked "PE_CLOUD_REPEATED".
    bool m_bRepeated = false;
    int m_nObjectKind = kOther;
};
