/*
 * Checks how requests to make objects annotative are counted per document. The fixture installs a
 * usage service that gives each document a key, and the counts live in a shared record object
 * under that key. A key must have been added to the records before anything is counted for it, so
 * the tests add the document's key first.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "files/LuCIPAnnotationDataRecord.h"
#include "kernel/services/LuCIP.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using Context = CLuObjectAnnotationContext;

class AnnotationUsage : public WorkbenchTest {
protected:
    AnnotationUsage() { SetLuCIP(&usage); }
    ~AnnotationUsage() override
    {
        // The service is withdrawn before the records are destroyed. Destroying them keeps one
        // test's counts out of the next.
        SetLuCIP(nullptr);
        CLuCIPAnnotationDataRecord::destroy();
    }

    std::int32_t counted() { return records().getAnnotativeObjectCount(usage.GetDocumentKey(document.get())); }
    static CLuCIPAnnotationDataRecord& records() { return *CLuCIPAnnotationDataRecord::getInstance(); }

    CLuCIP usage;
};

TEST_F(AnnotationUsage, CountsOnlyKeysThatHaveARecordAndKeepsThemWhenAddedAgain)
{
    records().IncreamentAnnotativeObjectCount("{A}");
    EXPECT_EQ(records().getAnnotativeObjectCount("{A}"), 0);
    records().addRecord("{A}");
    records().IncreamentAnnotativeObjectCount("{A}");
    records().IncreamentAnnotativeObjectCount("{A}");
    records().addRecord("{A}");
    // The first increment came before the record and was lost; adding the record a second time did
    // not reset the two that followed.
    EXPECT_EQ(records().getAnnotativeObjectCount("{A}"), 2);
    EXPECT_EQ(records().getAnnotativeObjectCount("{B}"), 0);

    const CLuString key = usage.GetDocumentKey(document.get());
    EXPECT_EQ(usage.GetDocumentKey(document.get()), key);
    EXPECT_EQ(key.size(), 38);
    // The key depends on the service object as well as on the document, so counts must be read
    // with the service that was installed when they were made.
    EXPECT_NE(CLuCIP().GetDocumentKey(document.get()), key);
    EXPECT_TRUE(usage.GetDocumentKey(nullptr).isEmpty());
}

TEST_F(AnnotationUsage, EachRequestToMakeAnObjectAnnotativeIsCountedButNoStyle)
{
    records().addRecord(usage.GetDocumentKey(document.get()));
    const OdDbObjectId text = drawing.add(OdDbText::createObject());
    EXPECT_TRUE(Context::SetAnnotative(text, true, false));
    // Counted before the change, whether or not one follows.
    Context::SetAnnotative(text, true, false);
    EXPECT_EQ(counted(), 2);
    Context::SetAnnotative(text, false, false);
    // Switching the property off is not counted.
    EXPECT_EQ(counted(), 2);

    const OdDbObjectId style = database()->getTextStyleStandardId();
    EXPECT_TRUE(Context::SetAnnotative(style, true, false));
    EXPECT_TRUE(Context::IsAnnotative(style));
    EXPECT_EQ(counted(), 2);

    // Without the service nothing is counted, and nothing fails.
    SetLuCIP(nullptr);
    EXPECT_TRUE(Context::SetAnnotative(text, true, false));
    SetLuCIP(&usage);
    EXPECT_EQ(counted(), 2);
}

TEST_F(AnnotationUsage, AnObjectThatFollowsAnAnnotativeStyleIsCountedEachTime)
{
    records().addRecord(usage.GetDocumentKey(document.get()));
    const OdDbObjectId text = drawing.add(OdDbText::createObject());
    EXPECT_FALSE(Context::SetAnnotativeByStyle(text));
    EXPECT_EQ(counted(), 0) << "it is not annotative";

    Context::SetAnnotative(database()->getTextStyleStandardId(), true, false);
    EXPECT_TRUE(Context::SetAnnotativeByStyle(text));
    EXPECT_EQ(counted(), 1);
    // Counted whether or not the style changed it.
    EXPECT_FALSE(Context::SetAnnotativeByStyle(text));
    EXPECT_EQ(counted(), 2);
}

} // namespace
