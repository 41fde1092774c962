#include "workbench/window/MainWindow.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

class MainWindow : public testing::Test {
protected:
    MainWindow() { window.show(); }

    /// A new drawing with a change that closing it asks about.
    static CLuDocument* changedDrawing()
    {
        CLuDocument* made = workbench::newDrawing();
        TestDrawing(made->GetDatabase()).addLine({0, 0}, {10, 0});
        return made;
    }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};

TEST_F(MainWindow, ClosingAsksAboutEachDrawingStillOpenThoughOneClosedDuringAnothersQuestion)
{
    const std::vector<CLuDocument*> changed = {changedDrawing(), changedDrawing()};
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    QStringList asked;
    // During the first question a CLOSE typed meanwhile closes the other drawing, whose own question says Discard.
    dialogs.operate<QMessageBox>([&](QMessageBox& question) {
        asked.append(question.text());
        CLuDocument* other = question.text().contains(changed[0]->GetTitle()) ? changed[1] : changed[0];
        {
            const CLuModalResponder discarding([&](QDialog& again) {
                auto* box = qobject_cast<QMessageBox*>(&again);
                ASSERT_TRUE(box);
                asked.append(box->text());
                box->button(QMessageBox::Discard)->click();
            });
            EXPECT_TRUE(workbench::closeDrawing(*other));
        }
        EXPECT_EQ(std::ranges::count(documents.GetAll(), other), 0);
        question.button(QMessageBox::Discard)->click();
    });

    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked.size(), 2) << asked.join("; ").toStdString();
}

} // namespace
