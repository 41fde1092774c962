/*
 * Shows texts at the cursor in labels that are looked up by object name under the active view
 * widget, so no pointer to a label is kept between calls. ShowToolTip finds or makes the label,
 * moves it and fills it through present; an empty text goes to UpdateToolTip instead, which closes
 * the label. The snap overloads get their text and colour from textOf and then follow the same
 * path. The remaining functions supply texts and positions for callers to pass in.
 */
#include "core/tooltips/LuToolTip.h"

#include "core/tooltips/LuToolTipTaker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuOsnapNames.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolTip>
#include <QtMath>

namespace {

constexpr QPoint kLabelOffset{10, 10};
constexpr QPoint kSnapOffset{0, -35};
constexpr int kRelativeAngles = 0x1;

QWidget* activeViewWidget()
{
    return ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetViewWidget() : nullptr;
}

bool offerToTaker(const CLuString& text)
{
    CLuToolTipTaker* taker = CLuToolTipTaker::Of(ACTIVE_DOCUMENT());
    return taker && taker->processTooltip(text, false);
}

QLabel* newLabel(QWidget* view, const CLuString& name)
{
    // Qt::ToolTip makes the child a window of its own, which is why move takes global positions,
    // while the view can still find and own it.
    auto* label = new QLabel(view, Qt::ToolTip);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setCursor(Qt::BlankCursor);
    return label;
}

void present(QLabel& label, const CLuString& text, const QColor& textColor, const QColor& backColor)
{
    QPalette palette = QToolTip::palette();
    palette.setBrush(QPalette::WindowText, textColor);
    palette.setBrush(QPalette::Window, backColor);
    label.setPalette(palette);
    label.setText(text);
    // A reused label keeps the size of its former text until it is adjusted.
    label.adjustSize();
    label.show();
}

struct SnapText {
    CLuString name;
    QColor color;
};

SnapText textOf(const CLuOsnapPoint* snap)
{
    CLuString name;
    int flags = 0;
    CLuUtils::GetModeName(snap, name, flags);
    return {name, flags & CLuUtils::kTemporarySnapMode ? QColor(Qt::gray) : CLuToolTip::GetToolTipColor()};
}

/// It stays in degrees throughout: by way of radians, a whole degree can come back a hair short and lose one.
double wholeDegreesFromBase(double degrees, double baseRadians)
{
    // The base is rounded to a whole degree before it is subtracted, so that its conversion from
    // radians leaves no fraction behind. With a base of 90 degrees, 350 becomes 260, and 30
    // becomes -60 and then 300. At most one turn is added or taken off, which is enough for angles
    // and bases within one turn. The final floor cuts fractions: 45.7 with base 0 gives 45.
    constexpr double kTurn = 360;
    if (degrees > 0)
        degrees -= std::floor(OdGe::toDegrees(baseRadians) + 0.5);
    if (degrees >= kTurn)
        degrees -= kTurn;
    else if (degrees < 0)
        degrees += kTurn;
    return std::floor(degrees);
}

} // namespace

void CLuToolTip::ShowToolTip(Type type, const QPoint& pos, const CLuString& text, const QColor& textColor,
                             const QColor& backColor)
{
    if (text.isEmpty())
        return UpdateToolTip(type, text, textColor, backColor);
    QWidget* view = activeViewWidget();
    // When the taker accepts the text, no label is made, moved or changed.
    if (!view || offerToTaker(text))
        return;

    QLabel* label = view->findChild<QLabel*>(getName(type));
    // One label for each type is reused as long as its name can be found; after a close it has
    // lost the name, and a new one is made here.
    if (!label)
        label = newLabel(view, getName(type));
    label->move(pos + kLabelOffset);
    present(*label, text, textColor, backColor);
}

void CLuToolTip::ShowToolTip(const QPoint& pos, const CLuOsnapPoint* snap)
{
    const SnapText text = textOf(snap);
    ShowToolTip(kSnap, pos, text.name, text.color);
}

void CLuToolTip::UpdateToolTip(Type type, const CLuString& text, const QColor& textColor, const QColor& backColor)
{
    QWidget* view = activeViewWidget();
    QLabel* label = view ? view->findChild<QLabel*>(getName(type)) : nullptr;
    if (!label)
        return;
    if (!text.isEmpty()) {
        present(*label, text, textColor, backColor);
    } else if (label->isVisible()) {
        // Closing deletes it later. Without its name it is not found meanwhile, yet the view still owns it.
        label->setObjectName({});
        label->close();
        offerToTaker(text);
    }
}

void CLuToolTip::UpdateToolTip(const CLuOsnapPoint* snap)
{
    const SnapText text = textOf(snap);
    UpdateToolTip(kSnap, text.name, text.color);
}

CLuString CLuToolTip::getName(Type type)
{
    static const QStringList names{"CLuToolTip", "CLuSnapTip", "CLuGripTip", "CLuNewSnapTip", "CLuNew2SnapTip"};
    // A type outside the list falls back to the name of the plain label and so shares that label.
    return names.value(type, names[kPlain]);
}

CLuString CLuToolTip::GetTextToolTip(int index)
{
    // Numbers and texts alternate, so the index is a position in the list and not the number
    // shown: 3 gives "Deferred Perpendicular", while 2 gives "2". The list is built on the first
    // call, and its translations stay as they were then.
    static const QStringList texts{
        "1", QCoreApplication::translate("CLuUserIOTracker", "Deferred Tangent"),
        "2", QCoreApplication::translate("CLuUserIOTracker", "Deferred Perpendicular"),
        "3", QCoreApplication::translate("CLuUserIOTracker", "Extended Intersection"),
        "4", QCoreApplication::translate("CLuUserIOTracker", "Extended Visual Int"),
    };
    return texts.value(index);
}

QPoint CLuToolTip::GetSnapToolTipPosition()
{
    return QCursor::pos() + kSnapOffset;
}

bool CLuToolTip::getCalculatedPointTooltip(OdGePoint3d point, CLuString& text, bool secondIsAngle)
{
    if (!ACTIVE_DOCUMENT())
        return false;
    const CLuDatabase& database = *ACTIVE_DOCUMENT()->GetDatabase();
    CLuString formatted;
    database.GetUnitsFormatter()->FormatPoint(formatted, point, true);
    // The formatted point is taken apart at its blanks: "(1.5 2.0 0.0)" gives three parts. Any
    // other number of parts ends in false, with the caller's text untouched.
    QStringList parts = formatted.trimLeft("(").trimRight(")").split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;

    // The flag is one bit of POLARMODE, so it is tested with a mask. The other two parts stay as
    // the formatter wrote them.
    if (secondIsAngle && (odGetVar(OdVar::POLARMODE) & kRelativeAngles))
        parts[1] = QString::number(wholeDegreesFromBase(parts[1].toDouble(), database.get(OdVar::ANGBASE)));
    text = parts.join(' ');
    return true;
}
