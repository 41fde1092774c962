/*
 * Checks an image entity together with the definition that names its picture file. The fixture
 * writes a small PNG into a temporary folder, enters a definition for it in the drawing's image
 * dictionary, loads it and adds one image that refers to it. The tests then look at the image's
 * extents, at the definition's reactors, and at the middle pixel of a rendering, which is red when
 * the picture is shown and white when it is not.
 */
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// A red picture of 40 by 20 pixels, each half a millimetre in its file and a tenth of a unit in the drawing.
class RasterImage : public testing::Test {
protected:
    RasterImage()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // 2000 dots a metre are 2 a millimetre, hence the 0.5 mm per pixel that the definition
        // reports.
        picture.setDotsPerMeterX(2000);
        picture.setDotsPerMeterY(2000);
        picture.save(m_folder.filePath("logo.png"));

        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        m_definition = OdDbRasterImageDef::createImageDictionary(m_drawing.database())
                           .openAs<OdDbDictionary>(OdDb::kForWrite)
                           ->setAt("logo", definition);
        definition->setSourceFileName(m_folder.filePath("logo.png"));
        EXPECT_EQ(definition->load(), eOk);

        const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
        // The two vectors are the steps for one pixel, so 40 by 20 pixels cover 4 by 2 units from
        // (1, 1) to (5, 3).
        image->setOrientation({1, 1, 0}, {0.1, 0, 0}, {0, 0.1, 0});
        image->setImageDefId(m_definition);
        m_image = m_drawing.add(image);
    }

    static QColor middleOf(const TestDrawing& drawing)
    {
        return OdGi::renderToFit(drawing.database(), {drawing.entities().at(0)}, {60, 60}, Qt::white)
            .pixelColor(30, 30);
    }

    // Deletes the folder when destroyed, so it has to last as long as the fixture for the picture
    // to be found.
    QTemporaryDir m_folder;
    TestDrawing m_drawing;
    OdDbObjectId m_definition;
    OdDbObjectId m_image;
};

TEST_F(RasterImage, TakesItsSizeFromItsDefinitionAndScalesByACorner)
{
    const auto image = m_image.openAs<OdDbRasterImage>(OdDb::kForWrite);
    EXPECT_EQ(m_definition.openAs<OdDbRasterImageDef>()->resolutionMMPerPixel(), OdGeVector2d(0.5, 0.5));
    OdGeExtents3d extents;
    image->getGeomExtents(extents);
    EXPECT_TRUE(extents.maxPoint().isEqualTo({5, 3, 0}));

    // Grip 3 is the corner at (5, 3). It moves to (9, 5) while the opposite corner stays, which
    // doubles both sides.
    image->moveGripPointsAt({3}, {4, 2, 0});
    image->getGeomExtents(extents);
    EXPECT_TRUE(extents.minPoint().isEqualTo({1, 1, 0}));
    EXPECT_TRUE(extents.maxPoint().isEqualTo({9, 5, 0}));
}

TEST_F(RasterImage, IsKnownToItsDefinitionAndSoIsACopy)
{
    const OdDbObjectId copy = m_drawing.add(OdDbEntityPtr(m_image.safeOpenObject()->clone()));
    OdDbObjectIdArray images;
    // The definition's reactors are not the images themselves but objects that the images own,
    // hence the step to the owner.
    for (const OdDbObjectId reactor : m_definition.safeOpenObject()->getPersistentReactors())
        images.append(reactor.safeOpenObject()->ownerId());
    EXPECT_THAT(images, testing::ElementsAre(m_image, copy));
}

TEST_F(RasterImage, ShowsOnlyItsFrameWhileUnloaded)
{
    EXPECT_EQ(middleOf(m_drawing), Qt::red);
    m_definition.openAs<OdDbRasterImageDef>(OdDb::kForWrite)->unload();
    EXPECT_EQ(middleOf(m_drawing), Qt::white);
}

TEST_F(RasterImage, FindsItsFileBesideADrawingThatHasMoved)
{
    {
        const auto definition = m_definition.openAs<OdDbRasterImageDef>(OdDb::kForWrite);
        // The folder does not exist, so only the file name can lead to the picture, which lies
        // beside the saved drawing.
        definition->setSourceFileName("C:\\elsewhere\\logo.png");
        EXPECT_EQ(definition->load(), eCannotOpenFile);
    }
    m_drawing->writeFile(m_folder.filePath("plan.dxf"));

    const TestDrawing copy(odNew<OdDbDatabase>());
    EXPECT_TRUE(copy->readFile(m_folder.filePath("plan.dxf")).empty());
    EXPECT_EQ(middleOf(copy), Qt::red);
}

} // namespace
