/*
 * Ties a drawing to its file and keeps field evaluation from counting as a change by the user.
 * Loading and a successful save both go through AdoptFile, which sets the path, the name variables
 * and the saved mark in the undo history, from which IsModified answers. A save also tells the
 * editor's reactors of its beginning and then of its completion or abort. The other methods find
 * the current block and coordinate system, and look after history stacks and the use counts that
 * purge respects.
 */
#include "kernel/documents/LuDatabase.h"

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuHistoryStack.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/OdDbLoader.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QFileInfo>

ODRX_DEFINE_MEMBERS(CLuDatabase, OdDbDatabase);

namespace {

/// Evaluates the drawing's fields as `CLuDatabase::EvaluateFields` does, those that `which` selects.
OdFieldEvaluation evaluateFields(CLuDatabase& drawing, int occasion, const OdFieldSelection& which)
{
    // The values of fields follow the drawing; a new value is no change of the user's.
    const bool wasModified = drawing.IsModified();
    // On opening, only the objects that the file gave extension dictionaries can hold fields.
    const OdDbObjectIdArray objects =
        occasion == OdDbField::kOnOpen ? OdDbLoader::objectsWithExtensions(drawing) : drawing.allObjectIds();
    OdFieldEvaluation evaluation = oddbEvaluateFields(objects, occasion, which);
    // Evaluation may itself register as a change. The saved mark is renewed only if the drawing
    // was unmodified before, so that real edits still count as unsaved.
    if (!wasModified)
        drawing.undoHistory().markSaved();
    return evaluation;
}

} // namespace

CLuDatabase::CLuDatabase() : m_formatter(std::make_unique<CLuUnitsFormatter>(this)) {}

CLuDatabase::~CLuDatabase() = default;

CLuDatabasePtr CLuDatabase::Create(OdDb::MeasurementValue measurement)
{
    CLuDatabasePtr database = createObject();
    database->initialize(measurement);
    // The default contents count as saved, so a new drawing starts unmodified.
    database->undoHistory().markSaved();
    return database;
}

CLuDatabasePtr CLuDatabase::LoadFile(const CLuString& path, OdStringArray* warnings, const OdProgress& progress)
{
    CLuDatabasePtr database = createObject();
    const OdStringArray repairs = database->readFile(path, progress);
    if (warnings)
        warnings->append(repairs);
    // The name variables are set before the fields are evaluated, so that fields showing the
    // file's name find the new one.
    database->AdoptFile(path);
    database->EvaluateFields(OdDbField::kOnOpen);
    return database;
}

OdStringArray CLuDatabase::SaveFile(const CLuString& path, OdDb::SaveType type, OdDb::DwgVersion version,
                                    const OdProgress& progress, int dxfPrecision)
{
    using OdFieldEvaluators::FileValue;
    const auto showsTheName = [](const OdDbField& field) {
        return OdFieldEvaluators::fileValueOf(field) == FileValue::kNameOrFolder;
    };
    {
        // Fields follow the drawing as it stands and the new file. A size is that of whatever file stands at the path
        // before it is written, as the new one's is not known until then: what the drawing shows is what its file
        // holds.
        const QFileInfo file(path);
        // The overrides end with this block, so a failed write leaves the drawing's own variables
        // as they were; AdoptFile sets them for good after success. For "/work/a.dwg" the name is
        // "a.dwg" and the folder "/work/".
        const OdVariableOverride name(this, OdVar::DWGNAME, file.fileName());
        const OdVariableOverride folder(this, OdVar::DWGPREFIX, file.absolutePath() + '/');
        const OdVariableOverride titled(this, OdVar::DWGTITLED, true);
        evaluateFields(*this, OdDbField::kOnSave, {});
    }
    OdReactorList<OdEditorReactor>& reactors = odedEditor()->reactors();
    // The save types have the values of the file types they write.
    reactors.forEach([&](OdEditorReactor* reactor) {
        // Only reactors of the kernel's own class know this event; the cast passes over the
        // others.
        if (auto* told = dynamic_cast<CLuEditorReactor*>(reactor))
            told->beginSaveEx(this, path, static_cast<int>(type), static_cast<int>(version));
    });
    OdStringArray leftOut;
    try {
        leftOut = writeFile(path, type, version, progress, dxfPrecision);
    } catch (...) {
        // The drawing keeps the name it had.
        evaluateFields(*this, OdDbField::kOnSave, showsTheName);
        // Closes what beginSaveEx announced, before the same exception goes on to the caller.
        reactors.notify(&OdEditorReactor::abortSave, static_cast<OdDbDatabase*>(this));
        throw;
    }
    AdoptFile(path);
    // Pictures and references named relative to the drawing are looked for beside the file it now is.
    OdDbLoader::adoptFile(*this, m_filePath);
    // Comes last, so that reactors find the drawing already under its new name and unmodified.
    reactors.notify(&OdEditorReactor::saveComplete, static_cast<OdDbDatabase*>(this), OdString(path));
    return leftOut;
}

OdFieldEvaluation CLuDatabase::EvaluateFields(int occasion)
{
    return evaluateFields(*this, occasion, {});
}

void CLuDatabase::AdoptFile(const CLuString& path)
{
    const QFileInfo file(path);
    // Stored as an absolute path, so a later change of the working directory does not alter its
    // meaning.
    m_filePath = file.absoluteFilePath();
    set(OdVar::DWGNAME, file.fileName());
    set(OdVar::DWGTITLED, true);
    set(OdVar::DWGPREFIX, file.absolutePath() + '/');
    // Must follow the variables above, so that setting them cannot leave the drawing modified.
    undoHistory().markSaved();
}

bool CLuDatabase::IsModified() const
{
    return undoHistory().isModified();
}

bool CLuDatabase::IsUndoRecordOpen() const
{
    return undoHistory().isBlockStarted();
}

bool CLuDatabase::IsModelLayoutActive() const
{
    return get(OdVar::TILEMODE);
}

OdDbObjectId CLuDatabase::GetActiveBlockId() const
{
    if (IsModelLayoutActive())
        return getModelSpaceId();
    const auto layout = currentLayoutId().openAs<OdDbLayout>();
    // On a sheet, the overall viewport stands for the paper itself; any other active viewport
    // looks into the model. A layout that cannot be opened is treated as the sheet.
    const bool onSheet = !layout || activeViewportId() == layout->overallVportId();
    return onSheet ? getPaperSpaceId() : getModelSpaceId();
}

OdDbObjectId CLuDatabase::AppendToActiveBlock(OdDbEntity* entity)
{
    const OdDbBlockTableRecordPtr block = GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    return block->appendOdDbEntity(entity);
}

OdGeMatrix3d CLuDatabase::GetUserToWorld() const
{
    const OdDbObjectPtr viewport = activeViewportId().openObject();
    const OdAbstractViewPE* protocol = viewport ? viewport->queryX<OdAbstractViewPE>() : nullptr;
    // Without an active viewport, or without a protocol extension for it, user and world
    // coordinates coincide.
    return protocol ? protocol->ucs(viewport).toWorld() : OdGeMatrix3d::kIdentity;
}

OdGePlane CLuDatabase::GetWorkingPlane() const
{
    const OdGeMatrix3d user = GetUserToWorld();
    // The elevation is measured along the user's Z axis: at 5, the plane passes through (0, 0, 5)
    // of the user's system, not of the world's.
    return {user * OdGePoint3d(0, 0, get(OdVar::ELEVATION)), user.getCsXAxis(), user.getCsYAxis()};
}

CLuHistoryStack* CLuDatabase::GetHistoryStack(const CLuString& name) const
{
    const auto found = m_historyStacks.find(name);
    return found == m_historyStacks.end() ? nullptr : found->second.get();
}

void CLuDatabase::RegisterHistoryStack(const CLuString& name, std::unique_ptr<CLuHistoryStack> stack)
{
    // A stack already registered under this name is destroyed, so pointers to it from
    // GetHistoryStack must not be kept across this call.
    m_historyStacks[name] = std::move(stack);
}

void CLuDatabase::SetStyleReferenced(OdDbObjectId style, bool referenced)
{
    // A style not yet in the map starts at 0. After two references, the first release leaves 1 and
    // the second reaches 0, which removes the entry; purge tests only whether an entry exists, so
    // none may stay at 0.
    if ((m_styleReferences[style] += referenced ? 1 : -1) <= 0)
        m_styleReferences.erase(style);
}

void CLuDatabase::purge(OdDbObjectIdArray& ids) const
{
    OdDbObjectIdArray unused;
    for (const OdDbObjectId id : std::as_const(ids)) {
        if (!m_styleReferences.contains(id))
            unused.append(id);
    }
    // Styles in use by commands have already been left out; the base class now strikes out what
    // the drawing itself still refers to, and `ids` returns what passed both.
    OdDbDatabase::purge(unused);
    ids = unused;
}

bool CLuUtils::IsModelModeActive(const OdDbDatabase* database)
{
    const auto* drawing = dynamic_cast<const CLuDatabase*>(database);
    // A null pointer or a database of another class fails the cast and gives false.
    return drawing && drawing->GetActiveBlockId() == drawing->getModelSpaceId();
}
