/*
 * Runs image insertion on real picture files and checks the raster images and image definitions it
 * leaves in the drawing. Each test writes its files to a temporary folder, hands a path and a list
 * of scripted answers to the command, and then reads model space and the image dictionary back.
 * The dictionary key comes from the file name, so the names chosen for the files decide whether a
 * run makes a definition or meets an existing one. Results add up in one drawing during a test, so
 * the order of the insertions matters to the checks.
 */
#include "insertion/LuInsertCommands.h"
#include "library/core/EditingTest.h"
#include "sdk/database/values/OdDbUnitsValue.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace testing;

/// Pictures in a folder of the test's own, placed into model space.
class ImageInsertion : public EditingTest {
protected:
    /// A picture file of that many pixels; with `dotsPerMetre` it tells its resolution.
    QString writePicture(const QString& name, int width, int height, int dotsPerMetre = 0)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        if (dotsPerMetre) {
            picture.setDotsPerMeterX(dotsPerMetre);
            picture.setDotsPerMeterY(dotsPerMetre);
        }
        // The name may hold a folder, as in "a/logo.png". Saving does not make folders, so the
        // parent has to exist first.
        QDir(folder.path()).mkpath(QFileInfo(folder.filePath(name)).path());
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // The steps are the answers to the questions asked while the command runs. With no steps, the
    // command is expected to end before it asks anything.
    template <class... Steps>
    int insert(const QString& path, Steps... steps)
    {
        return ask(
            [&] {
                CLuCommandContext context(document);
                return CLuInsertCommands::InsertImage(&context, path);
            },
            steps...);
    }

    OdDbDictionaryPtr images() const { return read<OdDbDictionary>(OdDbRasterImageDef::imageDictionary(database())); }
    std::vector<OdDbRasterImagePtr> placed() const
    {
        std::vector<OdDbRasterImagePtr> found;
        // The cast gives null for other kinds of entity, which drops them. The order of the
        // drawing's ids is kept, so `placed()[0]` is the earlier image and `placed().back()` the
        // latest.
        for (const OdDbObjectId& id : drawing.entityIds())
            if (const OdDbRasterImagePtr image = OdDbRasterImage::cast(id.openObject()))
                found.push_back(image);
        return found;
    }

    /// Every image definition of the drawing that is not erased, in the dictionary or not.
    int liveDefinitions() const
    {
        // Walks all handles below the seed, which is the next one to be given out. A look into the
        // dictionary alone would miss a definition that was made but never entered there, or was
        // taken out without being erased.
        int count = 0;
        const std::uint64_t last = database()->handseed().value();
        for (std::uint64_t handle = 1; handle < last; ++handle) {
            const OdDbObjectId id = database()->getOdDbObjectId(OdDbHandle(handle));
            count += !id.isErased() && OdDbRasterImageDef::cast(id.openObject()) != nullptr;
        }
        return count;
    }

    QTemporaryDir folder;
};

TEST_F(ImageInsertion, SizesThePictureByItsResolutionAndTheDrawingsUnits)
{
    // Width and height are in drawing units. 400 pixels at 2000 per metre are 0.2 m: 200 in
    // millimetres, 200 / 25.4 in inches, 0.2 in metres. Where units or resolution are missing, the
    // width is 1 and the height follows the shape, 200 / 400 = 0.5.
    struct Case {
        int units;
        int dotsPerMetre;
        double width;
        double height;
        int pixelsAcross = 400;
        int pixelsUp = 200;
    };
    // 400 x 200 pixels of half a millimetre each, or without a resolution; a picture one pixel wide or high; one
    // exactly a millimetre wide, in a drawing without units.
    for (const Case& row :
         {Case{OdDb::kUnitsMillimeters, 2000, 200, 100}, Case{OdDb::kUnitsUndefined, 2000, 1, 0.5},
          Case{OdDb::kUnitsMillimeters, 0, 1, 0.5}, Case{OdDb::kUnitsInches, 2000, 200 / 25.4, 100 / 25.4},
          Case{OdDb::kUnitsMeters, 2000, 0.2, 0.1}, Case{OdDb::kUnitsMillimeters, 2000, 0.5, 1.5, 1, 3},
          Case{OdDb::kUnitsMillimeters, 2000, 1.5, 0.5, 3, 1}, Case{OdDb::kUnitsUndefined, 1000, 1, 2, 1, 2}}) {
        SCOPED_TRACE(row.units * 10000 + row.dotsPerMetre + row.pixelsAcross);
        database()->set(OdVar::INSUNITS, row.units);
        // All rows share one drawing, so each needs a file name of its own. A repeated name would
        // find the earlier row's definition and take its size.
        const QString path =
            writePicture(QString("site%1-%2-%3.png").arg(row.units).arg(row.dotsPerMetre).arg(row.pixelsAcross),
                         row.pixelsAcross, row.pixelsUp, row.dotsPerMetre);

        EXPECT_EQ(insert(path, "3,4"), LuResult::kNormal);

        ASSERT_FALSE(placed().empty());
        const OdDbRasterImagePtr image = placed().back();
        OdGePoint3d origin;
        OdGeVector3d width;
        OdGeVector3d height;
        image->getOrientation(origin, width, height);
        // The two vectors are whole edges of the picture, not the step of one pixel, so their
        // lengths are the size in drawing units.
        EXPECT_THAT(origin, IsNear({3, 4}));
        EXPECT_THAT(width, IsNear({row.width, 0, 0}));
        EXPECT_THAT(height, IsNear({0, row.height, 0}));
        EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kShow));
        EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kShowUnAligned));
        EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kClip));
        const OdDbRasterImageDefPtr definition = read<OdDbRasterImageDef>(image->imageDefId());
        EXPECT_EQ(definition->sourceFileName(), OdString(path));
    }
}

TEST_F(ImageInsertion, KeysThePictureByItsNameUpToTheFirstDotAndReusesThatDefinition)
{
    // Same name, but another folder, format and shape: if any of these counted for the key, the
    // second file would get a definition of its own.
    const QString first = writePicture("a/logo.png", 40, 20);
    const QString second = writePicture("b/logo.bmp", 10, 10);
    const QString plan = writePicture("plan.draft.png", 10, 10);

    EXPECT_EQ(insert(first, "0,0"), LuResult::kNormal);
    EXPECT_THAT(history(), Not(HasSubstr("already been defined")));
    // Enter is no answer: the request goes on until a point comes.
    EXPECT_EQ(insert(second, "", "5,5"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Image \"logo\" has already been defined.\nUsing existing definition.\n"));
    EXPECT_EQ(insert(plan, "9,9"), LuResult::kNormal);

    // The key of "plan.draft.png" is "plan", not "plan.draft".
    EXPECT_TRUE(images()->has("plan"));
    // Nothing before the first dot: the whole name is the key.
    EXPECT_EQ(insert(writePicture(".png", 10, 10), "3,3"), LuResult::kNormal);
    EXPECT_TRUE(images()->has(".png"));
    EXPECT_EQ(images()->getAt("logo"), placed()[1]->imageDefId());
    EXPECT_EQ(placed()[0]->imageDefId(), placed()[1]->imageDefId());
    EXPECT_EQ(read<OdDbRasterImageDef>(images()->getAt("logo"))->sourceFileName(), OdString(first));
    // The second image takes the first file's shape, two units wide by one.
    OdGePoint3d origin;
    OdGeVector3d width;
    OdGeVector3d height;
    placed()[1]->getOrientation(origin, width, height);
    // 20 / 40 pixels of the first file give 0.5; the second file, 10 by 10, would give 1.
    EXPECT_NEAR(height.length() / width.length(), 0.5, 1e-9);
}

TEST_F(ImageInsertion, ACancelTakesBackOnlyTheDefinitionThatItMade)
{
    const QString path = writePicture("logo.png", 40, 20);

    // The cancel answers the request for the point. The key did not exist before this run, so it
    // must be gone after it.
    EXPECT_EQ(insert(path, "^C"), LuResult::kCancel);
    EXPECT_FALSE(images()->has("logo"));
    EXPECT_TRUE(placed().empty());

    EXPECT_EQ(insert(path, "1,1"), LuResult::kNormal);
    const OdDbObjectId kept = images()->getAt("logo");
    // Now the key was there before the run and an image uses it, so the cancel has to leave the
    // same object in place.
    EXPECT_EQ(insert(path, "^C"), LuResult::kCancel);
    EXPECT_EQ(images()->getAt("logo"), kept);
    EXPECT_FALSE(kept.isErased());
    EXPECT_EQ(placed().size(), 1);
}

TEST_F(ImageInsertion, RefusesWhatGivesNoPicture)
{
    const QString text = folder.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // One file exists but holds text under a picture's extension, the other does not exist. Both
    // must fail before a point is asked, since no answer is scripted, and each shows the message
    // once.
    for (const QString& path : {text, folder.filePath("gone.png")}) {
        EXPECT_EQ(insert(path), LuResult::kError);
        EXPECT_FALSE(images()->has(QFileInfo(path).baseName()));
    }
    EXPECT_EQ(timesShown("Invalid or unsupported image file."), 2);
    // Nor is the definition made for them left behind outside the dictionary.
    EXPECT_EQ(liveDefinitions(), 0);
    EXPECT_TRUE(placed().empty());

    // A definition that holds no picture is not used, and not removed either.
    const OdDbRasterImageDefPtr empty = OdDbRasterImageDef::createObject();
    write<OdDbDictionary>(images()->objectId())->setAt("blank", empty);
    // The file itself is a good picture, so the error can only come from the empty definition
    // already stored under its key.
    EXPECT_EQ(insert(writePicture("blank.png", 4, 4)), LuResult::kError);
    EXPECT_TRUE(images()->has("blank"));

    // Whatever else the key names is left alone.
    write<OdDbDictionary>(images()->objectId())->setAt("other", OdDbDictionary::createObject());
    const QString other = writePicture("other.png", 4, 4);
    // Starts as `eOk`, so the check below fails if nothing is thrown. The error is caught inside
    // the scripted call, and the 0 returned there only gives the lambda a result.
    OdResult thrown = eOk;
    ask([&] {
        CLuCommandContext context(document);
        try {
            return CLuInsertCommands::InsertImage(&context, other);
        } catch (const OdError& error) {
            thrown = error.code();
            return 0;
        }
    });
    EXPECT_EQ(thrown, eNotThatKindOfClass);
    EXPECT_TRUE(read<OdDbDictionary>(images()->getAt("other")));
}

TEST_F(ImageInsertion, RemovingADefinitionErasesItsImages)
{
    const QString path = writePicture("logo.png", 40, 20);
    insert(path, "0,0");
    insert(path, "5,0");
    ASSERT_EQ(placed().size(), 2);
    const OdDbObjectId definition = images()->getAt("logo");
    // What else follows the definition is left alone.
    const OdDbObjectId follower = drawing.addLine({0, 0}, {1, 1});
    // Puts a line among the definition's reactors. A removal that erased its reactors without
    // looking at their class would take the line too.
    write<OdDbRasterImageDef>(definition)->addPersistentReactor(follower);

    // Null must be accepted and simply return.
    CLuInsertCommands::RemoveImageDef(nullptr);
    CLuInsertCommands::RemoveImageDef(write<OdDbRasterImageDef>(definition));

    EXPECT_TRUE(placed().empty());
    EXPECT_TRUE(definition.isErased());
    EXPECT_FALSE(follower.isErased());
}

} // namespace
