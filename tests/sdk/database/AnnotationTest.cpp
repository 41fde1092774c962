#include "DrawingTest.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/entities/text/OdDbText.h"

#include <QTemporaryDir>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Annotation : public DrawingTest {
protected:
    OdDbAnnotationScalePtr addScale(const char* name, double drawingUnits)
    {
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
        scale->setName(name);
        scale->setDrawingUnits(drawingUnits);
        odCheck(scales->addContext(scale));
        return scale;
    }

    OdStringArray scalesOf(OdDbObjectId id) const
    {
        OdStringArray names;
        for (const OdDbAnnotationScalePtr& scale : contexts->contexts(read(id)))
            names.append(scale->getName());
        return names;
    }

    OdDbObjectContextCollectionPtr scales =
        drawing->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    OdDbObjectId text = drawing.add(OdDbText::createObject());
    const OdDbAnnotativeObjectPE* flag = read(text)->queryX<OdDbAnnotativeObjectPE>();
    const OdDbObjectContextInterface* contexts = read(text)->queryX<OdDbObjectContextInterface>();
};

TEST_F(Annotation, TheCurrentScaleSurvivesBeingRemade)
{
    EXPECT_TRUE(read<OdDbScale>(drawing->cannoscale()->uniqueIdentifier())->isUnitScale());
    drawing->setCannoscale(scales->getContext("1:50"));
    EXPECT_DOUBLE_EQ(drawing->get(OdVar::CANNOSCALEVALUE), 0.02);
    EXPECT_THROW(addScale("1:50", 50), OdError);

    scales->removeContext("1:50");
    const OdDbAnnotationScalePtr remade = addScale("1:50", 50);
    EXPECT_EQ(drawing->cannoscale()->uniqueIdentifier(), remade->uniqueIdentifier());
}

TEST_F(Annotation, AnEntityCarriesScalesUnderUndo)
{
    EXPECT_EQ(read(line)->queryX<OdDbAnnotativeObjectPE>(), nullptr);
    const OdDbAnnotationScalePtr site = addScale("Site", 500);
    const auto before = drawing.snapshot();

    drawing->startUndoRecord();
    flag->setAnnotative(write(text), true);
    contexts->addContext(write(text), *site);
    EXPECT_THAT(scalesOf(text), ElementsAre("1:1", "Site"));
    EXPECT_THAT(drawing->countHardReferences({site->uniqueIdentifier()}), ElementsAre(1));

    contexts->removeContext(write(text), *drawing->cannoscale());
    EXPECT_EQ(contexts->defaultContext(read(text))->getName(), "Site");
    flag->setAnnotative(write(text), false);
    EXPECT_THAT(scalesOf(text), IsEmpty());
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(Annotation, ScalesAreSavedWithTheirEntity)
{
    flag->setAnnotative(write(text), true);
    contexts->addContext(write(text), *addScale("Site", 500));
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("scales.dxf"));

    const OdDbDatabasePtr reopened = OdDbDatabase::createObject();
    EXPECT_THAT(reopened->readFile(folder.filePath("scales.dxf")), IsEmpty());
    const OdDbObjectId same = reopened->getOdDbObjectId(text.getHandle());
    EXPECT_TRUE(flag->annotative(read(same)));
    EXPECT_THAT(scalesOf(same), ElementsAre("1:1", "Site"));
}

TEST_F(Annotation, ScalesGoAlongIntoAnotherDrawingByName)
{
    flag->setAnnotative(write<OdDbObject>(drawing->getTextStyleStandardId()), true);
    EXPECT_TRUE(flag->setFromStyle(write(text)));
    contexts->addContext(write(text), *addScale("Site", 500));

    // The other drawing has a different scale under the key of ours.
    TestDrawing other;
    OdDbObjectContextCollection theirs(*other.database());
    const OdDbAnnotationScalePtr detail = OdDbAnnotationScale::createObject();
    detail->setName("Detail");
    theirs.addContext(detail);
    OdDbIdMapping mapping;
    drawing->wblockCloneObjects({text}, other->getModelSpaceId(), mapping, OdDb::kDrcIgnore);

    EXPECT_TRUE(flag->annotative(read(mapping.lookUp(text))));
    EXPECT_THAT(scalesOf(mapping.lookUp(text)), ElementsAre("1:1", "Site"));
    EXPECT_TRUE(theirs.hasContext("Detail"));
    EXPECT_EQ(theirs.getContext("site")->getDrawingUnits(), 500);
}

} // namespace
