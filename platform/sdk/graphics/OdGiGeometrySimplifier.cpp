/*
 * Breaks primitives down step by step until only polylines are left: text becomes glyphs and
 * lines, glyphs become fills, and fills, arcs, points and pictures become polylines. Each step is
 * a virtual call, so a subclass that overrides one of them also receives what richer primitives
 * are broken into.
 */
#include "sdk/graphics/OdGiGeometrySimplifier.h"

#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextShape.h"

void OdGiGeometrySimplifier::pointProc(const OdGePoint3d& point)
{
    polylineProc({&point, 1}, 0);
}

void OdGiGeometrySimplifier::arcProc(const OdGiArc& arc)
{
    polylineProc(arc.flattened(chordDeviation()), 0);
}

void OdGiGeometrySimplifier::fillProc(std::span<const Points> loops)
{
    for (const Points loop : loops) {
        if (loop.empty())
            continue;
        std::vector<OdGePoint3d> outline(loop.begin(), loop.end());
        // A triangle of 3 points becomes 4, but a loop that already ends where it began gets no
        // second closing point.
        if (outline.back() != outline.front())
            outline.push_back(loop.front());
        polylineProc(outline, 0);
    }
}

void OdGiGeometrySimplifier::textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style,
                                      bool raw)
{
    const OdGiTextShape shape = shapeText(style, text, raw);
    // Text may consist of lines alone, so glyphsProc is called only with glyphs and valid ink.
    if (!shape.glyphs.empty() && shape.ink.isValidExtents())
        glyphsProc(frame, shape);
    for (const auto& [from, to] : shape.lines) {
        const OdGePoint3d ends[] = {frame.at(from.x, from.y), frame.at(to.x, to.y)};
        polylineProc(ends, 0);
    }
}

void OdGiGeometrySimplifier::glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape)
{
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        const OdGeMatrix2d placement = shape.placementOf(placed);
        std::vector<std::vector<OdGePoint3d>> contours;
        for (const auto& contour : placed.glyph->contours) {
            auto& placed = contours.emplace_back();
            for (const OdGePoint2d& point : contour) {
                const OdGePoint2d inText = placement * point;
                placed.push_back(frame.at(inText.x, inText.y));
            }
        }
        // All contours of a glyph go into one fill, so that the odd-number rule can leave its
        // holes open. The spans point into contours, which must outlive the call.
        fillProc(std::vector<Points>(contours.begin(), contours.end()));
    }
}

void OdGiGeometrySimplifier::imageProc(const OdGiFrame& frame, const QImage&)
{
    const OdGePoint3d border[] = {frame.at(0, 0), frame.at(1, 0), frame.at(1, 1), frame.at(0, 1), frame.at(0, 0)};
    polylineProc(border, 0);
}
