#include "controls/lineweights/LuQtLineWeightCombobox.h"

#include "controls/LuModelessOperation.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbLineWeights.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

#include <QDialog>
#include <QPainter>

namespace {

/// The named values first, then the widths.
constexpr OdDb::LineWeight kNamedWeights[] = {OdDb::kLnWtByBlock, OdDb::kLnWtByLayer, OdDb::kLnWtByLwDefault};

constexpr QSize kBarSize{32, 14};
constexpr double kWidest = 211;
constexpr double kHundredthsPerInch = 2540;

bool isConstraint(const OdDbEntity& entity)
{
    const auto* dimension = OdDbDimension::cast(&entity).get();
    return dimension && dimension->isConstraintDynamic();
}

QString defaultText()
{
    return QCoreApplication::translate("CLuQtLineWeightComboboxBase", "Default");
}

} // namespace

CLuQtLineWeightComboboxBase::CLuQtLineWeightComboboxBase(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuDrawingComboBox(parent, database, currentSetting), m_inches(odGetVar(OdVar::LWUNITS) == 0)
{
    for (const OdDb::LineWeight named : kNamedWeights)
        m_weights.append(named);
    for (const int width : OdDb::kLineWeightWidths)
        m_weights.append(static_cast<OdDb::LineWeight>(width));
    setIconSize({32, 16});
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuQtLineWeightComboboxBase::on_item_activated);
    setToolTip(tr("LineWeight Control"));
}

QString CLuQtLineWeightComboboxBase::getLWUnitsString(OdDb::LineWeight weight, bool inches)
{
    switch (weight) {
    case OdDb::kLnWtByLwDefault:
        return defaultText();
    case OdDb::kLnWtByBlock:
        return QStringLiteral("ByBlock");
    case OdDb::kLnWtByLayer:
        return QStringLiteral("ByLayer");
    default:
        break;
    }
    if (inches)
        return QStringLiteral("%1%2").arg(int(weight) / kHundredthsPerInch, 0, 'f', 3).arg(QStringLiteral("\""));
    return QStringLiteral("%1%2").arg(int(weight) / 100.0, 0, 'f', 2).arg(QStringLiteral(" mm"));
}

QPixmap CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight weight, double scale, bool black)
{
    const double fraction = int(weight) / kWidest * scale;
    QPixmap bar(kBarSize);
    bar.fill(Qt::transparent);
    const int rows = std::max(1, static_cast<int>(fraction * kBarSize.height() - 2));
    QPainter painter(&bar);
    painter.fillRect(0, 8 - rows / 2, kBarSize.width(), rows, black ? Qt::black : Qt::white);
    return bar;
}

void CLuQtLineWeightComboboxBase::setCurrentValue(OdDb::LineWeight weight)
{
    m_ownValue = weight;
    Invalidate();
}

OdDb::LineWeight CLuQtLineWeightComboboxBase::getCurrentValue()
{
    if (currentIndex() >= 0) {
        const QVariant data = currentData();
        return data.isValid() ? static_cast<OdDb::LineWeight>(data.toInt()) : OdDb::kLnWtByBlock;
    }
    if (m_ownValue > kNotSet)
        return m_ownValue;
    const CLuDatabase* database = GetLuDatabase();
    return database ? static_cast<OdDb::LineWeight>(database->get(OdVar::CELWEIGHT)) : OdDb::kLnWtByBlock;
}

bool CLuQtLineWeightComboboxBase::isCustomSelected() const
{
    return currentIndex() >= 0 && m_customText && !currentData().isValid();
}

void CLuQtLineWeightComboboxBase::updateScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    Update();
}

OdDb::LineWeight CLuQtLineWeightComboboxBase::currentLayerWeight()
{
    const CLuDatabase* database = GetLuDatabase();
    const auto layer = database->get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>();
    if (!layer)
        return OdDb::kLnWtByLayer;
    return database->IsModelLayoutActive() ? layer->lineWeight() : layer->lineWeight(database->activeViewportId());
}

bool CLuQtLineWeightComboboxBase::drawsWhite() const
{
    // Dialogs keep a light background in the dark theme.
    return !qobject_cast<QDialog*>(window()) && GetLuSystemServices()->IsDarkTheme();
}

void CLuQtLineWeightComboboxBase::Update()
{
    {
        const CLuBlockedSignals blocked(this);
        clear();
    }
    if (!CheckDatabase() || !isVisible())
        return;

    const CLuBlockedSignals blocked(this);
    m_inches = odGetVar(OdVar::LWUNITS) == 0;
    OdDb::LineWeight shown = OdDb::kLnWtByBlock;
    const bool uniform = OnGetLineweight(shown);
    // ByLayer is drawn as thick as the current layer's lines.
    const OdDb::LineWeight byLayerBar = shown == OdDb::kLnWtByLayer ? currentLayerWeight() : OdDb::kLnWtByLayer;

    if (m_customText)
        addItem(m_blankCustomText ? QStringLiteral(" ") : tr("<Active>"));
    int chosen = 0;
    const bool black = !drawsWhite();
    for (int position = 0; position < m_weights.size(); ++position) {
        const OdDb::LineWeight weight = m_weights[position];
        if (position < 2 && !m_bShowByBlockByLayer)
            continue;
        const QString text = getLWUnitsString(weight, m_inches);
        if (m_bSkipNamedEntries && weight < 0)
            continue;
        const OdDb::LineWeight barWeight = weight == OdDb::kLnWtByLayer ? byLayerBar : weight;
        addItem(QIcon(createLineWeightPixmap(barWeight, m_scale, black)), text, int(weight));
        if (weight == shown)
            chosen = count() - 1;
    }
    if (!uniform) {
        addItem(GetVARIESString());
        chosen = count() - 1;
    }
    setCurrentIndex(chosen);
    m_invalid = false;
}

void CLuQtLineWeightComboboxBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("CELWEIGHT") || name == QLatin1String("CLAYER"))
        Invalidate();
}

void CLuQtLineWeightComboboxBase::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("LWUNITS"))
        Invalidate();
}

void CLuQtLineWeightComboboxBase::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    CLuUIControl::objectModified(database, object);
    if (IsValid() && object->isKindOf(OdDbLayerTableRecord::desc()))
        Invalidate();
}

void CLuQtLineWeightComboboxBase::on_item_activated(int)
{
    const CLuModelessOperation operation("LINEWEIGHT_VALUE");
    ValueModified();
    const OdDb::LineWeight weight = getCurrentValue();
    OnSetLineweight(weight);
    emit lineWeightChanged(weight);
}

bool CLuQtLineWeightComboboxBase::readFromObjects(OdDb::LineWeight& weight)
{
    const CLuDatabase* database = GetLuDatabase();
    weight = m_ownValue >= OdDb::kLnWtByLwDefault ? m_ownValue
                                                  : static_cast<OdDb::LineWeight>(database->get(OdVar::CELWEIGHT));
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int position = 0; position < ids.size(); ++position) {
        const auto entity = ids[position].openAs<OdDbEntity>();
        if (!entity)
            continue;
        if (isConstraint(*entity))
            return false;
        if (position == 0)
            weight = entity->lineWeight();
        else if (entity->lineWeight() != weight)
            return false;
    }
    return true;
}

void CLuQtLineWeightComboboxBase::writeToObjects(OdDb::LineWeight weight)
{
    CLuDatabase* database = GetLuDatabase();
    const CLuControlTransaction transaction(database);
    const CLuBlockedSignals blocked(this);
    const OdDbObjectIdArray& ids = GetIdArray();
    if (ids.empty()) {
        if (!m_selectionOnly && database)
            database->set(OdVar::CELWEIGHT, weight);
        return;
    }
    for (const OdDbObjectId id : ids) {
        const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        if (entity && !isConstraint(*entity))
            entity->setLineWeight(weight, true);
    }
}

CLuQtLineWeightCombobox::CLuQtLineWeightCombobox(QWidget* parent, CLuDatabase* database)
    : CLuQtLineWeightComboboxBase(parent, database, false)
{}

bool CLuQtLineWeightCombobox::OnGetLineweight(OdDb::LineWeight& weight)
{
    weight = m_ownValue;
    return true;
}

CLuQtStandardLineWeightCombobox::CLuQtStandardLineWeightCombobox(QWidget* parent, CLuDatabase* database)
    : CLuQtLineWeightComboboxBase(parent, database, true)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtStandardLineWeightCombobox::onSetFocus);
}
