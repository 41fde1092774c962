/*
 * Keeps a solid as a recipe, which is a primitive and the fillets made on it in order, with a
 * placement matrix beside it. The body is derived: creating and filleting store it together with
 * its recipe through setShape, while replaced data brings a recipe alone, from which
 * subDataReplaced builds the body again. Edges are taken from the body, carried into the world by
 * the placement and numbered from 1; drawing and subentities share those numbers.
 */
#include "sdk/entities/solids/OdDb3dSolid.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb3dSolid, OdDbEntity, "AcDb3dSolid", "LU_SOLID");

namespace {

// The middle by parameter. filletEdges records it and edgeNearest compares against it, so both
// must measure it the same way.
OdGePoint3d middleOf(const OdGeCurve3d& edge)
{
    const OdGeInterval range = edge.interval();
    return edge.evalPoint((range.lowerBound() + range.upperBound()) / 2);
}

int edgeNearest(const OdModelerBody& body, const OdGePoint3d& middle)
{
    const auto& edges = body.edges();
    const auto nearest = std::min_element(edges.begin(), edges.end(), [&](const auto& first, const auto& second) {
        return middleOf(*first).distanceTo(middle) < middleOf(*second).distanceTo(middle);
    });
    return static_cast<int>(nearest - edges.begin());
}

// Turning, moving and scaling alike in all directions keep rounded edges round. Under another
// matrix one radius could not describe a fillet.
bool keepsShape(const OdGeMatrix3d& matrix)
{
    return !matrix.isSingular() && matrix.isUniScaledOrtho();
}

} // namespace

OdModelerBody OdDb3dSolid::Recipe::build() const
{
    if (primitive != kBox && primitive != kCylinder)
        throw OdError(eInvalidInput);
    OdModelerBody body = primitive == kBox ? OdModelerBody::box(size) : OdModelerBody::cylinder(size.x / 2, size.z);

    for (auto fillet = fillets.begin(); fillet != fillets.end();) {
        std::vector<OdModelerBody::EdgeRadius> together;
        // Flags of false, true, false make two operations: the first two edges are rounded
        // together, the third on the result. Edges are looked up in the body as it stands before
        // their operation, since rounding can change their numbers.
        do {
            together.push_back({edgeNearest(body, fillet->edgeMiddle), fillet->radius});
        } while (++fillet != fillets.end() && fillet->withPrevious);
        body = body.filleted(together);
    }
    return body;
}

void OdDb3dSolid::setShape(Recipe recipe, OdModelerBody body)
{
    assertWriteEnabled();
    // m_built must match m_recipe here, or the next subDataReplaced would build the same body
    // again.
    m_built = m_recipe = std::move(recipe);
    m_body = std::move(body);
}

void OdDb3dSolid::createBox(double length, double width, double height)
{
    const Recipe recipe{Recipe::kBox, {length, width, height}, {}};
    // build() runs before setShape is entered, so an unusable size throws while the old shape is
    // still whole.
    setShape(recipe, recipe.build());
    m_placement = {};
}

void OdDb3dSolid::createCylinder(double height, double radius)
{
    const Recipe recipe{Recipe::kCylinder, {2 * radius, 2 * radius, height}, {}};
    setShape(recipe, recipe.build());
    m_placement = {};
}

OdResult OdDb3dSolid::filletEdges(const OdArray<OdDbSubentId*>& edges, const OdGeDoubleArray& radii,
                                  const OdGeDoubleArray&, const OdGeDoubleArray&)
{
    if (isNull() || edges.empty() || radii.size() != edges.size())
        return eInvalidInput;

    Recipe recipe = m_recipe;
    std::vector<OdModelerBody::EdgeRadius> fillets;
    for (int index = 0; index < edges.size(); ++index) {
        const OdDbSubentId* edge = edges[index];
        if (!edge || edge->type() != OdDb::kEdgeSubentType || edge->index() < 1 ||
            edge->index() > std::ssize(m_body->edges()))
            return eInvalidInput;
        // Subentities count from 1, the body's edges from 0. The radius comes in world units and
        // the recipe is in the solid's own, so at a placement scale of 2 a radius of 5 is stored
        // as 2.5.
        fillets.push_back({static_cast<int>(edge->index() - 1), radii[index] / m_placement.scale()});
        // The middle is taken from the body before rounding, which is where build() will look for
        // it. index > 0 joins the edges of this call into one operation.
        recipe.fillets.push_back({middleOf(*m_body->edges()[fillets.back().edge]), fillets.back().radius, index > 0});
    }

    try {
        setShape(std::move(recipe), m_body->filleted(fillets));
    } catch (const OdError& error) {
        return error.code();
    }
    return eOk;
}

OdResult OdDb3dSolid::getMassProperties(OdModelerMass& mass, const OdGeMatrix3d& worldToResult) const
{
    if (isNull() || !keepsShape(worldToResult))
        return eNotApplicable;
    mass = m_body->mass(worldToResult * m_placement);
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDb3dSolid::edges() const
{
    std::vector<Edge> placed;
    for (int index = 0; m_body && index < std::ssize(m_body->edges()); ++index)
        placed.push_back({m_body->edges()[index]->transformed(m_placement), index + 1});
    return placed;
}

OdResult OdDb3dSolid::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    for (const Edge& edge : edges())
        extents.addExt(edge.curve->getGeomExtents());
    return isNull() ? eInvalidExtents : eOk;
}

OdDbEntityPtr OdDb3dSolid::subentPtr(const OdDbFullSubentPath& path) const
{
    for (const Edge& edge : edges()) {
        if (path.subentId() == OdDbSubentId(OdDb::kEdgeSubentType, edge.marker))
            return oddbCreateCurve(*edge.curve, this);
    }
    return nullptr;
}

OdResult OdDb3dSolid::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_placement.getCsOrigin());
    return eOk;
}

OdResult OdDb3dSolid::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    return indexes.empty() ? eOk : transformBy(OdGeMatrix3d::translation(offset));
}

OdResult OdDb3dSolid::subTransformBy(const OdGeMatrix3d& matrix)
{
    if (!keepsShape(matrix))
        return eCannotScaleNonUniformly;
    assertWriteEnabled();
    // Multiplied from the left, so that the matrix acts after the present placement. The recipe
    // does not change, so the body stays.
    m_placement = matrix * m_placement;
    return eOk;
}

bool OdDb3dSolid::subWorldDraw(OdGiWorldDraw* draw) const
{
    for (const Edge& edge : edges()) {
        draw->subEntityTraits().setSelectionMarker(edge.marker);
        draw->geometry().curve(*edge.curve);
    }
    return true;
}

void OdDb3dSolid::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("LuDb3dSolid");
    filer.field(70, m_recipe.primitive);
    filer.field(10, m_recipe.size);

    OdGePoint3d origin;
    OdGeVector3d axes[3];
    m_placement.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    filer.field(11, origin);
    filer.field(12, axes[0]);
    filer.field(13, axes[1]);
    filer.field(14, axes[2]);
    if (filer.isLoading())
        m_placement.setCoordSystem(origin, axes[0], axes[1], axes[2]);

    filer.list(90, 15, m_recipe.fillets, [&](Recipe::Fillet& fillet) {
        filer.field(15, fillet.edgeMiddle);
        // A radius of nought rounds no edge, and the solid could not be made again.
        filer.exact(40, fillet.radius);
        filer.field(290, fillet.withPrevious);
    });
}

void OdDb3dSolid::subDataReplaced()
{
    OdDbEntity::subDataReplaced();
    // A change of placement alone needs no modelling.
    if (m_built == m_recipe)
        return;
    // Noted before building, so a recipe that fails is not tried again until it changes.
    m_built = m_recipe;
    try {
        m_body = m_recipe.build();
    } catch (const OdError&) {
        m_body.reset();
    }
}

bool OdDb3dSolid::subLoaded()
{
    subDataReplaced();
    // A primitive that could not be built gives false, while a solid that was never given a shape
    // passes without a body.
    return OdDbEntity::subLoaded() && keepsShape(m_placement) && (m_body || m_recipe.primitive == Recipe::kNone);
}
