/*
 * Edits a copy of four mask values held in members. `run` stores them with `SetValues`, shows them
 * with `updateControlsValue`, and writes them back to the caller's references only after Ok. The
 * check boxes and the colour box store each change at once through their slots, whereas the factor
 * stays mere text until `validBorderOffsetFactor` parses it. That check therefore runs before Ok
 * accepts, and also when the user presses the mouse on one of the other value controls, which the
 * event filter watches.
 */
#include "notes/dialogs/LuDlgNoteBackgroundMask.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"

#include "ui_LuDlgNoteBackgroundMask.h"

#include <QMouseEvent>

namespace {

constexpr double kSmallestFactor = 1.0;
constexpr double kLargestFactor = 5.0;
constexpr int kDecimalUnits = 2;

// Null when no document is active; the formatter is then built without a database.
CLuDatabase* activeDatabase()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

} // namespace

CLuDlgNoteBackgroundMask::CLuDlgNoteBackgroundMask(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgNoteBackgroundMask>()),
      m_formatter(std::make_unique<CLuUnitsFormatter>(activeDatabase()))
{
    m_form->setupUi(this);
    connect(m_form->chk_useBkg_mask, &QCheckBox::toggled, this, &CLuDlgNoteBackgroundMask::whenSelectUseBackgroundMask);
    connect(m_form->chk_useDrawing_bkg_color, &QCheckBox::toggled, this,
            &CLuDlgNoteBackgroundMask::whenSelectUseDrawingBackgroundColor);
    connect(m_form->cbColor, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgNoteBackgroundMask::changeColorIndex);
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgNoteBackgroundMask::ok_clicked);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CLuDlgNoteBackgroundMask::cancel_clicked);
    // The first three are watched for a press that leaves the factor field, the field itself for
    // its double click. Ok and Cancel are not watched: Ok checks the factor in its own slot, and
    // Cancel must work even with a wrong factor in the field.
    for (QObject* watched :
         std::initializer_list<QObject*>{m_form->cbColor, m_form->chk_useBkg_mask, m_form->chk_useDrawing_bkg_color,
                                         m_form->edit_borderOffsetFactor})
        watched->installEventFilter(this);
}

CLuDlgNoteBackgroundMask::~CLuDlgNoteBackgroundMask() = default;

int CLuDlgNoteBackgroundMask::run(QWidget* parent, bool& useMask, bool& useDrawingBackgroundColor,
                                  double& borderOffsetFactor, OdCmColor& fillColor)
{
    CLuDlgNoteBackgroundMask dialog(parent);
    dialog.SetValues(useMask, useDrawingBackgroundColor, borderOffsetFactor, fillColor);
    dialog.updateControlsValue();
    // On any other result the caller's four variables keep the values they came in with.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    dialog.GetValues(useMask, useDrawingBackgroundColor, borderOffsetFactor, fillColor);
    return 1;
}

void CLuDlgNoteBackgroundMask::SetValues(bool useMask, bool useDrawingBackgroundColor, double borderOffsetFactor,
                                         OdCmColor fillColor)
{
    m_useMask = useMask;
    m_useDrawingBackground = useDrawingBackgroundColor;
    m_borderOffsetFactor = borderOffsetFactor;
    // The replacement is stored, not just shown, so after Ok the caller gets index 1 back for a
    // colour of none, even if the user never touched the colour box.
    m_fillColor = fillColor.isNone() ? OdCmColor::fromIndex(1) : fillColor;
}

void CLuDlgNoteBackgroundMask::GetValues(bool& useMask, bool& useDrawingBackgroundColor, double& borderOffsetFactor,
                                         OdCmColor& fillColor) const
{
    useMask = m_useMask;
    useDrawingBackgroundColor = m_useDrawingBackground;
    borderOffsetFactor = m_borderOffsetFactor;
    fillColor = m_fillColor;
}

void CLuDlgNoteBackgroundMask::updateControlsValue()
{
    setTextForBorderOffsetFactor();
    {
        // Filling the box must not count as a choice by the user, which `changeColorIndex` would
        // store.
        const QSignalBlocker blocker(m_form->cbColor);
        m_form->cbColor->setColor(m_fillColor, OdDbObjectId());
    }
    {
        // Both slots are kept from running while the boxes are set, so the enabling is done once
        // below. It has to come last, because it reads the drawing background box.
        const QSignalBlocker mask(m_form->chk_useBkg_mask);
        const QSignalBlocker background(m_form->chk_useDrawing_bkg_color);
        m_form->chk_useBkg_mask->setChecked(m_useMask);
        m_form->chk_useDrawing_bkg_color->setChecked(m_useDrawingBackground);
    }
    enablesControls(m_useMask);
}

void CLuDlgNoteBackgroundMask::setTextForBorderOffsetFactor()
{
    CLuString text;
    if (m_formatter->FormatDistance(text, kDecimalUnits, CLuUnitsFormatter::kDrawingSetting,
                                    CLuUnitsFormatter::kDrawingSetting, m_borderOffsetFactor) == LuResult::kNormal)
        m_form->edit_borderOffsetFactor->setText(text);
}

void CLuDlgNoteBackgroundMask::enablesControls(bool on)
{
    m_form->chk_useDrawing_bkg_color->setEnabled(on);
    m_form->edit_borderOffsetFactor->setEnabled(on);
    // The colour matters only for a mask that does not take the drawing's background: with both
    // boxes checked, the factor can be edited but the colour cannot.
    m_form->cbColor->setEnabled(on && !m_form->chk_useDrawing_bkg_color->isChecked());
}

int CLuDlgNoteBackgroundMask::validBorderOffsetFactor()
{
    const double before = m_borderOffsetFactor;
    double factor = 0;
    const auto shown = [this](double value) {
        CLuString text;
        m_formatter->FormatDistance(text, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                                    CLuUnitsFormatter::kDrawingSetting, value);
        return text;
    };
    // Both limits are allowed: 1 and 5 pass, while 0.5 parses but is refused like text that is no
    // number. The member changes only on this path, so a stored factor has passed the check or
    // came from the caller.
    if (m_formatter->ParseDistance(factor, m_form->edit_borderOffsetFactor->text()) == LuResult::kNormal &&
        factor >= kSmallestFactor && factor <= kLargestFactor) {
        m_borderOffsetFactor = factor;
        m_form->edit_borderOffsetFactor->setText(shown(factor));
        return LuResult::kNormal;
    }
    // The limits go through the same formatter as the factor, so the message shows them in the
    // form in which the field shows an accepted value.
    CLuDlgNoteMessageBox box(
        QMessageBox::Warning, tr("Background Mask"),
        tr("Please specify a value between %1 and %2.").arg(shown(kSmallestFactor), shown(kLargestFactor)),
        QMessageBox::Ok, QMessageBox::Ok, this);
    box.exec();
    raise();
    m_borderOffsetFactor = before;
    // Replaces the refused text with the stored factor: after 7 is typed over 1.5, the field shows
    // 1.5 again and has the focus for another try.
    setTextForBorderOffsetFactor();
    m_form->edit_borderOffsetFactor->setFocus();
    return LuResult::kError;
}

void CLuDlgNoteBackgroundMask::whenSelectUseBackgroundMask(bool on)
{
    m_useMask = on;
    enablesControls(on);
}

void CLuDlgNoteBackgroundMask::whenSelectUseDrawingBackgroundColor(bool on)
{
    m_useDrawingBackground = on;
    // The mask need not be asked about here, since the user can toggle this box only while the
    // mask is on.
    m_form->cbColor->setEnabled(!on);
}

void CLuDlgNoteBackgroundMask::changeColorIndex(int)
{
    m_fillColor = m_form->cbColor->getColor();
}

void CLuDlgNoteBackgroundMask::ok_clicked()
{
    // On a refused factor the dialog stays open, with the old factor back in the field.
    if (validBorderOffsetFactor() == LuResult::kNormal)
        accept();
}

void CLuDlgNoteBackgroundMask::cancel_clicked()
{
    reject();
}

bool CLuDlgNoteBackgroundMask::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowed, so that the field's own double click handling does not replace the full selection
    // with a smaller one.
    if (watched == m_form->edit_borderOffsetFactor && event->type() == QEvent::MouseButtonDblClick) {
        m_form->edit_borderOffsetFactor->selectAll();
        return true;
    }
    // Leaving the factor for another control is where a wrong value is caught.
    const bool control =
        watched == m_form->cbColor || watched == m_form->chk_useBkg_mask || watched == m_form->chk_useDrawing_bkg_color;
    // The check comes last in the condition because it may open a message box, and must do so only
    // for a press on one of these controls. A swallowed press leaves the check box or colour as it
    // was. Keyboard moves do not pass here; for them the check on Ok is what counts.
    if (control && event->type() == QEvent::MouseButtonPress && validBorderOffsetFactor() != LuResult::kNormal)
        return true;
    return CLuDialog::eventFilter(watched, event);
}
