/*
 * Reads and writes the tolerance, precision and text placement of the listed dimensions directly
 * on their database objects, so nothing is cached between calls. A setter typically hands a small
 * lambda to `forEachForWrite`, which opens, changes and redraws one dimension after another, while
 * most getters go through `lastForRead` and the comparisons through `differs`. The tolerance
 * display is not stored as one value: it is worked out from the sign of the gap, two switches and
 * the equality of the two limits, so the setters for these must agree with `toleranceIndexOf`.
 * Justification also reaches the notes inside each dimension's picture block.
 */
#include "dimensions/palette/LuDimDataController.h"

#include "dimensions/palette/LuDimDataControllerAccess.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/core/LuQuoting.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace LuDimDataAccess;

namespace {

/// A gap of 0 cannot carry the sign that asks for the box of a basic dimension: this stands in for it.
constexpr double kBasicZeroGap = -1e-08;

constexpr int kMaxTolerancePrecision = 8;

// The order of the tests decides when several variables are set: a negative gap wins over
// `dimtol`, and `dimtol` over `dimlim`. A gap of -0.09 is therefore basic even with `dimtol` on.
int toleranceIndexOf(const OdDbDimension& dimension)
{
    if (dimension.dimgap() < 0)
        return CLuDimDataController::kBasic;
    // The comparison is exact: limits of 0.1 and 0.1 are symmetrical, while 0 and 1e-08 already
    // make a deviation. `kDeviationNudge` relies on this.
    if (dimension.dimtol())
        return dimension.dimtp() == dimension.dimtm() ? CLuDimDataController::kSymmetrical
                                                      : CLuDimDataController::kDeviation;
    if (dimension.dimlim())
        return CLuDimDataController::kLimits;
    return CLuDimDataController::kNone;
}

int unitPrecisionOf(const OdDbDimension& dimension)
{
    return isAngular(dimension) ? dimension.dimadec() : dimension.dimdec();
}

/// The kinds whose text has a place on the dimension line to go back to.
bool canCenterText(const OdDbDimension& dimension)
{
    return OdDbAlignedDimension::cast(&dimension) || OdDbRotatedDimension::cast(&dimension) || isAngular(dimension) ||
           OdDbArcDimension::cast(&dimension);
}

struct PictureTexts {
    OdSmartPtr<OdDbMText> first;
    OdSmartPtr<OdDbMText> other;
    OdSmartPtr<OdDbText> text;
};

// The three pointers start out null and stay so where the picture has no such text or the id opens
// as no dimension, so callers test each before use.
PictureTexts picturedTextsOf(const CLuDimDataController& controller, const OdDbObjectId& id)
{
    PictureTexts found;
    controller.getMtextEntityFromDimension(id, found.first, found.other, found.text);
    return found;
}

// The note arrives open for read and is raised to write only for a real change. A note that a
// redraw has already given the right attachment is left alone.
void setPictureAttachment(OdDbMText* text, OdDbMText::AttachmentPoint attachment)
{
    if (!text || text->attachment() == attachment)
        return;
    text->upgradeOpen();
    text->setAttachment(attachment);
    text->downgradeOpen();
}

} // namespace

// Access shared with the other files of the controller

OdDbDimensionPtr LuDimDataAccess::openForRead(const OdDbObjectId& id)
{
    if (id.isNull())
        return {};
    return OdDbDimension::cast(id.openObject(OdDb::kForRead, true));
}

OdDbDimensionPtr LuDimDataAccess::lastForRead(const OdArray<OdDbObjectId>& ids)
{
    return ids.empty() ? OdDbDimensionPtr() : openForRead(ids.last());
}

void LuDimDataAccess::forEachForWrite(const OdArray<OdDbObjectId>& ids,
                                      const std::function<void(OdDbDimension&)>& change)
{
    for (const OdDbObjectId& id : ids) {
        if (id.isNull())
            continue;
        // Erased dimensions are refused here, unlike in `openForRead`, so a write never touches
        // one that a read may still answer for.
        const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject(OdDb::kForWrite, false));
        if (!dimension)
            continue;
        // The redraw has to follow the change while the dimension is still open for write, because
        // `redraw` does nothing on one that is open only for read.
        change(*dimension);
        redraw(*dimension);
    }
}

bool LuDimDataAccess::isAngular(const OdDbDimension& dimension)
{
    return OdDb3PointAngularDimension::cast(&dimension) || OdDb2LineAngularDimension::cast(&dimension);
}

void LuDimDataAccess::redraw(OdDbDimension& dimension)
{
    if (dimension.isWriteEnabled() && dimension.database())
        dimension.recomputeDimBlock(true);
}

// The controller

CLuDimDataController::~CLuDimDataController()
{
    clearDimensionMap();
}

QString CLuDimDataController::variesMarker()
{
    return CLuUtils::quoteString(QCoreApplication::translate("CLuDimDataController", "Varies"), false);
}

void CLuDimDataController::clearDimensionMap()
{
    // The map holds plain pointers that the controller owns. `qDeleteAll` frees the records but
    // leaves their pointers in the map, so the clearing must follow at once.
    qDeleteAll(m_dimensionMap);
    m_dimensionMap.clear();
}

// Tolerance

void CLuDimDataController::setToleranceDisplay(const int& index)
{
    forEachForWrite(m_dimensionIds, [index](OdDbDimension& dimension) {
        if (dimension.dimgap() < 0)
            dimension.setDimgap(dimension.dimgap() == kBasicZeroGap ? 0.0 : -dimension.dimgap());
        switch (index) {
        // Only the switches are cleared. Both limits stay stored in the dimension and show again
        // when a display that uses them is chosen.
        case kNone:
            dimension.setDimtol(false);
            dimension.setDimlim(false);
            break;
        case kSymmetrical:
            dimension.setDimtol(true);
            dimension.setDimlim(false);
            // Equal limits are what marks a symmetrical tolerance, so the upper one overwrites the
            // lower, whose earlier value is lost.
            dimension.setDimtm(dimension.dimtp());
            break;
        case kDeviation:
            dimension.setDimtol(true);
            dimension.setDimlim(false);
            // Equal limits would read back as symmetrical. With both at 0 the lower one becomes
            // 1e-08, which `getToleranceLimitLower` reports as 0 again; limits that already differ
            // are kept.
            if (dimension.dimtm() == dimension.dimtp())
                dimension.setDimtm(dimension.dimtp() + kDeviationNudge);
            break;
        case kLimits:
            dimension.setDimtol(false);
            dimension.setDimlim(true);
            break;
        case kBasic:
            dimension.setDimtol(false);
            dimension.setDimlim(false);
            // A negative zero would read back as no box at all.
            dimension.setDimgap(dimension.dimgap() == 0 ? kBasicZeroGap : -std::fabs(dimension.dimgap()));
            break;
        default:
            break;
        }
    });
}

int CLuDimDataController::getToleranceDisplay() const
{
    if (m_dimensionIds.empty())
        return kNoDimension;
    if (m_dimensionIds.size() > 1)
        return kSeveral;
    return getSelectedToleranceIndex(m_dimensionIds.first());
}

int CLuDimDataController::getSelectedToleranceIndex(const OdDbObjectId& id) const
{
    const OdDbDimensionPtr dimension = openForRead(id);
    return dimension ? toleranceIndexOf(*dimension) : kNoDimension;
}

bool CLuDimDataController::isToleranceDisplaySame(int& index) const
{
    // Each pass overwrites `index`, so the last id decides, with `kNoDimension` if it opens as no
    // dimension. An empty list leaves the caller's value as it was.
    for (const OdDbObjectId& id : m_dimensionIds)
        index = getSelectedToleranceIndex(id);
    return differs<int>(m_dimensionIds,
                        [](const OdDbDimension& dimension) { return std::optional<int>(toleranceIndexOf(dimension)); });
}

int CLuDimDataController::getToleranceDisplayPriority()
{
    // Starting at `kNone` lifts the -1 of an id that opens as no dimension to 0. The ranking is
    // the order of the enumerators: symmetrical (1) and basic (4) together give 4, so reordering
    // them changes the answer.
    int highest = kNone;
    for (const OdDbObjectId& id : m_dimensionIds)
        highest = std::max(highest, getSelectedToleranceIndex(id));
    return highest;
}

void CLuDimDataController::setTolerancePrecision(int precision)
{
    // Both 9 and the -1 that `getTolerancePrecision` answers for no dimension end up as 0.
    const int written = precision >= 0 && precision <= kMaxTolerancePrecision ? precision : 0;
    forEachForWrite(m_dimensionIds, [written](OdDbDimension& dimension) { dimension.setDimtdec(written); });
}

int CLuDimDataController::getTolerancePrecision() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    return dimension ? dimension->dimtdec() : -1;
}

void CLuDimDataController::setToleranceLimitUpper(const double& limit)
{
    forEachForWrite(m_dimensionIds, [limit](OdDbDimension& dimension) {
        // The old limits must be compared before `dimtp` is overwritten. Setting 0.2 on 0.1 and
        // 0.1 makes both 0.2 and keeps the tolerance symmetrical; on 0.1 and 0.3 only the upper
        // one changes. Without `dimtol`, as in a limits display, the lower limit never follows.
        if (dimension.dimtol() && dimension.dimtp() == dimension.dimtm())
            dimension.setDimtm(limit);
        dimension.setDimtp(limit);
    });
}

double CLuDimDataController::getToleranceLimitUpper() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    return dimension ? dimension->dimtp() : 0.0;
}

void CLuDimDataController::setToleranceLimitLower(const double& limit)
{
    // Nothing is copied to the upper limit, so a value that differs from it turns a symmetrical
    // tolerance into a deviation as `toleranceIndexOf` sees it.
    forEachForWrite(m_dimensionIds, [limit](OdDbDimension& dimension) { dimension.setDimtm(limit); });
}

double CLuDimDataController::getToleranceLimitLower() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return 0.0;
    const double lower = dimension->dimtm();
    // The band runs from 0 to about 2e-08, which leaves room for rounding around the nudge. A
    // stored 1e-08 gives 0, a stored 0.05 stays 0.05, and a nudge on top of a larger limit is
    // returned as stored.
    return std::fabs(lower - kDeviationNudge) <= kDeviationNudge ? 0.0 : lower;
}

bool CLuDimDataController::isTolerancePrecisionSame()
{
    return differs<int>(m_dimensionIds,
                        [](const OdDbDimension& dimension) { return std::optional<int>(dimension.dimtdec()); });
}

// Unit precision

void CLuDimDataController::setUnitPrecision(const int& precision)
{
    forEachForWrite(m_dimensionIds, [precision](OdDbDimension& dimension) {
        if (isAngular(dimension))
            dimension.setDimadec(precision);
        else
            dimension.setDimdec(precision);
    });
}

int CLuDimDataController::getUnitPrecision() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    return dimension ? unitPrecisionOf(*dimension) : -1;
}

bool CLuDimDataController::isUnitPrecisionSame()
{
    // Precision and format are compared as a pair, so two dimensions that both have precision 2
    // still differ when one has `dimlunit` 2 and the other 4.
    return differs<std::pair<int, int>>(m_dimensionIds, [](const OdDbDimension& dimension) {
        const int format = isAngular(dimension) ? dimension.dimaunit() : dimension.dimlunit();
        return std::optional(std::pair(unitPrecisionOf(dimension), format));
    });
}

bool CLuDimDataController::isUnitPrecisionBeEnabled()
{
    bool angular = false;
    bool other = false;
    for (const OdDbObjectId& id : m_dimensionIds) {
        // Each dimension raises one of the two flags. Ids that open as no dimension raise neither,
        // so an empty list gives false.
        if (const OdDbDimensionPtr dimension = openForRead(id))
            (isAngular(*dimension) ? angular : other) = true;
    }
    return angular && other;
}

// Placement of the text

void CLuDimDataController::setOffsetText(const int& offset)
{
    // This is also what `getOffsetText` answers when there is no dimension, so that answer can be
    // passed back without effect.
    if (offset == -1)
        return;
    forEachForWrite(m_dimensionIds, [offset](OdDbDimension& dimension) { dimension.setDimtmove(offset); });
}

int CLuDimDataController::getOffsetText() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    return dimension ? dimension->dimtmove() : -1;
}

void CLuDimDataController::setCenterDimension()
{
    for (const OdDbObjectId& id : m_dimensionIds) {
        const OdDbDimensionPtr dimension = openForRead(id);
        // `openForRead` accepts erased dimensions, so they have to be turned away here before
        // anything is written.
        if (!dimension || dimension->isErased())
            continue;
        if (canCenterText(*dimension)) {
            // Only kinds that can be centered are raised to write; a radial or ordinate dimension
            // in the list is read and left unchanged.
            dimension->upgradeOpen();
            if (!dimension->isUsingDefaultTextPosition())
                dimension->useDefaultTextPosition();
            // Exactly 0, since `getCenterDimension` compares the rotation with 0.0 without a
            // tolerance.
            dimension->setTextRotation(0.0);
            // This must come before `downgradeOpen`, as `redraw` skips a dimension that is no
            // longer open for write.
            redraw(*dimension);
            dimension->downgradeOpen();
        }
    }
}

bool CLuDimDataController::getCenterDimension() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    return dimension && dimension->isUsingDefaultTextPosition() && dimension->textRotation() == 0.0;
}

bool CLuDimDataController::isCenterOffsetEnabled()
{
    bool anyDimension = false;
    for (const OdDbObjectId& id : m_dimensionIds) {
        const OdDbDimensionPtr dimension = openForRead(id);
        if (!dimension)
            continue;
        anyDimension = true;
        if (canCenterText(*dimension))
            return true;
    }
    // With no dimension read the answer is true. `anyDimension` tells that case apart from a list
    // that holds only kinds whose text cannot be centered.
    return !anyDimension;
}

void CLuDimDataController::getMtextEntityFromDimension(const OdDbObjectId& id, OdSmartPtr<OdDbMText>& first,
                                                       OdSmartPtr<OdDbMText>& other, OdSmartPtr<OdDbText>& text) const
{
    const OdDbDimensionPtr dimension = openForRead(id);
    if (!dimension)
        return;
    const OdDbBlockTableRecordPtr block = dimension->dimBlock(OdDb::kForRead);
    if (!block)
        return;
    bool firstFound = false;
    // The walk goes from the start of the block and passes over erased entities. For notes A, B
    // and C followed by a single-line text, `first` ends as A, `other` as C and `text` as the
    // line; a note after that line is not reached.
    for (OdDbObjectIteratorPtr each = block->newIterator(true, true); !each->done(); each->step()) {
        const OdDbEntityPtr entity = each->entity();
        if (const auto note = OdDbMText::cast(entity)) {
            (firstFound ? other : first) = note;
            firstFound = true;
        } else if (const auto line = OdDbText::cast(entity)) {
            text = line;
            return;
        }
    }
}

void CLuDimDataController::setTextJustification(const int& justification)
{
    // The 0 that `getTextJustification` gives when no picture holds a note falls outside this
    // range, so handing it back changes nothing.
    if (justification < OdDbMText::kTopLeft || justification > OdDbMText::kBottomRight)
        return;
    const auto attachment = static_cast<OdDbMText::AttachmentPoint>(justification);
    forEachForWrite(m_dimensionIds, [&](OdDbDimension& dimension) {
        dimension.setTextAttachment(attachment);
        // A kind whose picture is not drawn here keeps the notes of its block: they are given the attachment too.
        redraw(dimension);
        // The notes are looked up after the redraw so that they belong to the current picture
        // rather than to the one before it.
        const PictureTexts texts = picturedTextsOf(*this, dimension.objectId());
        setPictureAttachment(texts.first.get(), attachment);
        setPictureAttachment(texts.other.get(), attachment);
    });
}

int CLuDimDataController::getTextJustification() const
{
    for (const OdDbObjectId& id : m_dimensionIds) {
        if (const PictureTexts texts = picturedTextsOf(*this, id); texts.first)
            return texts.first->attachment();
    }
    return 0;
}

bool CLuDimDataController::isTextJustificationSame()
{
    return differs<int>(m_dimensionIds, [this](const OdDbDimension& dimension) {
        const PictureTexts texts = picturedTextsOf(*this, dimension.objectId());
        return texts.first ? std::optional<int>(texts.first->attachment()) : std::nullopt;
    });
}

// The whole selection

void CLuDimDataController::applyDefaults()
{
    forEachForWrite(m_dimensionIds, [](OdDbDimension& dimension) {
        OdDbObjectId style = dimension.dimensionStyle();
        if (style.isNull() && dimension.database()) {
            style = dimension.database()->getDimStyleStandardId();
            dimension.setDimensionStyle(style);
        }
        // Copies the style's variables onto the dimension, which replaces the values that the
        // setters above had written to it.
        dimension.setDimstyleData(style);
        dimension.setDimensionText(OdString());
    });
    // The attachment goes through its own setter, in a second pass over the list, because that
    // setter also updates the notes in the pictures.
    setTextJustification(OdDbMText::kMiddleCenter);
}

bool CLuDimDataController::isDimensionsOverride()
{
    bool anyRead = false;
    for (const OdDbObjectId& id : m_dimensionIds) {
        const OdDbDimensionPtr dimension = openForRead(id);
        if (!dimension)
            continue;
        anyRead = true;
        const OdString text = dimension->dimensionText();
        // An empty text shows the measurement, and "<>" stands for it inside a longer one. "<> mm"
        // therefore still shows the measurement, while "20" replaces it. One such dimension
        // settles the answer for the whole list.
        if (text.isEmpty() || text.contains("<>"))
            return false;
    }
    return anyRead;
}

bool CLuDimDataController::isValidDimensions()
{
    // `std::all_of` is true for an empty range, so the empty list needs its own answer.
    if (m_dimensionIds.empty())
        return false;
    return std::all_of(m_dimensionIds.begin(), m_dimensionIds.end(), [](const OdDbObjectId& id) {
        // Opened here without erased objects rather than through `openForRead`, which would let
        // them in.
        const OdDbDimensionPtr dimension =
            id.isNull() ? OdDbDimensionPtr() : OdDbDimension::cast(id.openObject(OdDb::kForRead, false));
        return dimension && !dimension->isErased() && !dimension->isConstraintObject();
    });
}
