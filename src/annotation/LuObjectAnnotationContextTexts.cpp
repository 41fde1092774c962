// Heights of annotative texts: a height on paper, shown divided by the factor of the scale the text is shown at.

#include "annotation/LuObjectAnnotationContext.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

namespace {

using Context = CLuObjectAnnotationContext;

// Stand in for a TEXTSIZE of 0, chosen by the drawing's MEASUREMENT.
constexpr double kMetricTextSize = 2.5;
constexpr double kImperialTextSize = 0.2;

OdDbObjectId textStyleOf(const OdDbEntity& entity)
{
    if (const auto* text = OdDbText::cast(&entity).get())
        return text->textStyle();
    if (const auto* text = OdDbMText::cast(&entity).get())
        return text->textStyle();
    return {};
}

bool isText(const OdDbEntity& entity)
{
    return OdDbText::cast(&entity) || OdDbMText::cast(&entity);
}

// Multiline text has no such mode and counts as left, so the tests for aligned and fitted text
// never hold for it.
OdDb::TextHorzMode justificationOf(const OdDbEntity& entity)
{
    const auto* text = OdDbText::cast(&entity).get();
    return text ? text->horizontalMode() : OdDb::kTextLeft;
}

/// The factor of the scale at which an entity is shown; 1 when it is not annotative or the scale is not found, and on
/// a layout's sheet, which shows it at its paper size.
double shownFactorOf(const OdDbEntity& entity)
{
    if (!Context::IsAnnotative(entity.objectId()) || !odDbShowsAnnotationScale(entity))
        return 1;
    const CLuString current = Context(entity.objectId()).GetCurrentScale();
    const auto scale = Context::GetByName(static_cast<CLuDatabase*>(entity.database()), current);
    return scale ? scale->getScale() : 1;
}

// A snapshot that UpdateAnnotations takes before and after. The defaulted comparison covers all
// three fields and compares the heights exactly, without a tolerance.
struct AnnotativeState {
    bool annotative = false;
    bool marker = false;
    double height = 0;

    bool operator==(const AnnotativeState&) const = default;
};

AnnotativeState stateOf(const OdDbEntityPtr& entity)
{
    AnnotativeState state;
    state.annotative = Context::IsAnnotative(entity->objectId(), &state.marker);
    state.height = Context::GetTextHeight(entity);
    return state;
}

} // namespace

// A paper height of 2.5 on a text shown at 1:50 becomes 2.5 / 0.02 = 125 in the drawing; on a
// layout's sheet the factor is 1 and it stays 2.5. The height is not tested here, so the caller
// must pass one above 0.
bool CLuObjectAnnotationContext::UpdateAnnotativeTextHeight(OdDbEntityPtr entity, double paperHeight)
{
    if (!isText(*entity))
        return false;
    const double height = paperHeight / shownFactorOf(*entity);
    if (auto* text = OdDbText::cast(entity).get())
        text->setHeight(height);
    else
        OdDbMText::cast(entity)->setTextHeight(height);
    return true;
}

double CLuObjectAnnotationContext::GetTextHeight(OdDbEntityPtr entity)
{
    if (const auto* text = OdDbText::cast(entity).get())
        return text->height();
    if (const auto* text = OdDbMText::cast(entity).get())
        return text->textHeight();
    return 0;
}

void CLuObjectAnnotationContext::SetTextHeight(OdDbEntityPtr entity, double height)
{
    // A height that is no number above 0 would throw halfway through an update.
    if (!(height > 0))
        return;
    if (auto* text = OdDbText::cast(entity).get()) {
        // An aligned text gets its height from the distance between its two points, so a height
        // set here would have no meaning.
        if (text->horizontalMode() != OdDb::kTextAlign)
            text->setHeight(height);
    } else if (auto* text = OdDbMText::cast(entity).get()) {
        text->setTextHeight(height);
    }
}

// Heights and factors are read first, then the property is set, and the height is written last, so
// that the height worked out here is the one that stays. The result is true in every case, even
// for an entity that is no text.
bool CLuObjectAnnotationContext::UpdateTextFromTextStyle(OdDbEntityPtr entity)
{
    if (!entity || !isText(*entity))
        return true;
    const auto style = textStyleOf(*entity).openAs<OdDbTextStyleTableRecord>();
    if (!style)
        return true;
    bool styleMarker = false;
    const bool styleAnnotative = IsAnnotative(style->objectId(), &styleMarker);
    const bool textAnnotative = IsAnnotative(entity->objectId());
    const double current = entity->database()->get(OdVar::CANNOSCALEVALUE);
    const double shown = textAnnotative ? shownFactorOf(*entity) : 1;
    const double fixed = style->textSize();
    entity->upgradeOpen();

    if (!styleAnnotative) {
        const double height = fixed != 0 ? fixed : GetTextHeight(entity);
        SetAnnotative(entity->objectId(), false, false);
        SetTextHeight(entity, height);
        return true;
    }
    double height = GetTextHeight(entity);
    if (fixed != 0) {
        // The style's fixed size is a height on paper here. A text that is already annotative is
        // converted with the scale it is shown at, another with the drawing's current one: 2.5 /
        // 0.02 = 125 at 1:50. A fitted text takes the size undivided, as it does not become
        // annotative.
        if (textAnnotative)
            height = fixed / shown;
        else
            height = justificationOf(*entity) == OdDb::kTextFit || !(current > 0) ? fixed : fixed / current;
    }
    SetAnnotative(entity->objectId(), true, styleMarker);
    SetTextHeight(entity, height);
    return true;
}

// Counts the objects whose property, marker or text height differs after their style has been
// applied; those already in step with it are not counted. The ids must be those of entities.
int CLuObjectAnnotationContext::UpdateAnnotations()
{
    int changed = 0;
    for (const OdDbObjectId id : m_objectIds) {
        const OdDbObjectPtr object = id.openObject();
        if (!object)
            continue;
        const OdDbEntityPtr entity = object;
        if (!entity->queryX<OdDbAnnotativeObjectPE>())
            continue;
        const AnnotativeState before = stateOf(entity);
        AnnotativeState after;
        if (isText(*entity)) {
            UpdateTextFromTextStyle(entity);
            after = stateOf(entity);
        } else if (const auto* styled = dynamic_cast<const OdDbDimStyledEntity*>(entity.get())) {
            const OdDbObjectId style = styled->dimensionStyle();
            UpdateDimensionsOverrides(id, IsAnnotative(style));
            after = stateOf(entity);
            after.height = 0;
        } else {
            continue;
        }
        // With both heights made equal, a dimension counts as changed only by its property or its
        // marker.
        if (!isText(*entity))
            after.height = before.height;
        if (!(after == before))
            ++changed;
    }
    return changed;
}

// With an annotative style, the height that the text arrives with is taken as a height on paper:
// at 1:50 a height of 2.5 becomes 2.5 / 0.02 = 125, while TEXTSIZE is set to the undivided 2.5 for
// the next text.
bool CLuObjectAnnotationContext::CreateAnnotativeText(OdDbObjectId id, bool fromStyle, bool annotative)
{
    const OdDbObjectPtr object = id.openObject();
    if (!object)
        return false;
    const OdDbEntityPtr entity = object;
    if (!isText(*entity))
        return false;
    const OdDb::TextHorzMode justification = justificationOf(*entity);
    const double ownHeight = GetTextHeight(entity);
    bool styleMarker = false;
    const bool styleAnnotative = IsAnnotative(textStyleOf(*entity), &styleMarker);

    auto* database = static_cast<CLuDatabase*>(entity->database());
    const double current = database->get(OdVar::CANNOSCALEVALUE);
    if (database->get(OdVar::TEXTSIZE) == 0)
        database->set(OdVar::TEXTSIZE, database->get(OdVar::MEASUREMENT) == 1 ? kMetricTextSize : kImperialTextSize);

    const double height = styleAnnotative && current > 0 ? ownHeight / current : ownHeight;
    // An aligned text is left untouched and still counts as handled; a fitted one is not made
    // annotative but does get the height.
    if (justification == OdDb::kTextAlign)
        return true;
    if (justification != OdDb::kTextFit)
        SetAnnotative(id, fromStyle ? styleAnnotative : annotative, fromStyle && styleMarker);
    entity->upgradeOpen();
    SetTextHeight(entity, height);
    database->set(OdVar::TEXTSIZE, ownHeight);
    return true;
}

// A result of 0 stands for an object that is not annotative or whose scale is not found, where
// shownFactorOf gives 1; test it before dividing by it.
double CLuObjectAnnotationContext::GetCurrentScaleValue(OdDbObjectId id)
{
    if (!IsAnnotative(id))
        return 0;
    const CLuString current = Context(id).GetCurrentScale();
    const auto scale = GetByName(static_cast<CLuDatabase*>(id.database()), current);
    return scale ? scale->getScale() : 0;
}
