// Table styles at the command line: list them, make one current, make a new one from the current, and change the
// text height of a style's title, header or data cells, which the tables of that style then show.

#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDrawingTables.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

// The key under which the drawing's named dictionaries hold its table styles.
constexpr const char* kStyles = "ACAD_TABLESTYLE";

// Readers have to allow for null, as a drawing may have no such dictionary. Opening for write
// passes true to getDictionaryId as well, and newStyle uses that result directly.
OdDbDictionaryPtr styles(const CLuDatabase& database, OdDb::OpenMode mode = OdDb::kForRead)
{
    return database.getDictionaryId(kStyles, mode == OdDb::kForWrite).openAs<OdDbDictionary>(mode);
}

// The id can be null or fail to open as a style. styleName then falls back to "none", newStyle
// starts from defaults and changeHeight stops with a message.
OdDbObjectId currentStyle(const CLuDatabase& database)
{
    return database.get(OdVar::CTABLESTYLE);
}

/// The style's name; "none" for a drawing that has no table style yet.
QString styleName(const CLuDatabase& database, const OdDbObjectId& id)
{
    // A missing dictionary, a null id and an id the dictionary does not name all end in an empty
    // name here, and so in "none".
    const OdDbDictionaryPtr all = styles(database);
    const QString name = all && id ? QString(all->nameAt(id)) : QString();
    return name.isEmpty() ? QString("none") : name;
}

void listStyles(CLuCommandContext& context)
{
    const CLuDatabase& database = *context.GetDatabase();
    const OdDbDictionaryPtr all = styles(database);
    if (!all)
        return;
    // Entries are compared by id, so the mark does not depend on how a name is spelled.
    const OdDbObjectId current = currentStyle(database);
    for (const OdDbDictionary::Entry& entry : all->entries()) {
        // Names are free text and may hold characters such as & that markup would take as its own,
        // hence the escaping.
        context.GetUserIO()->PrintMessage("  " + QString(entry.name).toHtmlEscaped() +
                                          (entry.object.id() == current ? " current" : ""));
    }
}

/// A style of the drawing named at the prompt; none when Enter is given. "?" lists them.
OdDbObjectId askStyle(CLuCommandContext& context)
{
    // A name counts as found only when its entry opens as a table style. An unknown name and an
    // entry of another class both give a null id.
    const auto lookup = [&](const CLuString& name) {
        const OdDbDictionaryPtr all = styles(*context.GetDatabase());
        const OdDbObjectId id = all ? all->getAt(name) : OdDbObjectId();
        return id.openAs<OdDbTableStyle>() ? id : OdDbObjectId();
    };
    return askRecord(
        *context.GetUserIO(), "Enter a table style name or [?]", lookup, [&] { listStyles(context); }, "table style");
}

// The style must already be in the dictionary, because the message looks its name up by id;
// otherwise it would report "none".
void makeCurrent(CLuCommandContext& context, const OdDbObjectId& id)
{
    CLuDatabase& database = *context.GetDatabase();
    database.set(OdVar::CTABLESTYLE, id);
    context.GetUserIO()->PrintMessage(QString("Current table style: %1").arg(styleName(database, id).toHtmlEscaped()));
}

/// A copy of the current style under a new name, made current.
void newStyle(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    // The lookup answers with the id already stored under the name, or null, and that decides
    // whether the name is free.
    const std::optional<NewName> given = askNewName(io, "Enter name for new table style", [&](const CLuString& name) {
        const OdDbDictionaryPtr all = styles(database);
        return all ? all->getAt(name) : OdDbObjectId();
    });
    if (!given)
        return;
    // Stopping here protects the existing style: setAt with a name in use would put the new object
    // in its place.
    if (given->existing) {
        io.PrintMessage(
            QString("A table style named \"%1\" already exists.").arg(QString(given->name).toHtmlEscaped()));
        return;
    }
    OdDbTableStylePtr style;
    // The clone belongs to no drawing yet, so the current style is only read and stays as it is.
    if (const OdDbTableStylePtr model = currentStyle(database).openAs<OdDbTableStyle>())
        style = OdDbTableStyle::cast(model->clone());
    // Reached when there is no current style to copy; the new one then takes the database's
    // defaults.
    if (!style) {
        style = OdDbTableStyle::createObject();
        style->setDatabaseDefaults(&database);
    }
    // setAt stores the style in the drawing and returns the id that makeCurrent needs.
    makeCurrent(context, styles(database, OdDb::kForWrite)->setAt(given->name, style));
}

/// The text height of one kind of the current style's cells.
void changeHeight(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuDatabase& database = *context.GetDatabase();
    // Kept for the end of the method, where it picks out the tables that use this style.
    const OdDbObjectId id = currentStyle(database);
    const OdDbTableStylePtr style = id.openAs<OdDbTableStyle>(OdDb::kForWrite);
    if (!style) {
        io.PrintMessage("The drawing has no current table style.");
        return;
    }
    io.SetKeywords(0, {"Title", "Header", "Data"});
    CLuString kind;
    if (unlessCancelled(io.GetKeyword("Which cells", "_Data", &kind)) != LuResult::kNormal)
        return;
    // Data is the fallback as well as the default, so only the other two kinds are tested.
    const OdDb::RowType row = kind == "_Title"    ? OdDb::kTitleRow
                              : kind == "_Header" ? OdDb::kHeaderRow
                                                  : OdDb::kDataRow;
    // This is a copy of the cell style. Changing its height does nothing to the style until
    // setCellStyle hands it back, so giving up at the next prompt leaves the style untouched.
    OdDbTableStyle::CellStyle cells = style->cellStyle(row);
    double height = cells.textHeight;
    // Replaces the row keywords with none and limits the height to positive numbers.
    io.SetKeywords(CLuUserIO::kNoZero | CLuUserIO::kNoNegative, {});
    if (unlessCancelled(io.GetDouble("Enter text height", &height, &height)) != LuResult::kNormal)
        return;
    cells.textHeight = height;
    style->setCellStyle(row, cells);
    // The pointer lives on until the method returns, so write access is given up first; the tables
    // laid out next can then open the style for reading.
    style->downgradeOpen();
    // The tables of the style draw its new look, wherever they are.
    LuRemakeTables(database, [&](const OdDbTable& table) { return table.tableStyle() == id; });
}

int tableStyle(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuDatabase& database = *context.GetDatabase();
    // Printed before the options, so the current style is known even if the command is then
    // cancelled.
    io.PrintMessage(
        QString("Current table style: %1").arg(styleName(database, currentStyle(database)).toHtmlEscaped()));
    io.SetKeywords(0, {"New", "Set", "Height", "?"});
    CLuString option;
    if (unlessCancelled(io.GetKeyword("Enter a table style option", "_Set", &option)) != LuResult::kNormal)
        return LuResult::kCancel;
    // Set is handled last, as the remaining case. A null id from askStyle, when no name is given,
    // leaves the current style in place.
    if (option == "_New")
        newStyle(context);
    else if (option == "_Height")
        changeHeight(context);
    else if (option == "_?")
        listStyles(context);
    else if (const OdDbObjectId id = askStyle(context))
        makeCurrent(context, id);
    return LuResult::kNormal;
}

const CommandGroup group("Format", {{"TABLESTYLE", "Table Style",
                                     "Lists table styles, makes one current, makes a new one from the current one "
                                     "and sets the text height of its title, header or data cells",
                                     tableStyle}});

} // namespace
} // namespace workbench
