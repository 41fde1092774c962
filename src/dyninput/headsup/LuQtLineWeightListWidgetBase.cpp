/*
 * Lists lineweights, each with a drawn bar, and applies a picked one to the control's objects, or
 * to CELWEIGHT when there are none. Changed variables only invalidate the list, and the next paint
 * refills it through Update. Each lineweight row carries its value as an integer, which a pick
 * reads back from the current row. Filling runs with the list's signals blocked, because a change
 * of the current row counts as a pick.
 */
#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"

#include "controls/lineweights/LuLineweightRows.h"

#include "dyninput/headsup/LuHeadsUpLists.h"
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/variables/OdVar.h"

#include <QMenu>

using namespace LuHeadsUpLists;

namespace {

constexpr char kOperation[] = "LINEWEIGHT_VALUE";
constexpr int kValueRole = Qt::UserRole;

} // namespace

CLuQtLineWeightListWidgetBase::CLuQtLineWeightListWidgetBase(QWidget* parent, CLuDatabase* database,
                                                             bool applyToCurrent, QMenu* menu)
    : QListWidget(parent), CLuUIControl(database, applyToCurrent), m_menu(menu)
{
    m_inches = odGetVar(OdVar::LWUNITS) == 0;
    setIconSize(QSize(32, 16));
    setToolTip(tr("LineWeight Control"));
    setMouseTracking(true);
    setStyleSheet(LuHeadsUpSettings::listStyleSheet());
    connect(this, &QListWidget::currentRowChanged, this, &CLuQtLineWeightListWidgetBase::on_item_activated);
}

QString CLuQtLineWeightListWidgetBase::getLWUnitsString(OdDb::LineWeight value) const
{
    return LuLineweightRows::text(value, m_inches);
}

int CLuQtLineWeightListWidgetBase::barThickness(OdDb::LineWeight value, double scale)
{
    return LuLineweightRows::barThickness(value, scale);
}

QPixmap CLuQtLineWeightListWidgetBase::createLineWeightPixmap(OdDb::LineWeight value, double scale, const QColor& ink)
{
    return LuLineweightRows::bar(value, scale, ink);
}

OdDb::LineWeight CLuQtLineWeightListWidgetBase::currentSetting()
{
    const CLuDatabase* database = GetLuDatabase();
    return database ? static_cast<OdDb::LineWeight>(database->get(OdVar::CELWEIGHT)) : OdDb::kLnWtByLayer;
}

bool CLuQtLineWeightListWidgetBase::OnGetLineweight(OdDb::LineWeight& value)
{
    // A stored value below kLnWtByLwDefault counts as none, and the drawing's current setting
    // stands in for it. The result of the shared check decides whether Update adds "*VARIES*".
    value = m_storedValue < OdDb::kLnWtByLwDefault ? currentSetting() : static_cast<OdDb::LineWeight>(m_storedValue);
    return LuLineweightRows::shared(GetIdArray(), value);
}

void CLuQtLineWeightListWidgetBase::Update()
{
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    // The list has been cleared by now, so without a database or while hidden it stays empty and
    // invalid, to be filled by a later paint.
    if (!CheckDatabase() || !isVisible())
        return;
    const QSignalBlocker quiet(this);
    // LWUNITS may have changed since the last filling, and the row texts depend on it.
    m_inches = odGetVar(OdVar::LWUNITS) == 0;

    OdDb::LineWeight current = OdDb::kLnWtByBlock;
    const bool uniform = OnGetLineweight(current);
    if (!uniform)
        addItem(tr("*VARIES*"));
    int remembered = -1;
    for (const auto& [value, text] : LuLineweightRows::rows(m_includeByBlockByLayer, !m_hideSpecialRows, m_inches)) {
        const QPixmap bar = createLineWeightPixmap(value, m_scale, palette().color(QPalette::Text));
        auto* row = new QListWidgetItem(QIcon(bar), text, this);
        row->setToolTip(text);
        row->setData(kValueRole, static_cast<int>(value));
        if (value == current)
            remembered = this->row(row);
    }
    // Row 0 is "*VARIES*" when the values differ. It also serves when the shared value has no row,
    // where remembered is still -1.
    setCurrentRow(uniform ? std::max(remembered, 0) : 0);
    m_invalid = false;
}

OdDb::LineWeight CLuQtLineWeightListWidgetBase::getCurrentValue()
{
    int value = m_storedValue;
    if (const QListWidgetItem* row = currentItem()) {
        const QVariant data = row->data(kValueRole);
        // The "*VARIES*" row has no data and reads as ByBlock here; on_item_activated turns that
        // row away before asking.
        value = data.isValid() ? data.toInt() : OdDb::kLnWtByBlock;
    }
    return value <= kNoValue ? currentSetting() : static_cast<OdDb::LineWeight>(value);
}

void CLuQtLineWeightListWidgetBase::setCurrentValue(OdDb::LineWeight value)
{
    m_storedValue = value;
    Invalidate();
}

void CLuQtLineWeightListWidgetBase::updateScale(double scale)
{
    // An unchanged scale would only draw the same bars again.
    if (scale == m_scale)
        return;
    m_scale = scale;
    Update();
}

void CLuQtLineWeightListWidgetBase::OnSetLineweight(OdDb::LineWeight value)
{
    CLuDatabase* database = GetLuDatabase();
    const QSignalBlocker quiet(this);
    const OdDbObjectIdArray& ids = GetIdArray();
    // CELWEIGHT is touched only when there are no objects, and not at all for a control limited to
    // the selection.
    if (ids.empty()) {
        if (!m_selectionOnly && database)
            database->set(OdVar::CELWEIGHT, static_cast<int>(value));
        return;
    }
    LuLineweightRows::write(ids, value);
}

void CLuQtLineWeightListWidgetBase::on_item_activated(int row)
{
    const QListWidgetItem* picked = item(row);
    // The "*VARIES*" row stands for no value, so choosing it changes nothing.
    if (!picked || !picked->data(kValueRole).isValid())
        return;
    announce(kOperation, true);
    ValueModified();
    // The current row has already moved to the picked one when currentRowChanged arrives, so this
    // reads the new value.
    const OdDb::LineWeight value = getCurrentValue();
    OnSetLineweight(value);
    // Sent once the value is applied but before the operation is announced as ended. The signal
    // blocker in OnSetLineweight is gone by then; inside its scope this signal would be lost.
    emit lineWeightChanged(value);
    announce(kOperation, false);
}

void CLuQtLineWeightListWidgetBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == "CELWEIGHT" || name == "CLAYER")
        Invalidate();
}

void CLuQtLineWeightListWidgetBase::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name == "LWUNITS")
        Invalidate();
}

void CLuQtLineWeightListWidgetBase::paintEvent(QPaintEvent* event)
{
    if (!IsValid())
        Update();
    QListWidget::paintEvent(event);
}

void CLuQtLineWeightListWidgetBase::showEvent(QShowEvent* event)
{
    // Forces a refill at the next paint, so the list opens with the present selection and
    // settings.
    Invalidate();
    // The theme may have changed since the last opening.
    if (const QString style = LuHeadsUpSettings::listStyleSheet(); style != styleSheet())
        setStyleSheet(style);
    QListWidget::showEvent(event);
}

void CLuQtLineWeightListWidgetBase::UpdateSize()
{
    if (!m_menu)
        return;
    // Ten rows give 160 pixels; thirteen would need 208 and are held at 200, with the menu 7
    // pixels taller.
    const int height = std::min(16 * count(), 200);
    setFixedHeight(height);
    m_menu->resize(m_menu->width(), height + 7);
}
