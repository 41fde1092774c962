/*
 * Turns drawing calls into a list of primitives, in call order, that a test can inspect
 * afterwards.
 */
#include "DrawRecorder.h"

#include "sdk/text/OdGiTextStyle.h"

std::vector<DrawRecorder::Primitive> DrawRecorder::of(Kind kind) const
{
    std::vector<Primitive> found;
    for (const Primitive& primitive : drawn) {
        if (primitive.kind == kind)
            found.push_back(primitive);
    }
    return found;
}

void DrawRecorder::text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d& direction,
                        const OdString& text, const OdGiTextStyle& style, bool)
{
    keep(Kind::Text, std::span(&position, 1));
    // The entry must be appended first, because the lines below fill in the last one.
    drawn.back().text = text;
    drawn.back().direction = direction;
    drawn.back().textSize = style.textSize();
    drawn.back().upright = !style.isBackward() && !style.isUpsideDown() && !style.isVertical();
}

void DrawRecorder::keep(Kind kind, std::span<const OdGePoint3d> points)
{
    // Points, colour and fill are copied, so later trait changes leave this entry alone. Upright
    // keeps its default of true.
    drawn.push_back({kind, {points.begin(), points.end()}, traits.trueColor(), traits.fillType(), {}, {}, 0});
}
