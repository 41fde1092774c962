#include "boundary/hatch/LuHatchLoopUtils.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"

#include <array>
#include <limits>

namespace {

OdGeExtents3d widened(const OdGeExtents2d& box)
{
    if (!box.isValidExtents())
        return {};
    return {OdGePoint3d(box.minPoint()), OdGePoint3d(box.maxPoint())};
}

/// Within the point tolerance, so that two boxes that agree within it contain each other.
bool holds(const OdGeExtents3d& outer, const OdGeExtents3d& inner)
{
    const double tol = OdGeContext::gTol.equalPoint();
    const OdGePoint3d& innerMin = inner.minPoint();
    const OdGePoint3d& innerMax = inner.maxPoint();
    const OdGePoint3d& outerMin = outer.minPoint();
    const OdGePoint3d& outerMax = outer.maxPoint();
    return innerMin.x + tol >= outerMin.x && innerMin.y + tol >= outerMin.y && innerMin.z + tol >= outerMin.z &&
           innerMax.x - tol <= outerMax.x && innerMax.y - tol <= outerMax.y && innerMax.z - tol <= outerMax.z;
}

/// Finds which of a list of boxes come near a box, through a grid of about one cell for each box. A box that spans
/// many cells is a candidate for every question, and so is an empty one, which stands for all of space.
class BoxGrid {
public:
    BoxGrid(const std::vector<OdGeExtents3d>& boxes, double reach) : m_reach(reach), m_seen(boxes.size(), -1)
    {
        constexpr int kMostCellsOfOne = 16;
        OdGeExtents3d all;
        for (const OdGeExtents3d& box : boxes)
            all.addExt(box);
        if (!all.isValidExtents())
            all.set({}, {});
        m_origin = all.minPoint();
        const OdGeVector3d size = all.diagonal();
        // About one cell for each box, and never more cells along a side than boxes, however flat the whole.
        const double count = double(std::max<std::size_t>(boxes.size(), 1));
        m_cell = std::max({std::sqrt(size.x * size.y / count), std::max(size.x, size.y) / count, 1e-12});
        m_columns = cellOf(all.maxPoint().x - m_origin.x) + 1;
        m_rows = cellOf(all.maxPoint().y - m_origin.y) + 1;
        m_cells.resize(std::size_t(m_columns) * std::size_t(m_rows));
        for (int index = 0; index < static_cast<int>(boxes.size()); ++index) {
            const OdGeExtents3d& box = boxes[index];
            const auto [x0, y0, x1, y1] = span(box);
            if (!box.isValidExtents() || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsOfOne) {
                m_everywhere.push_back(index);
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x)
                    m_cells[std::size_t(y) * m_columns + x].push_back(index);
            }
        }
        m_boxes = &boxes;
    }

    /// Each index once; `asker` tells the questions apart.
    template <class Visit>
    void forEachNear(int asker, const Visit& visit)
    {
        const OdGeExtents3d& box = (*m_boxes)[asker];
        const auto once = [&](int index) {
            if (m_seen[index] != asker) {
                m_seen[index] = asker;
                visit(index);
            }
        };
        for (const int index : m_everywhere)
            once(index);
        if (!box.isValidExtents()) {
            for (int index = 0; index < static_cast<int>(m_boxes->size()); ++index)
                once(index);
            return;
        }
        const auto [x0, y0, x1, y1] = span(box);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (const int index : m_cells[std::size_t(y) * m_columns + x])
                    once(index);
            }
        }
    }

private:
    int cellOf(double offset) const
    {
        return static_cast<int>(
            std::clamp(std::floor(offset / m_cell), 0.0, double(std::numeric_limits<int>::max() / 4)));
    }
    std::array<int, 4> span(const OdGeExtents3d& box) const
    {
        if (!box.isValidExtents())
            return {0, 0, 0, 0};
        const auto column = [&](double x) { return std::min(cellOf(x - m_origin.x), m_columns - 1); };
        const auto row = [&](double y) { return std::min(cellOf(y - m_origin.y), m_rows - 1); };
        return {column(box.minPoint().x - m_reach), row(box.minPoint().y - m_reach), column(box.maxPoint().x + m_reach),
                row(box.maxPoint().y + m_reach)};
    }

    double m_reach;
    OdGePoint3d m_origin;
    double m_cell = 1;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<int> m_everywhere;
    std::vector<int> m_seen;
    const std::vector<OdGeExtents3d>* m_boxes = nullptr;
};

/// The nesting walk over a list of boxes, in list order. Each box in turn is compared with the boxes after it that
/// are still in the walk, in their order: at the first that holds it, it is `contained`; before that, each box that
/// it holds is `taken` and leaves the walk. A box that nothing holds is `uncontained`.
///
/// Only boxes that touch can hold one another, so a grid of the boxes finds the candidates, and the walk costs about
/// as much as there are touching pairs.
template <class Contained, class Taken, class Uncontained>
void walkNesting(const std::vector<OdGeExtents3d>& boxes, Contained contained, Taken taken, Uncontained uncontained)
{
    BoxGrid grid(boxes, 2 * OdGeContext::gTol.equalPoint());
    std::vector<bool> left(boxes.size());
    std::vector<int> held;
    for (int current = 0; current < static_cast<int>(boxes.size()); ++current) {
        if (left[current])
            continue;
        left[current] = true;
        // The walk stops at the first box that holds this one; only the boxes it holds before that one are taken.
        int firstContainer = static_cast<int>(boxes.size());
        held.clear();
        grid.forEachNear(current, [&](int other) {
            if (left[other])
                return;
            if (holds(boxes[other], boxes[current]))
                firstContainer = std::min(firstContainer, other);
            else if (holds(boxes[current], boxes[other]))
                held.push_back(other);
        });
        std::ranges::sort(held);
        for (const int other : held) {
            if (other > firstContainer)
                break;
            left[other] = true;
            taken(other);
        }
        if (firstContainer < static_cast<int>(boxes.size()))
            contained(current);
        else
            uncontained(current);
    }
}

OdArray<OdGeCurve2d*> copiesOf(const OdArray<OdGeCurve2d*>& edges)
{
    OdArray<OdGeCurve2d*> copies;
    copies.reserve(edges.size());
    for (const OdGeCurve2d* edge : edges) {
        if (edge)
            copies.append(edge->copy().release());
    }
    return copies;
}

void readVertices(const OdDbPolyline& polyline, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges)
{
    for (int index = 0; index < polyline.numVerts(); ++index) {
        OdGePoint2d point;
        polyline.getPointAt(index, point);
        vertices.append(point);
        bulges.append(polyline.getBulgeAt(index));
    }
}

OdDbObjectPtr openForRead(OdDbObjectId id)
{
    return id.openObject(OdDb::kForRead);
}

bool isText(const OdDbObject* object)
{
    return object->isKindOf(OdDbText::desc()) || object->isKindOf(OdDbMText::desc()) ||
           object->isKindOf(OdDbFcf::desc());
}

bool isBlockOrDimension(const OdDbObject* object)
{
    return object->isKindOf(OdDbBlockReference::desc()) || object->isKindOf(OdDbDimension::desc());
}

/// The first object that is not a hatch within the pick box round a point of the active view.
OdDbObjectId objectAround(const OdGePoint3d& point)
{
    // The view's scene is the painting's own, and the view manager arranges its views afresh as it is asked for the
    // active one: a caller on another thread has both asked on the thread that paints.
    std::vector<CLuPick> picks;
    CLuDbExtension::StaticExecuteInMainThread([&] {
        CLuDocument* document = ACTIVE_DOCUMENT();
        if (CLuView* view = document ? document->GetActiveView() : nullptr)
            picks = view->GetScene().Pick(*view, view->WorldToScreen(point), odGetVar(OdVar::PICKBOX));
    });
    for (const CLuPick& pick : picks) {
        const OdDbObjectPtr object = openForRead(pick.GetEntityId());
        if (object && !object->isKindOf(OdDbHatch::desc()))
            return pick.GetEntityId();
    }
    return {};
}

/// The loop type of the box round a text in an associative hatch, and the object that the box then follows.
std::pair<int, OdDbObjectId> textBoxInAssociativeHatch(const OdDbEntity& text, int loopClass)
{
    int type = loopClass | OdDbHatch::kTextbox;
    bool orientToPaper = false;
    if (CLuObjectAnnotationContext::IsAnnotative(text.objectId(), &orientToPaper))
        type |= OdDbHatch::kIsAnnotative | (orientToPaper ? OdDbHatch::kOrientToPaper : 0);

    OdGeExtents3d box;
    text.getGeomExtents(box);
    const OdDbObjectId around = objectAround(box.minPoint().midpointTo(box.maxPoint()));
    if (const OdDbObjectPtr found = around ? openForRead(around) : nullptr;
        found && isBlockOrDimension(found) && CLuObjectAnnotationContext::IsAnnotative(around))
        type |= OdDbHatch::kIsAnnotativeBlock;
    return {type, around};
}

/// Writes a box loop for each text among the sources, and drops the sources that no longer open. How many it wrote.
int appendTextBoxes(OdDbHatch& hatch, OdDbObjectIdArray& sources, int loopClass)
{
    int written = 0;
    for (int index = 0; index < sources.size();) {
        const OdDbObjectId id = sources[index];
        const OdDbObjectPtr object = openForRead(id);
        if (!object) {
            sources.removeAt(index);
            continue;
        }
        ++index;
        if (!isText(object))
            continue;
        ++written;
        if (!hatch.associative()) {
            hatch.appendLoop(loopClass | OdDbHatch::kTextbox, OdDbObjectIdArray{id});
            continue;
        }
        const auto [type, around] = textBoxInAssociativeHatch(*OdDbEntity::cast(object), loopClass);
        hatch.appendLoop(type, OdDbObjectIdArray{id});
        if (around)
            hatch.setAssocObjIdsAt(hatch.numLoops() - 1, OdDbObjectIdArray{around});
    }
    return written;
}

/// The annotative bits of a derived loop round an annotative block or dimension; drops the sources that do not open
/// up to the first such one.
int annotativeBitsOfSources(OdDbObjectIdArray& sources)
{
    for (int index = 0; index < sources.size();) {
        const OdDbObjectPtr object = openForRead(sources[index]);
        if (!object) {
            sources.removeAt(index);
            continue;
        }
        bool orientToPaper = false;
        if (isBlockOrDimension(object) && CLuObjectAnnotationContext::IsAnnotative(sources[index], &orientToPaper))
            return OdDbHatch::kIsAnnotative | (orientToPaper ? OdDbHatch::kOrientToPaper : 0);
        ++index;
    }
    return 0;
}

void appendDerivedPolyline(OdDbHatch& hatch, HatchLoop& loop, int loopClass)
{
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    readVertices(*loop.polyline, vertices, bulges);
    if (!loop.objectIds.empty() && appendTextBoxes(hatch, loop.objectIds, loopClass) > 0)
        return;

    int type = (loop.loopType & OdDbHatch::kTextbox) | loopClass | OdDbHatch::kPolyline | OdDbHatch::kDerived;
    if (hatch.associative())
        type |= annotativeBitsOfSources(loop.objectIds);
    loop.loopType &= OdDbHatch::kTextbox;
    hatch.appendLoop(type, vertices, bulges);
    hatch.appendSeedPoint(loop.seedPoint);
    if (hatch.associative())
        hatch.setAssocObjIdsAt(hatch.numLoops() - 1, loop.objectIds);
}

void appendLoopOf(OdDbHatch& hatch, HatchLoop& loop, int loopClass)
{
    int type = loop.loopType;
    // A polyline loop needs its polyline; edges can stand in for a missing one, and nothing else can.
    if ((type & OdDbHatch::kPolyline) && !loop.polyline) {
        if (loop.edges.empty())
            throw OdError(eInvalidInput);
        type &= ~OdDbHatch::kPolyline;
    }
    const bool derived = type & OdDbHatch::kDerived;
    const bool polyline = type & OdDbHatch::kPolyline;

    if (derived && polyline)
        return appendDerivedPolyline(hatch, loop, loopClass);
    if (derived) {
        hatch.appendLoop(loopClass | OdDbHatch::kDerived, copiesOf(loop.edges));
        hatch.appendSeedPoint(loop.seedPoint);
    } else if (polyline) {
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        readVertices(*loop.polyline, vertices, bulges);
        hatch.appendLoop(loopClass | type, vertices, bulges);
        hatch.appendSeedPoint(loop.seedPoint);
    } else if (!loop.edges.empty()) {
        hatch.appendLoop(loopClass | type, copiesOf(loop.edges));
    } else {
        hatch.appendLoop(loopClass | type, loop.objectIds);
    }
    if (hatch.associative())
        hatch.setAssocObjIdsAt(hatch.numLoops() - 1, loop.objectIds);
}

} // namespace

int CLuHatchLoopUtils::AppendLoops(OdSmartPtr<OdDbHatch> hatch, std::vector<HatchLoop>& loops)
{
    appendLoopsCountingFailures(*hatch, loops);
    return 0;
}

int CLuHatchLoopUtils::appendLoopsCountingFailures(OdDbHatch& hatch, std::vector<HatchLoop>& loops)
{
    const auto extentsOf = [this](const HatchLoop& loop) {
        OdGeExtents3d box;
        if (loop.polyline)
            loop.polyline->getGeomExtents(box);
        else if (!loop.edges.empty())
            box = widened(calculateExtents(loop.edges));
        else if (const OdDbEntityPtr entity =
                     loop.objectIds.empty() ? nullptr : OdDbEntity::cast(openForRead(loop.objectIds[0])))
            entity->getGeomExtents(box);
        return box;
    };
    const OdDbHatchPtr held(&hatch);
    int failures = 0;
    const auto write = [&](HatchLoop& loop, int loopClass) {
        failures += AppendLoop(held, loop, loopClass) != kWritten;
    };

    std::vector<OdGeExtents3d> boxes;
    boxes.reserve(loops.size());
    for (const HatchLoop& loop : loops)
        boxes.push_back(extentsOf(loop));

    std::vector<int> inner;
    walkNesting(
        boxes, [&](int loop) { inner.push_back(loop); }, [&](int loop) { inner.push_back(loop); },
        [&](int index) {
            HatchLoop& loop = loops[index];
            if (!hatch.associative())
                loop.loopType &= ~OdDbHatch::kTextbox;
            write(loop, kOuter);
        });

    std::vector<OdGeExtents3d> innerBoxes;
    innerBoxes.reserve(inner.size());
    for (const int index : inner)
        innerBoxes.push_back(boxes[index]);
    walkNesting(
        innerBoxes, [&](int position) { write(loops[inner[position]], kDeeper); },
        [&](int position) { write(loops[inner[position]], kDeeper); },
        [&](int position) {
            HatchLoop& loop = loops[inner[position]];
            if (!hatch.associative() && (loop.loopType & OdDbHatch::kOutermost))
                loop.loopType &= ~OdDbHatch::kExternal;
            write(loop, kFirstIsland);
        });

    loops.clear();
    return failures;
}

int CLuHatchLoopUtils::AppendLoop(OdSmartPtr<OdDbHatch> hatch, HatchLoop& loop, int loopClass)
{
    try {
        appendLoopOf(*hatch, loop, loopClass);
        return kWritten;
    } catch (const OdError&) {
        return kNotWritten;
    }
}

OdGeExtents2d CLuHatchLoopUtils::calculateExtents(OdArray<OdGeCurve2d*> curves)
{
    OdGeExtents2d result;
    for (const OdGeCurve2d* curve : curves) {
        if (!curve)
            continue;
        OdGeExtents2d box;
        switch (curve->type()) {
        case OdGe::kCircArc2d:
        case OdGe::kEllipArc2d:
            box = curve->getGeomExtents();
            break;
        case OdGe::kLineSeg2d:
            box.addPoint(curve->startPoint()).addPoint(curve->endPoint());
            break;
        case OdGe::kNurbCurve2d: {
            const auto& spline = static_cast<const OdGeNurbCurve2d&>(*curve);
            for (int index = 0; index < spline.numControlPoints(); ++index)
                box.addPoint(spline.controlPointAt(index));
            break;
        }
        default:
            break;
        }
        if (box.isValidExtents())
            result.addExt(box);
    }
    return result;
}

OdGeExtents2d CLuHatchLoopUtils::calculateExtents(OdGePoint2dArray vertices, OdGeDoubleArray bulges)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (int index = 0; index < vertices.size(); ++index)
        polyline->addVertexAt(index, vertices[index], bulges.empty() ? 0.0 : bulges[index]);
    polyline->setClosed(true);
    OdGeExtents3d box;
    polyline->getGeomExtents(box);
    return OdGeExtents2d(box);
}
