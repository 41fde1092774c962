// The palette's slots: each turns what the user did into a write through the data controller, then shows again
// what changed.

#include "dimensionpalette/LuQtWidgetDimPallet.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdResBuf.h"

#include "ui_LuQtWidgetDimPallet.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <cmath>

namespace {

/// Two limits closer than this are the same limit.
constexpr double kLimitTolerance = 1e-8;
// Stands for the measured value inside a dimension text; typed alone, it removes the override.
const QString kMeasurement = QStringLiteral("<>");

// Called at the start of the edit slots, before the controller writes anything. getWorking returns
// a reference, which is why it can be assigned to.
void markWorking()
{
    LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette();
    palette->getWorking() = true;
    palette->keepChangesInStep();
}

/// The limit typed into a combo, in the active drawing's units; none when it is no distance.
std::optional<double> parsedLimit(const QString& text)
{
    // An empty optional is the only sign of failure, because 0.0 is a limit a user may well type.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuUnitsFormatter* formatter = document ? document->GetDatabase()->GetUnitsFormatter() : nullptr;
    if (!formatter)
        return std::nullopt;
    double value = 0.0;
    if (formatter->ParseDistance(value, CLuString(text), false, true) != LuResult::kNormal)
        return std::nullopt;
    return value;
}

} // namespace

// Ties a combo to the controller's getter and setter for the same limit, so that limitChosen,
// limitTyped and limitRefused serve both limits with one body. The three members have to belong
// together: a mismatch would compile and write one limit from the other's combo.
struct LuQtWidgetDimPallet::LimitCombo {
    CLuSmartComboBox* combo;
    double (CLuDimDataController::*read)() const;
    void (CLuDimDataController::*write)(const double&);
};

LuQtWidgetDimPallet::LimitCombo LuQtWidgetDimPallet::lowerLimit()
{
    return {m_form->cbToleranceLowerLimit, &CLuDimDataController::getToleranceLimitLower,
            &CLuDimDataController::setToleranceLimitLower};
}

LuQtWidgetDimPallet::LimitCombo LuQtWidgetDimPallet::upperLimit()
{
    return {m_form->cbToleranceUpperLimit, &CLuDimDataController::getToleranceLimitUpper,
            &CLuDimDataController::setToleranceLimitUpper};
}

// Option menus

void LuQtWidgetDimPallet::menuChosen(QMenu* menu, QAction* action)
{
    updateActions(menu->actions());
    // The action is touched before the refresh and not after it, because updateGUI rebuilds the
    // unit-precision menu and the action may then be gone.
    action->setChecked(true);
    updateGUI();
    postAdjustSize(kAll);
}

void LuQtWidgetDimPallet::slot_toleranceDisplayMenu(QAction* action)
{
    markWorking();
    if (!action)
        return;
    // The entry's data, not its position, carries the value to write. The other menu slots work
    // the same way.
    m_controller.setToleranceDisplay(action->data().toInt());
    menuChosen(m_toleranceDisplayMenu, action);
}

void LuQtWidgetDimPallet::slot_unitPrecisionMenu(QAction* action)
{
    markWorking();
    if (!action)
        return;
    m_controller.setUnitPrecision(action->data().toInt());
    // The full refresh builds a new unit-precision menu, which checks the choice again.
    menuChosen(m_unitPrecisionMenu, action);
}

void LuQtWidgetDimPallet::slot_tolerancePrecisionMenu(QAction* action)
{
    markWorking();
    if (!action)
        return;
    const int precision = action->data().toInt();
    // The controller gets the precision before the combo items are rewritten, as it is the
    // controller that formats them.
    m_controller.setTolerancePrecision(precision);
    updatetUpperLowerLimitPrecsion(precision);
    menuChosen(m_tolerancePrecisionMenu, action);
}

void LuQtWidgetDimPallet::slot_textJustificationMenu(QAction* action)
{
    markWorking();
    if (!action)
        return;
    const int choice = action->data().toInt();
    if (choice < 0 || choice > 8)
        return;
    // The nine choices run from 0 to 8 and the justifications from 1 to 9. Choice 7 writes 8, and
    // 7 % 3 = 1 centres the fields, which agrees with alignmentOf(8) when updateGUI sets the
    // alignment again.
    m_controller.setTextJustification(choice + 1);
    static constexpr Qt::AlignmentFlag kByColumn[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    setTextAlignment(kByColumn[choice % 3]);
    updateActions(m_textJustificationMenu->actions());
    action->setChecked(true);
    updateGUI();
    m_form->leDimensionValue->updateGeometry();
    m_form->leDimensionValue->updateHeight();
    // A posted event is handled once control is back in the event loop, after this slot's changes
    // are done. Qt takes ownership of the event and deletes it.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAdjustSizeEvent)));
}

// Prints the items of both combos again in the current precision. The argument is not read; the
// format comes from the controller.
void LuQtWidgetDimPallet::updatetUpperLowerLimitPrecsion(int)
{
    for (const LimitCombo& limit : {upperLimit(), lowerLimit()}) {
        const QSignalBlocker block(limit.combo);
        for (int i = 0; i < limit.combo->count(); ++i) {
            // The combo inserts what is typed without a value of its own; that item keeps the value it shows.
            const QVariant data = limit.combo->itemData(i, Qt::UserRole);
            // The stored value has all its digits, the text only those last shown. An item holding
            // 0.125 may read 0.1 at one decimal and returns to 0.125 at three; going by the text
            // would leave it at 0.100.
            const std::optional<double> value =
                data.isValid() ? data.toDouble() : parsedLimit(limit.combo->itemText(i));
            if (!value)
                continue;
            CLuString text;
            m_controller.getStringFromDouble(text, *value);
            limit.combo->setItemText(i, text);
            // Storing the value also gives typed items one of their own, so that later precision
            // changes start from it and not from rounded text.
            limit.combo->setItemData(i, *value, Qt::UserRole);
        }
    }
}

// The texts around the measurement

void LuQtWidgetDimPallet::textPartEdited(QTextEdit* field, void (CLuDimDataController::*write)(const CLuString&, bool),
                                         bool addsSymbol, eControlEnum which)
{
    // The common path of the four text slots: write the text with the state of the parenthesis
    // button, then place the parentheses anew, since filling or clearing the above or below text
    // moves them.
    markWorking();
    const bool parentheses = m_form->tbParenthesis->isChecked();
    (m_controller.*write)(CLuString(field->toPlainText()), parentheses);
    if (addsSymbol)
        addSymbol();
    parenthesisEnabled(parentheses);
    postAdjustSize(which);
}

void LuQtWidgetDimPallet::slot_preText()
{
    textPartEdited(m_form->lePreText, &CLuDimDataController::addTextBefore, false, kPreText);
}

void LuQtWidgetDimPallet::slot_postText()
{
    textPartEdited(m_form->lePostText, &CLuDimDataController::addTextAfter, true, kPostText);
}

void LuQtWidgetDimPallet::slot_aboveText()
{
    textPartEdited(m_form->leAboveText, &CLuDimDataController::addTextAbove, true, kAboveText);
}

void LuQtWidgetDimPallet::slot_belowText()
{
    textPartEdited(m_form->leBelowText, &CLuDimDataController::addTextBelow, true, kBelowText);
}

// Writes the prefix again when another text part has been edited, but only if it is exactly "R" or
// the character U+00D8; "R2" is left alone. slot_preText skips this step because it has just
// written the prefix itself.
void LuQtWidgetDimPallet::addSymbol()
{
    const QString prefix = m_form->lePreText->toPlainText();
    if (prefix == QStringLiteral("R") || prefix == QString(QChar(0x00D8)))
        m_controller.addTextBefore(CLuString(prefix), false);
}

void LuQtWidgetDimPallet::slot_DimensionValue()
{
    markWorking();
    const QString text = m_form->leDimensionValue->toPlainText();
    const QString measured = m_controller.getDimensionMeasurementString(-1);
    const bool parentheses = m_form->tbParenthesis->isChecked();
    // Typing "<>" or the measurement as displayed means "no override": with a measured "25.4",
    // entering "25.4" clears the override instead of fixing the text at that number, so it goes on
    // following the dimension.
    if (text == kMeasurement || text == measured) {
        m_controller.setOverideText({}, false);
        setControlsEnabled(true);
    } else {
        m_controller.setOverideText(CLuString(text), parentheses);
        parenthesisEnabled(parentheses);
        // The same rule as in updateGUI: "<> mm" keeps the measurement and the surrounding fields,
        // "26" replaces it and locks them. If the field holds the "varies" text, the controller is
        // asked whether an override exists.
        if (text.contains(kMeasurement))
            setControlsEnabled(true);
        else if (text == variesText())
            setControlsEnabled(!m_controller.isDimensionsOverride());
        else
            setControlsEnabled(false);
    }
    m_form->leDimensionValue->updateGeometry();
    m_form->leDimensionValue->updateHeight();
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAdjustSizeEvent)));
}

// Buttons

void LuQtWidgetDimPallet::slot_parenthesis()
{
    markWorking();
    const bool on = m_form->tbParenthesis->isChecked();
    m_controller.setParanthesis(on);
    // Has to follow the controller call's state of the button, not the text: the labels are
    // switched by `on` alone, and the texts above and below merely decide where they stand.
    parenthesisEnabled(on);
    postAdjustSize(kAll);
}

void LuQtWidgetDimPallet::slot_centreDimension()
{
    markWorking();
    m_controller.setCenterDimension();
}

void LuQtWidgetDimPallet::slot_offsetText()
{
    markWorking();
    // The controller holds this as a number; updateOffsetText checks the button for 1 and for
    // nothing else.
    m_controller.setOffsetText(m_form->tbOffsetText->isChecked() ? 1 : 0);
}

void LuQtWidgetDimPallet::slot_autoArrange()
{
    getPalette()->getWorking() = false;
    // The command belongs to the host; it runs at once, as if picked from a menu.
    const auto command = OdResBuf::newRb(OdResBuf::kRtString, OdString("_ARRANGEDIMENSIONS"));
    GetLuSystemServices()->InvokeCommand(ACTIVE_DOCUMENT(), command.get());
}

void LuQtWidgetDimPallet::slot_applyDefault()
{
    markWorking();
    m_controller.applyDefaults();
    // Defaults can change more than one setting, so the whole palette is read back instead of
    // single controls.
    updateGUI();
    postAdjustSize(kAll);
}

// Tolerance limits

void LuQtWidgetDimPallet::limitChosen(const LimitCombo& limit)
{
    markWorking();
    const QString text = limit.combo->currentText();
    const std::optional<double> value = parsedLimit(text);
    if (!value) {
        limitRefused(limit);
        return;
    }
    (m_controller.*limit.write)(*value);
    // Selects the matching item so that the combo's index agrees with its text. A text not in the
    // list leaves the index alone.
    const int item = limit.combo->findText(text, Qt::MatchExactly);
    if (item >= 0)
        limit.combo->setCurrentIndex(item);
}

void LuQtWidgetDimPallet::limitTyped(const LimitCombo& limit)
{
    markWorking();
    const std::optional<double> value = parsedLimit(limit.combo->currentText());
    // A finished edit need not have changed anything. Typing "0.50" over a limit of 0.5 differs by
    // 0 and writes nothing, which spares the drawing a pointless change. Unreadable text is
    // ignored as well.
    if (!value || std::abs(*value - (m_controller.*limit.read)()) <= kLimitTolerance)
        return;
    (m_controller.*limit.write)(*value);
    CLuString text;
    m_controller.getStringFromDouble(text, *value);
    // The list is searched by formatted text, so "0.50" and "0.5" do not become two items. The new
    // item carries its exact value for later precision changes, and the blocker keeps the
    // insertion from being taken for a choice.
    if (limit.combo->findText(text, Qt::MatchExactly) < 0) {
        const QSignalBlocker block(limit.combo);
        limit.combo->addItem(text, *value);
    }
}

void LuQtWidgetDimPallet::limitRefused(const LimitCombo& limit)
{
    // Text that is no distance leaves the limit as it was; the combo goes back to its last good text by itself. Return
    // made the combo list the text as an item of its own, without a value: it goes from the list.
    const QSignalBlocker block(limit.combo);
    const int current = limit.combo->currentIndex();
    // The current item may still be an older, good one, so it is removed only if it has no stored
    // value and its own text is no distance either.
    if (current >= 0 && !limit.combo->itemData(current, Qt::UserRole).isValid() &&
        !parsedLimit(limit.combo->itemText(current)))
        limit.combo->removeItem(current);
}

void LuQtWidgetDimPallet::slot_toleranceLowerLimitChanged(const QString&)
{
    // The signal's text is ignored here and in the next slot; limitChosen reads the combo itself.
    limitChosen(lowerLimit());
}

void LuQtWidgetDimPallet::slot_toleranceUpperLimitChanged(const QString&)
{
    limitChosen(upperLimit());
}

void LuQtWidgetDimPallet::slot_toleranceLowerLimitEditingFinished()
{
    limitTyped(lowerLimit());
}

void LuQtWidgetDimPallet::slot_toleranceUpperLimitEditingFinished()
{
    limitTyped(upperLimit());
}

void LuQtWidgetDimPallet::slot_toleranceTextChanged(const QString&)
{
    // One slot serves both combos and is not told which one changed, so both are asked to adjust.
    postAdjustSize(kLowerLimit);
    postAdjustSize(kUpperLimit);
    m_relayoutPass = false;
}
