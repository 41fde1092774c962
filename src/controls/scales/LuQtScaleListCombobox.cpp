/*
 * Shows the scale of a layout viewport in an editable drop-down and writes a chosen or typed scale
 * back to viewports. Update fills the list and has setCurrentWorkingScaleIndex pick what to show,
 * with signals blocked; a row changed otherwise ends in setCurrentScale, which writes. Return goes
 * through onEditTextChanged, which parses the text, adds it to the drawing's scales, applies it by
 * name and rebuilds. The writing methods read the current text, not the row. A modified viewport
 * calls Update, so the box's own writes rebuild it as well.
 */
#include "controls/scales/LuQtScaleListCombobox.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "controls/LuDrawingComboBox.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/OdDbViewport.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <cmath>

namespace {

/// Two factors closer than this are one scale.
constexpr double kSameFactor = 1e-6;
constexpr double kNoScale = -2;

QString scaleToFitText()
{
    return QCoreApplication::translate("CLuQtScaleListCombobox", "Scale to fit");
}

std::vector<CLuString> availableScales(CLuDatabase& database)
{
    std::vector<CLuString> names;
    CLuObjectAnnotationContext(database.activeViewportId()).GetScales(names, CLuObjectAnnotationContext::kAvailable);
    return names;
}

/// What a viewport shows: its factor, and its annotation scale by name and factor.
struct ViewportScale {
    double custom = 0;
    CLuString annotation;
    double annotationFactor = 1;
};

// Gives nothing both for an object that is no viewport and for a viewport without an annotation
// scale; the box then falls back to CANNOSCALE.
std::optional<ViewportScale> scaleOf(OdDbObjectId id)
{
    const auto viewport = id.openAs<OdDbViewport>();
    const OdDbAnnotationScalePtr annotation = viewport ? viewport->annotationScale() : nullptr;
    if (!annotation)
        return std::nullopt;
    return ViewportScale{viewport->customScale(), annotation->getName(), annotation->getScale()};
}

// Other selected objects are left out. The order of the selection is kept, as the first viewport
// is the one shown.
OdDbObjectIdArray selectedViewports()
{
    OdDbObjectIdArray viewports;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return viewports;
    for (const OdDbObjectId id : document->GetSelectionSet()->GetIds()) {
        if (id.openAs<OdDbViewport>())
            viewports.append(id);
    }
    return viewports;
}

bool isFinitePositive(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

CLuQtScaleListCombobox::CLuQtScaleListCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting)
{
    setEditable(true);
    setProperty("preventLoseFocus", true);
    setProperty("preventAutoEnable", true);
    installEventFilter(this);
    // Return is taken in the field itself: left to the field, the box would also list the text typed as an entry of
    // its own, a refused one too, and choose it, which applies a typed existing scale a second time.
    lineEdit()->installEventFilter(this);
    // Qt's own completer for an editable box could turn a typed 1:5 into a listed 1:50.
    setCompleter(nullptr);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtScaleListCombobox::on_item_activated);
    connect(this, &QComboBox::textHighlighted, this, &CLuQtScaleListCombobox::ShowToolTip);
    applyStyleSheet();
}

void CLuQtScaleListCombobox::applyStyleSheet()
{
    const QPalette colors = palette();
    const QColor text = colors.color(QPalette::Text);
    const QColor background = colors.color(QPalette::Base);
    QString sheet =
        QStringLiteral("QComboBox { color: %1; background-color: %2; } ").arg(text.name(), background.name());
    if (GetLuSystemServices()->IsDarkTheme())
        sheet += QStringLiteral("QComboBox:disabled { color: %1; background-color: %2; }")
                     .arg(colors.color(QPalette::Disabled, QPalette::Text).name(), background.name());
    else
        sheet += QStringLiteral("QComboBox:disabled { color: #787878; background-color: #F0F0F0; }");
    setStyleSheet(sheet);
}

bool CLuQtScaleListCombobox::isModelTab()
{
    const CLuDatabase* database = GetLuDatabase();
    return database && database->IsModelLayoutActive();
}

void CLuQtScaleListCombobox::Update()
{
    {
        // Without this, filling the list on a layout would choose row 0 and so set the viewports
        // to fit.
        const CLuBlockedSignals blocked(this);
        loadScaleList();
        if (isModelTab()) {
            setEnabled(false);
            setCurrentIndex(0);
        }
    }
    m_invalid = false;
}

void CLuQtScaleListCombobox::loadScaleList()
{
    clear();
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    const std::vector<CLuString> names = availableScales(*database);
    // Has to be row 0, which other methods choose by number; as the first row added, it is also
    // the current one when there are no scales.
    addItem(scaleToFitText());
    for (const CLuString& name : names)
        addItem(name);
    if (!names.empty())
        setCurrentWorkingScaleIndex();
}

// Callers have to block signals, or the row chosen here would be written to the viewports. On a
// layout the source is the active viewport while working inside one, else the first selected
// viewport; on the model tab, or when the selection holds no viewport, it is CANNOSCALE.
void CLuQtScaleListCombobox::setCurrentWorkingScaleIndex()
{
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    std::optional<ViewportScale> viewport;
    if (!database->get(OdVar::TILEMODE)) {
        if (database->GetActiveBlockId() == database->getModelSpaceId()) {
            viewport = scaleOf(database->activeViewportId());
        } else {
            const OdDbObjectIdArray selected = selectedViewports();
            const CLuDocument* document = ACTIVE_DOCUMENT();
            const bool nothingSelected = !document || document->GetSelectionSet()->GetIds().empty();
            // CVPORT 1 is the sheet itself. With nothing selected there is no viewport whose scale
            // could be shown, so the first row stands in.
            if (nothingSelected && database->get(OdVar::CVPORT) == 1) {
                setCurrentIndex(0);
                return;
            }
            if (!selected.empty())
                viewport = scaleOf(selected.first());
        }
    }

    CLuString name = database->get(OdVar::CANNOSCALE);
    const std::vector<CLuString> names = availableScales(*database);
    if (viewport) {
        // The viewport's factor decides, not the name of its annotation scale. For 0.02 a listed
        // 1:50 matches; when the annotation scale has that factor as well, its own name is shown,
        // which settles it between two scales of one factor. Without a match the factor is shown
        // as a number, 0.03 as 0.0300 at a LUPREC of 4.
        const auto matching = std::find_if(names.begin(), names.end(), [&](const CLuString& each) {
            return std::abs(CLuObjectAnnotationContext::GetScaleValue(database, each) - viewport->custom) <=
                   kSameFactor;
        });
        if (matching == names.end())
            name = QString::number(viewport->custom, 'f', database->get(OdVar::LUPREC));
        else
            name = std::abs(viewport->custom - viewport->annotationFactor) <= kSameFactor ? viewport->annotation
                                                                                          : *matching;
    }

    const int row = findData(QVariant(QString(name)), Qt::DisplayRole, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (row >= 0 && std::find(names.begin(), names.end(), name) != names.end())
        setCurrentIndex(row);
    else if (!name.isEmpty())
        lineEdit()->setText(name);
}

void CLuQtScaleListCombobox::setCurrentScale(bool apply, double)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database || isModelTab() || !apply)
        return;
    OdDbObjectIdArray targets;
    // Inside a viewport that one alone is set; on the sheet it is the selected ones, and without
    // any the loop below does nothing.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (document && CLuUtils::IsModelModeActive(document->GetDatabase()))
        targets.append(database->activeViewportId());
    else
        targets = selectedViewports();

    // Each write rebuilds the box, so the text is read once, before the first.
    const QString text = currentText();
    const bool toFit = text.compare(scaleToFitText(), Qt::CaseInsensitive) == 0;
    const OdDbAnnotationScalePtr scale = toFit ? nullptr : CLuObjectAnnotationContext::GetByName(database, text);
    if (!toFit && !scale)
        return;
    for (const OdDbObjectId target : targets) {
        database->startUndoRecord(QStringLiteral("VIEWPORT SCALE"));
        const auto viewport = target.openAs<OdDbViewport>(OdDb::kForWrite);
        if (!viewport)
            continue;
        if (toFit) {
            viewport->setStandardScale(OdDbViewport::kScaleToFit);
        } else {
            // Both are set, so that setCurrentWorkingScaleIndex finds equal factors and shows this
            // scale's name; 1:50 gives a factor of 0.02.
            viewport->setAnnotationScale(scale);
            viewport->setCustomScale(scale->getScale());
        }
    }
}

std::optional<std::pair<double, double>> CLuQtScaleListCombobox::ParseCustomScale(const QString& text)
{
    const auto bothUsable = [](double paper, double drawing) -> std::optional<std::pair<double, double>> {
        // Zero, negative and endless units make no scale.
        if (isFinitePositive(paper) && isFinitePositive(drawing))
            return std::pair(paper, drawing);
        return std::nullopt;
    };
    for (const QChar separator : {u'/', u':'}) {
        const QStringList parts = text.split(separator);
        if (parts.size() == 2)
            return bothUsable(parts[0].trimmed().toDouble(), parts[1].trimmed().toDouble());
    }
    // One number is a factor: so many paper units to one drawing unit.
    return bothUsable(text.trimmed().toDouble(), 1);
}

void CLuQtScaleListCombobox::onEditTextChanged()
{
    CLuDatabase* database = GetLuDatabase();
    const QString text = currentText();
    const auto units = ParseCustomScale(text);
    if (!database || !units)
        return;
    {
        // The typed text becomes the scale's name, by which setCurrentScale then looks it up, so
        // the adding comes first.
        CLuScaleList list(database, CLuObjectAnnotationContext::m_bXRefScales, true);
        list.AddScale(database, {text, units->first, units->second, false, {}});
    }
    setCurrentScale(true);
    Update();
}

double CLuQtScaleListCombobox::getCurrentScale()
{
    const QString text = currentText();
    const CLuDatabase* database = GetLuDatabase();
    if (const auto list = database ? database->getScaleListDictionaryId(true).openAs<OdDbDictionary>() : nullptr) {
        for (const auto& [key, entry] : list->entries()) {
            if (const auto scale = OdDbScale::cast(entry.open()); scale && QString(scale->scaleName()) == text)
                return scale->scale();
        }
    }
    // Text such as 1:30 that names no listed scale is no plain number either, so it gives -2, as
    // do 0 and "Scale to fit".
    const double number = text.toDouble();
    return number != 0 ? number : kNoScale;
}

void CLuQtScaleListCombobox::updateControl()
{
    // Signals are not blocked here; a row change reaches setCurrentScale, which does nothing on
    // the model tab.
    if (isModelTab()) {
        setEnabled(false);
        setCurrentIndex(0);
    }
}

void CLuQtScaleListCombobox::on_item_activated(int)
{
    setCurrentScale(true);
}

void CLuQtScaleListCombobox::ShowToolTip(const QString& text)
{
    QToolTip::showText(QCursor::pos(), text);
}

bool CLuQtScaleListCombobox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onEditTextChanged();
            return true;
        }
        // Shift pressed by itself is dropped; a colon typed with it still arrives as a key press
        // of its own.
        if (key == Qt::Key_Shift)
            return true;
    }
    return CLuQtComboBox::eventFilter(watched, event);
}

void CLuQtScaleListCombobox::paintEvent(QPaintEvent* event)
{
    // A stale list is rebuilt before it is drawn, so the old scale is not painted.
    if (!IsValid())
        Update();
    CLuQtComboBox::paintEvent(event);
}

void CLuQtScaleListCombobox::showEvent(QShowEvent* event)
{
    // Has the next paint rebuild the list, which catches changes made while the box was hidden.
    Invalidate();
    CLuQtComboBox::showEvent(event);
}

void CLuQtScaleListCombobox::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name != QLatin1String("CVPORT"))
        return;
    // The list stays as it is; only the scale shown is chosen again, and that must not be written
    // to the viewports.
    const CLuBlockedSignals blocked(this);
    setCurrentWorkingScaleIndex();
}

void CLuQtScaleListCombobox::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    if (!object->isErased() && OdDbViewport::cast(object))
        Update();
}

CLuQtScaleListComboboxPreview::CLuQtScaleListComboboxPreview(QWidget* parent, CLuDatabase* database,
                                                             bool currentSetting)
    : CLuQtScaleListCombobox(parent, database, currentSetting)
{
    setToolTip({});
}
