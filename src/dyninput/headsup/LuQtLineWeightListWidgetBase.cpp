#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"

#include "dyninput/headsup/LuHeadsUpLists.h"
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbLineWeights.h"
#include "sdk/database/variables/OdVar.h"

#include <QMenu>
#include <QPainter>

using namespace LuHeadsUpLists;

namespace {

constexpr char kOperation[] = "LINEWEIGHT_VALUE";
constexpr int kValueRole = Qt::UserRole;

/// The named values first, then the widths.
constexpr OdDb::LineWeight kNamedLineweights[] = {OdDb::kLnWtByBlock, OdDb::kLnWtByLayer, OdDb::kLnWtByLwDefault};

} // namespace

CLuQtLineWeightListWidgetBase::CLuQtLineWeightListWidgetBase(QWidget* parent, CLuDatabase* database,
                                                             bool applyToCurrent, QMenu* menu)
    : QListWidget(parent), CLuUIControl(database, applyToCurrent), m_menu(menu)
{
    for (const OdDb::LineWeight named : kNamedLineweights)
        m_lineweights.append(named);
    for (const int width : OdDb::kLineWeightWidths)
        m_lineweights.append(static_cast<OdDb::LineWeight>(width));
    m_inches = odGetVar(OdVar::LWUNITS) == 0;
    setIconSize(QSize(32, 16));
    setToolTip(tr("LineWeight Control"));
    setMouseTracking(true);
    setStyleSheet(LuHeadsUpSettings::listStyleSheet());
    connect(this, &QListWidget::currentRowChanged, this, &CLuQtLineWeightListWidgetBase::on_item_activated);
}

QString CLuQtLineWeightListWidgetBase::getLWUnitsString(OdDb::LineWeight value) const
{
    switch (value) {
    case OdDb::kLnWtByLwDefault:
        return tr("Default");
    case OdDb::kLnWtByBlock:
        return "ByBlock";
    case OdDb::kLnWtByLayer:
        return "ByLayer";
    default:
        break;
    }
    if (m_inches)
        return QString("%1%2").arg(static_cast<int>(value) / 2540.0, 0, 'f', 3).arg('"');
    return QString("%1%2").arg(static_cast<int>(value) / 100.0, 0, 'f', 2).arg(" mm");
}

int CLuQtLineWeightListWidgetBase::barThickness(OdDb::LineWeight value, double scale)
{
    if (value < 0)
        return 1;
    return std::max(static_cast<int>(std::trunc((static_cast<int>(value) / 211.0 * scale) * 14 - 2)), 1);
}

QPixmap CLuQtLineWeightListWidgetBase::createLineWeightPixmap(OdDb::LineWeight value, double scale, const QColor& ink)
{
    QPixmap bar(32, 14);
    bar.fill(Qt::transparent);
    const int thickness = barThickness(value, scale);
    QPainter painter(&bar);
    painter.fillRect(QRect(0, 8 - thickness / 2, 32, thickness), ink);
    return bar;
}

OdDb::LineWeight CLuQtLineWeightListWidgetBase::currentSetting()
{
    const CLuDatabase* database = GetLuDatabase();
    return database ? static_cast<OdDb::LineWeight>(database->get(OdVar::CELWEIGHT)) : OdDb::kLnWtByLayer;
}

bool CLuQtLineWeightListWidgetBase::OnGetLineweight(OdDb::LineWeight& value)
{
    value = m_storedValue < OdDb::kLnWtByLwDefault ? currentSetting() : static_cast<OdDb::LineWeight>(m_storedValue);
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int index = 0; index < ids.size(); ++index) {
        const OdDbEntityPtr entity = ids[index].openAs<OdDbEntity>();
        if (!entity)
            continue;
        if (isDynamicConstraint(*entity))
            return false;
        if (index == 0)
            value = entity->lineWeight();
        else if (entity->lineWeight() != value)
            return false;
    }
    return true;
}

void CLuQtLineWeightListWidgetBase::Update()
{
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    if (!CheckDatabase() || !isVisible())
        return;
    const QSignalBlocker quiet(this);
    m_inches = odGetVar(OdVar::LWUNITS) == 0;

    OdDb::LineWeight current = OdDb::kLnWtByBlock;
    const bool uniform = OnGetLineweight(current);
    if (!uniform)
        addItem(tr("*VARIES*"));
    int remembered = -1;
    for (int index = 0; index < m_lineweights.size(); ++index) {
        const OdDb::LineWeight value = m_lineweights[index];
        if (index < 2 && !m_includeByBlockByLayer)
            continue;
        const QString text = getLWUnitsString(value);
        if (m_hideSpecialRows && (text == "ByLayer" || text == "ByBlock" || text == tr("Default")))
            continue;
        const QPixmap bar = createLineWeightPixmap(value, m_scale, palette().color(QPalette::Text));
        auto* row = new QListWidgetItem(QIcon(bar), text, this);
        row->setToolTip(text);
        row->setData(kValueRole, static_cast<int>(value));
        if (value == current)
            remembered = this->row(row);
    }
    setCurrentRow(uniform ? std::max(remembered, 0) : 0);
    m_invalid = false;
}

OdDb::LineWeight CLuQtLineWeightListWidgetBase::getCurrentValue()
{
    int value = m_storedValue;
    if (const QListWidgetItem* row = currentItem()) {
        const QVariant data = row->data(kValueRole);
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
    if (ids.empty()) {
        if (!m_selectionOnly && database)
            database->set(OdVar::CELWEIGHT, static_cast<int>(value));
        return;
    }
    for (const OdDbObjectId id : ids) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        if (entity && !isDynamicConstraint(*entity))
            entity->setLineWeight(value, true);
    }
}

void CLuQtLineWeightListWidgetBase::on_item_activated(int row)
{
    const QListWidgetItem* picked = item(row);
    // The "*VARIES*" row stands for no value, so choosing it changes nothing.
    if (!picked || !picked->data(kValueRole).isValid())
        return;
    announce(kOperation, true);
    ValueModified();
    const OdDb::LineWeight value = getCurrentValue();
    OnSetLineweight(value);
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
    const int height = std::min(16 * count(), 200);
    setFixedHeight(height);
    m_menu->resize(m_menu->width(), height + 7);
}
