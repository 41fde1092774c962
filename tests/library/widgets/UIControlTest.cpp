/*
 * Drives a bare panel built on CLuUIControl and checks which objects it edits, when it goes out of
 * date, when it is enabled and where Return and Escape take the focus. The panel clears its flag
 * in Update and counts the calls of UpdateInternal, so a test calls Update, makes a change and
 * then reads IsValid or the count. The fixture supplies three lines, two of them on a locked
 * layer.
 */
#include "FormTest.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/sdk/ShownWindow.h"
#include "widgets/controls/LuUIControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using testing::ElementsAre;

namespace {

class Panel : public QWidget, public CLuUIControl {
public:
    explicit Panel(CLuDatabase* database = nullptr) : CLuUIControl(database, true) { new QVBoxLayout(this); }

    QObject* GetQObject() override { return this; }
    void Update() override { m_invalid = false; }
    void UpdateInternal() override { ++invalidations; }
    void keyPressEvent(QKeyEvent* event) override { KeyPressEvent(this, focusOnEscape, event); }

    template <class Field>
    Field* addField()
    {
        auto* field = new Field;
        layout()->addWidget(field);
        return field;
    }

    int invalidations = 0;
    QWidget* focusOnEscape = nullptr;
};

class UIControl : public FormTest {
protected:
    UIControl()
    {
        const OdDbObjectId layer = drawing.addLayer("Locked");
        // The lines exist already, as members are initialised before this body runs. They move to
        // the layer first and it is locked last, since an entity on a locked layer is refused when
        // opened for writing.
        for (const OdDbObjectId id : {all[0], all[1]})
            id.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
        layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    }

    // Each call takes the next colour index, so that recolouring one object twice makes two real
    // changes.
    void recolor(OdDbObjectId id) { id.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(++m_color); }

    OdDbObjectIdArray all{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1}),
                          drawing.addLine({0, 2}, {1, 2})};
    OdDbObjectId unlocked = all[2];

private:
    int m_color = 0;
};

TEST_F(UIControl, LeavesLockedObjectsOutOfAChangeThatUndoesInOneStep)
{
    Panel panel;
    const auto before = drawing.snapshot();
    document->GetSelectionSet()->AddIds(all);

    // Comes before the edit: it drops the two locked lines and opens the undo step that the
    // recolouring then falls into, so that a single U takes it back.
    panel.ValueModified();
    ASSERT_THAT(panel.GetIdArray(), ElementsAre(unlocked));
    recolor(unlocked);

    EXPECT_THAT(dialogs.messages(), ElementsAre("2 locked object(s) not updated and removed from the selection set."));
    EXPECT_THAT(database()->undoHistory().undoNames(1), ElementsAre("Modify Property"));
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(UIControl, WorksOnItsOwnObjectsInPlaceOfTheSelection)
{
    Panel panel;
    const OdDbObjectId selected = drawing.addLine({5, 5}, {6, 6});
    document->GetSelectionSet()->AddIds({selected});
    panel.SetIdsOverride(all);

    panel.ValueModified();
    EXPECT_THAT(panel.GetIdArray(), ElementsAre(unlocked));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The count restarts after the set-up. The selected line is not among the panel's own and
    // changes nothing; of the two changes to its own line, the second finds the panel invalid
    // already and is not counted.
    panel.Update();
    panel.invalidations = 0;
    recolor(selected);
    EXPECT_TRUE(panel.IsValid());
    recolor(unlocked);
    recolor(unlocked);
    EXPECT_EQ(panel.invalidations, 1);

    // An empty override hands the panel back to the selection, and this counts although no Update
    // came in between: 1 + 1 = 2.
    panel.SetIdsOverride({});
    EXPECT_THAT(panel.GetIdArray(), ElementsAre(selected));
    EXPECT_EQ(panel.invalidations, 2) << "It shows the selection again";
}

TEST_F(UIControl, FollowsOnlyTheActiveDocumentUnlessItHasADatabase)
{
    Panel following;
    Panel fixed(database());
    following.SetIdsOverride(all);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    // The new document becomes the active one, and the override ends with the change of drawing.
    CLuDocument* second = documents->AddDocument(CLuDatabase::Create());
    EXPECT_EQ(following.GetLuDatabase(), second->GetDatabase());
    EXPECT_TRUE(following.GetIdArray().empty());
    EXPECT_EQ(fixed.GetLuDatabase(), database());

    following.Update();
    document->GetSelectionSet()->AddIds(all);
    EXPECT_TRUE(following.IsValid());
    second->GetSelectionSet()->AddIds({TestDrawing(second->GetDatabase()).addLine({0, 0}, {1, 1})});
    EXPECT_FALSE(following.IsValid());

    // Closing the second document still leaves the first, so the panel stays disabled; the setting
    // enables it once the last one is gone. ValueModified then has no drawing to work on and must
    // simply return.
    following.setEnabled(false);
    following.SetEnabledOnNoDocument(true);
    documents->CloseDocument(second);
    EXPECT_FALSE(following.isEnabled());
    documents->CloseDocument(document);
    EXPECT_TRUE(following.isEnabled());
    EXPECT_EQ(following.GetLuDatabase(), nullptr);
    following.ValueModified();
}

TEST_F(UIControl, IsDisabledDuringACommandAndRefreshedAfterItIfVisible)
{
    Panel* shown = add(new Panel);
    Panel hidden;
    hidden.setProperty("preventAutoEnable", true);
    for (Panel* panel : {shown, &hidden}) {
        panel->SetDisabledOnCommand(true);
        panel->Update();
    }

    const auto whileItRuns = [&] {
        EXPECT_FALSE(shown->isEnabled());
        EXPECT_TRUE(hidden.isEnabled());
    };
    // The check runs in the middle of LINE, before the cancel ends it. The hidden panel stays
    // enabled because of its property, and valid because it is not visible.
    type("LINE", whileItRuns, "^C");
    EXPECT_TRUE(shown->isEnabled());
    EXPECT_FALSE(shown->IsValid());
    EXPECT_TRUE(hidden.IsValid());
}

// A command that changed nothing that a control shows, as a zoom, leaves it as it is; one that changed a setting of the
// drawing has it refreshed.
TEST_F(UIControl, FollowingChangesOnlyItIsRefreshedAfterACommandThatChangedASetting)
{
    struct Thrifty : Panel {
        Thrifty() { FollowChangesOnly(); }
    };
    Panel* panel = add(new Thrifty);
    for (const bool changeASetting : {false, true, false}) {
        // Uses up changes left by the set-up or by the round before, so that only what follows
        // Update counts.
        type("ZOOM", "2x");
        panel->Update();
        if (changeASetting)
            database()->set(OdVar::LUPREC, 3);
        type("ZOOM", "2x");
        EXPECT_NE(panel->IsValid(), changeASetting) << changeASetting;
    }
}

TEST_F(UIControl, ReturnWalksTheWritableFieldsAndEscapeUndoesThenLeaves)
{
    auto* panel = new Panel;
    panel->focusOnEscape = elsewhere;
    auto* first = panel->addField<QLineEdit>();
    panel->addField<QLineEdit>()->setReadOnly(true);
    panel->addField<QLineEdit>()->setEnabled(false);
    auto* combo = panel->addField<QComboBox>();
    combo->setEditable(true);
    auto* last = panel->addField<QLineEdit>();
    add(panel);

    first->setFocus();
    // From the first field the walk skips the read-only and the disabled one; at the last it stays
    // and does not start again.
    for (QWidget* next : std::initializer_list<QWidget*>{combo, last, last}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }

    QTest::keyClicks(last, "12");
    QTest::keyClick(last, Qt::Key_Escape);
    EXPECT_EQ(last->text(), "");
    EXPECT_TRUE(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Escape);
    EXPECT_TRUE(elsewhere->hasFocus());

    // A key that the field does not take goes no further, so that it works no shortcut of the window.
    auto* button = panel->addField<QPushButton>();
    button->show();
    for (QWidget* focused : {static_cast<QWidget*>(last), static_cast<QWidget*>(button)}) {
        focused->setFocus();
        QKeyEvent function(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        // A key event starts out accepted, so it is ignored first: what is read afterwards is the
        // panel's own answer.
        function.ignore();
        panel->keyPressEvent(&function);
        EXPECT_EQ(function.isAccepted(), focused == last);
    }
}

TEST_F(UIControl, ReturnStopsAfterOneRoundOfAWindowWithoutWritableFields)
{
    Panel window;
    auto* field = window.addField<QLineEdit>();
    field->setReadOnly(true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntilActive(window));

    // The only field is read-only, so the search for the next one comes round to its start and has
    // to end there.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
