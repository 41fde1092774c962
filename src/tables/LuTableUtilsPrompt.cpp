/*
 * Asks the user whether to change a table cell's data type or the typed value when the two do not
 * agree, and turns the answer into a LuResult code. Cases that need no question are settled before
 * the box is built. The box hangs on the note editor's tool bar, else on the document's view, or
 * on the main window when no document is active.
 */
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/NoteEditorCommandSettings.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "tables/LuTableUtils.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LuTableEditor", text);
}

/// The note editor's tool bar while a cell's text is edited, so that the question stands by the text; else the view.
QWidget* parentOfQuestion()
{
    CLuDocument* const document = ACTIVE_DOCUMENT();
    if (!document)
        return GetLuSystemServices()->GetMainWindow();
    if (CLuNoteEditorTracker* const tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document)) {
        if (QWidget* const toolbar = tracker->formattingToolbar())
            return toolbar;
    }
    return document->GetViewWidget();
}

} // namespace

int CLuTableUtils::promptCellContentChanged(bool hasField, CellDataType cellType, bool suppress, CellDataType newType)
{
    // General and text cells take what is typed, so they never ask. A date cell (kDate) given a
    // whole number (kWholeNumber) does, unless it has a field or suppress is set.
    if (hasField || suppress || cellType == kGeneral || cellType == kText || newType == cellType)
        return LuResult::kNormal;
    CLuDlgNoteMessageBox box(QMessageBox::Warning, tr("Table Cell Value"),
                             tr("The specified value is not a valid data type. \nSelect one of the following option:"),
                             {}, QMessageBox::NoButton, parentOfQuestion());
    QPushButton* const changeType = box.addButton(tr("Update the &data type"), QMessageBox::YesRole);
    QPushButton* const keepType = box.addButton(tr("Update the &value"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(changeType);
    changeType->setFocus();
    box.exec();
    if (box.clickedButton() == changeType)
        return LuResult::kNormal;
    if (box.clickedButton() == keepType)
        return LuResult::kNone;
    // Cancel ends here, as does closing the box without either of the two choices.
    return LuResult::kCancel;
}
