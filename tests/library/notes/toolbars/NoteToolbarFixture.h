#pragma once

#include "../NoteTestSupport.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgNoteToolbar.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

/// A note, or a single-line text, edited in place with its tool bar, on a view of its own.
class NoteToolbar : public NoteEditorTest {
protected:
    NoteToolbar()
    {
        document->SetViewWidget(&view);
        GetLuSystemServices()->GetPreferences()->Write("editor_data", "ruler", nullptr);
    }
    ~NoteToolbar() override
    {
        tracker.reset();
        document->SetViewWidget(nullptr);
    }

    /// Opens a note in a TrueType style, or in the drawing's standard style of a shape font, and gives its tool bar.
    CLuDlgNoteToolbar& open(const QString& contents = {}, int mode = 1, bool trueType = true)
    {
        start(contents, mode, trueType);
        return bar();
    }
    /// Opens a note in a mode that may have no tool bar.
    void start(const QString& contents, int mode, bool trueType = true)
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        mtext->setWidth(60);
        mtext->setContents(contents);
        if (trueType)
            mtext->setTextStyle(style("Notes"));
        entity = mtext;
        tracker.reset();
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, mode, OdGePlane(), false, 0);
    }
    OdDbObjectId style(const QString& name, double height = 0.0)
    {
        const OdDbSymbolTablePtr styles = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        if (const OdDbObjectId known = styles->getAt(name); !known.isNull())
            return known;
        const auto record = OdDbTextStyleTableRecord::createObject();
        record->setName(name);
        record->setFont("Liberation Sans", false, false, 0, 34);
        record->setTextSize(height);
        return styles->add(record);
    }
    /// Opens a single-line text in the tool bar's mode; the text is in the drawing when `existing`.
    void startText(const QString& text, int mode = 0, bool existing = false)
    {
        const OdDbTextPtr made = odNew<OdDbText>();
        made->setHeight(2.5);
        made->setTextString(text);
        made->setTextStyle(style("Notes"));
        if (existing)
            database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(made);
        entity = made;
        tracker.reset();
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, mode, OdGePlane(), false, 0);
    }
    CLuDlgNoteToolbar& bar() const { return *qobject_cast<CLuDlgNoteToolbar*>(tracker->formattingToolbar()); }
    CLuNoteEditor& editor() const { return *tracker->getActiveEditor(); }
    QString accepted()
    {
        tracker->close();
        return OdDbMText::cast(entity)->contents();
    }
    void type(const QString& text)
    {
        for (const QChar character : text) {
            QKeyEvent event(QEvent::KeyPress, character.toUpper().unicode(), {}, QString(character));
            bool handled = false;
            OdResBufPtr result;
            tracker->eventFilter(&view, &event, &handled, result);
        }
    }
    /// The text of every message box that the block shows, each answered with its default button.
    template <class Action>
    QStringList warnings(Action action, int waitMilliseconds = 0)
    {
        QStringList texts;
        const CLuModalResponder responder([&texts](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                texts.append(box->text());
        });
        action();
        // Some warnings wait for the focus to settle.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMilliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, waitMilliseconds);
        return texts;
    }
    /// The editor's options menu that a tool bar's options button opens, every entry offered (what another tool bar
    /// chose to show does not hold here), with the text of each entry; no menu open, none and nothing.
    std::pair<QMenu*, QStringList> openOptionsMenu(QAbstractButton& more)
    {
        bool none[] = {false, false, false, false};
        tracker->setToolBarMoreMenuConfig(none);
        more.click();
        QMenu* open = nullptr;
        for (QMenu* menu : tracker->findChildren<QMenu*>("NoteContextMenus"))
            open = menu->isVisible() ? menu : open;
        QStringList texts;
        if (open)
            for (const QAction* action : open->actions())
                texts.append(action->text());
        return {open, texts};
    }
    static bool keyConsumed(QObject* watched, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, {});
        return QCoreApplication::sendEvent(watched, &event) && event.isAccepted();
    }

    QWidget view;
    OdDbEntityPtr entity;
    std::unique_ptr<CLuNoteEditorTracker> tracker;
};
