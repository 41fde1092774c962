/*
 * Tests resetting a drawing's scale list, first on the dialog alone and then through
 * Context::ResetDrawingScaleList, which opens it. Control runs backwards from reading order: a
 * callback handed to dialogs.operate is queued first, and it works the widgets once the following
 * exec() or reset call has the dialog up. The tests then compare the boolean result, the names in
 * the list and the text in the history. The preferences under AnnotationScales outlive a single
 * reset, so a test that stores a file name there clears it again at its end.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "dialogs/LuDlgResetScaleList.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;

// Reads the kMetric list alone and keeps its order, so comparing two results notices a moved entry
// as well as an added or lost one.
std::vector<std::string> namesOf(const CLuScaleList& list)
{
    std::vector<std::string> names;
    for (const CLuScaleList::Scale& scale : list.GetScaleList(CLuScaleList::kMetric))
        names.push_back(scale.m_name.toStdString());
    return names;
}

class ResetScaleList : public WorkbenchTest {
protected:
    // Looking the part up as QAbstractButton lets one helper serve both the radio buttons and the
    // check box.
    static bool isChosen(CLuDlgResetScaleList& dialog, const char* name)
    {
        return part<QAbstractButton>(dialog, name)->isChecked();
    }
    static std::pair<int, bool> options(const CLuDlgResetScaleList& dialog)
    {
        // Starts from a type that no expectation uses, so a GetOptions that left the type
        // unwritten would show up as -1 instead of 0, 1 or 2.
        std::pair<int, bool> chosen{-1, true};
        dialog.GetOptions(chosen.first, chosen.second);
        return chosen;
    }
};

TEST_F(ResetScaleList, TheDialogAnswersOnlyWhatWasChosenWithOk)
{
    CLuDlgResetScaleList dialog(nullptr);
    EXPECT_TRUE(isChosen(dialog, "rbMetric"));
    dialog.SetOptions(CLuScaleList::kImperial, true);
    EXPECT_TRUE(isChosen(dialog, "rbImperial"));
    EXPECT_TRUE(isChosen(dialog, "cbSystemScale"));
    // A type of no list leaves the choice.
    dialog.SetOptions(7, false);
    EXPECT_TRUE(isChosen(dialog, "rbImperial"));
    EXPECT_FALSE(isChosen(dialog, "cbSystemScale"));
    dialog.SetOptions(CLuScaleList::kMetric, false);
    EXPECT_TRUE(isChosen(dialog, "rbMetric"));
    EXPECT_EQ(options(dialog), std::make_pair(0, false));

    // The box is ticked before Cancel, so the widgets and the answers now differ: GetOptions must
    // still give (0, false), the state before the dialog ran.
    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        part<QCheckBox>(shown, "cbSystemScale")->setChecked(true);
        part<QPushButton>(shown, "pbCancel")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(options(dialog), std::make_pair(0, false));

    // The order 2, 1, 0 makes every round change the type, starting from the metric 0 set above,
    // so an answer left over from the round before cannot pass.
    for (const auto& [button, type] : {std::pair{"rbBoth", 2}, {"rbImperial", 1}, {"rbMetric", 0}}) {
        dialogs.operate<CLuDlgResetScaleList>([button = button](CLuDlgResetScaleList& shown) {
            part<QRadioButton>(shown, button)->setChecked(true);
            part<QPushButton>(shown, "pbOk")->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        // The flag is expected true although this loop does not touch the box: the same dialog
        // object is run again, and the tick made before Cancel is still in its widget.
        EXPECT_EQ(options(dialog), std::make_pair(type, true)) << button;
    }

    // Return answers as OK does, Escape as Cancel.
    for (const auto& [key, result, type] :
         {std::tuple{Qt::Key_Return, QDialog::Accepted, 1}, {Qt::Key_Escape, QDialog::Rejected, 1}}) {
        // The last accepted answer was (0, true), so (1, false) after Return proves that the key
        // stored the widgets. Escape follows with the same widget values, and there the Rejected
        // result is what tells the keys apart.
        dialogs.operate<CLuDlgResetScaleList>([key = key](CLuDlgResetScaleList& shown) {
            part<QRadioButton>(shown, "rbImperial")->setChecked(true);
            part<QCheckBox>(shown, "cbSystemScale")->setChecked(false);
            QTest::keyClick(&shown, key);
        });
        EXPECT_EQ(dialog.exec(), result) << key;
        EXPECT_EQ(options(dialog), std::make_pair(type, false)) << key;
    }
}

TEST_F(ResetScaleList, ResetsTheDrawingsListAsChosenAndRemembersTheSource)
{
    // An annotative text that holds 1:5 puts that scale in use by an object, which is why it has
    // to survive the reset further down.
    const OdDbObjectId text = drawing.add(OdDbText::createObject());
    {
        const OdDbObjectPtr object = text.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
    }
    Context(text).AddScale("1:5");
    // Zero means imperial units, and the dialog is expected to open on rbImperial because of it.
    database()->set(OdVar::MEASUREMENT, 0);
    CLuScaleList list(database(), false, true);
    // Cuts the list down to 1:5, which the text uses, and "Mine", which nothing uses, so the reset
    // can show both fates. The result of IndexOf is used directly as an index, so 1:5 must be in
    // the metric list by now.
    list.UpdateScaleList({list.GetScaleList(CLuScaleList::kMetric)[list.IndexOf("1:5", CLuScaleList::kMetric)],
                          {"Mine", 1, 7, false, {}}},
                         CLuScaleList::kMetric, false, false);
    const auto before = namesOf(list);

    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        // An imperial drawing, and the system's list while the user has no file set up.
        EXPECT_TRUE(isChosen(shown, "rbImperial"));
        EXPECT_TRUE(isChosen(shown, "cbSystemScale"));
        part<QPushButton>(shown, "pbCancel")->click();
    });
    // Cancel has to come back as false with the list as it was, names and order alike.
    EXPECT_FALSE(Context::ResetDrawingScaleList(database(), list, false, nullptr));
    EXPECT_EQ(namesOf(list), before);

    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        part<QRadioButton>(shown, "rbBoth")->setChecked(true);
        part<QCheckBox>(shown, "cbSystemScale")->setChecked(true);
        part<QPushButton>(shown, "pbOk")->click();
    });
    EXPECT_TRUE(Context::ResetDrawingScaleList(database(), list, false, nullptr));
    EXPECT_THAT(history(), Not(HasSubstr("the scale list is unchanged"))) << "a list that was reset says nothing";
    const auto after = namesOf(list);
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "1:5");
    EXPECT_THAT(after, Not(Contains("Mine")));
    EXPECT_THAT(after, Contains("1:100"));
    // An inch mark occurs in imperial names such as 1/4" = 1'-0". Together with 1:100 it shows
    // that choosing both brought in both kinds.
    EXPECT_THAT(after, Contains(HasSubstr("\"")));

    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        EXPECT_TRUE(isChosen(shown, "cbSystemScale"));
        part<QPushButton>(shown, "pbCancel")->click();
    });
    EXPECT_FALSE(Context::ResetDrawingScaleList(database(), list, false, nullptr));

    // The user's file cannot be read: nothing is reset, and the caller is not told that it was.
    GetLuSystemServices()->GetPreferences()->Write("AnnotationScales", "ScaleListFile",
                                                   OdResBuf::newRb(OdResBuf::kRtString, "/no/such/scales.xml"));
    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        part<QCheckBox>(shown, "cbSystemScale")->setChecked(false);
        part<QPushButton>(shown, "pbOk")->click();
    });
    EXPECT_FALSE(Context::ResetDrawingScaleList(database(), list, false, nullptr));
    EXPECT_EQ(namesOf(list), after);
    EXPECT_THAT(history(), HasSubstr("\"/no/such/scales.xml\" cannot be read; the scale list is unchanged."));
    // Clears the file name, so that the path does not decide what a later dialog offers.
    GetLuSystemServices()->GetPreferences()->Write("AnnotationScales", "ScaleListFile", nullptr);
}

// Each row stores a choice and a file, opens the dialog and cancels. A stored choice decides
// alone, as the row {1, file} shows by offering the system's list despite the file. Without one,
// the list is offered exactly when no file is named.
TEST_F(ResetScaleList, OffersTheSystemsListUntilTheUserChoosesUnlessTheUserHasAFile)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    const struct {
        std::optional<int> chosen;
        const char* file;
        bool offered;
    } rows[] = {
        {std::nullopt, "", true},
        {std::nullopt, "/home/drafter/scales.xml", false},
        {0, "", false},
        {1, "/home/drafter/scales.xml", true},
    };
    for (const auto& row : rows) {
        // Labels a failure with its row: the second one reads "-1 /home/drafter/scales.xml", where
        // -1 stands for no stored choice.
        const std::string where = std::to_string(row.chosen.value_or(-1)) + " " + row.file;
        // Both arms of the conditional must be plain pointers, hence get(). The temporary it comes
        // from lives until the whole statement ends, so the pointer is valid throughout the Write
        // call.
        preferences.Write("AnnotationScales", "UseSystemScaleList",
                          row.chosen ? OdResBuf::newRb(OdResBuf::kRtInt32, *row.chosen).get() : nullptr);
        preferences.Write("AnnotationScales", "ScaleListFile",
                          *row.file ? OdResBuf::newRb(OdResBuf::kRtString, row.file).get() : nullptr);
        dialogs.operate<CLuDlgResetScaleList>([&](CLuDlgResetScaleList& shown) {
            EXPECT_EQ(isChosen(shown, "cbSystemScale"), row.offered) << where;
            part<QPushButton>(shown, "pbCancel")->click();
        });
        CLuScaleList list(database(), false, true);
        EXPECT_FALSE(Context::ResetDrawingScaleList(database(), list, false, nullptr)) << where;
        // Cancel must not store what the dialog offered. For the rows without a choice the default
        // -1 has to come back, which also shows that writing null leaves no value.
        EXPECT_EQ(preferences.ReadInt("AnnotationScales", "UseSystemScaleList", -1), row.chosen.value_or(-1)) << where;
    }
    preferences.Write("AnnotationScales", "ScaleListFile", nullptr);
}

// Lives at namespace scope because Qt takes the message handler as a plain function pointer, and a
// lambda converts to one only if it captures nothing.
QStringList g_warnings;

// Nothing is read from a file that has no name: the failure is the message, not a warning of the file system's.
TEST_F(ResetScaleList, FromAFileThatIsNotSetUpSaysSoAndChangesNothing)
{
    CLuScaleList list(database(), false, true);
    // "Mine" is an entry of the test's own, so a list that was reset after all would differ from
    // the names taken next.
    ASSERT_TRUE(list.AddScale(database(), {"Mine", 1, 7, false, {}}));
    const auto before = namesOf(list);
    dialogs.operate<CLuDlgResetScaleList>([](CLuDlgResetScaleList& shown) {
        part<QCheckBox>(shown, "cbSystemScale")->setChecked(false);
        part<QPushButton>(shown, "pbOk")->click();
    });
    g_warnings.clear();
    // The handler covers only the reset itself. The one it replaces is kept and put back straight
    // afterwards, so messages of later code go where they went before.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            // The window system of the tests says what it cannot do for a dialog.
            if (!message.startsWith("This plugin does not support"))
                g_warnings << message;
        });
    EXPECT_FALSE(Context::ResetDrawingScaleList(database(), list, false, nullptr));
    qInstallMessageHandler(handler);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    EXPECT_EQ(namesOf(list), before);
    EXPECT_THAT(history(), HasSubstr("No scale list file is set up; the scale list is unchanged."));
}

} // namespace
