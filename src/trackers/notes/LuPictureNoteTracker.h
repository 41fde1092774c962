#pragma once

#include "kernel/documents/LuDatabase.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/runtime/commands/OdEdCommandStackReactor.h"
#include "trackers/notes/LuPictureNoteImagePurger.h"

class CLuDocument;
class CLuView;

/// Shows the pictures of a document's picture notes. A click on a note loads its picture, which is then shown in
/// place; a click on the picture opens it in the picture dialog; a click on the note again or elsewhere, Escape, a
/// change of the selection or the start of a command unloads it again.
///
/// The host installs one for each document and registers it with the command stack; while a command runs, it watches
/// the drawing so that an erased note takes its picture with it. It is not reference counted.
class CLuPictureNoteTracker : public CLuTracker, public OdEdCommandStackReactor {
public:
    explicit CLuPictureNoteTracker(CLuDocument* document);
    ~CLuPictureNoteTracker() override;

    void addRef() override {}
    void release() override {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    bool IsEager() const override { return m_eager; }
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void OnMainSelectionSetChanged() override;
    void OnWorldToEyeChanged(const CLuView*) {}

    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;

    void removeDatabaseReactor();

    void showImage(OdDbObjectId definition, CLuDatabasePtr database);
    void showFullScreenImage(CLuString path, CLuString title, CLuString description, CLuDatabasePtr database);
    void hideImage(OdDbObjectId definition, CLuDatabasePtr database);
    /// Hides the picture of the note that was clicked, and forgets the note.
    void removeImage();
    /// Unloads the pictures of all notes of the active document.
    void unloadPNOTEImages();
    /// Whether the point lies on the picture that is shown.
    bool IsClickedOnImage(OdGePoint3d point);

    /// Open for write; null for a null id and for any other object.
    OdDbRasterImageDefPtr getImageDef(OdDbObjectId id, CLuDatabasePtr database);
    /// The definition that the image dictionary keeps under the file's name.
    OdDbRasterImageDefPtr getImageDef(CLuString path, CLuDatabasePtr database);
    /// Relative to the drawing's folder; with the native separators.
    QString getAbsolutePath(QString path, CLuDatabasePtr database);
    /// The definition's file in the drawing's folder, without the steps up that its name begins with.
    CLuString getAlternatePath(OdDbRasterImageDefPtr definition, CLuDatabasePtr database);
    /// Has the images of the definition drawn again.
    void checkImageReactors(OdDbRasterImageDefPtr definition);
    void changeImageShowParam(OdDbRasterImageDefPtr definition, bool show);

    // What it shows, for the host and for tests

    bool IsArmed() const { return m_armed; }
    bool IsShown() const { return m_shown; }
    bool IsDialogOpen() const { return m_dialogOpen; }

private:
    CLuDatabasePtr activeDatabase() const;
    void onCommandOver();
    /// Arms the note, or with a second click on it leaves it unloaded. False for a note that is none.
    bool takeNote(const OdDbObject& note);

    bool m_eager = false;
    CLuString m_imageName;
    CLuString m_title;
    CLuString m_description;
    OdDbObjectId m_imageDefinition;
    OdDbObjectId m_image;
    bool m_armed = false;
    bool m_shown = false;
    bool m_dialogOpen = false;
    /// Commands nest; the drawing is watched until the outermost one is over.
    int m_commandDepth = 0;
    CLuPictureNoteImagePurger m_purger;
    CLuDocument* m_document;
};
