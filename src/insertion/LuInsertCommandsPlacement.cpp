// The interactive placement of a new block reference: the destination with its options, then the final questions,
// the array, the attributes and the explosion.

#include "annotation/LuObjectAnnotationContext.h"
#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "insertion/LuInsertCommands.h"
#include "insertion/LuInsertPlacement.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "trackers/previews/insertion/LuElasticQInsertTracker.h"

#include <map>

namespace {

QString tr(const char* text)
{
    return CLuInsertCommands::tr(text);
}

CLuString option(const char* localName)
{
    return CLuInsertCommands::tr(localName,
                                 "[GROUP INSERT] Command Option: Upper- and Lowercase letters are relevant.");
}

/// The options of the destination request. The prompts show only those that were there when they were composed.
struct Destination {
    CLuKeywordArray keywords;
    CLuString prompt;
    /// With "active Layer", for as long as it was not chosen.
    CLuString promptWithLayer;
};

/// A keyword of the destination request: its global name and the local name to translate.
struct Option {
    const char* global;
    const char* local;
};

void addOptions(CLuKeywordArray& keywords, std::initializer_list<Option> options)
{
    for (const Option& entry : options)
        keywords.push_back(entry.global, option(entry.local));
}

Destination destinationOptions(CLuUserIO& io, bool hidePlacementKeywords, bool perAxis, bool offerLayer)
{
    Destination destination;
    CLuKeywordArray& keywords = destination.keywords;
    if (!hidePlacementKeywords)
        addOptions(keywords,
                   {{"_Angle", "Angle"}, {"_referencePoint", "reference Point"}, {"_Scale", "uniform Scale"}});
    if (perAxis)
        addOptions(keywords, {{"_X", "X"}, {"_Y", "Y"}, {"_Z", "Z"}});
    io.SetKeywords(CLuUserIO::kNoEmpty, keywords);
    destination.prompt = io.FormatPrompt(tr("Specify destination"));
    if (offerLayer)
        addOptions(keywords, {{"_Layer", "active Layer"}});
    io.SetKeywords(CLuUserIO::kNoEmpty, keywords);
    destination.promptWithLayer = io.FormatPrompt(tr("Specify destination"));
    io.SetKeywords(0, {});

    // Accepted, though no prompt shows them.
    addOptions(keywords, {{"_Basepoint", "Basepoint"}, {"_Rotate", "Rotate"}, {"_PScale", "PScale"}});
    if (perAxis)
        addOptions(keywords, {{"_PX", "PX"}, {"_PY", "PY"}, {"_PZ", "PZ"}});
    addOptions(keywords, {{"_PRotate", "PRotate"}, {"_Factor", "Factor"}});
    return destination;
}

/// The layers of a block's entities as they were before the insertion put them onto the current layer, so that an
/// insertion that keeps no reference leaves every other reference of the block as it was.
class LayersOfBlock {
public:
    LayersOfBlock() = default;
    LayersOfBlock(const LayersOfBlock&) = delete;
    LayersOfBlock& operator=(const LayersOfBlock&) = delete;
    ~LayersOfBlock() { restore(); }

    void noteOnce(OdDbObjectId blockId)
    {
        if (m_noted)
            return;
        m_noted = true;
        const auto block = blockId.openAs<OdDbBlockTableRecord>();
        for (const OdDbObjectId id : block ? block->entityIds() : OdDbObjectIdArray()) {
            if (const auto entity = id.openAs<OdDbEntity>())
                m_layers[id] = entity->layerId();
        }
    }
    void keep() { m_layers.clear(); }
    void restore()
    {
        for (const auto& [id, layer] : std::exchange(m_layers, {})) {
            if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
                entity->setLayer(layer, true);
        }
    }

private:
    std::map<OdDbObjectId, OdDbObjectId> m_layers;
    bool m_noted = false;
};

/// One call of DoInsert: what the options change as the passes go by.
struct Insertion {
    CLuCommandContext* ctx = nullptr;
    CLuDocument* document = nullptr;
    CLuUserIO* io = nullptr;
    CLuDatabase* database = nullptr;
    OdDbObjectId blockId;
    OdDbBlockReferencePtr reference;
    OdGePoint3d point;
    OdGeScale3d scale;
    double unitFactor = 1;
    double rotation = 0;
    /// The point of the block, in its own coordinates, that is put on the destination.
    OdGeVector3d baseVector;
    bool uniform = false;
    bool scaleGiven = false;
    bool rotationGiven = false;
    bool layerChosen = false;
    LayersOfBlock layers;
};

enum class Step { AnotherPass, Placed, Ended };

/// What a pass or an option came to. With Ended, `result` is what the insertion returns, having appended nothing.
struct Outcome {
    Step step = Step::AnotherPass;
    int result = LuResult::kNormal;
};

constexpr Outcome kAnotherPass{Step::AnotherPass};
constexpr Outcome kCancelled{Step::Ended, LuResult::kCancel};

Outcome afterScaling(Insertion& insertion, int result, bool givesScale)
{
    if (result == LuResult::kCancel)
        return kCancelled;
    insertion.scale = insertion.reference->scaleFactors();
    insertion.scaleGiven |= givesScale;
    return kAnotherPass;
}

Outcome scaleOption(Insertion& insertion, CLuInsertCommands::_SetMode mode, bool preview)
{
    const int result = CLuInsertCommands::SetScalingFactors(insertion.database, insertion.reference, insertion.io,
                                                            insertion.point, mode, preview);
    return afterScaling(insertion, result, !preview);
}

Outcome factorOption(Insertion& insertion)
{
    int result = CLuInsertCommands::SetScalingFactors(insertion.database, insertion.reference, insertion.io,
                                                      insertion.point, CLuInsertCommands::kSetX, false);
    if (result != LuResult::kCancel) {
        result = CLuInsertCommands::SetScalingFactors(insertion.database, insertion.reference, insertion.io,
                                                      insertion.point, CLuInsertCommands::kSetY, false);
    }
    return afterScaling(insertion, result, true);
}

Outcome angleOption(Insertion& insertion, bool preview)
{
    insertion.io->SetKeywords(0, {});
    const CLuString prompt = preview ? tr("Specify preview angle") : tr("Specify angle");
    double rotation = 0;
    if (LuInsertPlacement::askRotation(*insertion.io, prompt, 0, nullptr, nullptr, rotation) == LuResult::kCancel)
        return kCancelled;
    insertion.rotation = rotation;
    if (!preview)
        insertion.rotationGiven = true;
    return kAnotherPass;
}

/// The preview stands still in the drawing, so that its points can be snapped to, while the user picks the point
/// of the block that is to follow the cursor. Only a point changes it: this request takes no keywords.
Outcome referencePointOption(Insertion& insertion, CLuElasticQInsertTracker& tracker)
{
    tracker.DisableUpdate(true);
    OdGeMatrix3d toBlock;
    if (const OdDbBlockReferencePtr preview = tracker.GetBlockRef(OdDb::kForWrite))
        toBlock = preview->blockTransform().inverse();
    CLuUserIO::Trackers trackers{&tracker};
    OdGePoint3d picked;
    insertion.io->SetKeywords(0, {});
    const int result = insertion.io->GetPoint(insertion.io->FormatPrompt(tr("Specify reference point")), nullptr,
                                              nullptr, &picked, nullptr, {}, false, &trackers);
    tracker.DisableUpdate(false);
    if (result == LuResult::kCancel)
        return kCancelled;
    if (result == LuResult::kNormal) {
        const auto block = insertion.blockId.openAs<OdDbBlockTableRecord>();
        insertion.baseVector = toBlock * picked - (block ? block->origin() : OdGePoint3d::kOrigin);
    }
    return kAnotherPass;
}

Outcome handleOption(Insertion& insertion, const CLuString& keyword, CLuElasticQInsertTracker& tracker)
{
    using Mode = CLuInsertCommands::_SetMode;
    const auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(),
                           [&](const char* name) { return keyword.compare(name, Qt::CaseInsensitive) == 0; });
    };
    if (is({"_REFERENCEPOINT", "_BASEPOINT", "_BASE"}))
        return referencePointOption(insertion, tracker);
    if (is({"_SCALE"}))
        return scaleOption(insertion, Mode::kSetXYZ, false);
    if (is({"_FACTOR"}))
        return factorOption(insertion);
    if (is({"_X"}))
        return scaleOption(insertion, Mode::kSetX, false);
    if (is({"_Y"}))
        return scaleOption(insertion, Mode::kSetY, false);
    if (is({"_Z"}))
        return scaleOption(insertion, Mode::kSetZ, false);
    if (is({"_ROTATE", "_ANGLE"}))
        return angleOption(insertion, false);
    if (is({"_PSCALE"}))
        return scaleOption(insertion, Mode::kSetXYZ, true);
    if (is({"_PX"}))
        return scaleOption(insertion, Mode::kSetX, true);
    if (is({"_PY"}))
        return scaleOption(insertion, Mode::kSetY, true);
    if (is({"_PZ"}))
        return scaleOption(insertion, Mode::kSetZ, true);
    if (is({"_PROTATE"}))
        return angleOption(insertion, true);
    if (is({"_LAYER"})) {
        insertion.layerChosen = true;
        return kAnotherPass;
    }
    return {Step::Ended, LuResult::kKeyword};
}

/// The reference where the user put it, then the final scale and rotation.
Outcome place(Insertion& insertion, const CLuElasticQInsertTracker& tracker, bool askRotation)
{
    OdDbBlockReference& reference = *insertion.reference;
    if (tracker.IsCycled())
        insertion.baseVector = tracker.GetBaseReferenceVector();
    reference.setRotation(insertion.rotation);
    reference.setScaleFactors(insertion.scale);
    reference.setPosition(
        LuInsertPlacement::positionFor(reference, insertion.point, insertion.baseVector, insertion.unitFactor));

    OdGePoint3d insertionPoint = reference.position();
    const int result = CLuInsertCommands::SetBlockReferenceParam(
        insertion.document, insertion.reference, insertion.io, insertionPoint, askRotation && !insertion.rotationGiven,
        insertion.uniform, insertion.baseVector, insertion.scaleGiven, insertion.unitFactor);
    if (result == LuResult::kCancel)
        return kCancelled;
    insertion.scale = reference.scaleFactors();
    insertion.rotation = reference.rotation();
    return {Step::Placed, result};
}

Outcome pass(Insertion& insertion, const Destination& destination, bool askPoint, bool askRotation)
{
    CLuElasticQInsertTracker tracker(insertion.document, insertion.blockId, insertion.scale * insertion.unitFactor,
                                     insertion.rotation);
    if (!insertion.baseVector.isZeroLength())
        tracker.OverrideInsertionPoint(insertion.baseVector, 0);
    if (!askPoint)
        return place(insertion, tracker, askRotation);

    CLuString prompt = destination.promptWithLayer;
    if (insertion.layerChosen) {
        prompt = destination.prompt;
        insertion.layers.noteOnce(insertion.blockId);
        CLuInsertCommands::ApplyLayerToBlock(insertion.blockId, insertion.database->get(OdVar::CLAYER));
    }
    CLuUserIO& io = *insertion.io;
    CLuUserIO::Trackers trackers{&tracker};
    io.SetKeywords(CLuUserIO::kNoEmpty, destination.keywords);
    const int result = io.GetPoint(prompt, nullptr, nullptr, &insertion.point, nullptr, {}, false, &trackers);
    if (result == LuResult::kNormal)
        return place(insertion, tracker, askRotation);
    if (result == LuResult::kKeyword && !io.GetEnteredKeyword().isEmpty())
        return handleOption(insertion, io.GetEnteredKeyword(), tracker);
    // Enter, or an answer that is no destination: the reference would stand nowhere in particular, so none is made.
    if (result == LuResult::kKeyword)
        return kCancelled;
    return {Step::Ended, result};
}

double annotationScaleOf(const OdDbDatabase& database)
{
    const OdDbAnnotationScalePtr scale = database.cannoscale();
    const double value = scale ? scale->getScale() : 1;
    return value > 0 && std::isfinite(value) ? value : 1;
}

/// The reference joins the drawing with its attributes, and stays, is exploded, or goes again.
int finish(Insertion& insertion, int provisional, bool explode, bool withAttributes, OdDbObjectId ownerId,
           bool annotative, OdDbBlockReferencePtr& ref)
{
    OdDbBlockReferencePtr reference = insertion.reference;
    const OdGeScale3d final = reference->scaleFactors() * insertion.unitFactor;
    const OdDbBlockTableRecordPtr owner =
        (ownerId ? ownerId : insertion.database->GetActiveBlockId()).safeOpenObject(OdDb::kForWrite);
    // The final scale of an annotative reference is that on paper. The drawing holds an annotative object as it shows
    // at the current annotation scale, so the reference joins it at that size and its attributes are made at it. Only
    // the model shows an annotation scale: a layout has what is inserted there at the scale given, and so do the
    // plain parts of a reference exploded as it is inserted.
    const bool atAnnotationScale = annotative && !explode && owner->objectId() == insertion.database->getModelSpaceId();
    reference->setScaleFactors(atAnnotationScale ? final * (1 / annotationScaleOf(*insertion.database)) : final);
    const OdDbObjectId referenceId = owner->appendOdDbEntity(reference);
    if (withAttributes) {
        PreAttDefHandling(insertion.blockId.safeOpenObject(), reference);
        provisional = AttDefHandling(reference, insertion.io, true, false, insertion.ctx);
    }
    // It shows the current scale, as the references of its block that were there when it became annotative do.
    if (atAnnotationScale)
        CLuObjectAnnotationContext::SetAnnotativeByStyle(referenceId);
    if (odGetVar(OdVar::ATTDIA))
        provisional = LuResult::kNormal;

    reference = referenceId.safeOpenObject(OdDb::kForWrite);
    if (provisional != LuResult::kNormal) {
        odCheck(reference->erase());
        return provisional;
    }
    if (explode) {
        OdDbEntityPtrArray parts;
        odCheck(reference->explode(parts));
        for (const OdDbEntityPtr& part : parts)
            owner->appendOdDbEntity(part);
        odCheck(reference->erase());
    }
    insertion.layers.keep();
    ref = reference;
    if (const auto block = insertion.blockId.openAs<OdDbBlockTableRecord>())
        odSetVar(OdVar::INSNAME, block->getName());
    return LuResult::kNormal;
}

} // namespace

int CLuInsertCommands::DoInsert(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockReference>& ref, OdDbObjectId blockId,
                                bool multiple, bool explode, bool askPoint, bool askScale, bool uniformOnly,
                                bool askRotation, bool offerLayer, OdGePoint3d point, OdGeScale3d scale,
                                double unitFactor, double angle, bool hidePlacementKeywords, bool withAttributes,
                                OdDbObjectId ownerId)
{
    CLuUserIO* io = GetLuUserIO(ctx);
    CLuDocument* document = ctx ? ctx->GetDocument() : nullptr;
    if (!io || !document || !document->GetActiveView())
        return LuResult::kError;
    CLuDatabase* database = document->GetDatabase();
    const OdGePlane plane = document->GetInputContext()->GetInputPointManager()->GetWorkingPlane();

    const bool annotative = CLuObjectAnnotationContext::IsAnnotative(blockId);
    if (ownerId.isNull() || ownerId == database->getModelSpaceId())
        CLuObjectAnnotationContext::ShowAnnotationScaleBox(blockId);
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    const bool perAxis = block->blockScaling() == OdDbBlockTableRecord::kAny && !uniformOnly;
    const Destination destination = destinationOptions(*io, hidePlacementKeywords, perAxis, offerLayer);

    Insertion insertion{.ctx = ctx,
                        .document = document,
                        .io = io,
                        .database = database,
                        .blockId = blockId,
                        .point = askPoint ? block->origin() : point,
                        .scale = scale,
                        .unitFactor = unitFactor,
                        .rotation = CLuElasticQInsertTracker::AngleToRotation(plane, angle),
                        .uniform = annotative || explode || !perAxis,
                        .scaleGiven = !askScale,
                        .rotationGiven = !askRotation};
    insertion.reference =
        multiple ? OdDbBlockReferencePtr(OdDbMInsertBlock::createObject()) : OdDbBlockReference::createObject();
    insertion.reference->setDatabaseDefaults(database, true);
    insertion.reference->setScaleFactors(scale);
    insertion.reference->setNormal(plane.normal());
    insertion.reference->setBlockTableRecord(blockId);

    Outcome outcome;
    do {
        outcome = pass(insertion, destination, askPoint, askRotation);
    } while (outcome.step == Step::AnotherPass);
    if (outcome.step == Step::Ended)
        return outcome.result;

    int provisional = outcome.result;
    if (multiple) {
        if (const int array = handleMInsert(io, insertion.reference); array != LuResult::kNormal)
            return array;
        provisional = LuResult::kNormal;
    }
    return finish(insertion, provisional, explode, withAttributes, ownerId, annotative, ref);
}
