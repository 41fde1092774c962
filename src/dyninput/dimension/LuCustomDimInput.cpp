/*
 * Creates and draws the input boxes for dimensions that a custom tracker supplies. CreateInputBox
 * makes one box for each record of a supported kind and stores the record's position on it. Update
 * is called with a pass number: the layout pass first creates missing boxes, and every pass then
 * matches boxes to records by that position and draws them. Both return false when the document
 * has no tracker in custom mode.
 */
#include "dyninput/dimension/LuCustomDimInput.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuCustomDimInputData.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

using namespace LuDynamicInputValues;

namespace {

// The record a box was made for, by its position in the tracker's list.
constexpr char kRecordProperty[] = "customDimensionRecord";

// Update compares its `pass` argument with these numbers, and the drawing helpers receive the same
// number.
enum Pass : int { kLayout = 2, kDrawables = 3, kOverlay = 4 };

CLuDynamicInputTracker* customTracker(CLuDocument* document)
{
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document);
    return tracker && tracker->isCustomDimInput() ? tracker : nullptr;
}

// A length and an angle flagged as resultant share a kind: the second and later ones are told apart from the first.
eInputType typeByFlags(const OdDbDimData& record, bool first, eInputType resultantFirst, eInputType plain)
{
    // The first flag that matches decides, so the order of the tests counts. An aligned record
    // with the resultant length flag gives Custom1 at list position 0 and Custom5 at position 2;
    // with only the delta length flag it gives Custom2 at either. `first` affects the resultant
    // length alone.
    if (record.hasFlag(OdDbDimData::kDimIsResultantLength))
        return first ? resultantFirst : Custom5;
    if (record.hasFlag(OdDbDimData::kDimIsDeltaLength))
        return Custom2;
    if (record.hasFlag(OdDbDimData::kDimIsResultantAngle))
        return Custom3;
    if (record.hasFlag(OdDbDimData::kDimIsDeltaAngle))
        return Custom4;
    return plain;
}

void drawRecord(CLuTrackerContext* context, const CLuCustomDimInputData& record, CLuDynamicInputBox* box, int pass)
{
    // A focal record is drawn as a bare line or arc between its points, others as a full
    // dimension. Other dimension classes draw nothing.
    const bool focal = record.hasFlag(OdDbDimData::kDimIsFocal);
    if (const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(record.dimension())) {
        if (focal)
            CLuDynamicInputUtils::drawLine(context, aligned->xLine1Point(), aligned->xLine2Point(), box, pass);
        else
            CLuDynamicInputUtils::drawLineDimension(context, aligned->xLine1Point(), aligned->xLine2Point(), box, pass,
                                                    false, aligned->dimLinePoint());
    } else if (const OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::cast(record.dimension())) {
        if (focal)
            CLuDynamicInputUtils::drawArc(context, angular->xLine1Point(), angular->xLine2Point(),
                                          angular->centerPoint(), box, pass, false);
        else
            CLuDynamicInputUtils::drawArcDimension(context, angular->xLine2Point(), angular->centerPoint(), box, pass);
    }
}

} // namespace

std::optional<CLuCustomDimInput::BoxKind> CLuCustomDimInput::boxKindFor(const OdDbDimData& record, bool first)
{
    if (OdDbAlignedDimension::cast(record.dimension()))
        return BoxKind{LuUnitType::kDistance, typeByFlags(record, first, Custom1, Custom1)};
    if (OdDb3PointAngularDimension::cast(record.dimension()))
        return BoxKind{LuUnitType::kAngle, typeByFlags(record, first, Custom3, Custom3)};
    return std::nullopt;
}

std::optional<int> CLuCustomDimInput::recordOf(const CLuDynamicInputBox* box)
{
    if (!box)
        return std::nullopt;
    bool known = false;
    // A property that was never set yields an invalid variant, which leaves `known` false. That
    // tells a box without a record from the box of record 0.
    const int index = box->property(kRecordProperty).toInt(&known);
    return known ? std::optional<int>(index) : std::nullopt;
}

CLuCustomDimInputData* CLuCustomDimInput::recordFor(const CLuDynamicInputBox* box,
                                                    const std::vector<CLuCustomDimInputData*>& records)
{
    const std::optional<int> index = recordOf(box);
    // The position was stored when the box was made, and the tracker's list may be shorter by now.
    // The result can also be null because the list may hold null entries.
    if (!index || *index < 0 || *index >= static_cast<int>(records.size()))
        return nullptr;
    return records[*index];
}

bool CLuCustomDimInput::CreateInputBox(CLuDocument* document, CLuTrackerContext*, CLuDimensionInput* input,
                                       std::vector<CLuDynamicInputBox*>& boxes)
{
    const CLuDynamicInputTracker* tracker = customTracker(document);
    if (!tracker)
        return false;
    // Existing boxes are kept as they are, so repeated layout passes do not add a second set.
    if (!boxes.empty())
        return true;

    const std::vector<CLuCustomDimInputData*>& records = tracker->getCustomDimInputData();
    for (std::size_t index = 0; index < records.size(); ++index) {
        const CLuCustomDimInputData* record = records[index];
        if (!record)
            continue;
        const std::optional<BoxKind> kind = boxKindFor(*record, index == 0);
        if (!kind)
            continue;
        auto* box = new CLuDynamicInputBox(document, input, kind->unitType, kind->inputType, Dimension);
        // Skipped records make the two counts differ: with a null record followed by two supported
        // ones, boxes 0 and 1 carry positions 1 and 2. The box's place in `boxes` therefore cannot
        // stand in for this number.
        box->setProperty(kRecordProperty, static_cast<int>(index));
        box->setControlToDraw(true);
        boxes.push_back(box);
    }
    return true;
}

bool CLuCustomDimInput::Update(CLuDocument* document, CLuTrackerContext* context, CLuDimensionInput* input,
                               std::vector<CLuDynamicInputBox*>& boxes, int pass)
{
    CLuDynamicInputTracker* tracker = customTracker(document);
    if (!tracker)
        return false;
    if (pass == kLayout)
        CreateInputBox(document, context, input, boxes);

    // Turns the stored positions into a table from record to box. Records without a box keep null,
    // and boxes whose position lies outside the present list are passed over.
    const std::vector<CLuCustomDimInputData*>& records = tracker->getCustomDimInputData();
    std::vector<CLuDynamicInputBox*> boxOfRecord(records.size(), nullptr);
    for (CLuDynamicInputBox* box : boxes) {
        const std::optional<int> index = recordOf(box);
        if (index && *index >= 0 && *index < static_cast<int>(records.size()))
            boxOfRecord[*index] = box;
    }

    for (std::size_t index = 0; index < records.size(); ++index) {
        const CLuCustomDimInputData* record = records[index];
        // An invisible record is left out of the drawables and overlay passes but still takes part
        // in layout.
        if (!record || ((pass == kDrawables || pass == kOverlay) && record->hasFlag(OdDbDimData::kDimIsInvisible)) ||
            !record->dimension())
            continue;
        // A dimension that is neither aligned nor three-point angular gets no box; the tracker is
        // told so once per layout pass for each such record.
        if (!boxKindFor(*record, index == 0)) {
            if (pass == kLayout)
                tracker->setValidStretchPointInternally(false);
            continue;
        }
        CLuDynamicInputBox* box = boxOfRecord[index];
        // Both conditions are asked because a box that is not visible may still have its control
        // drawn.
        if (box && (box->isVisible() || box->canDrawControl()))
            drawRecord(context, *record, box, pass);
    }
    return true;
}
