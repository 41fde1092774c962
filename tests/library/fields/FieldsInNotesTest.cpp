/*
 * Checks how fields are detected in notes and copied from one note to another. The fixture stores
 * a source note whose text field has three children, and every test reads it afresh through its
 * id. Copying is tried with a target outside the drawing, with a stored target that has a field of
 * its own, and with notes that are plain or null. The results are compared by field code, by
 * object id and by evaluated text, which together tell a real copy from a shared field.
 */
#include "fields/LuDlgField.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/DocumentTest.h"

#include <gmock/gmock.h>

namespace {

// Notes whose text field holds the fields of their text; copying gives another note the same fields.
class FieldsInNotes : public DocumentTest {
protected:
    FieldsInNotes()
    {
        OdDbSummaryInfo info;
        info.author = "ada";
        info.title = "plan";
        info.subject = "walls";
        oddbPutSummaryInfo(database(), info);
        const OdDbMTextPtr note = OdDbMText::createObject();
        const OdDbFieldPtr text = OdDbField::createObject();
        // Parsed as a text field, the three marked codes become children 0 to 2, and the comma and
        // the word between them stay as plain text.
        text->setFieldCode(R"(%<\AcVar Author>%, %<\AcVar Title>% and %<\AcVar Subject>%)", OdDbField::kTextField);
        // The field is attached before the note joins the drawing; the id that comes back is all
        // the tests keep.
        note->setField("TEXT", text);
        source = drawing.add(note);
    }

    // Each call opens the note again, so no test holds it open between steps.
    OdDbMTextPtr sourceNote() const { return OdDbMText::cast(source.openObject()); }
    static std::vector<OdString> childCodes(const OdDbField& field)
    {
        // The codes come back in child order and without the enclosing field marks.
        std::vector<OdString> codes;
        for (int index = 0; index < field.childCount(); ++index)
            codes.push_back(field.getChild(index)->getFieldCode());
        return codes;
    }

    // Copying takes its drawing from this context when the target is not in one yet.
    CLuCommandContext context{document};
    OdDbObjectId source;
};

TEST_F(FieldsInNotes, TellWhetherANoteHasFields)
{
    EXPECT_FALSE(CLuDlgField::hasFieldsInMText(nullptr));
    EXPECT_TRUE(CLuDlgField::hasFieldsInMText(sourceNote()));
    EXPECT_FALSE(CLuDlgField::hasFieldsInMText(OdDbMText::createObject()));
    // The same note passes the check above and fails this one, so the two functions are not
    // interchangeable.
    EXPECT_FALSE(CLuDlgField::checkFieldInMText(sourceNote()));
}

TEST_F(FieldsInNotes, CopyIntoANewNoteThatTheyPutIntoTheCurrentSpace)
{
    const OdDbMTextPtr target = OdDbMText::createObject();
    // The target has no drawing yet, so copying also has to add it to one, here to the active
    // block.
    ASSERT_EQ(CLuDlgField::copyFieldsInMText(&context, sourceNote(), target), eOk);
    EXPECT_TRUE(target->isDBRO());
    EXPECT_EQ(target->ownerId(), database()->GetActiveBlockId());
    // Opened for writing because the evaluation further down stores its result in the field.
    const OdDbFieldPtr copied = target->getField("TEXT", OdDb::kForWrite);
    const OdDbFieldPtr original = sourceNote()->getField("TEXT");
    EXPECT_EQ(copied->getFieldCode(OdDbField::kRawCode), original->getFieldCode(OdDbField::kRawCode));
    EXPECT_THAT(childCodes(*copied), testing::ElementsAre(R"(\AcVar Author)", R"(\AcVar Title)", R"(\AcVar Subject)"));
    // Equal codes alone would also hold for shared children, so the ids are compared as well.
    for (int index = 0; index < 3; ++index)
        EXPECT_NE(copied->getChild(index)->objectId(), original->getChild(index)->objectId()) << "a copy, not a share";
    // The copy has to work by itself: its children yield "ada", "plan" and "walls", set into the
    // copied text.
    ASSERT_EQ(copied->evaluate(OdDbField::kOnDemand, database()), eOk);
    EXPECT_EQ(copied->getFieldCode(OdDbField::kEvaluatedText), "ada, plan and walls");
}

TEST_F(FieldsInNotes, ReplaceTheCodeAndChildrenOfATargetsOwnFieldInPlace)
{
    const OdDbMTextPtr made = OdDbMText::createObject();
    const OdDbFieldPtr own = OdDbField::createObject();
    // The target starts with one child and different text, so leftovers of either would show in
    // the child count or in the code.
    own->setFieldCode(R"(old %<\AcVar Title>%)", OdDbField::kTextField);
    made->setField("TEXT", own);
    const OdDbObjectId target = drawing.add(made);
    // The id is noted before the copy, to tell a field that was refilled from one that was
    // replaced.
    const OdDbObjectId fieldBefore = OdDbMText::cast(target.openObject())->getField("TEXT")->objectId();

    ASSERT_EQ(CLuDlgField::copyFieldsInMText(&context, sourceNote(), OdDbMText::cast(target.openObject())), eOk);
    const OdDbFieldPtr copied = OdDbMText::cast(target.openObject())->getField("TEXT");
    EXPECT_EQ(copied->objectId(), fieldBefore);
    EXPECT_EQ(copied->childCount(), 3);
    EXPECT_EQ(copied->getFieldCode(), sourceNote()->getField("TEXT")->getFieldCode());
}

TEST_F(FieldsInNotes, LeaveATargetAloneWhenTheSourceHasNoFieldsAndRefuseMissingNotes)
{
    const OdDbMTextPtr plain = OdDbMText::createObject();
    plain->setContents("plain");
    const OdDbMTextPtr target = OdDbMText::createObject();
    // A source without fields counts as success, yet the target is neither added to the drawing
    // nor given a field.
    EXPECT_EQ(CLuDlgField::copyFieldsInMText(&context, plain, target), eOk);
    EXPECT_FALSE(target->isDBRO());
    EXPECT_FALSE(target->hasFields());
    EXPECT_EQ(CLuDlgField::copyFieldsInMText(&context, nullptr, target), eNullEntityPointer);
    EXPECT_EQ(CLuDlgField::copyFieldsInMText(&context, sourceNote(), nullptr), eNullEntityPointer);
    // The calls above have left the target outside the drawing, so this one depends on the
    // context, which is null.
    EXPECT_EQ(static_cast<int>(CLuDlgField::copyFieldsInMText(nullptr, sourceNote(), target)), 294)
        << "no drawing to put a new note into";
}

} // namespace
