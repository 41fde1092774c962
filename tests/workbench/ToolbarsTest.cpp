/*
 * Opens the main window with a new drawing and checks the boxes of its tool bars as they are laid
 * out and painted, and the settings they read and write. Boxes are found by type or object name,
 * while drawing variables, the selection and the current layout are changed directly behind them.
 * Qt lays out and paints through events, so the tests process events or repaint where a box has to
 * catch up before it is read.
 */
#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "controls/undo/LuUndoRedoControl.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/selection/LuSelectionSet.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <tuple>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// The window as a drafter opens it on a screen 1280 pixels wide.
class Toolbars : public Test {
protected:
    Toolbars()
    {
        // The size is set before the window is shown, and pending events are handled last, so that
        // each test starts with a finished layout and an open drawing.
        window.resize(1280, 800);
        window.show();
        workbench::newDrawing();
        QApplication::processEvents();
    }

    QToolBar* toolbar(const char* name) const { return window.findChild<QToolBar*>(name); }

    // Declared before the window, so it is built first and destroyed last.
    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};

TEST_F(Toolbars, EachRowShowsAllItsBoxesWithRoomToSpare)
{
    for (const char* name : {"commands", "properties", "styles"}) {
        SCOPED_TRACE(name);
        const QToolBar* row = toolbar(name);
        ASSERT_TRUE(row);
        EXPECT_LE(row->sizeHint().width(), 1280 - 32);
        for (QAction* action : row->actions())
            if (const QWidget* box = row->widgetForAction(action)) {
                // A tool bar that is too narrow hides what does not fit behind its extension
                // button, so a hidden box gives away an overfull row.
                EXPECT_TRUE(box->isVisible()) << box->metaObject()->className();
            }
    }
}

TEST_F(Toolbars, TheColourBoxShowsItsValueWhole)
{
    auto* colors = toolbar("properties")->findChild<CLuQtStandardColorComboBox*>("colors");
    ASSERT_TRUE(colors);
    // Whatever the font: a large one shows it.
    QFont large = colors->font();
    large.setPixelSize(28);
    colors->setFont(large);
    QApplication::processEvents();
    colors->repaint();
    ASSERT_EQ(colors->currentText(), "ByLayer");
    QStyleOptionComboBox option;
    option.initFrom(colors);
    option.rect = colors->rect();
    // The style is asked for the edit field, the part left for icon and text beside the arrow, so
    // the measure holds for whichever style is running.
    const QRect field =
        colors->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, colors);
    // The room is judged by Magenta and not by the ByLayer on show, with the icon and 4 pixels
    // beside it.
    const int needed = colors->fontMetrics().horizontalAdvance("Magenta") + colors->iconSize().width() + 4;
    EXPECT_GE(field.width(), needed);
}

// A true colour's "RGB: r, g, b" is wider than the box: the box shows the three numbers whole, and its tool tip the
// whole name.
TEST_F(Toolbars, TheColourBoxShowsATrueColoursNumbersWhole)
{
    auto* colors = toolbar("properties")->findChild<CLuQtStandardColorComboBox*>("colors");
    ASSERT_TRUE(colors);
    QStyleOptionComboBox option;
    option.initFrom(colors);
    option.rect = colors->rect();
    const int room =
        colors->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, colors).width() -
        colors->iconSize().width() - 4;
    for (const auto& [red, green, blue] : {std::tuple(255, 255, 255), std::tuple(242, 103, 50)}) {
        const QString numbers = QString("%1,%2,%3").arg(red).arg(green).arg(blue);
        SCOPED_TRACE(numbers.toStdString());
        ACTIVE_DOCUMENT()->GetDatabase()->set(OdVar::CECOLOR, OdCmColor(red, green, blue));
        colors->repaint();
        const QString whole = QString("RGB: %1, %2, %3").arg(red).arg(green).arg(blue);
        ASSERT_EQ(colors->currentText(), whole);
        ASSERT_GT(colors->fontMetrics().horizontalAdvance(whole), room) << "the box has grown: pick a wider colour";

        const QString shown = colors->shownText();
        EXPECT_LE(colors->fontMetrics().horizontalAdvance(shown), room);
        // Spaces are dropped before comparing, so "242, 103, 50" and "242,103,50" both count as
        // the numbers shown whole.
        EXPECT_EQ(QString(shown).remove(' ').toStdString(), numbers.toStdString());

        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), colors->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(colors, &help);
        EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr(whole.toStdString()));
        // Clears the tip, so that the next colour is not judged by this one's.
        QToolTip::hideText();
    }

    // And it paints them: the box looks different from the one that shows ByLayer.
    const QImage numbers = colors->grab().toImage();
    ACTIVE_DOCUMENT()->GetDatabase()->set(OdVar::CECOLOR, OdCmColor(OdCmEntityColor::kByLayer));
    colors->repaint();
    ASSERT_EQ(colors->currentText(), "ByLayer");
    // `shownText` only tells what the box means to show; a picture that changes with the value
    // proves that it is painted.
    EXPECT_NE(colors->grab().toImage(), numbers);
}

TEST_F(Toolbars, ThePrintStyleBoxSetsTheStyleOfTheSelectionOrTheCurrentOne)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase& drawing = *document->GetDatabase();
    // With PSTYLEMODE off the drawing uses named print styles; with it on they would follow from
    // the colours and could not be picked.
    drawing.set(OdVar::PSTYLEMODE, false);
    drawing.getPlotStyleNameDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Thin", OdDbPlaceHolder::createObject());
    auto* styles = toolbar("properties")->findChild<CLuQtPlotStylePropertiesComboBox*>("printStyles");
    ASSERT_TRUE(styles);
    styles->Invalidate();
    styles->repaint();
    // Called by its base class name, so that Qt's own search runs even if the box has a `findText`
    // of its own.
    const int thin = styles->QComboBox::findText("Thin");
    ASSERT_GE(thin, 0);
    // Nothing is selected yet, so the choice becomes the current style; once the line is selected
    // below, the same box writes to the line.
    styles->setCurrentIndex(thin);
    EXPECT_EQ(QString(drawing.get(OdVar::CPLOTSTYLE)).toStdString(), "Thin");

    const OdDbObjectId line = TestDrawing(&drawing).addLine({0, 0}, {1, 1});
    document->GetSelectionSet()->AddIds({line});
    styles->Invalidate();
    styles->repaint();
    styles->setCurrentIndex(styles->QComboBox::findText("ByBlock"));
    EXPECT_EQ(QString(line.openAs<OdDbEntity>()->plotStyleName()).toStdString(), "ByBlock");
}

} // namespace

TEST_F(Toolbars, TheUndoListShowsHowManyStepsAClickTakesBack)
{
    CLuDatabase& drawing = *ACTIVE_DOCUMENT()->GetDatabase();
    for (int step = 0; step < 3; ++step) {
        // Each record opens a step of its own, so three lines make three entries in the list.
        drawing.startUndoRecord("LINE");
        TestDrawing(&drawing).addLine({0, 0}, {1, 1.0 + step});
    }
    const QList<CLuUndoRedoControl*> controls = window.findChildren<CLuUndoRedoControl*>();
    ASSERT_FALSE(controls.empty());
    // The undo control is the first of the two.
    CLuUndoRedoControl& undo = *controls.first();
    auto* popup = qobject_cast<QMenu*>(undo.m_pPopupWidget);
    ASSERT_TRUE(popup);
    popup->popup(window.mapToGlobal(QPoint(20, 60)));
    QApplication::processEvents();
    ASSERT_EQ(undo.m_pListWidget->count(), 3);
    // Rows count from 0, so row 1 stands for the two latest steps.
    undo.onCurrentRowChanged(1);
    QApplication::processEvents();
    const QAbstractButton& count = *undo.m_pCountButton;
    EXPECT_EQ(count.text(), "Undo 2 commands");
    EXPECT_TRUE(count.isVisible());
    EXPECT_GE(count.height(), count.sizeHint().height());
    // The button's rectangle starts at its own (0, 0), so it is moved into the drop-down's
    // coordinates before the two are compared.
    const QRect shown = count.rect().translated(count.mapTo(popup, QPoint()));
    EXPECT_TRUE(popup->rect().contains(shown)) << "the button lies within the drop-down";
    popup->hide();
}

// The viewport scale box is off on the model tab, which has no viewports to scale, and on again on a sheet.
TEST_F(Toolbars, TheViewportScaleBoxIsOnOnlyOnASheet)
{
    auto* scales = window.findChild<CLuQtScaleListCombobox*>();
    ASSERT_TRUE(scales);
    CLuDatabase& drawing = *ACTIVE_DOCUMENT()->GetDatabase();
    scales->Invalidate();
    EXPECT_FALSE(scales->isEnabled());
    drawing.setCurrentLayout(LuLayouts::Find(drawing, "Layout1"));
    // Only events are processed here, with no `Invalidate`: the box has to notice the change of
    // layout by itself.
    QApplication::processEvents();
    EXPECT_TRUE(scales->isEnabled());
    drawing.setCurrentLayout(LuLayouts::Find(drawing, "Model"));
    QApplication::processEvents();
    EXPECT_FALSE(scales->isEnabled());
}
