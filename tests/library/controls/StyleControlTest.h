#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/selection/LuSelectionSet.h"
#include "library/controls/ControlTest.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QComboBox>

/// What the editor tells of modeless operations and of written entities, in order.
class Announcements : public OdStaticRxObject<CLuEditorReactor>, public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    explicit Announcements(OdDbDatabase* database)
        : m_editor(odedEditor()->reactors().subscribe(this)), m_database(database->reactors().subscribe(this))
    {}

    void modelessOperationWillStart(const OdString& name) override { events.push_back("start " + name.toStdString()); }
    void modelessOperationEnded(const OdString& name) override { events.push_back("end " + name.toStdString()); }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        if (dynamic_cast<const OdDbEntity*>(object) && (events.empty() || events.back() != "write"))
            events.push_back("write");
    }

    std::vector<std::string> events;

private:
    OdReactorRegistration<OdEditorReactor> m_editor;
    OdReactorRegistration<OdDbDatabaseReactor> m_database;
};

/// A form in which the controls of the drawing are shown, with helpers to work their lists and the drawing.
class StyleControlTest : public ControlTest {
protected:
    /// Paints the box, which rebuilds it when it has been told of a change.
    template <class Box>
    static Box* refreshed(Box* box)
    {
        box->repaint();
        return box;
    }

    static QStringList texts(const QComboBox& box) { return rows(box); }

    /// Chooses an entry as the user would, by the beginning of its text.
    static void choose(QComboBox& box, const QString& text)
    {
        const int index = box.findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        chooseRow(box, index);
    }

    OdDbObjectId addLinetype(const OdString& name, const OdString& comments, std::vector<double> lengths = {})
    {
        const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
        linetype->setName(name);
        linetype->setComments(comments);
        std::vector<OdDbLinetypeDash> dashes;
        for (const double length : lengths) {
            OdDbLinetypeDash dash;
            dash.length = length;
            dashes.push_back(dash);
        }
        linetype->setDashes(dashes);
        return drawing->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(linetype);
    }

    /// The names of the undo steps, newest first.
    OdStringArray undoSteps() const { return database()->undoHistory().undoNames(); }

    Announcements announcements{database()};
};
