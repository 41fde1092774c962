/*
 * Changes the pens of a recorded display list to what a print style table makes of them. Of loads
 * the table, or gives an empty object that leaves pens alone. Apply then finds a style for each
 * primitive, by colour or by name depending on the table's kind, and PenOf works out the new pen.
 * Names are looked up along the path of objects that led to the primitive, so the list must still
 * carry those paths.
 */
#include "printing/LuPlotStyles.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/plotstyles/OdPsPlotStyleServices.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"

#include <QColor>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr int kFullScreening = 100;
// Table lineweights are in millimetres and pens hold hundredths: 0.25 becomes 25.
constexpr double kHundredthsPerMillimetre = 100;

// A file that cannot be accessed, a missing module and an error while loading all give null, so
// plotting goes on without print styles.
OdPsPlotStyleTablePtr readTable(const CLuString& path)
{
    try {
        if (!odSystemServices()->accessFile(path, OdSystemServices::kFileRead))
            return {};
        const auto services =
            OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName).get());
        return services ? services->loadPlotStyleTable(odSystemServices()->openFile(path).get())
                        : OdPsPlotStyleTablePtr();
    } catch (const OdError&) {
        return {};
    }
}

// Moves a channel towards white. At 100 it stays as it is, at 0 it becomes 255, and black at 50
// gives 255 - 12750 / 100 = 128 in whole numbers.
int screened(int channel, int screening)
{
    return 255 - (255 - channel) * screening / kFullScreening;
}

} // namespace

CLuPlotStyles CLuPlotStyles::Of(const OdDbDatabase* database, const OdDbPlotSettings::PageSetup& setup)
{
    if (!database || !(setup.options & OdDbPlotSettings::kPlotPlotStyles) || setup.styleSheet.isEmpty())
        return {};
    OdPsPlotStyleTablePtr table = readTable(GetLuSystemServices()->GetPrintStyleFolder() + setup.styleSheet);
    // PSTYLEMODE is set while the drawing's objects go by colour.
    const bool byColor = database->get(OdVar::PSTYLEMODE);
    // A table of the other kind is dropped: its styles are picked by a key that this drawing's
    // objects do not choose their styles by.
    if (!table || table->isAciTableAvailable() != byColor)
        return {};
    return CLuPlotStyles(std::move(table));
}

CLuPlotStyles::CLuPlotStyles(OdPsPlotStyleTablePtr table, OdDbObjectId viewport)
    : m_table(std::move(table)), m_viewport(viewport)
{}

void CLuPlotStyles::Apply(OdGiDisplayList& list) const
{
    if (!m_table)
        return;
    list.restyle([&](const OdGiDisplayList::Primitive& primitive) {
        const OdPsPlotStyle* style = styleFor(list, primitive);
        return style ? PenOf(primitive.pen, *style) : primitive.pen;
    });
}

const OdPsPlotStyle* CLuPlotStyles::styleFor(const OdGiDisplayList& list,
                                             const OdGiDisplayList::Primitive& primitive) const
{
    // Background pens are left alone, whatever the table says.
    if (primitive.pen.isBackground)
        return nullptr;
    if (m_table->isAciTableAvailable()) {
        const QColor color = QColor::fromRgb(primitive.pen.color);
        // A foreground pen has no fixed colour to match, so it takes the style of white. Other
        // colours go to the nearest index colour.
        const int index = primitive.pen.isForeground
                              ? OdCmEntityColor::kIndexWhite
                              : OdCmEntityColor::nearestIndex(std::uint8_t(color.red()), std::uint8_t(color.green()),
                                                              std::uint8_t(color.blue()));
        // Index colours count from one and the table's styles from zero.
        return m_table->getPlotStyleAt(index - 1).get();
    }
    const OdPsPlotStylePtr named = m_table->findPlotStyle(styleNameOf(list.pathOf(primitive)));
    // A name that the table lacks falls back to its first style.
    return named ? named.get() : m_table->getPlotStyleAt(0).get();
}

CLuString CLuPlotStyles::styleNameOf(const OdDbObjectIdArray& path) const
{
    // From the entity outwards: ByBlock hands the choice to the block reference around it.
    for (int depth = path.size() - 1; depth >= 0; --depth) {
        // An object that cannot be opened ends the search with the normal style, as does a path
        // where all say ByBlock.
        const auto entity = path[depth].openAs<OdDbEntity>();
        if (!entity)
            break;
        const CLuString name = entity->plotStyleName();
        if (name.iCompare(QStringLiteral("ByBlock")) == 0)
            continue;
        if (name.iCompare(QStringLiteral("ByLayer")) != 0)
            return name;
        const auto layer = entity->layerId().openAs<OdDbLayerTableRecord>();
        // The layer is asked through m_viewport, so a viewport's own override counts. The name
        // returned is not followed any further.
        return layer ? CLuString(layer->plotStyleName(m_viewport)) : CLuString();
    }
    return OdPsPlotStyleTable::kNormalStyleName;
}

OdGiPen CLuPlotStyles::PenOf(const OdGiPen& pen, const OdPsPlotStyle& style) const
{
    const OdPsPlotStyleData data = style.data();
    OdGiPen printed = pen;
    const bool assigned = data.colorPolicy() & OdPs::kAssignedColor;
    const bool grayscale = data.colorPolicy() & OdPs::kGrayscale;
    const int screening = std::clamp<int>(data.screening(), 0, kFullScreening);
    // With the object's colour, no grayscale and full screening, the pen keeps its colour and its
    // foreground flag.
    if (assigned || grayscale || screening < kFullScreening) {
        // On white paper the foreground prints black.
        QColor color = pen.isForeground ? QColor(Qt::black) : QColor::fromRgb(pen.color);
        if (assigned) {
            const std::uint32_t rgb = data.color().rgb();
            color.setRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
        }
        // The steps build on each other: assigned colour, then gray, then screening. Pure red in
        // grayscale becomes 87, and screening of 50 then lightens it to 171.
        if (grayscale) {
            const int gray = qGray(color.rgb());
            color.setRgb(gray, gray, gray);
        }
        color.setRgb(screened(color.red(), screening), screened(color.green(), screening),
                     screened(color.blue(), screening));
        // The alpha comes from the original pen, as the style changes no transparency. The
        // foreground flag is cleared because the colour is now fixed.
        printed.color = qRgba(color.red(), color.green(), color.blue(), qAlpha(pen.color));
        printed.isForeground = false;
    }
    // A position in the table's lineweight list, counted from one. Zero or a position past the end
    // keeps the object's own lineweight.
    const int position = int(data.lineweight());
    if (position >= 1 && position <= m_table->lineweightSize())
        printed.lineWeight = short(std::lround(m_table->getLineweightAt(position - 1) * kHundredthsPerMillimetre));
    return printed;
}
