#include "sdk/graphics/OdGiBaseVectorizer.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/graphics/OdGiTraitsResolver.h"

#include <algorithm>

namespace {

constexpr std::size_t kDeepestNesting = 200;
/// A few blocks that each hold many of the next multiply beyond any memory, so the drawables and dashes are counted.
constexpr std::size_t kMostWork = 4'000'000;

/// An annotative entity as it looks at another of its scales, under its own id.
class ScaledStandIn : public OdGiDrawable {
public:
    ScaledStandIn(OdDbObjectPtr copy, OdDbObjectId original) : m_copy(std::move(copy)), m_original(original) {}

    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override
    {
        return m_copy ? m_copy->subSetAttributes(traits) : kDrawableIsInvisible;
    }
    bool subWorldDraw(OdGiWorldDraw* draw) const override { return !m_copy || m_copy->subWorldDraw(draw); }
    void subViewportDraw(OdGiViewportDraw* draw) const override
    {
        if (m_copy)
            m_copy->subViewportDraw(draw);
    }
    OdDbObjectId id() const override { return m_original; }

private:
    OdDbObjectPtr m_copy;
    OdDbObjectId m_original;
};

OdString viewportScaleOf(const OdDbDatabase* database, OdDbObjectId viewport)
{
    const auto paperViewport = viewport.openAs<OdDbViewport>();
    const OdDbAnnotationScalePtr scale = paperViewport ? paperViewport->annotationScale() : nullptr;
    if (!database || !scale || scale->getName().iCompare(database->get(OdVar::CANNOSCALE)) == 0)
        return {};
    return scale->getName();
}

} // namespace

/// Gives a drawable traits of its own, and afterwards puts back all that it may have left changed.
class OdGiBaseVectorizer::Nesting {
public:
    Nesting(OdGiBaseVectorizer& vectorizer, const OdGiDrawable* drawable)
        : m_vectorizer(vectorizer), m_outerTraits(vectorizer.m_traits), m_transforms(vectorizer.m_transforms.size())
    {
        vectorizer.m_inherited.push_back(vectorizer.effectiveTraits());
        vectorizer.m_path.push_back(drawable);
        vectorizer.m_traits = inheritingTraits(vectorizer.m_inherited.back());
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    ~Nesting()
    {
        while (m_vectorizer.m_transforms.size() > m_transforms)
            m_vectorizer.popModelTransform();
        m_vectorizer.m_traits = m_outerTraits;
        m_vectorizer.m_path.pop_back();
        m_vectorizer.m_inherited.pop_back();
    }

    static OdGiSubEntityTraits inheritingTraits(const OdGiEffectiveTraits& outer)
    {
        OdGiSubEntityTraits traits;
        traits.setColor(OdCmEntityColor::kIndexByBlock);
        traits.setLineType(outer.linetype);
        traits.setLineWeight(OdDb::kLnWtByBlock);
        traits.setTransparency(OdCmTransparency(OdCmTransparency::kByBlock));
        return traits;
    }

private:
    OdGiBaseVectorizer& m_vectorizer;
    OdGiSubEntityTraits m_outerTraits;
    std::size_t m_transforms;
};

OdGiBaseVectorizer::OdGiBaseVectorizer(OdDbDatabase* database, const OdGiProjection& projection)
    : m_database(database), m_projection(projection),
      m_viewportScale(viewportScaleOf(database, projection.viewportObjectId())),
      m_resolver(std::make_unique<OdGiTraitsResolver>(database, projection.viewportObjectId())),
      m_inherited{m_resolver->outermost()}
{
    m_traits = Nesting::inheritingTraits(m_inherited.back());
}

OdGiBaseVectorizer::~OdGiBaseVectorizer() = default;

void OdGiBaseVectorizer::draw(const OdGiDrawable* drawable)
{
    m_work = m_path.empty() ? 0 : m_work + 1;
    if (!drawable || regenAbort() || m_path.size() >= kDeepestNesting ||
        std::find(m_path.begin(), m_path.end(), drawable) != m_path.end())
        return;

    const OdGiDrawablePtr standIn = annotationStandIn(drawable);
    if (standIn) {
        m_usedView = true;
        drawable = standIn.get();
    }
    const Nesting nesting(*this, drawable);
    const unsigned attributes = drawable->subSetAttributes(&m_traits);
    if (isHidden(attributes))
        return;
    if (attributes & OdGiDrawable::kDrawableRegenDraw)
        m_usedView = true;

    const OdGiSubEntityTraits initial = m_traits;
    if (!drawable->subWorldDraw(this)) {
        m_traits = initial;
        m_usedView = true;
        drawable->subViewportDraw(this);
    }
}

// Model space shows the current scale, which each annotative entity's own geometry has. Only a paper viewport of
// another scale draws copies. A sheet shows no annotation scale: what stands on it is drawn as it stands, and what its
// blocks hold at its default scale, never hidden.
OdGiDrawablePtr OdGiBaseVectorizer::annotationStandIn(const OdGiDrawable* drawable) const
{
    // Asked of every drawable drawn: the run-time class answers at a small part of the cost of a cast, and an entity
    // in the drawing shows by the id of its extension dictionary whether it carries scales. A copy in no drawing, as a
    // preview draws, holds its dictionary itself, with no id.
    const auto* entity = drawable->isKindOf(OdDbEntity::desc()) ? static_cast<const OdDbEntity*>(drawable) : nullptr;
    if (!entity || !m_database)
        return nullptr;
    const bool inDrawing = entity->isDBRO();
    if (inDrawing ? entity->extensionDictionary().isNull() : !entity->openExtensionDictionary())
        return nullptr;
    const auto* scales = entity->queryX<OdDbObjectContextInterface>();
    const OdDbAnnotationScalePtr shown = scales ? scales->shownContext(entity) : nullptr;
    if (!shown)
        return nullptr;
    const OdGiDrawable* outermost = m_path.empty() ? drawable : m_path.front();
    const bool onSheet = outermost->isKindOf(OdDbObject::desc()) &&
                         !odDbShowsAnnotationScale(*static_cast<const OdDbObject*>(outermost));
    if (onSheet && (outermost == drawable || !odDbShowsAnnotationScale(*entity)))
        return nullptr;
    const OdDbAnnotationScalePtr byDefault = onSheet ? scales->defaultContext(entity) : nullptr;
    if (onSheet && !byDefault)
        return nullptr;
    const OdString wanted = onSheet                     ? byDefault->getName()
                            : m_viewportScale.isEmpty() ? OdString(m_database->get(OdVar::CANNOSCALE))
                                                        : m_viewportScale;
    if (shown->getName().iCompare(wanted) == 0)
        return nullptr;
    // A copy in no drawing may be freed while this draws on and its memory given to the next copy, so only what the
    // drawing keeps alive is looked up by its address.
    std::vector<std::pair<OdString, OdGiDrawablePtr>>* madeFor = inDrawing ? &m_standIns[drawable] : nullptr;
    if (madeFor) {
        const auto made =
            std::ranges::find_if(*madeFor, [&](const auto& each) { return each.first.iCompare(wanted) == 0; });
        if (made != madeFor->end())
            return made->second;
    }
    OdGiDrawablePtr standIn;
    if (OdDbObjectPtr copy = scales->copyShowing(entity, wanted))
        standIn = odNew<ScaledStandIn>(std::move(copy), entity->objectId());
    else if (!onSheet && !m_database->get(OdVar::ANNOALLVISIBLE)) // It does not carry the scale wanted.
        standIn = odNew<ScaledStandIn>(nullptr, entity->objectId());
    if (madeFor)
        madeFor->emplace_back(wanted, standIn);
    return standIn;
}

// A layer that is only off hides no drawable as a whole: what a block holds on other layers is still seen.
bool OdGiBaseVectorizer::isHidden(unsigned attributes) const
{
    const bool isForced = (m_flags & kDrawInvisible) && m_path.size() == 1;
    if ((attributes & OdGiDrawable::kDrawableIsInvisible) && !isForced)
        return true;
    return (attributes & OdGiDrawable::kDrawableIsAnEntity) && !(m_flags & kDrawLayerFrozen) &&
           effectiveTraits().isLayerFrozen;
}

OdGiEffectiveTraits OdGiBaseVectorizer::effectiveTraits() const
{
    return m_resolver->resolve(m_traits, m_inherited.back());
}

bool OdGiBaseVectorizer::effectivelyVisible() const
{
    const OdGiEffectiveTraits traits = effectiveTraits();
    return (!traits.isLayerOff || (m_flags & kDrawLayerOff)) && (!traits.isLayerFrozen || (m_flags & kDrawLayerFrozen));
}

OdGiPen OdGiBaseVectorizer::effectivePen() const
{
    return effectiveTraits().pen;
}

std::optional<OdGiLinetype> OdGiBaseVectorizer::effectiveLinetype() const
{
    const auto& linetype = m_resolver->linetype(effectiveTraits().linetype);
    if (!linetype)
        return std::nullopt;
    OdGiLinetype scaled = linetype->scaledBy(m_traits.lineTypeScale() * m_linetypeFactor);
    return std::isnormal(scaled.period()) && scaled.period() > 0 ? std::optional(std::move(scaled)) : std::nullopt;
}

OdGiRegenType OdGiBaseVectorizer::ownRegenType() const
{
    const bool asked = m_drawnForDisplay;
    const OdGiRegenType type = regenType();
    m_drawnForDisplay = asked;
    return type;
}

double OdGiBaseVectorizer::deviation() const
{
    const double scale = m_transforms.empty() ? 1 : m_transforms.back().scale();
    return scale > 0 ? worldDeviation() / scale : worldDeviation();
}

bool OdGiBaseVectorizer::regenAbort() const
{
    return m_work > kMostWork;
}

const OdGiViewport& OdGiBaseVectorizer::viewport() const
{
    m_usedView = true;
    return m_projection;
}

void OdGiBaseVectorizer::pushModelTransform(const OdGeMatrix3d& matrix)
{
    m_transforms.push_back(m_transforms.empty() ? matrix : m_transforms.back() * matrix);
}

void OdGiBaseVectorizer::popModelTransform()
{
    if (!m_transforms.empty())
        m_transforms.pop_back();
}

OdGeMatrix3d OdGiBaseVectorizer::getModelToWorldTransform() const
{
    return m_transforms.empty() ? OdGeMatrix3d() : m_transforms.back();
}

std::vector<OdGePoint3d> OdGiBaseVectorizer::toWorld(Points points) const
{
    std::vector<OdGePoint3d> world(points.begin(), points.end());
    if (!m_transforms.empty()) {
        for (OdGePoint3d& point : world)
            point = m_transforms.back() * point;
    }
    return world;
}

OdGeVector3d OdGiBaseVectorizer::extrusion(const OdGeVector3d& normal) const
{
    if (m_traits.thickness() == 0)
        return {};
    return getModelToWorldTransform() * (normal.normal() * m_traits.thickness());
}
