/*
 * Loads a note's picture on one click and opens it in a dialog on the next. Update decides what a
 * click means and leaves the result in the armed note and the eager flag; DoAction then loads or
 * opens according to m_armed and m_shown. Clicks work on the active document's drawing, while
 * m_document serves only to watch its own drawing during commands. Loading and unloading stay out
 * of the undo record and are followed by a redraw of the images concerned. The purger acts on its
 * own, from the erase notices of the watched drawing.
 */
#include "trackers/notes/LuPictureNoteTracker.h"

#include "core/editing/LuPictureNote.h"
#include "dialogs/LuDlgPictureNote.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDefReactor.h"
#include "sdk/runtime/commands/OdEdCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* kNoteBlock = "PNOTE";
/// The title of a note whose record has no texts.
constexpr const char* kUntitled = "Name";

/// Loading and unloading a picture is a way of looking at the drawing, not an edit of it.
OdDbUndoHistory::Unrecorded notAnEdit(const OdDbObject& object)
{
    // The result has to be kept in a named local: a discarded temporary would end before the
    // change it is meant to cover.
    return OdDbUndoHistory::Unrecorded(object.database()->undoHistory());
}

// The images are reached by a detour: among the definition's persistent reactors are reactor
// objects, each owned by an image, so the owner leads to the image. Reactors of other kinds fail
// to open and are passed over.
void forEachImageOf(const OdDbRasterImageDef& definition, const std::function<void(OdDbRasterImage&)>& visit)
{
    for (const OdDbObjectId id : definition.getPersistentReactors()) {
        const auto reactor = id.openAs<OdDbRasterImageDefReactor>();
        if (const auto image = reactor ? reactor->ownerId().openAs<OdDbRasterImage>(OdDb::kForWrite) : nullptr)
            visit(*image);
    }
}

} // namespace

CLuPictureNoteTracker::CLuPictureNoteTracker(CLuDocument* document)
    : CLuTracker("CLuPictureNoteTracker"), m_document(document)
{}

CLuPictureNoteTracker::~CLuPictureNoteTracker()
{
    // The drawing was given the address of the purger, a member, so it has to be withdrawn before
    // the tracker goes.
    removeDatabaseReactor();
}

void CLuPictureNoteTracker::removeDatabaseReactor()
{
    if (m_document && m_document->GetDatabase())
        m_document->GetDatabase()->removeReactor(&m_purger);
}

CLuDatabasePtr CLuPictureNoteTracker::activeDatabase() const
{
    CLuDocument* active = ACTIVE_DOCUMENT();
    return active ? active->GetDatabase() : nullptr;
}

void CLuPictureNoteTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!context || !hit->IsInActiveViewport() || !context->GetView() || !context->GetView()->IsActiveView())
        return;
    // A claim from an earlier event must not carry over; the branches below set it again where the
    // click is the tracker's.
    m_eager = false;
    if (hit->IsEscapePressed()) {
        unloadPNOTEImages();
        return;
    }
    // A click that a request waits for is its answer, whatever it hits.
    if (!hit->IsPickEvent() || hit->IsCursorCaptured() || hit->IsControlKeyDown() || hit->IsRequestPending() ||
        !ACTIVE_DOCUMENT() || !activeDatabase())
        return;

    const OdGePoint3d point = ACTIVE_DOCUMENT()->GetActiveView()->ScreenToWorld(hit->GetDevicePoint());
    const std::vector<CLuPick> picks = context->GetInputPointManager()->GetPicks();
    // A click in the middle of a picture may pick nothing, so an empty pick is still tested
    // against the picture's extents before it counts as a click elsewhere.
    if (picks.empty()) {
        if (!IsClickedOnImage(point))
            removeImage();
        return;
    }
    const OdDbObjectPtr picked = picks.front().GetEntityId().openObject();
    if (!picked) {
        removeImage();
        return;
    }
    if (picked->isKindOf(OdDbBlockReference::desc()) && CLuPictureNoteRecord::Read(picked)) {
        takeNote(*picked);
        return;
    }
    const OdDbRasterImagePtr image = OdDbRasterImage::cast(picked);
    if (image && m_armed && image->imageDefId() == m_imageDefinition) {
        m_eager = true;
        return;
    }
    // A picture is picked by its frame only, and may lie under the drawing's own lines: a click inside it on one of
    // those still opens it.
    if (IsClickedOnImage(point))
        return;
    removeImage();
    m_eager = false;
}

bool CLuPictureNoteTracker::takeNote(const OdDbObject& note)
{
    const std::optional<CLuPictureNoteRecord> record = CLuPictureNoteRecord::Read(&note);
    if (!record)
        return false;
    m_image = record->image;
    const OdDbRasterImageDefPtr definition = getImageDef(record->definition, activeDatabase());
    if (!definition)
        return false;
    // Both values are read before the unloading, which can reset them. Clicking note B while A is
    // shown unloads A and arms B; clicking A again finds it loaded, unloads it and arms nothing.
    const bool loaded = definition->isLoaded();
    const OdDbObjectId armedBefore = m_imageDefinition;
    unloadPNOTEImages();
    if (!loaded && record->definition != armedBefore) {
        m_armed = true;
        m_imageName = record->key;
        m_imageDefinition = record->definition;
        m_title = record->captions.empty() ? CLuString(kUntitled) : CLuString(record->captions[0]);
        m_description = record->captions.size() > 1 ? CLuString(record->captions[1]) : CLuString();
    }
    m_eager = true;
    return true;
}

bool CLuPictureNoteTracker::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit->IsPickEvent())
        return false;
    // The first click arrives armed but not shown and loads the picture; a later click on the
    // picture finds it shown and opens the dialog. With nothing armed, as after a second click on
    // the note, the pick still returns true.
    if (m_armed) {
        if (!m_shown) {
            showImage(m_imageDefinition, activeDatabase());
        } else if (const auto definition = m_imageDefinition.openAs<OdDbRasterImageDef>()) {
            m_imageName = definition->sourceFileName();
            showFullScreenImage(m_imageName, m_title, m_description, activeDatabase());
        }
    }
    m_eager = false;
    return true;
}

void CLuPictureNoteTracker::OnMainSelectionSetChanged()
{
    removeImage();
    m_eager = false;
}

void CLuPictureNoteTracker::showImage(OdDbObjectId id, CLuDatabasePtr database)
{
    if (m_shown)
        return;
    const OdDbRasterImageDefPtr definition = getImageDef(id, database);
    if (!definition)
        return;
    const auto unrecorded = notAnEdit(*definition);
    // The picture may have moved along with the drawing, to where its name says relative to the drawing's folder.
    if (!definition->isLoaded() && definition->load() != eOk) {
        definition->setActiveFileName(getAlternatePath(definition, database));
        definition->load();
    }
    checkImageReactors(definition);
    m_shown = true;
}

void CLuPictureNoteTracker::showFullScreenImage(CLuString path, CLuString title, CLuString description,
                                                CLuDatabasePtr database)
{
    // The dialog gets only a path that names an existing file: first the given one, then the
    // definition's file looked up from the drawing's folder. With neither, nothing opens.
    QString file = getAbsolutePath(path, database);
    if (!QFileInfo(file).isFile()) {
        const auto definition = m_imageDefinition.openAs<OdDbRasterImageDef>();
        file = definition ? QString(getAlternatePath(definition, database)) : QString();
        if (!QFileInfo(file).isFile())
            return;
    }
    // The dialog's exec runs its own event loop, so another click can arrive here while it is
    // open; the flag keeps that click from opening a second one.
    if (m_dialogOpen)
        return;
    m_dialogOpen = true;
    CLuDlgPictureNote dialog(file, title, description);
    dialog.exec();
    m_dialogOpen = false;
}

void CLuPictureNoteTracker::hideImage(OdDbObjectId id, CLuDatabasePtr database)
{
    if (!m_shown)
        return;
    if (const OdDbRasterImageDefPtr definition = getImageDef(id, database)) {
        const auto unrecorded = notAnEdit(*definition);
        if (definition->isLoaded())
            definition->unload();
        checkImageReactors(definition);
        m_shown = false;
    }
}

void CLuPictureNoteTracker::removeImage()
{
    hideImage(m_imageDefinition, activeDatabase());
    m_armed = false;
    m_imageName.clear();
    m_imageDefinition = {};
}

// Goes through the references of the note block and not through the remembered note, so a loaded
// picture of another note is unloaded too. The remembered state is cleared only along with a
// picture that was really loaded.
void CLuPictureNoteTracker::unloadPNOTEImages()
{
    const CLuDatabasePtr database = activeDatabase();
    const auto block =
        database ? database->findRecord(OdDb::Table::Block, kNoteBlock).openAs<OdDbBlockTableRecord>() : nullptr;
    if (!block)
        return;
    OdDbObjectIdArray notes;
    block->getBlockReferenceIds(notes, true);
    // A note that is broken in any way is passed over, so that the others are still unloaded.
    for (const OdDbObjectId id : notes) {
        const auto note = id.openAs<OdDbBlockReference>();
        const std::optional<CLuPictureNoteRecord> record = note ? CLuPictureNoteRecord::Read(note) : std::nullopt;
        const OdDbRasterImageDefPtr definition = record ? getImageDef(record->definition, database) : nullptr;
        if (!definition || !definition->isLoaded())
            continue;
        const auto unrecorded = notAnEdit(*definition);
        definition->unload();
        checkImageReactors(definition);
        m_armed = false;
        m_shown = false;
        m_imageName.clear();
        m_imageDefinition = {};
    }
}

// Tests the box around the image, so for a turned picture points just outside its frame count as
// well. A hit also makes the tracker eager, which Update relies on when it returns straight after
// the call.
bool CLuPictureNoteTracker::IsClickedOnImage(OdGePoint3d point)
{
    if (!m_armed || !m_shown || !m_imageDefinition || !m_image)
        return false;
    const auto image = m_image.openAs<OdDbRasterImage>();
    OdGeExtents3d extents;
    if (!image || image->getGeomExtents(extents) != eOk)
        return false;
    if (!extents.contains(point))
        return false;
    m_eager = true;
    return true;
}

OdDbRasterImageDefPtr CLuPictureNoteTracker::getImageDef(OdDbObjectId id, CLuDatabasePtr)
{
    return id ? id.openAs<OdDbRasterImageDef>(OdDb::kForWrite) : nullptr;
}

// The key is the file name without its folder and last suffix: pics/site.v2.png is looked up as
// site.v2. A drawing without an image dictionary gets one here, so even a lookup can change the
// drawing.
OdDbRasterImageDefPtr CLuPictureNoteTracker::getImageDef(CLuString path, CLuDatabasePtr database)
{
    if (!database)
        return nullptr;
    OdDbObjectId dictionaryId = OdDbRasterImageDef::imageDictionary(database);
    if (!dictionaryId)
        dictionaryId = OdDbRasterImageDef::createImageDictionary(database);
    const auto dictionary = dictionaryId.openAs<OdDbDictionary>(OdDb::kForWrite);
    if (!dictionary)
        return nullptr;
    return getImageDef(dictionary->getAt(QFileInfo(path).completeBaseName()), database);
}

QString CLuPictureNoteTracker::getAbsolutePath(QString path, CLuDatabasePtr database)
{
    path.replace('\\', '/');
    const QString drawing = database ? QString(database->GetFilePath()) : QString();
    // A drawing that has no file path has no folder, so the current directory stands in. For a
    // drawing in /jobs/a, pics/x.png becomes /jobs/a/pics/x.png.
    const QDir folder = drawing.isEmpty() ? QDir::current() : QFileInfo(drawing).absoluteDir();
    return QDir::toNativeSeparators(QDir::isAbsolutePath(path) ? path : folder.absoluteFilePath(path));
}

CLuString CLuPictureNoteTracker::getAlternatePath(OdDbRasterImageDefPtr definition, CLuDatabasePtr database)
{
    if (!definition)
        return {};
    QString path = QString(definition->sourceFileName()).replace('\\', '/');
    // Drops everything up to and including the last step up: ../../pics/x.png becomes pics/x.png,
    // and a/../x.png becomes x.png. Each pass shortens the path, so the loop ends.
    for (int up = path.indexOf("../"); up >= 0; up = path.indexOf("../"))
        path = path.mid(up + 3);
    return getAbsolutePath(path, database);
}

void CLuPictureNoteTracker::checkImageReactors(OdDbRasterImageDefPtr definition)
{
    if (!definition)
        return;
    const auto unrecorded = notAnEdit(*definition);
    forEachImageOf(*definition, [](OdDbRasterImage& image) { image.recordGraphicsModified(); });
}

void CLuPictureNoteTracker::changeImageShowParam(OdDbRasterImageDefPtr definition, bool show)
{
    if (!definition)
        return;
    const auto unrecorded = notAnEdit(*definition);
    forEachImageOf(*definition, [show](OdDbRasterImage& image) {
        image.setDisplayOpt(OdDbRasterImage::kShow, show);
        image.recordGraphicsModified();
    });
}

void CLuPictureNoteTracker::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (!m_document || !m_document->GetDatabase())
        return;
    // Only the outermost command starts the watch: a command with another nested in it takes the
    // depth through 1, 2, 1, 0. Removing first keeps the purger from being registered twice.
    if (m_commandDepth++ == 0) {
        m_document->GetDatabase()->removeReactor(&m_purger);
        m_document->GetDatabase()->addReactor(&m_purger);
    }
    const int flags = command->flags();
    if (!(flags & OdEdCommand::kTransparent) && !(flags & OdEdCommand::kHidden)) {
        unloadPNOTEImages();
        m_eager = false;
    }
}

void CLuPictureNoteTracker::onCommandOver()
{
    // An end whose start was not counted must not take the depth to -1, or the next start would
    // not see 0 and would leave the drawing unwatched.
    m_commandDepth = std::max(m_commandDepth - 1, 0);
    if (m_commandDepth == 0)
        removeDatabaseReactor();
}

void CLuPictureNoteTracker::commandEnded(OdEdCommand*, OdEdCommandContext*)
{
    onCommandOver();
}

void CLuPictureNoteTracker::commandCancelled(OdEdCommand*, OdEdCommandContext*)
{
    onCommandOver();
}

void CLuPictureNoteTracker::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
    // The cancellation that follows ends the command.
}

void CLuPictureNoteImagePurger::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erasing)
{
    if (!erasing || !object->isKindOf(OdDbBlockReference::desc()))
        return;
    const std::optional<CLuPictureNoteRecord> record = CLuPictureNoteRecord::Read(object);
    const auto image = record ? record->image.openAs<OdDbRasterImage>(OdDb::kForWrite) : nullptr;
    if (!image)
        return;
    // The definition is found through the image, so it is opened before the image is erased.
    const auto definition = image->imageDefId().openAs<OdDbRasterImageDef>(OdDb::kForWrite);
    odCheck(image->erase(true));
    if (!definition)
        return;
    bool shownElsewhere = false;
    for (const OdDbObjectId id : definition->getPersistentReactors()) {
        const auto reactor = id.openAs<OdDbRasterImageDefReactor>();
        // The erased image's own reactor may still be listed, so only a reactor with a different
        // owner keeps the definition.
        shownElsewhere = shownElsewhere || (reactor && reactor->ownerId() != image->objectId());
    }
    if (!shownElsewhere)
        odCheck(definition->erase(true));
}
