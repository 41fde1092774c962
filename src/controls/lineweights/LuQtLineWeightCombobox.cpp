/*
 * Fills a drop-down with lineweight rows and keeps its current row in step with a value that a
 * derived class supplies. A relevant change in the drawing marks the list stale; Update rebuilds
 * it and asks OnGetLineweight which row to choose. A choice runs the other way: the index signal
 * reaches on_item_activated, which reads the weight and hands it to OnSetLineweight. Rebuilds and
 * writes to the drawing block the box's signals, so that a refresh does not come back as a choice.
 */
#include "controls/lineweights/LuQtLineWeightCombobox.h"

#include "controls/LuModelessOperation.h"
#include "controls/lineweights/LuLineweightRows.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include <QDialog>

CLuQtLineWeightComboboxBase::CLuQtLineWeightComboboxBase(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuDrawingComboBox(parent, database, currentSetting), m_inches(odGetVar(OdVar::LWUNITS) == 0)
{
    setIconSize({32, 16});
    // Qt sends this signal for changes made by code too, hence the blocked signals in Update, and
    // sends none when the current row is picked again.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuQtLineWeightComboboxBase::on_item_activated);
    setToolTip(tr("LineWeight Control"));
}

QString CLuQtLineWeightComboboxBase::getLWUnitsString(OdDb::LineWeight weight, bool inches)
{
    return LuLineweightRows::text(weight, inches);
}

QPixmap CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight weight, double scale, bool black)
{
    return LuLineweightRows::bar(weight, scale, black ? Qt::black : Qt::white);
}

void CLuQtLineWeightComboboxBase::setCurrentValue(OdDb::LineWeight weight)
{
    m_ownValue = weight;
    Invalidate();
}

OdDb::LineWeight CLuQtLineWeightComboboxBase::getCurrentValue()
{
    // The current row wins, then the own value, then CELWEIGHT, so a box with an empty list still
    // has an answer. ByLayer, ByBlock and Default are -1, -2 and -3, so each of them passes the
    // test against kNotSet, -4.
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
        // The list is emptied before the checks, and the early return leaves m_invalid alone, so a
        // stale box that is hidden stays stale.
        const CLuBlockedSignals blocked(this);
        clear();
    }
    if (!CheckDatabase() || !isVisible())
        return;

    // The first row added to an empty QComboBox becomes current and signals it; unblocked, that
    // would count as a choice and be written.
    const CLuBlockedSignals blocked(this);
    m_inches = odGetVar(OdVar::LWUNITS) == 0;
    OdDb::LineWeight shown = OdDb::kLnWtByBlock;
    const bool uniform = OnGetLineweight(shown);
    // ByLayer is drawn as thick as the current layer's lines.
    const OdDb::LineWeight byLayerBar = shown == OdDb::kLnWtByLayer ? currentLayerWeight() : OdDb::kLnWtByLayer;

    if (m_customText)
        addItem(m_blankCustomText ? QStringLiteral(" ") : tr("<Active>"));
    // Stays 0 when no row has the value shown, as with a dialog's picker still at kNotSet; the
    // custom entry, if there is one, is that row.
    int chosen = 0;
    const bool black = !drawsWhite();
    for (const auto& [weight, text] : LuLineweightRows::rows(m_bShowByBlockByLayer, !m_bSkipNamedEntries, m_inches)) {
        const OdDb::LineWeight barWeight = weight == OdDb::kLnWtByLayer ? byLayerBar : weight;
        // The data is what getCurrentValue reads back: 25 for 0.25 mm, whichever unit the text is
        // in.
        addItem(QIcon(createLineWeightPixmap(barWeight, m_scale, black)), text, int(weight));
        if (weight == shown)
            chosen = count() - 1;
    }
    // The varies row has no data and is added last, and it overrides a match found above.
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
    // The choice is read first: the message about locked objects may let the box refresh, which puts the varies row
    // in its place.
    const OdDb::LineWeight weight = getCurrentValue();
    const CLuModelessOperation operation("LINEWEIGHT_VALUE");
    ValueModified();
    OnSetLineweight(weight);
    emit lineWeightChanged(weight);
}

bool CLuQtLineWeightComboboxBase::readFromObjects(OdDb::LineWeight& weight)
{
    const CLuDatabase* database = GetLuDatabase();
    // An own value of -3 (Default) or more replaces CELWEIGHT as the weight passed to shared;
    // kNotSet, -4, does not.
    weight = m_ownValue >= OdDb::kLnWtByLwDefault ? m_ownValue
                                                  : static_cast<OdDb::LineWeight>(database->get(OdVar::CELWEIGHT));
    return LuLineweightRows::shared(GetIdArray(), weight);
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
    LuLineweightRows::write(ids, weight);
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
    // Qt calls slots in the order they were connected, so the base class has handled the choice
    // before onSetFocus runs.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtStandardLineWeightCombobox::onSetFocus);
}
