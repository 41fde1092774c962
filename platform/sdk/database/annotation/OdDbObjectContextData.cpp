#include "sdk/database/annotation/OdDbObjectContextData.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/runtime/OdRxClass.h"

#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbObjectContextData, OdDbObject, "AcDbAnnotScaleObjectContextData",
                           "ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS");

namespace {

constexpr const char* kManagerKey = "AcDbContextDataManager";

/// Files have a record type for the data of each of these kinds of entity.
enum Kind : std::size_t {
    kText,
    kMText,
    kMTextAttribute,
    kBlockReference,
    kHatch,
    kLeader,
    kMLeader,
    kFcf,
    kAlignedDimension,
    kAngularDimension,
    kDiametricDimension,
    kOrdinateDimension,
    kRadialDimension,
    kLargeRadialDimension,
    kKinds,
};

constexpr const char* kKindNames[kKinds] = {
    "TextObject",    "MTextObject",   "MTextAttributeObject", "BlkRefObject", "HatchScale",  "LeaderObject",
    "MLeaderObject", "FcfObject",     "AlDimObject",          "AngDimObject", "DmDimObject", "OrdDimObject",
    "RaDimObject",   "RaDimLgObject",
};

bool isUsableRatio(double ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}

/// A text, attribute or attribute definition: where it stands at each scale.
class TextPlacement : public OdDbObjectContextData {
protected:
    bool subCapture(const OdDbObject* object) override
    {
        const auto text = OdDbText::cast(object);
        if (!text)
            return false;
        m_position = text->position();
        m_alignmentPoint = text->alignmentPoint();
        return true;
    }
    void subApplyPlacement(OdDbObject* object) const override
    {
        if (const auto text = OdDbText::cast(object)) {
            text->setPosition(m_position);
            text->setAlignmentPoint(m_alignmentPoint);
        }
    }
    void subApplySizes(OdDbObject* object, double ratio) const override
    {
        if (const auto text = OdDbText::cast(object); text && text->height() > 0)
            text->setHeight(text->height() * ratio);
    }
    void subTransformPlacementBy(const OdGeMatrix3d& matrix) override
    {
        m_position.transformBy(matrix);
        m_alignmentPoint.transformBy(matrix);
    }
    void describeKind(OdDbFiler& filer, const char* marker)
    {
        filer.subclass(marker);
        describePlacement(filer, [&] {
            const bool position = filer.field(10, m_position);
            const bool alignment = filer.field(11, m_alignmentPoint);
            return position && alignment;
        });
    }

private:
    OdGePoint3d m_position;
    OdGePoint3d m_alignmentPoint;
};

/// The object whose data this is: data stand in the dictionary of scales of the manager in its extension dictionary.
OdDbObjectPtr holderOf(const OdDbObject& data)
{
    constexpr int kDictionariesBetween = 3;
    OdDbObjectPtr holder = data.ownerId().openObject();
    for (int step = 0; holder && step < kDictionariesBetween; ++step)
        holder = holder->ownerId().openObject();
    return holder;
}

/// The note of the data as it looks at the data's scale, as it is shown there; null for data that no note holds.
OdDbMTextPtr noteAtScaleOf(const OdDbObjectContextData& data)
{
    const OdDbMTextPtr note = OdDbMText::cast(holderOf(data));
    const OdDbScalePtr scale = OdDbScale::cast(data.scaleId().openObject());
    const auto* scales = note ? note->queryX<OdDbObjectContextInterface>() : nullptr;
    if (!scale || !scales)
        return note;
    const OdDbMTextPtr copy = OdDbMText::cast(scales->copyShowing(note, scale->scaleName()));
    return copy ? copy : note;
}

class MTextPlacement : public OdDbObjectContextData {
protected:
    bool subCapture(const OdDbObject* object) override
    {
        const auto text = OdDbMText::cast(object);
        if (!text)
            return false;
        m_location = text->location();
        return true;
    }
    void subApplyPlacement(OdDbObject* object) const override
    {
        if (const auto text = OdDbMText::cast(object))
            text->setLocation(m_location);
    }
    void subApplySizes(OdDbObject* object, double ratio) const override
    {
        const auto text = OdDbMText::cast(object);
        if (!text)
            return;
        if (text->textHeight() > 0)
            text->setTextHeight(text->textHeight() * ratio);
        text->setWidth(text->width() * ratio);
        text->setHeight(text->height() * ratio);
        // The gaps between columns and their heights are sizes too; the columns' width is the note's.
        OdDbMText::Columns columns = text->columns();
        if (columns.type == OdDbMText::kNoColumns)
            return;
        columns.gutter *= ratio;
        for (double& height : columns.heights)
            height *= ratio;
        text->setColumns(columns);
    }
    void subTransformPlacementBy(const OdGeMatrix3d& matrix) override { m_location.transformBy(matrix); }
    void describeKind(OdDbFiler& filer, const char* marker)
    {
        filer.subclass(marker);
        if (filer.isFile() && !filer.isLoading()) {
            if (const OdDbMTextPtr note = noteAtScaleOf(*this)) {
                writeNoteAtScale(filer, *note);
                return;
            }
        }
        if (filer.isFile() && filer.isLoading())
            takeSizes(filer);
        describePlacement(filer, [&] { return filer.field(11, m_location); });
    }

private:
    /// All that a file holds of the note at this scale, so that another program shows it there as this one does.
    static void writeNoteAtScale(OdDbFiler& filer, const OdDbMText& note)
    {
        OdDbMText::AttachmentPoint attachment = note.attachment();
        OdGeVector3d direction = note.direction();
        OdGePoint3d location = note.location();
        const double height = keepsHeight(note, filer.version()) ? note.height() : 0;
        double sizes[] = {note.width(), height, note.actualWidth(), note.actualHeight()};
        filer.field(70, attachment);
        filer.field(10, direction);
        filer.field(11, location);
        for (int index = 0; index < std::ssize(sizes); ++index)
            filer.exact(kFirstSizeCode + index, sizes[index]);
        OdDbMText::Columns columns = note.columns();
        filer.field(71, columns.type);
        if (columns.type == OdDbMText::kNoColumns)
            return;
        filer.field(72, columns.count);
        filer.exact(44, columns.width);
        filer.exact(45, columns.gutter);
        filer.field(73, columns.autoHeight);
        filer.field(74, columns.flowReversed);
        for (double& height : columns.heights)
            filer.exact(46, height);
    }

    /// Whether a file of that version keeps the note's defined height: from R2007 in its record, before in the
    /// extended data that a note in columns carries. A note read back without it has none at any scale, and the
    /// file is to say so, or it would read back as another.
    static bool keepsHeight(const OdDbMText& note, OdDb::DwgVersion version)
    {
        return version >= OdDb::kDwgR2007 || note.columns().type != OdDbMText::kNoColumns;
    }

    /// The sizes at a scale follow from the note's own, which its record holds: what a file gives of them here is
    /// taken, so that it is not kept besides what is written.
    static void takeSizes(OdDbFiler& filer)
    {
        std::int64_t number = 0;
        double size = 0;
        OdGeVector3d direction;
        for (const int code : {70, 71, 72, 73, 74})
            filer.field(code, number);
        filer.field(10, direction);
        for (int code = kFirstSizeCode; code <= kLastSizeCode; ++code)
            filer.field(code, size);
        std::vector<double> heights;
        filer.list(OdDbFiler::kUnstored, 46, heights);
    }

    /// The defined width and height, then the extents' width and height, then the columns' width and gutter.
    static constexpr int kFirstSizeCode = 40;
    static constexpr int kLastSizeCode = 45;

    OdGePoint3d m_location;
};

/// A block reference is placed per scale and sized by it.
class BlockPlacement : public OdDbObjectContextData {
protected:
    bool subCapture(const OdDbObject* object) override
    {
        const auto reference = OdDbBlockReference::cast(object);
        if (!reference)
            return false;
        m_position = reference->position();
        return true;
    }
    void subApplyPlacement(OdDbObject* object) const override
    {
        if (const auto reference = OdDbBlockReference::cast(object))
            keepingAttributes(*reference, [&] { reference->setPosition(m_position); });
    }
    void subApplySizes(OdDbObject* object, double ratio) const override
    {
        if (const auto reference = OdDbBlockReference::cast(object))
            keepingAttributes(*reference, [&] { reference->setScaleFactors(reference->scaleFactors() * ratio); });
    }
    void subTransformPlacementBy(const OdGeMatrix3d& matrix) override { m_position.transformBy(matrix); }
    /// The attributes belong to the reference's picture: they keep their place and size in its block.
    template <class Change>
    static void keepingAttributes(OdDbBlockReference& reference, Change change)
    {
        const OdGeMatrix3d before = reference.blockTransform();
        change();
        const OdGeMatrix3d moved = reference.blockTransform() * before.inverse();
        if (moved == OdGeMatrix3d::kIdentity)
            return;
        for (const OdDbObjectIteratorPtr each = reference.attributeIterator(); !each->done(); each->step()) {
            if (const OdDbEntityPtr attribute = each->entity(OdDb::kForWrite, false, true))
                attribute->transformBy(moved);
        }
    }
    void describeKind(OdDbFiler& filer, const char* marker)
    {
        filer.subclass(marker);
        describePlacement(filer, [&] { return filer.field(10, m_position); });
    }

private:
    OdGePoint3d m_position;
};

/// A hatch's pattern is the same on paper at every scale; its loops stay where they are.
class HatchSizes : public OdDbObjectContextData {
protected:
    void subApplySizes(OdDbObject* object, double ratio) const override
    {
        const auto hatch = OdDbHatch::cast(object);
        if (!hatch || hatch->pattern().empty())
            return;
        OdHatchPattern lines = hatch->pattern();
        const OdGeMatrix2d scaling = OdGeMatrix2d::scaling(ratio);
        for (OdHatchPatternLine& line : lines)
            line.transformBy(scaling);
        hatch->setPattern(hatch->patternType(), hatch->patternName(), hatch->patternAngle(),
                          hatch->patternScale() * ratio, lines);
    }
    void describeKind(OdDbFiler& filer, const char* marker) { filer.subclass(marker); }
};

/// A tolerance frame stands per scale; its sizes follow the shown scale when it is drawn.
class FcfPlacement : public OdDbObjectContextData {
protected:
    bool subCapture(const OdDbObject* object) override
    {
        const auto frame = OdDbFcf::cast(object);
        if (!frame)
            return false;
        m_location = frame->location();
        return true;
    }
    void subApplyPlacement(OdDbObject* object) const override
    {
        if (const auto frame = OdDbFcf::cast(object))
            frame->setLocation(m_location);
    }
    void subTransformPlacementBy(const OdGeMatrix3d& matrix) override { m_location.transformBy(matrix); }
    void describeKind(OdDbFiler& filer, const char* marker)
    {
        filer.subclass(marker);
        describePlacement(filer, [&] { return filer.field(10, m_location); });
    }

private:
    OdGePoint3d m_location;
};

/// A leader's and a multileader's sizes follow the shown scale when they are drawn; what files hold of their
/// geometry per scale is kept.
class KeptOnly : public OdDbObjectContextData {
protected:
    void describeKind(OdDbFiler& filer, const char* marker) { filer.subclass(marker); }
};

/// Keeps the picture's scale for the length of a recompute: the picture engine sizes by DIMSCALE, which an annotative
/// dimension keeps at 0.
class PictureScale {
public:
    PictureScale(OdDbDimension& dimension, double scale) : m_dimension(dimension)
    {
        m_dimension.setAnnotationPictureScale(scale);
    }
    ~PictureScale() { m_dimension.setAnnotationPictureScale(0); }
    PictureScale(const PictureScale&) = delete;
    PictureScale& operator=(const PictureScale&) = delete;

private:
    OdDbDimension& m_dimension;
};

/// A dimension whose text the user placed keeps that place per scale; its picture is drawn anew at each scale.
class DimensionPlacement : public OdDbObjectContextData {
protected:
    bool subCapture(const OdDbObject* object) override
    {
        const auto dimension = OdDbDimension::cast(object);
        if (!dimension)
            return false;
        m_textPosition = dimension->textPosition();
        m_textPlaced = !dimension->isUsingDefaultTextPosition();
        m_textPlacedKnown = true;
        return true;
    }
    void subApplyPlacement(OdDbObject* object) const override
    {
        const auto dimension = OdDbDimension::cast(object);
        if (!dimension)
            return;
        if (m_textPlaced) {
            dimension->setTextPosition(m_textPosition);
            dimension->useSetTextPosition();
        } else if (m_textPlacedKnown) {
            // Its text was placed by the user at another scale only: the picture places it at this one.
            dimension->useDefaultTextPosition();
        }
    }
    void subTransformPlacementBy(const OdGeMatrix3d& matrix) override { m_textPosition.transformBy(matrix); }
    void subApplySizes(OdDbObject* object, double) const override
    {
        const auto dimension = OdDbDimension::cast(object);
        const auto scale = OdDbScale::cast(scaleId().openObject());
        if (!dimension || !scale || !dimension->database() || dimension->dimBlockId().isNull())
            return;
        const PictureScale sized(*dimension, 1 / scale->scale());
        // The kinds whose picture is not computed keep the one they have. A copy that is only drawn, maybe on
        // several threads at once, keeps its picture to itself: it neither adds a block to the drawing nor notes one.
        if (!dimension->isDBRO()) {
            dimension->recomputeDrawnPicture();
            return;
        }
        dimension->recomputeDimBlock(true);
        m_pictured = dimension->dimBlockId();
    }
    /// The dimension draws its own picture anew when it changes, and knows no annotation scale: the data of the scale
    /// it shows pictures it again at that scale.
    void modified(const OdDbObject* subject) override
    {
        const auto dimension = OdDbDimension::cast(subject);
        if (!dimension || !dimension->database() || dimension->dimBlockId().isNull() ||
            dimension->dimBlockId() == m_pictured)
            return;
        const auto* scales = subject->queryX<OdDbObjectContextInterface>();
        const OdDbAnnotationScalePtr shown = scales ? scales->shownContext(subject) : nullptr;
        if (!shown || shown->uniqueIdentifier() != scaleId())
            return;
        m_pictured = dimension->dimBlockId();
        if (shown->getScale() == 1)
            return;
        const OdDbDimensionPtr writable = subject->objectId().safeOpenObject(OdDb::kForWrite, false, true);
        odDbRecomputeAnnotativeDimBlock(*writable);
        m_pictured = writable->dimBlockId();
    }
    void describeKind(OdDbFiler& filer, const char* marker)
    {
        filer.subclass(marker);
        if (!filer.isFile()) {
            filer.field(OdDbFiler::kUnstored, m_textPlaced);
            filer.field(OdDbFiler::kUnstored, m_textPlacedKnown);
        } else if (filer.isLoading()) {
            m_textPlacedKnown = filer.field(kTextPlacedCode, m_textPlaced);
        } else {
            filer.field(kTextPlacedCode, m_textPlaced);
        }
        describePlacement(filer, [&] { return filer.field(11, m_textPosition); });
    }

private:
    /// Whether the user placed the text at this scale.
    static constexpr int kTextPlacedCode = 294;

    OdGePoint3d m_textPosition;
    bool m_textPlaced = false;
    /// A file that does not say leaves the text where the shown scale has it.
    bool m_textPlacedKnown = false;
    /// The picture that this drew last; a cache, in no description.
    mutable OdDbObjectId m_pictured;
};

template <Kind kind, class Base>
class DataOfKind : public Base {
public:
    static OdRxClass* desc()
    {
        static const QByteArray name = QByteArray(kKindNames[kind]) + "ContextData";
        static OdRxClass description(("AcDb" + name).constData(), ("ACDB_" + name.toUpper() + "_CLASS").constData(),
                                     OdDbObjectContextData::desc(), OdRxClass::constructorOf<DataOfKind>());
        return &description;
    }
    OdRxClass* isA() const override { return desc(); }

    void describe(OdDbFiler& filer) override
    {
        OdDbObjectContextData::describe(filer);
        static const QByteArray marker = "AcDb" + QByteArray(kKindNames[kind]) + "ContextData";
        Base::describeKind(filer, marker.constData());
    }
};

using TextData = DataOfKind<kText, TextPlacement>;
using MTextData = DataOfKind<kMText, MTextPlacement>;
using MTextAttributeData = DataOfKind<kMTextAttribute, KeptOnly>;
using BlockData = DataOfKind<kBlockReference, BlockPlacement>;
using HatchData = DataOfKind<kHatch, HatchSizes>;
using LeaderData = DataOfKind<kLeader, KeptOnly>;
using MLeaderData = DataOfKind<kMLeader, KeptOnly>;
using FcfData = DataOfKind<kFcf, FcfPlacement>;
using AlignedDimensionData = DataOfKind<kAlignedDimension, DimensionPlacement>;
using AngularDimensionData = DataOfKind<kAngularDimension, DimensionPlacement>;
using DiametricDimensionData = DataOfKind<kDiametricDimension, DimensionPlacement>;
using OrdinateDimensionData = DataOfKind<kOrdinateDimension, DimensionPlacement>;
using RadialDimensionData = DataOfKind<kRadialDimension, DimensionPlacement>;
using LargeRadialDimensionData = DataOfKind<kLargeRadialDimension, DimensionPlacement>;

[[maybe_unused]] const bool kindsRegistered = [] {
    for (OdRxClass* kind :
         {TextData::desc(), MTextData::desc(), MTextAttributeData::desc(), BlockData::desc(), HatchData::desc(),
          LeaderData::desc(), MLeaderData::desc(), FcfData::desc(), AlignedDimensionData::desc(),
          AngularDimensionData::desc(), DiametricDimensionData::desc(), OrdinateDimensionData::desc(),
          RadialDimensionData::desc(), LargeRadialDimensionData::desc()})
        kind->registerClass();
    return true;
}();

/// The kind of data that an object keeps, most derived classes first.
OdDbObjectContextDataPtr newDataFor(const OdDbObject* object)
{
    if (OdDbText::cast(object))
        return odNew<TextData>();
    if (OdDbMText::cast(object))
        return odNew<MTextData>();
    if (OdDbBlockReference::cast(object))
        return odNew<BlockData>();
    if (OdDbHatch::cast(object))
        return odNew<HatchData>();
    if (OdDbLeader::cast(object))
        return odNew<LeaderData>();
    if (OdDbMLeader::cast(object))
        return odNew<MLeaderData>();
    if (OdDbFcf::cast(object))
        return odNew<FcfData>();
    if (OdDbRadialDimensionLarge::cast(object))
        return odNew<LargeRadialDimensionData>();
    if (OdDbRadialDimension::cast(object))
        return odNew<RadialDimensionData>();
    if (OdDbDiametricDimension::cast(object))
        return odNew<DiametricDimensionData>();
    if (OdDbOrdinateDimension::cast(object))
        return odNew<OrdinateDimensionData>();
    if (OdDb2LineAngularDimension::cast(object) || OdDb3PointAngularDimension::cast(object))
        return odNew<AngularDimensionData>();
    if (OdDbDimension::cast(object))
        return odNew<AlignedDimensionData>();
    return OdDbObjectContextData::createObject();
}

} // namespace

std::vector<OdDbObjectContextDataPtr> OdDbObjectContextData::allOf(const OdDbObject* object, OdDb::OpenMode mode)
{
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object->openExtensionDictionary());
    for (const char* key : {kManagerKey, ODDB_ANNOTATIONSCALES_COLLECTION}) {
        if (dictionary)
            dictionary = OdDbDictionary::cast(dictionary->getAt(key, OdDb::kForRead));
    }
    if (!dictionary)
        return {};

    std::vector<OdDbObjectContextDataPtr> all;
    for (const auto& [key, entry] : dictionary->entries(OdDbDictionary::Order::Inserted)) {
        const OdDbObjectContextDataPtr data = cast(entry.open(mode));
        if (data && data->m_scale.isValid())
            all.push_back(data);
    }
    return all;
}

OdDbObjectContextDataPtr OdDbObjectContextData::createFor(const OdDbObject* object)
{
    OdDbObjectContextDataPtr data = newDataFor(object);
    data->capture(object);
    return data;
}

void OdDbObjectContextData::attachTo(OdDbObject* object)
{
    const OdDbDictionaryPtr extension = object->openExtensionDictionary(OdDb::kForWrite);
    const OdDbDictionaryPtr manager = extension->openOrAddDictionary(kManagerKey);
    manager->openOrAddDictionary(ODDB_ANNOTATIONSCALES_COLLECTION)->setAt("*A", this);
}

void OdDbObjectContextData::setScaleId(OdDbObjectId scale)
{
    assertWriteEnabled();
    m_scale = scale;
}

void OdDbObjectContextData::setIsDefault(bool isDefault)
{
    assertWriteEnabled();
    m_default = isDefault;
}

void OdDbObjectContextData::setIsShown(bool shown)
{
    if (shown == m_shown)
        return;
    assertWriteEnabled();
    m_shown = shown;
}

void OdDbObjectContextData::capture(const OdDbObject* object)
{
    assertWriteEnabled();
    m_placed = subCapture(object) || m_placed;
}

void OdDbObjectContextData::applyTo(OdDbObject* object, double sizeRatio) const
{
    if (m_placed)
        subApplyPlacement(object);
    if (isUsableRatio(sizeRatio))
        subApplySizes(object, sizeRatio);
}

void OdDbObjectContextData::transformPlacementBy(const OdGeMatrix3d& matrix)
{
    assertWriteEnabled();
    if (m_placed)
        subTransformPlacementBy(matrix);
}

void OdDbObjectContextData::describePlacement(OdDbFiler& filer, const std::function<bool()>& fields)
{
    if (!filer.isFile()) {
        filer.field(OdDbFiler::kUnstored, m_placed);
        fields();
    } else if (filer.isLoading()) {
        m_placed = fields();
    } else if (m_placed) {
        fields();
    }
}

void OdDbObjectContextData::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbObjectContextData");
    filer.field(70, m_formatVersion);
    filer.field(290, m_default);
    filer.field(OdDbFiler::kUnstored, m_shown);
    filer.subclass("AcDbAnnotScaleObjectContextData");
    filer.field(340, m_scale);
}
