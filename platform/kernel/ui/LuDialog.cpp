/*
 * Runs modal dialogs that reopen where the last one of their class closed, and lets a dialog step
 * aside without ending its modal loop. The geometry is read before the loop and written after it,
 * under the class name from the meta-object. Stepping aside and coming back go through QWidget's
 * setVisible, ordinary showing and hiding through QDialog's.
 */
#include "kernel/ui/LuDialog.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuHelp.h"
#include "kernel/ui/LuKeyboardReturn.h"
#include "kernel/ui/LuMessageBox.h"

#include <QKeyEvent>

#include <optional>

namespace {

constexpr const char* kPlacesGroup = "dialog_places";

} // namespace

CLuDialog::CLuDialog(QWidget* parent, bool remembersPlace, Qt::WindowFlags flags)
    : QDialog(parent ? parent : GetLuSystemServices()->GetMainWindow(), flags), m_remembersPlace(remembersPlace)
{}

int CLuDialog::exec()
{
    if (!m_remembersPlace)
        return QDialog::exec();

    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    // The most derived class that has Q_OBJECT gives the name, so a subclass without the macro
    // shares the place of its base.
    const CLuString key = metaObject()->className();
    if (const OdResBufPtr place = preferences->Read(kPlacesGroup, key);
        place && place->restype() == CLuPreferences::kBinary)
        restoreGeometry(place->getBinaryChunk());

    // A slot may delete the dialog while the loop runs; then no member may be touched, and only
    // the local result is returned.
    const QPointer<CLuDialog> alive = this;
    const int result = QDialog::exec();
    if (alive) {
        const OdResBufPtr place = OdResBuf::newRb(CLuPreferences::kBinary);
        place->setBinaryChunk(saveGeometry());
        preferences->Write(kPlacesGroup, key, place);
    }
    return result;
}

void CLuDialog::Help()
{
    if (!CLuUtils::OpenHelpTopic(GetHelpId()))
        CLuMessageBox::information(this, windowTitle(), tr("No help is installed for this dialog."));
}

// QDialog's own setVisible would end the modal loop.

void CLuDialog::BeginEditorCommand()
{
    const CLuKeyboardReturn keyboard(*this);
    QWidget::setVisible(false);
}

void CLuDialog::CompleteEditorCommand()
{
    QWidget::setVisible(true);
    activateWindow();
}

void CLuDialog::CancelEditorCommand()
{
    QWidget::setVisible(true);
    reject();
}

void CLuDialog::setVisible(bool visible)
{
    // Declared outside the condition so that it is destroyed after the dialog is hidden, which is
    // when it acts.
    std::optional<CLuKeyboardReturn> keyboard;
    if (!visible)
        keyboard.emplace(*this);
    QDialog::setVisible(visible);
}

void CLuDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1)
        Help();
    else
        QDialog::keyPressEvent(event);
}
