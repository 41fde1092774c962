/*
 * Checks the palette's colour and layer editors with property descriptions built from the free
 * functions below. A pick in a palette travels from the box through the description's set function
 * to the listed entities; outside a palette it becomes the drawing's current colour or layer. The
 * global g_refused names one object whose writes fail, which lets tests see that a refused pick is
 * not diverted into the drawing variable. Tests set it before choosing, and the fixture's
 * destructor clears it.
 */
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "library/controls/ControlTest.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/boxes/LuQtLayerComboBoxProperties.h"
#include "properties/boxes/LuQtPropertyColorComboBox.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "sdk/database/OdDbEntity.h"

namespace {

/// The one object whose colour and layer the descriptions below refuse to write.
OdDbObjectId g_refused;

/// The entity, open for write as the palette hands it over; null for any other object.
OdDbEntity* writable(const OdDbObject* object)
{
    // The set functions receive a const object, so constness is cast away here. The raw pointer
    // outlives the smart pointer made by the cast, which works as long as the caller holds the
    // object open.
    return object->objectId() == g_refused ? nullptr : const_cast<OdDbEntity*>(OdDbEntity::cast(object).get());
}

// An object that is no entity gives an empty value instead of a colour.
CLuVariant readColor(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&)
{
    const OdDbEntityPtr entity = OdDbEntity::cast(object);
    return entity ? CLuVariant(entity->color()) : CLuVariant();
}

int writeColor(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&)
{
    OdDbEntity* entity = writable(object);
    // Covers the refused object and anything that is no entity; neither is changed.
    if (!entity)
        return LuResult::kError;
    entity->setColor(value.GetColor());
    return LuResult::kNormal;
}

CLuVariant readLayer(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&)
{
    const OdDbEntityPtr entity = OdDbEntity::cast(object);
    return entity ? CLuVariant(entity->layerId()) : CLuVariant();
}

int writeLayer(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&)
{
    OdDbEntity* entity = writable(object);
    if (!entity)
        return LuResult::kError;
    // The layer travels as an object id, the form in which readLayer gives it out.
    entity->setLayer(value.GetId());
    return LuResult::kNormal;
}

// Colour and layer share one name and category, so tests hand the description to a box directly
// and do not look it up by name.
CLuPropertyDescriptionImpl described(CLuPropertyDescriptionImpl::GetMethod get,
                                     CLuPropertyDescriptionImpl::SetMethod set)
{
    CLuPropertyDescriptionImpl description;
    description.SetName("Tested");
    description.SetCategory("General");
    description.PutGetMethod(get);
    description.PutSetMethod(set);
    return description;
}

/// Boxes in a shown palette, which lists the selected objects.
class PaletteColourAndLayerBoxes : public ControlTest {
protected:
    PaletteColourAndLayerBoxes()
    {
        palette.resize(400, 600);
        palette.show();
    }
    // The refused id is global and would otherwise carry over into the next test.
    ~PaletteColourAndLayerBoxes() override { g_refused = {}; }

    // The forced update makes the palette take up the new selection at once, before a box is built
    // on it.
    void list(const OdDbObjectIdArray& ids)
    {
        select(ids);
        palette.ForcedUpdate();
    }

    /// Shown, and filled as its first paint would fill it.
    template <class Box>
    Box* shown(Box* box)
    {
        box->show();
        box->Update();
        return box;
    }

    // A missing row gives -1 and fails the ASSERT, which ends this helper but not the calling
    // test.
    static void choose(QComboBox& box, const QString& row)
    {
        const int at = box.findText(row);
        ASSERT_GE(at, 0) << row.toStdString();
        box.setCurrentIndex(at);
    }

    OdCmColor colorOf(OdDbObjectId id) const { return id.openAs<OdDbEntity>()->color(); }

    CLuPropertiesWindow palette;
    CLuPropertyDescriptionImpl color = described(readColor, writeColor);
    CLuPropertyDescriptionImpl layer = described(readLayer, writeLayer);
    OdDbObjectIdArray lines = {drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
};

// A refused write has been reported by the palette; the box must not write past it into the drawing's setting.
TEST_F(PaletteColourAndLayerBoxes, ARefusedColourChangesNeitherTheObjectNorTheCurrentColour)
{
    // One line refuses and the other accepts, so the choice is a partly failed write.
    g_refused = lines[1];
    list(lines);
    auto* box = shown(new CLuQtPropertyColorComboBox(&color, &palette, nullptr, true));
    choose(*box, "Blue");
    EXPECT_EQ(colorOf(lines[1]), OdCmColor());
    // A default colour here means that the current colour has not moved.
    EXPECT_EQ(database()->get(OdVar::CECOLOR), OdCmColor());
}

TEST_F(PaletteColourAndLayerBoxes, OutsideAPaletteAColourBecomesTheCurrentOne)
{
    // The parent is the plain form and nothing is selected, which leaves the current colour as the
    // target; "Green" is index 3.
    auto* box = shown(add(new CLuQtPropertyColorComboBox(&color, &form, nullptr, true)));
    choose(*box, "Green");
    EXPECT_EQ(database()->get(OdVar::CECOLOR), OdCmColor::fromIndex(3));
}

TEST_F(PaletteColourAndLayerBoxes, AColourIsReadAndWrittenThroughTheDescription)
{
    // One line is red and the other keeps its default, so the box has to report *VARIES* before
    // the choice.
    lines[0].openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1);
    list(lines);
    auto* box = shown(new CLuQtPropertyColorComboBox(&color, &palette, nullptr, true));
    EXPECT_EQ(box->currentText(), "*VARIES*");
    choose(*box, "Cyan");
    // "Cyan" is index 4, and both lines must have it, including the one that was red.
    for (const OdDbObjectId line : lines)
        EXPECT_EQ(colorOf(line), OdCmColor::fromIndex(4));
    EXPECT_EQ(database()->get(OdVar::CECOLOR), OdCmColor());
}

TEST_F(PaletteColourAndLayerBoxes, BackgroundAndHatchColoursOfferTheirOwnRows)
{
    list(lines);
    auto* background = shown(new CLuQtPropertyBackgroundColorComboBox(&color, &palette, nullptr, true));
    auto* hatch = shown(new CLuQtPropertyHatchColorComboBox(&color, &palette, nullptr, true));
    // The background box puts "None" between the two logical colours and the plain ones, while the
    // hatch box starts at the plain ones.
    EXPECT_EQ(rows(*background).mid(0, 4), QStringList({"ByBlock", "ByLayer", "None", "Red"}));
    EXPECT_EQ(hatch->itemText(0), "Red");
}

TEST_F(PaletteColourAndLayerBoxes, ALayerIsWrittenThroughThePaletteOrMadeCurrentOutsideOne)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    g_refused = lines[1];
    list(lines);
    auto* box = shown(new CLuQtLayerComboBoxProperties(&palette, &layer, nullptr, true));
    choose(*box, "Walls");
    EXPECT_EQ(lines[0].openAs<OdDbEntity>()->layerId(), walls);
    // The refusal of the second line neither stops the first from moving to "Walls" nor makes that
    // layer current.
    EXPECT_NE(lines[1].openAs<OdDbEntity>()->layerId(), walls);
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->getLayerZeroId());

    auto* outside = shown(add(new CLuQtLayerComboBoxProperties(&form, &layer, nullptr, true)));
    // With the lines no longer selected, the box outside the palette is left with the current
    // layer to set.
    select({});
    // Shown again, so that the box is updated for the empty selection before the pick.
    choose(*shown(outside), "Walls");
    EXPECT_EQ(database()->get(OdVar::CLAYER), walls);
}

} // namespace
