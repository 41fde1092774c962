/*
 * Checks how a drawing's file name follows its saves, and how a relative picture name is resolved
 * from the folder of that file. The tests call SaveFile with paths in two identical project trees,
 * so the resolved picture path shows which folder the drawing currently counts as its own. Failed
 * saves and copies made with writeFile must leave that name as it was.
 */
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// A drawing with a picture named relative to it, "../pictures/logo.png", and two project folders that each hold
/// such a picture beside the folder for drawings.
class DrawingFileName : public testing::Test {
protected:
    DrawingFileName()
    {
        for (const QString project : {"first", "second"}) {
            QDir(m_root.path()).mkpath(project + "/drawings");
            QDir(m_root.path()).mkpath(project + "/pictures");
            // A real image file is needed, since one test loads the definition and expects eOk.
            QImage picture(4, 2, QImage::Format_RGB32);
            picture.fill(Qt::red);
            picture.save(path(project + "/pictures/logo.png"));
        }
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        definition->setSourceFileName("../pictures/logo.png");
        // The definition is reached later by its id alone, so it has to be stored in the drawing's
        // image dictionary, opened for writing to take the entry.
        const OdDbDictionaryPtr pictures =
            OdDbRasterImageDef::createImageDictionary(m_drawing).openAs<OdDbDictionary>(OdDb::kForWrite);
        m_picture = pictures->setAt("logo", definition);
    }

    QString path(const QString& name) const { return QDir::cleanPath(m_root.filePath(name)); }

    OdString pictureFile() const { return m_picture.openAs<OdDbRasterImageDef>()->activeFileName(); }

    // Declared before the drawing, so it is destroyed after it and the folder outlives the drawing
    // that uses it.
    QTemporaryDir m_root;
    CLuDatabasePtr m_drawing = CLuDatabase::Create();
    OdDbObjectId m_picture;
};

TEST_F(DrawingFileName, IsThePathTheDrawingWasSavedToAndRelativeNamesAreFoundFromIt)
{
    // Not saved yet, the drawing has no folder to start from, so the relative name leads to
    // nothing.
    EXPECT_TRUE(pictureFile().isEmpty());

    m_drawing->SaveFile(path("first/drawings/plan.dxf"));
    EXPECT_EQ(m_drawing->getFilename(), path("first/drawings/plan.dxf"));
    // From first/drawings, "../pictures/logo.png" goes up to first and down to
    // first/pictures/logo.png.
    EXPECT_EQ(pictureFile(), path("first/pictures/logo.png"));
    EXPECT_EQ(m_picture.openAs<OdDbRasterImageDef>(OdDb::kForWrite)->load(), eOk);

    // Saved as another file elsewhere, the drawing finds its picture beside that file, not beside the one before.
    m_drawing->SaveFile(path("second/drawings/plan.dxf"));
    EXPECT_EQ(m_drawing->getFilename(), path("second/drawings/plan.dxf"));
    EXPECT_EQ(pictureFile(), path("second/pictures/logo.png"));
}

TEST_F(DrawingFileName, KeepsTheVersionAndFormTheDrawingWasReadIn)
{
    m_drawing->SaveFile(path("first/drawings/plan.dxf"), OdDb::kDxf, OdDb::kDwgR2000);
    const CLuDatabasePtr read = CLuDatabase::LoadFile(path("first/drawings/plan.dxf"));
    ASSERT_EQ(read->version(), OdDb::kDwgR2000);

    // The new file is written as R2010, but the open drawing takes over only its name; its version
    // stays the R2000 it was read in.
    read->SaveFile(path("second/drawings/copy.dxf"), OdDb::kDxf, OdDb::kDwgR2010);
    EXPECT_EQ(read->getFilename(), path("second/drawings/copy.dxf"));
    EXPECT_EQ(read->version(), OdDb::kDwgR2000);
    EXPECT_EQ(read->originalFileType(), OdDb::kDxf);
}

TEST_F(DrawingFileName, StaysWhenASaveFailsOrACopyIsWrittenElsewhere)
{
    m_drawing->SaveFile(path("first/drawings/plan.dxf"));

    // The folder "nowhere" is not created by the fixture, so the file cannot be written.
    EXPECT_THROW(m_drawing->SaveFile(path("nowhere/plan.dxf")), OdError);
    // This folder does exist; what sets this save apart from those that succeed is the kDwg form.
    EXPECT_THROW(m_drawing->SaveFile(path("second/drawings/plan.dwg"), OdDb::kDwg), OdError);
    // A copy of the drawing, as an automatic save writes, is not the drawing's file.
    m_drawing->writeFile(path("second/drawings/copy.dxf"));

    EXPECT_EQ(m_drawing->getFilename(), path("first/drawings/plan.dxf"));
    EXPECT_EQ(pictureFile(), path("first/pictures/logo.png"));
}

} // namespace
