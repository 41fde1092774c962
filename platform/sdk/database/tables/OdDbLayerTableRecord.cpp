/*
 * Keeps a layer's own properties in members, except transparency, which lives in extended data,
 * and keeps viewport overrides in xrecords of the extension dictionary. A getter looks for an
 * override first and falls back to the layer's own value; a setter given a viewport rewrites the
 * xrecord for that property, and without one changes the layer itself. The xrecords are parsed
 * anew at each call, so there is no cached copy to keep in step. Null linetype and plot style
 * members stand for the usual ones, which are filled in when asked for and when a file is written.
 */
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, "AcDbLayerTableRecord", "LAYER");

namespace {

constexpr int kDefaultColorIndex = OdCmColor::kIndexWhite;
constexpr char kTransparencyApplication[] = "AcCmTransparency";
constexpr char kDefaultPlotStyle[] = "Normal";

/// The file format keeps the overrides of one property in an xrecord of the layer's extension dictionary, as a group
/// of four items for each viewport: an opening brace, the viewport, the value and a closing brace.
struct OverrideKind {
    // The key in the extension dictionary, the text that opens a group, and the group code of the
    // value. Reading goes by the codes and ignores the text of the braces.
    const char* record;
    const char* brace;
    int code;
};
constexpr int kViewportCode = 335;
constexpr OverrideKind kColor{"ADSK_XREC_LAYER_COLOR_OVR", "{ADSK_LYR_COLOR_OVERRIDE", 420};
constexpr OverrideKind kLinetype{"ADSK_XREC_LAYER_LINETYPE_OVR", "{ADSK_LYR_LINETYPE_OVERRIDE", 343};
constexpr OverrideKind kLineWeight{"ADSK_XREC_LAYER_LINEWT_OVR", "{ADSK_LYR_LINEWT_OVERRIDE", 91};
constexpr OverrideKind kTransparency{"ADSK_XREC_LAYER_ALPHA_OVR", "{ADSK_LYR_ALPHA_OVERRIDE", 440};
constexpr OverrideKind kPlotStyle{"ADSK_XREC_LAYER_PLOTSTYLE_OVR", "{ADSK_LYR_PLOTSTYLE_OVERRIDE", 344};
// Asking for and removing a viewport's overrides walk this list, so a new kind must be added here
// as well as above.
constexpr OverrideKind kOverrideKinds[] = {kColor, kLinetype, kLineWeight, kTransparency, kPlotStyle};

struct Override {
    OdDbObjectId viewport;
    // The item as it stands in the parsed chain, with later items still linked behind it; take its
    // value rather than adding the item itself to another chain.
    OdResBufPtr value;
};

std::vector<Override> overridesOf(const OdDbObject& layer, const OverrideKind& kind)
{
    const auto dictionary = OdDbDictionary::cast(layer.openExtensionDictionary());
    const auto record = dictionary ? OdDbXrecord::cast(dictionary->getAt(kind.record, OdDb::kForRead)) : nullptr;
    std::vector<Override> overrides;
    // The viewport waiting for its value. Taking a value clears it, so a second value without a
    // viewport of its own is skipped, and so is a value whose viewport does not resolve.
    OdDbObjectId viewport;
    for (OdResBufPtr item = record ? record->rbChain() : nullptr; item; item = item->next()) {
        if (item->restype() == kViewportCode)
            viewport = item->getObjectId(layer.database());
        else if (item->restype() == kind.code && viewport)
            overrides.push_back({std::exchange(viewport, {}), item});
    }
    return overrides;
}

/// Null when there is none.
OdResBufPtr findOverride(const OdDbObject& layer, const OverrideKind& kind, OdDbObjectId viewport, bool* found)
{
    OdResBufPtr value;
    if (viewport) {
        // Runs to the end without stopping, so if a viewport occurs twice the later value holds. A
        // null viewport skips the search and finds nothing.
        for (const Override& candidate : overridesOf(layer, kind)) {
            if (candidate.viewport == viewport)
                value = candidate.value;
        }
    }
    if (found)
        *found = !value.isNull();
    return value;
}

/// A null value removes the override.
void setOverride(OdDbObject& layer, const OverrideKind& kind, OdDbObjectId viewport, OdResBufPtr value)
{
    odDbAssertOwnReference(layer, viewport);
    std::vector<Override> overrides = overridesOf(layer, kind);
    // The erasing runs first in either case and takes out duplicates too. If it removed nothing
    // and there is no value to add, the function leaves before it touches the layer or makes an
    // xrecord.
    if (!std::erase_if(overrides, [&](const Override& old) { return old.viewport == viewport; }) && !value)
        return;
    if (value)
        overrides.push_back({viewport, value});

    // The whole chain is built again from the parsed overrides, so items that did not form a
    // viewport and value pair are not carried over.
    OdResBufBuilder chain;
    for (const Override& entry : overrides) {
        chain.add(OdResBuf::kDxfControlString, kind.brace).add(kViewportCode, entry.viewport);
        chain.add(kind.code, entry.value->value()).add(OdResBuf::kDxfControlString, "}");
    }

    layer.assertWriteEnabled();
    const OdDbDictionaryPtr dictionary = layer.openExtensionDictionary(OdDb::kForWrite);
    OdDbXrecordPtr record = OdDbXrecord::cast(dictionary->getAt(kind.record, OdDb::kForWrite));
    // The xrecord is made at the first override. It stays in the dictionary after the last one is
    // removed, with no group left in it.
    if (!record) {
        record = OdDbXrecord::createObject();
        dictionary->setAt(kind.record, record);
    }
    record->setFromRbChain(chain.first());
}

// Keeps the bit pattern, so signed values come back unchanged: lineweight -3 becomes 0xFFFFFFFD
// and is stored as -3 again.
OdResBufPtr packed(int code, std::uint32_t bits)
{
    return OdResBuf::newRb(code, static_cast<std::int32_t>(bits));
}

OdDbDictionaryPtr plotStyles(const OdDbDatabase* database)
{
    return database ? database->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>() : nullptr;
}

/// A file gives a layer that is off a negative colour index.
void describeColor(OdDbFiler& filer, OdCmColor& color, bool& off)
{
    // Outside files the colour and the off state travel separately, so neither has to be folded
    // into the other and an index is not corrected on the way.
    if (!filer.isFile()) {
        filer.color(62, 420, color);
        filer.field(OdDbFiler::kUnstored, off);
        return;
    }

    // Takes 64 bits so that the absolute value of the smallest int does not overflow below.
    // Anything out of range, 0 included, becomes the default index.
    const auto usable = [](std::int64_t index) {
        return index >= 1 && index <= OdCmColor::kIndexMaximum ? static_cast<int>(index) : kDefaultColorIndex;
    };
    // The index is made usable before the sign is set, since 0 could not carry one. A layer that
    // is off with colour 3 writes -3, and loading -3 gives off and colour 3 again.
    int index = off ? -usable(color.colorIndex()) : usable(color.colorIndex());
    filer.field(62, index);
    if (filer.isLoading()) {
        off = index < 0;
        color.setColorIndex(usable(std::abs(std::int64_t{index})));
    }

    // Comes after the index, so that a true colour in the file has the last word. It is written
    // just for a layer that has one, and from the R2004 format on.
    int rgb = static_cast<int>(color.rgb());
    if (filer.isLoading() && filer.field(420, rgb))
        color.setRGB(rgb);
    else if (!filer.isLoading() && color.isByColor() && filer.version() >= OdDb::kDwgR2004)
        filer.field(420, rgb);
}

} // namespace

OdDbLayerTableRecord::OdDbLayerTableRecord()
{
    m_color.setColorIndex(kDefaultColorIndex);
}

OdCmColor OdDbLayerTableRecord::color(OdDbObjectId viewport, bool* isOverride) const
{
    const OdResBufPtr value = findOverride(*this, kColor, viewport, isOverride);
    if (!value)
        return m_color;
    OdCmColor color;
    // The override holds the packed form that setColor stores, not a colour index.
    color.setColor(value->getInt32());
    return color;
}

void OdDbLayerTableRecord::setColor(const OdCmColor& color, OdDbObjectId viewport)
{
    if (viewport)
        setOverride(*this, kColor, viewport, packed(kColor.code, color.color()));
    else
        change(m_color, color);
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(OdDbObjectId viewport, bool* isOverride) const
{
    if (const OdResBufPtr value = findOverride(*this, kLinetype, viewport, isOverride))
        return value->getObjectId(database());
    // A null member means Continuous. A layer outside a drawing has no such record to name, so the
    // null is returned.
    return m_linetype || !database() ? m_linetype : database()->getLinetypeContinuousId();
}

void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId linetype, OdDbObjectId viewport)
{
    odDbAssertOwnReference(*this, linetype);
    if (viewport)
        setOverride(*this, kLinetype, viewport, OdResBuf::newRb(kLinetype.code, linetype));
    else
        change(m_linetype, linetype);
}

OdDb::LineWeight OdDbLayerTableRecord::lineWeight(OdDbObjectId viewport, bool* isOverride) const
{
    const OdResBufPtr value = findOverride(*this, kLineWeight, viewport, isOverride);
    return value ? static_cast<OdDb::LineWeight>(value->getInt32()) : m_lineWeight;
}

void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight weight, OdDbObjectId viewport)
{
    if (viewport)
        setOverride(*this, kLineWeight, viewport, packed(kLineWeight.code, weight));
    else
        change(m_lineWeight, weight);
}

OdCmTransparency OdDbLayerTableRecord::transparency(OdDbObjectId viewport, bool* isOverride) const
{
    // Opaque unless something says otherwise: the viewport's override comes first, then the
    // layer's own extended data, which counts if an integer directly follows the application name.
    OdCmTransparency transparency = OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque);
    if (const OdResBufPtr value = findOverride(*this, kTransparency, viewport, isOverride))
        transparency.serializeIn(value->getInt32());
    else if (const OdResBufPtr own = xData(kTransparencyApplication);
             own && own->next() && own->next()->restype() == OdResBuf::kDxfXdInteger32)
        transparency.serializeIn(own->next()->getInt32());
    return transparency;
}

void OdDbLayerTableRecord::setTransparency(OdCmTransparency transparency, OdDbObjectId viewport)
{
    if (viewport) {
        setOverride(*this, kTransparency, viewport, packed(kTransparency.code, transparency.serializeOut()));
        return;
    }
    // Extended data begins with its application's name; the getter expects the integer as the very
    // next item.
    const OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, kTransparencyApplication);
    chain->setNext(packed(OdResBuf::kDxfXdInteger32, transparency.serializeOut()));
    setXData(chain);
}

OdDbObjectId OdDbLayerTableRecord::plotStyleId() const
{
    // A valid member skips the lookup and is returned as it is. With neither a member nor a
    // dictionary, the result is the null member.
    const OdDbDictionaryPtr styles = m_plotStyle.isValid() ? nullptr : plotStyles(database());
    return styles ? styles->getAt(kDefaultPlotStyle) : m_plotStyle;
}

OdString OdDbLayerTableRecord::plotStyleName(OdDbObjectId viewport, bool* isOverride) const
{
    const OdResBufPtr value = findOverride(*this, kPlotStyle, viewport, isOverride);
    const OdDbDictionaryPtr styles = plotStyles(database());
    const OdString name = styles ? styles->nameAt(value ? value->getObjectId(database()) : m_plotStyle) : OdString();
    // A null or unknown style has no name in the dictionary, so the layer answers as if it had the
    // default one.
    return name.isEmpty() ? OdString(kDefaultPlotStyle) : name;
}

OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name, OdDbObjectId viewport)
{
    // Checked before the override or the member is touched, so a failure leaves the layer as it
    // was. A drawing without a dictionary of plot styles fails the same way.
    const OdDbDictionaryPtr styles = plotStyles(database());
    if (!styles || !styles->has(name))
        return eKeyNotFound;
    if (viewport)
        setOverride(*this, kPlotStyle, viewport, OdResBuf::newRb(kPlotStyle.code, styles->getAt(name)));
    else
        change(m_plotStyle, styles->getAt(name));
    return eOk;
}

bool OdDbLayerTableRecord::hasOverrides(OdDbObjectId viewport) const
{
    // A null viewport gives false, since no override is ever found for it.
    return std::ranges::any_of(kOverrideKinds, [&](const OverrideKind& kind) {
        return !findOverride(*this, kind, viewport, nullptr).isNull();
    });
}

void OdDbLayerTableRecord::removeViewportOverrides(OdDbObjectId viewport)
{
    for (const OverrideKind& kind : kOverrideKinds)
        setOverride(*this, kind, viewport, nullptr);
}

void OdDbLayerTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbLayerTableRecord");
    describeColor(filer, m_color, m_off);

    // A file must name both the linetype and the plot style, also where the layer has the usual ones.
    const bool writing = filer.isFile() && !filer.isLoading();
    // The usual linetype and plot style go into local copies, so writing a file does not put them
    // into the members. Loading and filing outside files use the members, where null keeps its
    // meaning.
    OdDbObjectId linetype = writing ? linetypeObjectId() : OdDbObjectId();
    OdDbObjectId plotStyle = writing ? plotStyleId() : OdDbObjectId();
    filer.recordName(6, writing ? linetype : m_linetype, OdDb::Table::Linetype);
    filer.optional(290, m_plottable, true);
    filer.field(370, m_lineWeight);
    filer.field(390, writing ? plotStyle : m_plotStyle);
}
