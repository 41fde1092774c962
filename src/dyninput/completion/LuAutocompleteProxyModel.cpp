/*
 * Decides which rows match the typed text and orders them. For each source row the filter checks
 * the LISP state, then the text, then the edition, and records the width of the rows it accepts.
 * The comparison then puts names that begin with the text before those that match elsewhere.
 */
#include "dyninput/completion/LuAutocompleteProxyModel.h"

#include "dyninput/completion/LuAutocompleteListModel.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuResources.h"
#include "sdk/runtime/OdWildcard.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

namespace {

QFont boldFont()
{
    QFont font;
    font.setWeight(QFont::Bold);
    return font;
}

/// A LISP command that its document's code no longer defines is not offered, though the list still has it.
bool isLispCommandLoaded(const QString& name)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return true;
    const QString upper = name.toUpper();
    const OdEdCommandPtr command = odedRegCmds()->lookupCmd(upper, OdEdCommandStack::kAnyName);
    if (!command)
        return false;
    // Finding the name in some group is not enough for a LISP command: it must also be in the
    // group of the active document, since another document may have defined it.
    if ((command->flags() & OdEdCommand::kDefinedByLisp) != 0 &&
        !odedRegCmds()->lookupCmd(upper, OdEdCommandStack::kAnyName, CLuCommand::GetLISPGroupName(document)))
        return false;
    return upper != "SCALETEXT" && upper != "COMMAND-S";
}

QString firstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace

CLuAutocompleteProxyModel::CLuAutocompleteProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_boldMetrics(boldFont())
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool CLuAutocompleteProxyModel::matchesInside(const QString& name) const
{
    using LuAutocompleteOptions::Switch;
    // With a minimum length of 2, "IN" finds "LINE" but "I" does not. Names with a leading
    // underscore can still match by their beginning in filterAcceptsRow.
    if (!LuAutocompleteOptions::isOn(Switch::IncludeMidString) ||
        m_filterText.size() < LuAutocompleteOptions::midStringMinimumLength() ||
        !LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList) || name.startsWith('_'))
        return false;
    return name.contains(m_filterText, Qt::CaseInsensitive) || odutWcMatchNoCase(name, m_filterText);
}

bool CLuAutocompleteProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* model = qobject_cast<const CLuAutocompleteListModel*>(sourceModel());
    const QModelIndex index = model ? model->index(sourceRow, 0, sourceParent) : QModelIndex();
    // An empty text accepts no row, so the list is empty until something is typed.
    if (!index.isValid() || m_filterText.isEmpty())
        return false;
    const CLuAutocompleteItem& item = *model->getItem(index);
    const QString& name = item.name;
    if (item.type == CLuAutocompleteItem::kLispCommand && !isLispCommandLoaded(name))
        return false;

    const bool inside = matchesInside(name);
    if (name.isEmpty())
        return false;
    if (!inside && !name.startsWith(m_filterText, Qt::CaseInsensitive) && !odutWcMatchNoCase(name, m_filterText))
        return false;

    const QString shown = CLuAutocompleteListModel::shownText(item);
    if ((LuAutocompleteOptions::isSarvicEdition() || GetLuResources()->IsVeltraneEdition()) &&
        shown.contains("DWF", Qt::CaseSensitive))
        return false;
    // Measured in bold for all types, because commands are drawn that way. Only accepted rows
    // count, so this must stay behind the last refusal.
    m_widestText = std::max(m_widestText, m_boldMetrics.horizontalAdvance(shown));
    return true;
}

bool CLuAutocompleteProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (m_filterText.isEmpty())
        return false;
    const QString first = firstWord(sourceModel()->data(left, Qt::DisplayRole).toString());
    const QString second = firstWord(sourceModel()->data(right, Qt::DisplayRole).toString());
    const bool firstBegins = first.startsWith(m_filterText, Qt::CaseInsensitive);
    const bool secondBegins = second.startsWith(m_filterText, Qt::CaseInsensitive);
    // For "LI", "LINE" comes before "ALIGN" although the alphabet says otherwise. Within each of
    // the two groups the first words are compared, so "L (LINE)" sorts as "L".
    if (firstBegins != secondBegins)
        return firstBegins;
    return first.compare(second, Qt::CaseInsensitive) < 0;
}
