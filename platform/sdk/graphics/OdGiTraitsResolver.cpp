/*
 * Turns the traits that a drawable sets into the ones it is drawn with. Resolving starts from a
 * copy of the layer's traits and replaces whatever the drawable sets itself or takes from its
 * block. The result can serve as the block for the drawables nested inside, with outermost() as
 * the start of that chain. Layers and line types are read from the database on first use and then
 * looked up by id.
 */
#include "sdk/graphics/OdGiTraitsResolver.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QColor>

namespace {

void setAlpha(OdGiPen& pen, int alpha)
{
    pen.color = qRgba(qRed(pen.color), qGreen(pen.color), qBlue(pen.color), alpha);
}

/// Leaves the pen opaque.
void setColor(OdGiPen& pen, const OdCmEntityColor& color)
{
    // ByLayer and ByBlock only get here from a layer's own colour, since resolve() handles them
    // beforehand, and a layer has nothing further out to ask.
    pen.isForeground = color.isForeground() || color.isByLayer() || color.isByBlock() || color.isNone();
    pen.color = pen.isForeground ? OdGiPen().color : QColor(color.rgb()).rgb();
}

OdGiLinetype::Label labelOf(const OdDbLinetypeDash& dash)
{
    auto style = std::make_shared<OdGiTextStyle>();
    giFromDbTextStyle(dash.style, *style);
    // The scale multiplies a fixed height, and else is the height.
    const auto record = dash.style.openAs<OdDbTextStyleTableRecord>();
    // With a scale of 0.5, a style 3 high gives 1.5; a style without a fixed height, or one that
    // cannot be opened, gives 0.5.
    style->setTextSize(dash.scale * (record && record->textSize() > 0 ? record->textSize() : 1));
    return {dash.text, std::move(style), dash.offset, dash.rotation, dash.isRotationAbsolute, dash.isUpright};
}

} // namespace

OdGiTraitsResolver::OdGiTraitsResolver(OdDbDatabase* database, OdDbObjectId viewport)
    : m_database(database), m_viewport(viewport), m_defaultLineWeight(static_cast<short>(odGetVar(OdVar::LWDEFAULT)))
{
    if (database) {
        m_layerZero = database->getLayerZeroId();
        m_linetypeByLayer = database->getLinetypeByLayerId();
        m_linetypeByBlock = database->getLinetypeByBlockId();
    }
}

OdGiEffectiveTraits OdGiTraitsResolver::outermost()
{
    // What ByBlock and layer 0 lead to when no block surrounds the drawable.
    return {.pen = {.lineWeight = m_defaultLineWeight}, .layer = m_layerZero};
}

OdGiEffectiveTraits OdGiTraitsResolver::resolve(const OdGiSubEntityTraits& traits, const OdGiEffectiveTraits& block)
{
    // Layer 0 inside a block means the layer of the block, so such a drawable follows the layer on
    // which the block was inserted.
    const bool hasOwnLayer = traits.layer() && traits.layer() != m_layerZero;
    OdGiEffectiveTraits result = layer(hasOwnLayer ? traits.layer() : block.layer);
    // Kept aside because the colour branches below overwrite the alpha along with the colour,
    // although transparency is resolved on its own. A drawable with its own red on a layer of
    // alpha 128 is still drawn with 128.
    const int layerAlpha = qAlpha(result.pen.color);

    if (traits.trueColor().isByBlock()) {
        result.pen.color = block.pen.color;
        result.pen.isForeground = block.pen.isForeground;
    } else if (!traits.trueColor().isByLayer()) {
        setColor(result.pen, traits.trueColor());
    }

    result.pen.isBackground = traits.fillType() == kOdGiFillBackground;

    const OdCmTransparency transparency = traits.transparency();
    setAlpha(result.pen, transparency.isByLayer()   ? layerAlpha
                         : transparency.isByBlock() ? qAlpha(block.pen.color)
                                                    : transparency.alpha());

    // ByBlock and ByLayer are sorted out first, so any negative weight left over means the
    // default. ByLayer needs no branch, as the result already holds the layer's weight.
    if (traits.lineWeight() == OdDb::kLnWtByBlock)
        result.pen.lineWeight = block.pen.lineWeight;
    else if (traits.lineWeight() != OdDb::kLnWtByLayer)
        result.pen.lineWeight = traits.lineWeight() < 0 ? m_defaultLineWeight : static_cast<short>(traits.lineWeight());

    // Without a database the ByBlock id is null as well, and the first test keeps a null line type
    // from being taken for it.
    if (traits.lineType() && traits.lineType() == m_linetypeByBlock)
        result.linetype = block.linetype;
    else if (traits.lineType() != m_linetypeByLayer)
        result.linetype = traits.lineType();
    return result;
}

const OdGiEffectiveTraits& OdGiTraitsResolver::layer(OdDbObjectId id)
{
    auto found = m_layers.find(id);
    // A layer that cannot be opened is stored too, with default traits, so it is not tried again
    // for each drawable.
    if (found == m_layers.end())
        found = m_layers.emplace(id, readLayer(id)).first;
    return found->second;
}

OdGiEffectiveTraits OdGiTraitsResolver::readLayer(OdDbObjectId id) const
{
    OdGiEffectiveTraits traits{.pen = {.lineWeight = m_defaultLineWeight}, .layer = id};
    const auto record = id.openAs<OdDbLayerTableRecord>();
    if (!record)
        return traits;

    const auto viewport = m_viewport.openAs<OdDbViewport>();
    // With a null id the layer is asked for its general values; overrides apply only if the id
    // really opens as a viewport.
    const OdDbObjectId overriding = viewport ? m_viewport : OdDbObjectId();
    setColor(traits.pen, record->color(overriding).entityColor());
    // Has to follow setColor(), which resets the alpha to opaque.
    setAlpha(traits.pen, record->transparency(overriding).alpha());
    // A negative weight is no width, so the default set above stays.
    if (const OdDb::LineWeight weight = record->lineWeight(overriding); weight >= 0)
        traits.pen.lineWeight = static_cast<short>(weight);
    traits.linetype = record->linetypeObjectId(overriding);
    traits.isLayerDefpoints = record->getName().compare(QLatin1String("Defpoints"), Qt::CaseInsensitive) == 0;
    traits.isLayerOff = record->isOff();
    // Frozen in the whole drawing or just in this viewport, either is enough.
    traits.isLayerFrozen = record->isFrozen() || (viewport && viewport->isLayerFrozenInViewport(id));
    return traits;
}

const std::optional<OdGiLinetype>& OdGiTraitsResolver::linetype(OdDbObjectId id)
{
    auto found = m_linetypes.find(id);
    // An empty result is stored as well, so continuous line types are not opened again and again.
    if (found == m_linetypes.end())
        found = m_linetypes.emplace(id, readLinetype(id)).first;
    return found->second;
}

std::optional<OdGiLinetype> OdGiTraitsResolver::readLinetype(OdDbObjectId id) const
{
    const auto record = id.openAs<OdDbLinetypeTableRecord>();
    // A line type without dashes is continuous, which callers see as no value.
    if (!record || record->dashes().empty())
        return std::nullopt;

    std::vector<OdGiLinetype::Element> elements;
    for (const OdDbLinetypeDash& dash : record->dashes())
        elements.push_back({dash.length, dash.text.isEmpty() ? std::nullopt : std::optional(labelOf(dash))});
    // The drawing's scale is already in the stored line type: with LTSCALE 2 a dash of 0.5 becomes
    // 1. A drawable's own line type scale is not part of it.
    return OdGiLinetype(std::move(elements)).scaledBy(m_database ? m_database->get(OdVar::LTSCALE) : 1);
}
