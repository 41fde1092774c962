/*
 * Lists a drawing's named print styles and turns a chosen row into a style name for setPlotStyle.
 * A changed row goes to on_currentIndexChanged, which stores the text and applies it, or, for
 * "Other...", has chooseFromTable run later. That method ends by choosing a row itself, so its
 * result takes the same path as a click. Meanwhile m_styleName still holds the style chosen
 * before, the one to return to on cancel.
 */
#include "controls/plotstyles/LuQtPlotStyleComboBox.h"

#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuByNames.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "widgets/combos/LuDialogForList.h"

const CLuString CLuQtPlotStyleComboBoxBase::kByBlock = QStringLiteral("ByBlock");
const CLuString CLuQtPlotStyleComboBoxBase::kByLayer = QStringLiteral("ByLayer");
const CLuString CLuQtPlotStyleComboBoxBase::kByColor = QStringLiteral("ByColor");

CLuQtPlotStyleComboBoxBase::CLuQtPlotStyleComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting,
                                                       bool byLayer, bool byBlock)
    : CLuDrawingComboBox(parent, database, currentSetting), m_byLayer(byLayer), m_byBlock(byBlock)
{
    setInsertPolicy(QComboBox::InsertAlphabetically);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuQtPlotStyleComboBoxBase::on_currentIndexChanged);
    setToolTip(tr("PrintStyle Control"));
}

bool CLuQtPlotStyleComboBoxBase::usesNamedStyles()
{
    const CLuDatabase* database = GetLuDatabase();
    // PSTYLEMODE is set while the drawing's print styles go by colour.
    return database && !database->get(OdVar::PSTYLEMODE);
}

bool CLuQtPlotStyleComboBoxBase::isVaries(const OdDbObjectIdArray& ids)
{
    if (ids.empty())
        return false;
    const auto first = ids.first().openAs<OdDbEntity>();
    const OdString reference = first ? first->plotStyleName() : OdString();
    // Comparing with the first is enough, and case does not count; a single object never varies.
    for (int position = 1; position < ids.size(); ++position) {
        const auto entity = ids[position].openAs<OdDbEntity>();
        if (entity && entity->plotStyleName().iCompare(reference) != 0)
            return true;
    }
    return false;
}

void CLuQtPlotStyleComboBoxBase::setPlotStyleName(const CLuString& name)
{
    // Update does nothing while the box is hidden, so an empty list is filled here to let a style
    // be set before the box is shown.
    if (count() == 0)
        addItems();
    const int index = findText(name);
    if (index < 0)
        return;
    // A new row stores the name through on_currentIndexChanged; the current one sends no signal,
    // so the name is stored here.
    if (index != currentIndex())
        setCurrentIndex(index);
    else
        m_styleName = name;
}

void CLuQtPlotStyleComboBoxBase::addItems()
{
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    const CLuBlockedSignals blocked(this);
    if (m_customText)
        addItem(QStringLiteral(" "));
    if (!usesNamedStyles()) {
        addItem(CLuUtils::cvtByNameToDisplayName(kByColor));
        return;
    }
    if (m_byBlock)
        addItem(CLuUtils::cvtByNameToDisplayName(kByBlock));
    if (m_byLayer)
        addItem(CLuUtils::cvtByNameToDisplayName(kByLayer));
    const auto names = database->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>();
    if (!names)
        return;
    // Entries named ByBlock and ByLayer are passed over, since the flags above decide on those
    // rows.
    for (const auto& [name, entry] : names->entries()) {
        if (name.iCompare(kByBlock) != 0 && name.iCompare(kByLayer) != 0)
            addItem(name);
    }
    // Has to stay the last row: it is recognised by its position, not its text.
    addItem(tr("Other..."));
}

void CLuQtPlotStyleComboBoxBase::Update()
{
    if (!isVisible())
        return;
    QString text = currentText();
    {
        const CLuBlockedSignals blocked(this);
        clear();
    }
    if (!GetLuDatabase())
        return;
    setEnabled(usesNamedStyles());
    addItems();
    changeCurrent(text);
    const CLuBlockedSignals blocked(this);
    // A text no longer listed gives -1: no row is current and m_styleName is emptied.
    const int index = findText(text);
    setCurrentIndex(index);
    m_styleName = index >= 0 ? CLuString(text) : CLuString();
    m_invalid = false;
}

void CLuQtPlotStyleComboBoxBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("CPLOTSTYLE") || name == QLatin1String("PSTYLEMODE"))
        Invalidate();
}

void CLuQtPlotStyleComboBoxBase::chooseFromTable(CLuDialogForList& run)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database) {
        setCurrentIndex(findText(m_styleName));
        return;
    }
    // The dialog may attach a table and enter a name in the drawing: a step of their own, not the last command's.
    ValueModified();
    // Taken before the dialog runs, because the list may be destroyed meanwhile; after exec no
    // member may be touched until listAlive() has been asked.
    const Writer writeWithoutTheList = detachedWriter();
    CLuDlgCurrentPlotStyle dialog(m_styleName, m_byLayer, m_byBlock, OdDbDatabasePtr(database));
    const int result = run.exec(dialog);
    const bool accepted = result == QDialog::Accepted;
    if (!run.listAlive()) {
        if (accepted && writeWithoutTheList)
            writeWithoutTheList(CLuUtils::cvtByNameFromDisplayName(dialog.m_currentStyle));
        return;
    }
    if (!accepted) {
        // Leaves "Other..."; the signal sends the earlier name through setPlotStyle again.
        setCurrentIndex(findText(m_styleName));
        return;
    }
    const CLuString name = CLuUtils::cvtByNameFromDisplayName(dialog.m_currentStyle);
    int index = findText(CLuUtils::cvtByNameToDisplayName(name));
    if (index < 0) {
        // The name takes the place of "Other...": with three rows it goes in at 2 and "Other..."
        // moves to 3. While "Other..." is current, that move would send the index signal and ask
        // for the dialog again if signals were not blocked.
        const CLuBlockedSignals blocked(this);
        index = count() - 1;
        insertItem(index, name);
    }
    setCurrentIndex(index);
}

void CLuQtPlotStyleComboBoxBase::on_currentIndexChanged(int index)
{
    const CLuString text = itemText(index);
    // ByColor is the last row in a colour-dependent drawing, so the position alone does not mean
    // "Other...".
    const bool isOther = index >= 0 && index == count() - 1 && usesNamedStyles();
    if (!isOther) {
        m_styleName = text;
        setPlotStyle(text);
        return;
    }
    // The dialog opens once the list has handled the key or click that chose "Other...", so that the list may go
    // while the dialog runs.
    CLuDialogForList::later(*this, [this](CLuDialogForList& run) { chooseFromTable(run); });
}
