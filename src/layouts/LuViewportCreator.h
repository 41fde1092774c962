#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuDatabase;
class CLuDocument;
class CLuView;
class OdDbDatabase;
class OdDbViewport;

/// Builds the viewports of a sheet that the host's viewport commands ask for: one or an arrangement of two to four
/// in a rectangle or on the printable area of the paper, and one fitted round a closed boundary that clips it. It
/// asks nothing; the host gathers the answers. Every viewport goes into the current sheet's block, zoomed to the
/// drawing's extents, and is returned open for write.
///
/// Arrangements: 0 one viewport; 1 and 2 two ("_HORIZONTAL", "_VERTICAL"); 3 to 8 three ("_ABOVE", "_BELOW",
/// "_HORIZONTAL", "_LEFT", "_RIGHT", "_VERTICAL"); 9 four.
class CLuViewportCreator {
public:
    /// `messages`: tells the user why a boundary was refused; else silent.
    explicit CLuViewportCreator(bool messages) : m_messages(messages) {}

    /// The number of the arrangement of `count` viewports (one to four) that `name` names, as the arrangements name
    /// themselves ("_HORIZONTAL", ...) in any letter case; -1 for none. One and four viewports have one arrangement
    /// each, whatever the name.
    static int ArrangementNumber(int count, const CLuString& name);

    /// Returns the last viewport made. With `fit` the corners given are replaced by those of the printable area;
    /// without, they come back in the eye coordinates of the document's view.
    OdSmartPtr<OdDbViewport> CreateRectangularViewport(CLuDocument* document, int arrangement, bool fit,
                                                       OdGePoint3d& firstCorner, OdGePoint3d& secondCorner);
    /// One viewport on the printable area of the current sheet's paper.
    OdSmartPtr<OdDbViewport> createFitViewport(OdDbDatabase* database);
    /// Null when the object cannot serve as a closed clip boundary, or has no area.
    OdSmartPtr<OdDbViewport> CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& boundary);
    /// Whether the object can clip a viewport: a region, or a closed curve. A curve whose ends meet and that has an
    /// area is closed here.
    bool setClosedClipEntity(const OdDbObjectId& boundary);
    /// Whether the entity is wider and higher than nothing; says so when it is not.
    bool hasArea(const OdDbObjectId& boundary);
    /// A viewport round the boundary, which clips it. Null, with the boundary left as it is, when the boundary is
    /// not wider and higher than nothing.
    OdSmartPtr<OdDbViewport> createViewportWithClipEnt(OdDbDatabase* database, const OdDbObjectId& boundary);
    /// One complete viewport: the drawing's defaults, the layers frozen in new viewports, the current annotation
    /// scale, zoomed to extents.
    OdSmartPtr<OdDbViewport> createViewport(OdDbDatabase* database, double width, double height,
                                            const OdGePoint3d& centre);
    void SetViewportParams(double width, double height, const OdGePoint3d& centre, OdSmartPtr<OdDbViewport> viewport);

    /// The printable area of the current sheet's paper, and its middle.
    void GetFitSize(OdSmartPtr<CLuDatabase> database, OdGePoint2d& minCorner, OdGePoint2d& maxCorner,
                    OdGePoint3d& centre);
    void changeCornersWithFitSize(OdGeExtents3d& extents, OdGePoint2d& minCorner, OdGePoint2d& maxCorner,
                                  OdGePoint3d& firstCorner, OdGePoint3d& secondCorner);
    /// The middle of the corners, which join the extents and are then taken into the view's eye coordinates.
    void calculateCenterPoint(CLuView* view, OdGeExtents3d& extents, OdGePoint3d& firstCorner,
                              OdGePoint3d& secondCorner, OdGePoint3d& centre);
    void write_message(const CLuString& text);

    // The arrangements. The viewports are prepared and in no drawing; each gets its share of the rectangle, the
    // coordinate system of the model's active viewport, and its place in the sheet, in argument order. A name that
    // the operation does not know leaves them on top of each other.

    void SplitViewportToTwo(OdDbDatabase* database, CLuString arrangement, OdGePoint3d& firstCorner,
                            OdGePoint3d& secondCorner, OdGePoint3d& centre, OdGeExtents3d& extents,
                            OdSmartPtr<OdDbViewport> first, OdSmartPtr<OdDbViewport> second);
    void SplitViewportToThree(OdDbDatabase* database, CLuString arrangement, OdGePoint3d& firstCorner,
                              OdGePoint3d& secondCorner, OdGePoint3d& centre, OdGeExtents3d& extents,
                              OdSmartPtr<OdDbViewport> first, OdSmartPtr<OdDbViewport> second,
                              OdSmartPtr<OdDbViewport> third);
    /// The viewports keep the size they were given; the corners are not read.
    void SplitViewportToFour(OdDbDatabase* database, OdGePoint3d& firstCorner, OdGePoint3d& secondCorner,
                             OdGePoint3d& centre, OdGeExtents3d& extents, OdSmartPtr<OdDbViewport> first,
                             OdSmartPtr<OdDbViewport> second, OdSmartPtr<OdDbViewport> third,
                             OdSmartPtr<OdDbViewport> fourth);

private:
    bool m_messages;
};
