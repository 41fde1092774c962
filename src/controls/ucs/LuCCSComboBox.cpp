/*
 * Lists the coordinate systems of the active drawing in a combo box and turns a choice into a
 * command. UpdateInternal empties the list, and InitUCSItems adds the rows from the drawing's
 * variables and its table, selecting the current system by its text. Changed variables and showing
 * the box just mark the list invalid. A choice writes nothing to the database here: OnSelectedItem
 * takes a macro and perhaps a name from the row's data and hands them to the system services.
 */
#include "controls/ucs/LuCCSComboBox.h"

#include "controls/LuControlIcons.h"
#include "controls/LuDrawingComboBox.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuTestUtils.h"
#include "kernel/ui/LuToolbarIcons.h"
#include "kernel/ui/LuUIManager.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"

#include <QApplication>
#include <QStandardItemModel>

namespace {

/// The command that each item asks for, and the item's data. A named system is one literal answer of its own.
enum class Choice { Orthographic, Named };

// `view` is compared with the drawing's orthographic view number, and `option` is the answer that
// InitUCSItems puts into the command macro.
struct OrthographicItem {
    int view;
    const char* text;
    CLuControlIcons::Icon icon;
    const wchar_t* option;
};

// In the order of the list; the numbers are UCSORTHOVIEW's.
const OrthographicItem kOrthographic[] = {
    {OdDb::kTopView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Top"), CLuControlIcons::kUcsTop, L"_TOP"},
    {OdDb::kBottomView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Bottom"), CLuControlIcons::kUcsBottom, L"_BOTTOM"},
    {OdDb::kLeftView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Left"), CLuControlIcons::kUcsLeft, L"_LEFT"},
    {OdDb::kRightView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Right"), CLuControlIcons::kUcsRight, L"_RIGHT"},
    {OdDb::kFrontView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Front"), CLuControlIcons::kUcsFront, L"_FRONT"},
    {OdDb::kBackView, QT_TRANSLATE_NOOP("CLuCCSComboBox", "Back"), CLuControlIcons::kUcsBack, L"_BACK"},
};

// Holds the name of a named system. Rows without this data are recognised by the invalid variant
// that OnSelectedItem then reads.
constexpr int kOptionRole = Qt::UserRole + 1;

// currentSystem fills this by position, so the order of the fields must match both of its lists.
struct CurrentSystem {
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdDbObjectId named;
    int orthographic = 0;
};

CurrentSystem currentSystem(const CLuDatabase& database)
{
    // Model space and paper space keep separate sets of variables; headerSysVarChanged must make
    // the same split.
    if (CLuUtils::IsModelModeActive(&database)) {
        return {database.get(OdVar::UCSORG), database.get(OdVar::UCSXDIR), database.get(OdVar::UCSYDIR),
                database.get(OdVar::UCSNAME), database.get(OdVar::UCSORTHOVIEW)};
    }
    return {database.get(OdVar::PUCSORG), database.get(OdVar::PUCSXDIR), database.get(OdVar::PUCSYDIR),
            database.get(OdVar::PUCSNAME), database.get(OdVar::PUCSORTHOVIEW)};
}

// May give null when the customization has no such item, and then the list has no world row.
CLuUIItemDefinition* worldItem()
{
    return GetLuSystemServices()->GetUIManager()->FindCustomizationItem("MAIN", "ID_CCS_W");
}

bool isOneOf(const OdString& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* one) { return name == QLatin1String(one); });
}

} // namespace

CLuCCSComboBox::CLuCCSComboBox(QWidget* parent) : CLuQtComboBox(parent), CLuUIControl(nullptr, true)
{
    addWorldItem();
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setToolTip(tr("Named CCS Combo Control"));
    // `activated` fires for the user's choices and not for setCurrentText, so filling the list
    // runs no command. It also fires when the current row is chosen again, which repeats the
    // command.
    connect(this, qOverload<int>(&QComboBox::activated), this, &CLuCCSComboBox::OnSelectedItem);
}

void CLuCCSComboBox::addWorldItem()
{
    if (const CLuUIItemDefinition* world = worldItem()) {
        addItem(world->GetIcon(CLuUtils::GetToolbarsIconSize()), world->GetText(), QString(world->GetMacro()));
    }
}

// The two axes settle the third, so origin, X and Y are enough. isEqualTo compares within a
// tolerance, not bit by bit.
bool CLuCCSComboBox::IsWorldUCS(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    return origin.isEqualTo(OdGePoint3d::kOrigin) && xAxis.isEqualTo(OdGeVector3d::kXAxis) &&
           yAxis.isEqualTo(OdGeVector3d::kYAxis);
}

void CLuCCSComboBox::UpdateInternal()
{
    // InitUCSItems only appends and expects an empty list. Without an active document the list
    // stays empty.
    clear();
    InitUCSItems();
}

void CLuCCSComboBox::InitUCSItems()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    const CLuDatabase& database = *document->GetDatabase();
    const CLuBlockedSignals blocked(this);
    const CurrentSystem current = currentSystem(database);
    const bool world = IsWorldUCS(current.origin, current.xAxis, current.yAxis);

    // This row appears when no other row can stand for the system: it is not orthographic, has no
    // name and is not the world system. A system moved to (5, 0, 0) and never saved is such a
    // case.
    if (current.orthographic == 0 && !current.named && !world) {
        addItem(CLuControlIcons::icon(CLuControlIcons::kUcsUnnamed), tr("Unnamed"));
        // Row 0 is the row just added, as the list was empty before. Without these flags it shows
        // the state but cannot be chosen, as it has no command.
        if (auto* items = qobject_cast<QStandardItemModel*>(model()))
            items->item(0)->setFlags(items->item(0)->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        insertSeparator(count());
        setCurrentText(tr("Unnamed"));
    }
    if (const CLuUIItemDefinition* item = worldItem()) {
        addWorldItem();
        insertSeparator(count());
        // The world row is selected only if the drawing records neither a name nor an orthographic
        // view, since either of those has a row of its own.
        if (current.orthographic == 0 && !current.named && world)
            setCurrentText(item->GetText());
    }
    for (const OrthographicItem& orthographic : kOrthographic) {
        addItem(CLuControlIcons::icon(orthographic.icon), tr(orthographic.text),
                QStringLiteral("^C^C_CCS %1").arg(QString::fromWCharArray(orthographic.option)));
        // A view number of 0 stands for no orthographic view and matches none of these rows.
        if (orthographic.view == current.orthographic)
            setCurrentText(tr(orthographic.text));
    }

    bool first = true;
    const auto table = database.getUCSTableId().openAs<OdDbSymbolTable>();
    for (auto records = table ? table->newIterator() : nullptr; records && !records->done(); records->step()) {
        const OdDbSymbolTableRecordPtr record = records->getRecord();
        if (!record)
            continue;
        // exchange gives true just once, so a single separator comes before the first record that
        // opens, and none is added for an empty table.
        if (std::exchange(first, false))
            insertSeparator(count());
        // This macro merely cancels a running command; the command that restores the system is
        // sent separately with the name.
        addItem(CLuControlIcons::icon(CLuControlIcons::kUcsNamed), record->getName(), QStringLiteral("^C^C"));
        // The name goes to the command as one literal answer, never as part of a macro.
        setItemData(count() - 1, QString(record->getName()), kOptionRole);
    }
    // Comes last because setCurrentText selects a row that already exists, and so a name wins over
    // an orthographic row selected earlier. A null id opens to nothing and leaves the selection
    // alone.
    if (const auto named = current.named.openAs<OdDbUCSTableRecord>())
        setCurrentText(named->getName());
}

void CLuCCSComboBox::headerSysVarChanged(const OdDbDatabase* database, const OdString& name)
{
    // Variables of the space that is not active are ignored: with model space active, a change of
    // PUCSORG does not invalidate the list.
    const bool model = CLuUtils::IsModelModeActive(database);
    if (model ? isOneOf(name, {"UCS", "UCSORG", "UCSXDIR", "UCSYDIR", "UCSNAME", "UCSORTHOVIEW"})
              : isOneOf(name, {"PUCS", "PUCSORG", "PUCSXDIR", "PUCSYDIR", "PUCSNAME", "PUCSORTHOVIEW"}))
        Invalidate();
}

void CLuCCSComboBox::showEvent(QShowEvent* event)
{
    // The system may have changed while the box was hidden, so each showing asks for a new list.
    Invalidate();
    CLuQtComboBox::showEvent(event);
}

void CLuCCSComboBox::OnSelectedItem(int index)
{
    if (ACTIVE_DOCUMENT()) {
        CLuSystemServices* services = GetLuSystemServices();
        const QString macro = itemData(index).toString();
        const QVariant name = itemData(index, kOptionRole);
        // World and orthographic rows have a macro alone. A named row has both, and its macro must
        // run first, so that a pending command is cancelled before the new one starts.
        if (!macro.isEmpty())
            services->ExecuteCommand(macro);
        if (name.isValid()) {
            // Kept in a variable because the argument list below takes a bare pointer, which must
            // stay valid during the call.
            const std::wstring text = name.toString().toStdWString();
            services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_CCS", OdResBuf::kRtString, L"_NA",
                                      OdResBuf::kRtString, L"_R", OdResBuf::kRtString, text.c_str(), OdResBuf::kRtNone);
        }
    }
    if (CLuTestUtils::IsGUIEnabled()) {
        // Takes the keyboard focus away from the box, so that further typing goes to the main
        // window.
        if (QWidget* focus = GetLuSystemServices()->GetMainWindow())
            focus->setFocus(Qt::OtherFocusReason);
    }
}
