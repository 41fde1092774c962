/*
 * Tests a button that previews a dimension setting in a small drawing and applies it when pressed
 * with the left mouse button. The fixture puts one dimension in the test drawing and points a
 * controller at it; dimPreview joins a setting with that dimension, and the tests read back the
 * entities of the database it returns. The click tests go further: the press reaches the palette,
 * which looks the setting up by name in the favourite manager and writes it to the dimension,
 * where dimpost shows the outcome. Those tests store the setting and hand the palette its
 * dimension ids before they click.
 */
#include "dimensionpalette/LuFavoriteButton.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

using namespace testing;

class FavoriteButton : public DocumentTest {
protected:
    FavoriteButton()
    {
        // The extension points lie 10 apart along x, which is the measured 10 that the preview
        // tests expect in their texts.
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 0, 0});
        dimension->setDimLinePoint({5, 5, 0});
        // A turned text makes the preview test meaningful: its expected rotation of 0 could not
        // come from copying the dimension's own 0.5.
        dimension->setTextRotation(0.5);
        controller.setDimensionIds({drawing.add(dimension)});
    }

    /// The entities of the preview's model space.
    static std::vector<OdDbEntityPtr> previewed(OdDbDatabase& preview)
    {
        std::vector<OdDbEntityPtr> entities;
        const OdDbBlockTableRecordPtr space = preview.getModelSpaceId().safeOpenObject();
        // Keeps the order of the block's ids, which the tests index by: the text comes first and
        // the box, if there is one, second.
        for (const OdDbObjectId& id : space->entityIds())
            entities.push_back(id.safeOpenObject());
        return entities;
    }

    // Sends a press with no release, so what the tests see is the reaction to the press alone.
    // sendEvent delivers at once, and the results can be checked on the next line.
    void click(Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button, button, Qt::NoModifier);
        QApplication::sendEvent(&button_, &press);
    }

    CLuDimDataController controller;
    CLuFavoriteButton button_;
};

TEST_F(FavoriteButton, PreviewsOnlyTheTextUnturnedAndBlack)
{
    CLuDimItem item;
    item.addTextAfter("mm");
    const OdSmartPtr<OdDbDatabase> preview = button_.dimPreview(&item, &controller);
    const std::vector<OdDbEntityPtr> entities = previewed(*preview);
    // Asserted rather than expected, because the next line indexes the first entity.
    ASSERT_EQ(entities.size(), 1u);
    const OdDbMTextPtr text = OdDbMText::cast(entities[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->contents(), "10 mm") << "the setting's precision, 0";
    EXPECT_EQ(text->rotation(), 0.0);
    EXPECT_TRUE(text->color().isByColor());
    // Colour parts cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(text->color().red() + text->color().green() + text->color().blue(), 0);

    // The palette's own dimension is left as it was.
    EXPECT_EQ(controller.getTextAfter(), "");

    // The preview's view is zoomed to the text, so that it fills the button.
    OdGeExtents3d extents;
    ASSERT_EQ(text->getGeomExtents(extents), eOk);
    const OdDbViewportTableRecordPtr view = preview->activeViewportId().safeOpenObject();
    // The tolerance is half the view's height: a view 4 high accepts a text between 2 and 6 high,
    // enough to tell a zoomed view from an untouched one without fixing the exact border.
    EXPECT_NEAR(view->viewHeight(), extents.maxPoint().y - extents.minPoint().y, 0.5 * view->viewHeight());
    // The width is a strict lower bound, since a text wider than the view would be cut off; 1e-9
    // merely absorbs rounding.
    EXPECT_GE(view->viewWidth(), extents.maxPoint().x - extents.minPoint().x - 1e-9);
}

TEST_F(FavoriteButton, BoxesTheTextOfABasicSettingByATenthOfItsHeight)
{
    CLuDimItem item;
    item.setToleranceDisplay(CLuDimItem::kBasic);
    const OdSmartPtr<OdDbDatabase> preview = button_.dimPreview(&item, &controller);
    const std::vector<OdDbEntityPtr> entities = previewed(*preview);
    ASSERT_EQ(entities.size(), 2u);
    OdGeExtents3d text;
    OdGeExtents3d box;
    ASSERT_EQ(entities[0]->getGeomExtents(text), eOk);
    ASSERT_TRUE(OdDb2dPolyline::cast(entities[1]));
    ASSERT_EQ(entities[1]->getGeomExtents(box), eOk);
    // A text 2.5 high gives a margin of 0.25, and the same margin is used across and upwards.
    const double margin = 0.1 * (text.maxPoint().y - text.minPoint().y);
    EXPECT_NEAR(box.minPoint().x, text.minPoint().x - margin, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, text.maxPoint().y + margin, 1e-9);
    // Every corner a margin out from the text's.
    const OdGePoint3d low = text.minPoint() - OdGeVector3d(margin, margin, 0);
    const OdGePoint3d high = text.maxPoint() + OdGeVector3d(margin, margin, 0);
    // The corners run counterclockwise from the lower left. The curve is closed, so four vertices
    // suffice and the first is not repeated.
    EXPECT_THAT(entities[1].get(),
                IsPolyline({{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}, kClosedCurve, 1e-9));
}

TEST_F(FavoriteButton, PreviewsInTheUnitsOfThePalettesDimension)
{
    {
        // The inner block lets go of the style, opened for writing, before the previews need to
        // read it.
        const auto standard = drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
        standard->setDimlunit(4);
        standard->setDimaunit(2);
    }
    const OdDb3PointAngularDimensionPtr angle = OdDb3PointAngularDimension::createObject();
    // The two lines leave the centre along x and along y, and the arc point lies between them, so
    // the angle measured is the right angle and not the 270 degrees around it. In gradians that is
    // 100, hence the 100g below.
    angle->setCenterPoint({0, 0, 0});
    angle->setXLine1Point({10, 0, 0});
    angle->setXLine2Point({0, 10, 0});
    angle->setArcPoint({6, 6, 0});
    const OdDbObjectId angular = drawing.add(angle);
    // Taken now, because previewText replaces the controller's ids at every call.
    const OdDbObjectId linear = controller.getDimensionIds().first();

    CLuDimItem item;
    // Both calls share one item, so a difference between the two texts can come only from the
    // dimension handed to the controller.
    const auto previewText = [&](const OdDbObjectId& id) {
        controller.setDimensionIds({id});
        const OdSmartPtr<OdDbDatabase> preview = button_.dimPreview(&item, &controller);
        const std::vector<OdDbEntityPtr> entities = previewed(*preview);
        // An empty preview or a first entity of another type ends as "(no text)", which makes the
        // matcher fail readably instead of dereferencing null.
        const OdDbMTextPtr text = entities.empty() ? OdDbMTextPtr() : OdDbMText::cast(entities[0]);
        return text ? text->contents().toStdString() : std::string("(no text)");
    };
    EXPECT_THAT(previewText(linear), HasSubstr("\""));
    EXPECT_THAT(previewText(angular), HasSubstr("100g"));
}

TEST_F(FavoriteButton, PreviewsTheNumberWithTheDecimalSeparatorOfThePalettesDimension)
{
    // The style is held by a temporary that ends with this statement, so it is no longer open for
    // writing when the preview is made.
    drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimdsep(',');
    CLuDimItem item;
    // Without decimals there would be no separator to see; two of them turn 10 into 10,00.
    item.setUnitPrecision(2);
    const OdSmartPtr<OdDbDatabase> preview = button_.dimPreview(&item, &controller);
    const std::vector<OdDbEntityPtr> entities = previewed(*preview);
    ASSERT_FALSE(entities.empty());
    const OdDbMTextPtr text = OdDbMText::cast(entities[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->contents(), "10,00");
}

TEST_F(FavoriteButton, PreviewsNothingWithoutADimension)
{
    CLuDimItem item;
    controller.setDimensionIds({});
    // A database comes back even with no dimension to measure. It is the model space that stays
    // empty, so callers can open it without a null check.
    const OdSmartPtr<OdDbDatabase> preview = button_.dimPreview(&item, &controller);
    EXPECT_TRUE(previewed(*preview).empty());
}

TEST_F(FavoriteButton, AppliesOnALeftClickOnlyWhatTheDrawingStillHolds)
{
    CLuDimItem item;
    item.setItemName("F1");
    button_.setDimItem(&item, &controller, true);
    // The signal tells of the click and not of a change: it is emitted below even though the
    // drawing has no F1 yet.
    QSignalSpy favourite(&button_, &CLuFavoriteButton::applyFavoriteItem);

    DialogAnswers answers;
    click(Qt::RightButton);
    EXPECT_EQ(favourite.count(), 0);
    click(Qt::LeftButton);
    EXPECT_EQ(favourite.count(), 1);
    EXPECT_TRUE(answers.messages().isEmpty()) << "no favourite F1 in the drawing";

    // The palette applies what the drawing holds under the name, not the button's own copy.
    CLuDimItem stored = item;
    // The button still points to the item without a suffix, so a suffix on the dimension proves
    // that the stored record was used.
    stored.addTextAfter("mm");
    CLuDimFavoriteManager::getInstance()->addItem(stored);
    LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette(document);
    OdArray<OdDbObjectId> ids = controller.getDimensionIds();
    palette->setDimensionIds(ids);
    click(Qt::LeftButton);
    // In dimpost the <> stands for the measured value, and the text after it is the suffix.
    EXPECT_EQ(ids.first().openAs<OdDbDimension>()->dimpost(), "<> mm");
    EXPECT_TRUE(palette->getWorking());
    // The palette is reached through static functions and would outlive the test. The checks
    // before this line are EXPECTs, which let a failing test still get here.
    LuQtWidgetDimPallet::UnInitlize();
}

TEST_F(FavoriteButton, ARecentSettingsButtonAppliesTheRecentRecordOfItsNameNotTheFavourite)
{
    // A favourite and a recent setting of one name, holding different texts after the measurement.
    CLuDimItem favourite;
    favourite.setItemName("S1");
    favourite.addTextAfter("fav");
    CLuDimFavoriteManager::getInstance()->addItem(favourite);
    CLuDimItem recent;
    recent.setItemName("S1");
    recent.addTextAfter("rec");
    CLuDimFavoriteManager::getInstance()->addRecentItem(recent);

    LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette(document);
    OdArray<OdDbObjectId> ids = controller.getDimensionIds();
    palette->setDimensionIds(ids);
    // Carries the name and no text, so whatever suffix is applied has to come from one of the two
    // stores.
    CLuDimItem shown;
    shown.setItemName("S1");
    // The favourite is applied over the recent setting: the second result is "<> fav" alone, so
    // applying replaces the suffix and does not add to it.
    for (const auto& [isFavourite, applied] : {std::pair{false, "<> rec"}, std::pair{true, "<> fav"}}) {
        CLuFavoriteButton button;
        button.setDimItem(&shown, &controller, isFavourite);
        // The click helper addresses the fixture's own button, so the press is built here for the
        // local one.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &press);
        EXPECT_EQ(ids.first().openAs<OdDbDimension>()->dimpost(), applied) << isFavourite;
    }
    LuQtWidgetDimPallet::UnInitlize();
}

TEST_F(FavoriteButton, OutlinesItselfWhileTheCursorIsOverIt)
{
    // Draws the button afresh at each call and looks just inside its upper left corner, so the
    // answer follows the current hover state.
    const auto cyanAtTheBorder = [&] { return button_.grab().toImage().pixelColor(1, 1) == QColor(Qt::cyan); };
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button_, &enter);
    EXPECT_TRUE(button_.isHovered());
    EXPECT_TRUE(cyanAtTheBorder());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button_, &leave);
    EXPECT_FALSE(button_.isHovered());
    EXPECT_FALSE(cyanAtTheBorder());
    EXPECT_TRUE(button_.hasMouseTracking());
    EXPECT_EQ(button_.size(), QSize(166, 86));
}

} // namespace
