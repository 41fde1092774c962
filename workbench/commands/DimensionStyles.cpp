// Dimension styles at the command line: list them, save the drawing's dimension variables as a style, make a style
// current, give selected dimensions the current style, and show what a style or the drawing holds.

#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDimVariables.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <variant>

namespace workbench {
namespace {

OdDbObjectId currentStyle(const CLuDatabase& database)
{
    const OdDbObjectId current = database.get(OdVar::DIMSTYLE);
    return current ? current : database.getDimStyleStandardId();
}

QString styleName(const OdDbObjectId& id)
{
    const OdDbSymbolTableRecordPtr record = id.openAs<OdDbSymbolTableRecord>();
    return record ? QString(record->getName()) : QString();
}

/// A variable's value as the drawing's dimension settings show it.
QString textOf(const OdDimValue& value)
{
    struct Text {
        QString operator()(bool on) const { return on ? "On" : "Off"; }
        QString operator()(int number) const { return QString::number(number); }
        QString operator()(double number) const { return QString::number(number, 'g', 10); }
        QString operator()(const OdString& text) const { return '"' + QString(text) + '"'; }
        QString operator()(const OdCmColor& color) const
        {
            if (color.isByLayer())
                return "ByLayer";
            if (color.isByBlock())
                return "ByBlock";
            if (color.isByColor())
                return QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
            return QString::number(color.colorIndex());
        }
        QString operator()(const OdDbObjectId& id) const
        {
            const QString name = styleName(id);
            return name.isEmpty() ? QString("none") : name;
        }
        QString operator()(OdDb::LineWeight weight) const { return QString::number(int(weight)); }
    };
    return std::visit(Text{}, value);
}

void listStyles(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuDatabase& database = *context.GetDatabase();
    const OdDbObjectId current = currentStyle(database);
    for (const OdDbObjectId id : database.getDimStyleTableId().openAs<OdDbSymbolTable>()->recordIds())
        io.PrintMessage("  " + styleName(id).toHtmlEscaped() + (id == current ? " current" : ""));
}

/// A variable's value as the drawing's dimension settings show it; an angle in the drawing's angle units.
QString textOf(const CLuUserIO& io, OdDimVar key, const OdDimValue& value)
{
    if (key == OdDimVar::dimjogang)
        return io.GetUnitsFormatter()->angleText(std::get<double>(value));
    return textOf(value);
}

/// The variables of a style, or only those in which the drawing's current settings depart from it.
void showVariables(CLuUserIO& io, const OdDbDimStyleTableRecord& style, const OdDbDimStyleTableRecord* departing)
{
    for (const OdDimVariable& variable : odDimVariables()) {
        const OdDimValue value = style.dimVariable(variable.key);
        if (departing && departing->dimVariable(variable.key) == value)
            continue;
        io.PrintMessage(
            QString("  %1 = %2")
                .arg(QString(variable.name).leftJustified(10), textOf(io, variable.key, value).toHtmlEscaped()));
    }
}

OdDbDimStyleTableRecordPtr drawingSettings(const CLuDatabase& database)
{
    const OdDbDimStyleTableRecordPtr settings = OdDbDimStyleTableRecord::createObject();
    database.getDimstyleData(settings);
    return settings;
}

/// A style of the drawing named at the prompt; none when Enter is given. "?" lists them.
OdDbObjectId askStyle(CLuCommandContext& context, const CLuString& prompt)
{
    const auto lookup = [&](const CLuString& name) {
        return context.GetDatabase()->findRecord(OdDb::Table::DimStyle, name);
    };
    return askRecord(
        *context.GetUserIO(), prompt, lookup, [&] { listStyles(context); }, "dimension style");
}

/// The style becomes current, and the drawing's dimension settings become the style's, so that new dimensions
/// carry no overrides of the style that was current before.
void restore(CLuCommandContext& context, const OdDbObjectId& id)
{
    CLuDatabase& database = *context.GetDatabase();
    const OdDbDimStyleTableRecordPtr style = id.safeOpenObject();
    database.set(OdVar::DIMSTYLE, id);
    database.setDimstyleData(style);
    context.GetUserIO()->PrintMessage(QString("Current dimension style: %1").arg(styleName(id).toHtmlEscaped()));
}

/// The dimensions of a redefined style show it at once, wherever they are, their overrides still holding.
void redrawDimensionsOf(const CLuDatabase& database, const OdDbObjectId& style)
{
    for (const OdDbObjectId blockId : database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        // A picture drawn again gives up its old block, which stays in the table, erased.
        const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>();
        if (!block)
            continue;
        for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step()) {
            const OdDbDimensionPtr dimension = OdDbDimension::cast(each->entity());
            if (dimension && dimension->dimensionStyle() == style)
                OdDbDimensionPtr(each->objectId().safeOpenObject(OdDb::kForWrite))->recomputeDimBlock(true);
        }
    }
}

void save(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const std::optional<NewName> given =
        askNewName(io, "Enter name for new dimension style",
                   [&](const CLuString& name) { return database.findRecord(OdDb::Table::DimStyle, name); });
    if (!given)
        return;
    OdDbObjectId id = given->existing;
    if (id) {
        io.SetKeywords(0, {"Yes", "No"});
        CLuString answer;
        unlessCancelled(io.GetKeyword(QString("That name is already in use, redefine it?"), "_No", &answer));
        if (answer != "_Yes")
            return;
        {
            const OdDbDimStyleTableRecordPtr style = id.safeOpenObject(OdDb::kForWrite);
            const OdDbDimStyleTableRecordPtr settings = drawingSettings(database);
            for (const OdDimVariable& variable : odDimVariables())
                style->setDimVariable(variable.key, settings->dimVariable(variable.key));
        }
        redrawDimensionsOf(database, id);
    } else {
        const OdDbDimStyleTableRecordPtr style = drawingSettings(database);
        style->setName(given->name);
        id = database.getDimStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(style);
    }
    restore(context, id);
}

void apply(CLuCommandContext& context)
{
    const OdDbObjectId style = currentStyle(*context.GetDatabase());
    int applied = 0;
    for (const OdDbObjectId id : askEntitiesToEdit(context)) {
        if (const OdDbDimensionPtr dimension = id.openAs<OdDbDimension>(OdDb::kForWrite)) {
            // The style's variables replace the dimension's overrides; the picture is drawn again as it closes.
            dimension->setDimensionStyle(style);
            dimension->setDimstyleData(style);
            ++applied;
        }
    }
    context.GetUserIO()->PrintMessage(
        QString("%1 dimension(s) now of style %2.").arg(applied).arg(styleName(style).toHtmlEscaped()));
}

int dimensionStyle(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuDatabase& database = *context.GetDatabase();
    io.PrintMessage(QString("Current dimension style: %1").arg(styleName(currentStyle(database)).toHtmlEscaped()));
    io.SetKeywords(0, {"Save", "Restore", "STatus", "Variables", "Apply", "?"});
    CLuString option;
    if (unlessCancelled(io.GetKeyword("Enter a dimension style option", "_Restore", &option)) != LuResult::kNormal)
        return LuResult::kCancel;
    if (option == "_Save") {
        save(context);
    } else if (option == "_STatus") {
        showVariables(io, *drawingSettings(database), nullptr);
    } else if (option == "_Variables") {
        if (const OdDbObjectId id = askStyle(context, "Enter a dimension style name or [?]")) {
            const OdDbDimStyleTableRecordPtr style = id.safeOpenObject();
            showVariables(io, *style, nullptr);
        }
    } else if (option == "_Apply") {
        apply(context);
    } else if (option == "_?") {
        listStyles(context);
    } else if (const OdDbObjectId id = askStyle(context, "Enter a dimension style name or [?]")) {
        restore(context, id);
        const OdDbDimStyleTableRecordPtr style = id.safeOpenObject();
        // What a dimension drawn now would carry as overrides: none, unless a variable was set after this.
        showVariables(io, *drawingSettings(database), style.get());
    }
    return LuResult::kNormal;
}

const CommandGroup group("Dimension",
                         {
                             {"DIMSTYLE", "Dimension Style", "Saves, restores, lists and applies dimension styles",
                              dimensionStyle, CLuCommand::kUsesSelection},
                         });

} // namespace
} // namespace workbench
