/*
 * Supplies what the navigation tests share: mouse events as steps, access to the context menu, and
 * drawings arranged so that the one under test is not the active one or works in a locked
 * viewport. The step builders return functions that the test base plays in order, and the events
 * go straight to the input context of the fixture's own document. The buttons held are remembered
 * from one step to the next, so a press needs its release before a later move can count as a move
 * without a button.
 */
#pragma once

#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGePlane.h"
#include "support/sdk/TestDrawing.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/navigation/LuPanZoomTracker.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <utility>

/// A drawing kept behind another that is active, each with a drawing area of its own, to see which of the two areas
/// shows a cursor.
class BehindAnother {
public:
    // Adding the second document makes it the active one, which leaves the given document behind
    // it. Both widgets are members and already built when the body hands out their addresses.
    explicit BehindAnother(CLuDocument& document)
        : m_document(document), m_other(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        m_document.SetViewWidget(&m_own);
        m_other->SetViewWidget(&m_shown);
    }
    // A copy would close the second document a second time when it is destroyed.
    BehindAnother(const BehindAnother&) = delete;
    BehindAnother& operator=(const BehindAnother&) = delete;
    // Both documents are given a null widget here because the widgets die with this object, right
    // after this body. The second document has to be detached before it is closed, as its pointer
    // is not to be used after that.
    ~BehindAnother()
    {
        m_other->SetViewWidget(nullptr);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_other);
        m_document.SetViewWidget(nullptr);
    }

    CLuDocument* other() const { return m_other; }
    /// The cursor on the area of the drawing behind, then the one on the area of the drawing shown.
    std::pair<std::string, std::string> cursors() const { return {nameOf(m_own.cursor()), nameOf(m_shown.cursor())}; }

private:
    // Gives a cursor a name that a failing test can print. Standard cursors are told apart by
    // their shape; the others are all of shape BitmapCursor and can be told apart only by their
    // picture.
    static std::string nameOf(const QCursor& cursor)
    {
        if (cursor.shape() == Qt::ArrowCursor)
            return "arrow";
        if (cursor.shape() == Qt::BlankCursor)
            return "blank";
        const QImage image = cursor.pixmap().toImage();
        // The known cursors are compared by pixels, because the cursor read back from the widget
        // is a copy and not the same object.
        for (const auto& [name, known] : {std::pair{"open hand", CLuPanZoomTracker::GetInactivePanCursor()},
                                          std::pair{"closed hand", CLuPanZoomTracker::GetActivePanCursor()},
                                          std::pair{"zoom", CLuPanZoomTracker::GetDZoomCursor()}}) {
            if (cursor.shape() == Qt::BitmapCursor && image == known->pixmap().toImage())
                return name;
        }
        return "another cursor";
    }

    QWidget m_own;
    QWidget m_shown;
    CLuDocument& m_document;
    // Created by the constructor and closed by the destructor; m_document is only borrowed and
    // must outlive this object.
    CLuDocument* m_other;
};

/// Drags the mouse by pixels, since the view under the world points moves while it does.
class NavigationTest : public WorkbenchTest {
protected:
    UserStep mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button = Qt::NoButton,
                   Qt::KeyboardModifiers modifiers = {})
    {
        // The held buttons are updated when the step runs, not when it is built, so they follow
        // the order of playing. For down, to, up with the middle button the events carry middle,
        // middle and none, as Qt reports them: a press includes its own button and a release no
        // longer does.
        return [=, this] {
            // A move comes with NoButton and must leave the held buttons as they are, or a drag
            // would lose its button at the first move.
            if (button != Qt::NoButton)
                m_held.setFlag(button, type != QEvent::MouseButtonRelease);
            document->GetInputContext()->ProcessMouseEvent(QMouseEvent(type, pixel, button, m_held, modifiers));
        };
    }
    UserStep down(QPointF pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        return mouse(QEvent::MouseButtonPress, pixel, button);
    }
    UserStep to(QPointF pixel) { return mouse(QEvent::MouseMove, pixel); }
    UserStep up(QPointF pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        return mouse(QEvent::MouseButtonRelease, pixel, button);
    }
    /// Chooses an entry of the context menu that a right click opens.
    UserStep choose(const QString& entry)
    {
        return [=, this] {
            // The trailing parentheses run the step at once, inside this one, instead of handing
            // it to the caller.
            mouse(QEvent::MouseButtonPress, view().GetScreenExtents().center(), Qt::RightButton)();
            mouse(QEvent::MouseButtonRelease, view().GetScreenExtents().center(), Qt::RightButton)();
            QMenu* menu = openMenu();
            // The assertions leave just this lambda when they fail; the test itself goes on with
            // its next step.
            ASSERT_TRUE(menu);
            const QList<QAction*> actions = menu->actions();
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [&](const QAction* action) { return action->text() == entry; });
            ASSERT_NE(found, actions.end()) << entry.toStdString();
            (*found)->trigger();
            // Hidden, and the events processed, so that openMenu in a later step does not find
            // this menu again.
            menu->hide();
            QApplication::processEvents();
        };
    }
    static QMenu* openMenu()
    {
        // A context menu is a window of its own, so it is looked for among the top-level widgets.
        // Menus that were hidden may still exist, hence the test for visibility; the result is
        // null when none shows.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    // Writes a menu as plain strings for comparison: a separator becomes "-", and a checked entry
    // gets a "*" behind its text, as in "Pan*".
    static QStringList entriesOf(const QMenu& menu)
    {
        QStringList entries;
        for (const QAction* action : menu.actions())
            entries << (action->isSeparator() ? "-" : action->isChecked() ? action->text() + "*" : action->text());
        return entries;
    }

    CLuView& view() const { return *document->GetActiveView(); }

    /// A line typed into this drawing, whichever is active.
    UserStep typedHere(const char* line)
    {
        // The pointer is captured, not the text, so the characters must live until the step has
        // run; string literals do.
        return [this, line] { document->GetInputQueue()->Push(CLuAnswer::Typed(line)); };
    }

    /// Whether a right click in the command typed into this drawing shows a menu while another drawing is active and
    /// a note is edited in this drawing or in the other.
    bool rightClickShowsAMenuWhileANoteIsEdited(const char* command, bool inThisDrawing)
    {
        CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
        CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
        EXPECT_EQ(ACTIVE_DOCUMENT(), other);
        // The editor is opened in one of the two drawings, while the right click goes to this
        // drawing in both cases.
        CLuDocument* editing = inThisDrawing ? document.get() : other;
        OdDbMTextPtr note = odNew<OdDbMText>();
        note->setTextHeight(2.5);
        note->setContents("A note");
        TestDrawing(editing->GetDatabase()).add(note);
        OdDbEntityPtr entity = note;
        // The editor must stay alive while the steps run, since its existence is what marks the
        // drawing as having a note edited.
        auto editor =
            std::make_unique<CLuNoteEditorTracker>(entity, CLuNoteEditorTracker::kMText, OdGePlane(), false, 0);
        EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(editing), editor.get());

        bool menuShown = false;
        const auto rightClick = [&] {
            const QPointF centre = view().GetScreenExtents().center();
            mouse(QEvent::MouseButtonPress, centre, Qt::RightButton)();
            QApplication::processEvents();
            // Looked for between press and release, and hidden at once, so that neither the
            // release nor the empty answer that ends the command meets an open menu.
            if (QMenu* menu = openMenu()) {
                menuShown = true;
                menu->hide();
                QApplication::processEvents();
            }
            mouse(QEvent::MouseButtonRelease, centre, Qt::RightButton)();
        };
        type(typedHere(command), rightClick, typedHere(""));
        // The editor goes before the other document is closed, because the note it edits may
        // belong to that document.
        editor.reset();
        documents.CloseDocument(other);
        return menuShown;
    }

    /// A sheet of the drawing made current, whose one viewport is locked and active.
    void workInALockedViewport()
    {
        database()->setCurrentLayout(database()->createLayout("Sheet"));
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setWidth(4);
        viewport->setHeight(3);
        viewport->setOn();
        viewport->setLocked();
        drawing.add(viewport, database()->getPaperSpaceId());
        // Lets go of the viewport object before the next line makes that viewport active.
        viewport = nullptr;
        // On a sheet, number 1 is the sheet itself, so 2 is the first viewport on it.
        database()->set(OdVar::CVPORT, 2);
    }

private:
    // Shared by all steps of a test and empty at its start; a press without a release stays in it
    // for the steps that follow.
    Qt::MouseButtons m_held;
};
