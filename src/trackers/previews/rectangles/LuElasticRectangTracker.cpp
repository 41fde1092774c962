/*
 * Holds the full record of a rectangle and rebuilds the base's polyline from it through
 * CLuRectangleCreator. Cursor moves reach it by the base's setValue, which calls drawRectangle
 * with ready sides; derived trackers can instead alter the record and call stretchTo. The record
 * persists between moves, so whatever one rebuild completes in it is there for later reading.
 */
#include "trackers/previews/rectangles/LuElasticRectangTracker.h"

#include "trackers/previews/rectangles/LuRectangleCreator.h"

// The base keeps its own corners and rotation next to those in the record. Changing the record
// later does not change the base's, from which its setValue derives the sides.
CLuElasticRectangTracker::CLuElasticRectangTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                   const OdGePoint3d& firstCorner, OdGePoint3d otherCorner,
                                                   double chamfer1, double chamfer2, double elevation, double fillet,
                                                   double thickness, double width, double rotation)
    : CLuElasticTracker(parent, document, firstCorner, otherCorner, rotation), m_data{.chamfer1 = chamfer1,
                                                                                      .chamfer2 = chamfer2,
                                                                                      .elevation = elevation,
                                                                                      .fillet = fillet,
                                                                                      .thickness = thickness,
                                                                                      .lineWidth = width,
                                                                                      .rotation = rotation,
                                                                                      .firstCorner = firstCorner,
                                                                                      .otherCorner = otherCorner}
{
    // The base constructor has already set the drawing's current thickness, so the requested one
    // must be set after it.
    polyline()->setThickness(thickness);
    polyline()->setConstantWidth(width);
    polyline()->setElevation(elevation);
}

void CLuElasticRectangTracker::drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB)
{
    m_data.sideA = sideA;
    m_data.sideB = sideB;
    // The sides are known here, so the creator must not derive them from the points again.
    m_data.computeFromPoints = false;
    stretchTo(corner);
}

void CLuElasticRectangTracker::stretchTo(const OdGePoint3d& corner)
{
    // The flag computeFromPoints is left alone: a caller that supplies no sides depends on it to
    // have them worked out. The creator empties the polyline itself, so repeated calls do not pile
    // up vertices.
    m_data.otherCorner = corner;
    CLuRectangleCreator::MakeRectangle(document(), m_data, polyline());
}
