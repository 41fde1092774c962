#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "tables/LuClipDataConstr.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>

#include <unordered_set>

namespace workbench {
namespace {

/// Both names under which programs that take drawing objects look for the record, the older one first.
constexpr const char* kRecordFormats[] = {"AutoCad.r17", "AutoCad.r18"};

/// The drawing that the last copy wrote, which the clipboard names until the next copy.
QString& lastCopiedDrawing()
{
    static QString path;
    return path;
}

/// Where the copied objects start: the lower left of what they cover, so that a paste puts them by that corner.
OdGePoint3d lowerLeftOf(const OdDbObjectIdArray& ids)
{
    OdGeExtents3d covered;
    for (const OdDbObjectId id : ids) {
        OdGeExtents3d extents;
        if (const OdDbEntityPtr entity = id.openAs<OdDbEntity>(); entity && entity->getGeomExtents(extents) == eOk)
            covered.addExt(extents);
    }
    return covered.isValidExtents() ? covered.minPoint() : OdGePoint3d::kOrigin;
}

/// Puts copies of the entities on the clipboard: a drawing of their own, with the layers, styles and blocks that they
/// use and `base` as its base point, and the record that names it. False, with a message and the clipboard as it was,
/// when they cannot be copied.
bool copyToClipboard(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    // A temporary folder that is not there has no path, which must not become the root folder.
    const QString folder = QDir::tempPath();
    const CLuString path = folder.isEmpty() ? CLuString() : CLuInsertCommands::GetTempFileName(folder + "/clip", "dxf");
    if (path.isEmpty()) {
        io.PrintMessage("No temporary drawing can be made for the clipboard.");
        return false;
    }
    try {
        const OdDbDatabasePtr copy = database.wblock(ids, base);
        copy->writeFile(path, OdDb::kDxf, OdDb::kDwgR2018);
    } catch (const OdError& error) {
        QFile::remove(path);
        io.PrintMessage(
            error.code() == eHadProxies
                ? QString("Proxy entities cannot be copied.")
                : QString("The objects cannot be copied: %1").arg(CLuString(error.description()).EncodeHTML()));
        return false;
    }
    // The clipboard names only the newest copy: the drawing of the one before is of no further use.
    if (!lastCopiedDrawing().isEmpty() && lastCopiedDrawing() != path)
        QFile::remove(lastCopiedDrawing());
    lastCopiedDrawing() = path;

    const QByteArray record = CLuMimeInner::CLuClipDataConstr<wchar_t>(path, database.GetFilePath(), base).bytes();
    auto* const data = new QMimeData;
    for (const char* format : kRecordFormats)
        data->setData(format, record);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

/// The entities selected before the command, or else those asked for now; locked ones too, as a copy leaves them as
/// they are.
OdDbObjectIdArray askEntitiesToCopy(CLuCommandContext& context)
{
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection));
    const OdDbObjectIdArray ids = selection.GetIds();
    selection.Clear();
    return ids;
}

void tellCopied(CLuUserIO& io, int count, const char* verb)
{
    io.PrintMessage(QString("%1 object(s) %2 to the clipboard.").arg(count).arg(verb));
}

int copyClip(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToCopy(context);
    if (ids.empty())
        return LuResult::kNormal;
    if (copyToClipboard(context, ids, lowerLeftOf(ids)))
        tellCopied(*context.GetUserIO(), ids.size(), "copied");
    return LuResult::kNormal;
}

int copyWithBasePoint(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d base = askPoint(io, "Specify base point");
    const OdDbObjectIdArray ids = askEntitiesToCopy(context);
    if (ids.empty())
        return LuResult::kNormal;
    if (copyToClipboard(context, ids, base))
        tellCopied(io, ids.size(), "copied");
    return LuResult::kNormal;
}

int cutClip(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (ids.empty())
        return LuResult::kNormal;
    // What could not be put on the clipboard stays in the drawing.
    if (!copyToClipboard(context, ids, lowerLeftOf(ids)))
        return LuResult::kError;
    for (const OdDbObjectId id : ids) {
        // Erasing one entity may take others with it.
        if (id.isValid())
            odCheck(id.safeOpenObject(OdDb::kForWrite)->erase());
    }
    tellCopied(*context.GetUserIO(), ids.size(), "cut");
    return LuResult::kNormal;
}

/// The drawing objects on the clipboard as a new block of the drawing, named "A$C" and eight hex digits as pasted
/// blocks are, and the point in their drawing that the block's base stands for.
struct ClipboardBlock {
    OdDbObjectId id;
    OdGePoint3d base;
};

/// The drawing's block definitions, those of its sheets and of the model among them.
std::unordered_set<OdDbObjectId> blocksOf(const OdDbDatabase& database)
{
    std::unordered_set<OdDbObjectId> blocks;
    const OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr each = table->newIterator(); !each->done(); each->step())
        blocks.insert(each->getRecordId());
    return blocks;
}

/// Null, with a message, where the clipboard holds no drawing objects.
ClipboardBlock clipboardBlock(CLuCommandContext& context)
{
    const CLuDatabasePtr source = CLuInsertCommands::GetClipboardDrawing();
    if (!source) {
        context.GetUserIO()->PrintMessage("The clipboard holds no drawing objects.");
        return {};
    }
    CLuDatabase& database = *context.GetDatabase();
    CLuString name;
    do {
        name = QString("A$C%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')).toUpper();
    } while (database.findRecord(OdDb::Table::Block, name));
    const std::unordered_set<OdDbObjectId> blocksBefore = blocksOf(database);
    OdDbObjectId blockId;
    if (CLuInsertCommands::CopyFrom(source, name, &database, blockId, {}) != LuResult::kNormal)
        return {};
    // Their fields come as they were where they were copied. They show what they stand for in the drawing they are
    // pasted into, as far as its FIELDEVAL lets fields follow an opening: the carrier block's parts and those of the
    // blocks brought along with them, whose references show them too.
    OdDbObjectIdArray parts;
    for (const OdDbObjectId block : blocksOf(database)) {
        if (blocksBefore.count(block))
            continue;
        for (const OdDbObjectIteratorPtr each = OdDbBlockTableRecordPtr(block.safeOpenObject())->newIterator();
             !each->done(); each->step())
            parts.append(each->objectId());
    }
    oddbEvaluateFields(parts, OdDbField::kOnOpen);
    return {blockId, source->get(OdVar::INSBASE)};
}

/// Pastes as a block at a picked point, or as its parts there or where they were.
template <bool asBlock, bool whereTheyWere>
int paste(CLuCommandContext& context)
{
    const ClipboardBlock block = clipboardBlock(context);
    if (!block.id)
        return LuResult::kNormal;
    const CLuString insertedName = odGetVar(OdVar::INSNAME);
    OdDbBlockReferencePtr reference;
    // The block's base is the copy's base point, so a reference there puts the parts back where they were.
    const int result =
        CLuInsertCommands::DoInsert(&context, reference, block.id, false, !asBlock, !whereTheyWere, false, true, false,
                                    false, block.base, OdGeScale3d(1), 1, 0, true, false, {});
    if (!asBlock || result != LuResult::kNormal) {
        // The block only carried the parts.
        odSetVar(OdVar::INSNAME, insertedName);
        OdDbBlockTableRecordPtr(block.id.safeOpenObject(OdDb::kForWrite))->erase();
    }
    return result;
}

const CommandGroup group(
    "Edit",
    {
        {"CUTCLIP", "Cut", "Moves the selected objects to the clipboard", cutClip, CLuCommand::kUsesSelection},
        {"COPYCLIP", "Copy", "Copies the selected objects to the clipboard", copyClip, CLuCommand::kUsesSelection},
        {"COPYBASE", "Copy with Base Point", "Copies the selected objects to the clipboard with a base point picked",
         copyWithBasePoint, CLuCommand::kUsesSelection},
        {"PASTECLIP", "Paste", "Pastes the drawing objects of the clipboard at a point", paste<false, false>},
        {"PASTEBLOCK", "Paste as Block", "Pastes the drawing objects of the clipboard as one block at a point",
         paste<true, false>},
        {"PASTEORIG", "Paste to Original Coordinates",
         "Pastes the drawing objects of the clipboard where they were in their drawing", paste<false, true>},
    });

} // namespace
} // namespace workbench
