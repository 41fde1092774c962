/*
 * Makes the controls that the tool bar forms share, with the same sizes, focus rules and spacing.
 * Each control is a child of the dialog, which deletes it, and is appended to the row given, so
 * callers create controls in the order in which they are to appear. Callers may change a property
 * afterwards, as the forms do with the focus of their accept buttons.
 */
#include "notes/toolbars/LuToolbarWidgets.h"

#include "widgets/units/LuQtUnitSpinBox.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace LuToolbarWidgets {

QToolButton* button(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip, bool checkable,
                    bool keepsIconSize)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setFixedSize(kButton);
    made->setToolTip(tip);
    made->setCheckable(checkable);
    // Keeps the keyboard where it is when the button is clicked, so that typing can go on.
    made->setFocusPolicy(Qt::NoFocus);
    if (!keepsIconSize)
        made->setIconSize(kIcon);
    row->addWidget(made);
    return made;
}

QToolButton* menuButton(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setFixedHeight(kMenuButtonHeight);
    made->setToolTip(tip);
    // The button is split: its main part acts as a normal button and the arrow beside it opens the
    // menu.
    made->setPopupMode(QToolButton::MenuButtonPopup);
    made->setFocusPolicy(Qt::NoFocus);
    made->setIconSize(kIcon);
    row->addWidget(made);
    return made;
}

QLabel* pictureLabel(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip)
{
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setFixedSize(kIcon);
    // Stretches a picture of another size to the label's 16 by 16 pixels.
    made->setScaledContents(true);
    made->setAlignment(Qt::AlignCenter);
    made->setToolTip(tip);
    row->addWidget(made);
    return made;
}

QFrame* separator(QDialog* parent, QHBoxLayout* row, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    return line;
}

CLuQtUnitSpinBox* spinBox(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip, double low,
                          double high, double step, double value)
{
    auto* made = new CLuQtUnitSpinBox(parent);
    made->setObjectName(name);
    made->setToolTip(tip);
    made->setFocusPolicy(Qt::ClickFocus);
    // As in QDoubleSpinBox, the range and the value are rounded to the decimals and the value is
    // clamped to the range, so decimals, range and value are set in this order.
    made->setDecimals(4);
    made->setRange(low, high);
    made->setSingleStep(step);
    made->setValue(value);
    row->addWidget(made);
    return made;
}

QHBoxLayout* row(const char* name)
{
    // Has no parent yet. The caller must add the row to a layout, which then owns it.
    auto* made = new QHBoxLayout;
    made->setObjectName(name);
    made->setSpacing(kRowSpacing);
    return made;
}

} // namespace LuToolbarWidgets
