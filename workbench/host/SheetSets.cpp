/*
 * Answers the questions of fields about sheet sets: which sets the open drawings belong to, which
 * custom properties a set or sheet has, and which trees a user can pick from. A set is reached by
 * its path or through a drawing that belongs to it, and is read from the cache of OdSmSheetSet.
 * Its components are turned recursively into tree items, once for the sheets and once for the
 * views. A drawing without a set gives empty results, not errors.
 */
#include "workbench/host/SheetSets.h"

#include "fields/LuFieldSheetSetTreeItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace workbench {
namespace {

using Component = OdSmSheetSet::Component;
using Kind = OdSmSheetSet::Kind;
using Item = CLuFieldSheetSetTreeItem;

Item::TreeItemType itemTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::kSheetSet:
        return Item::eTreeItemSheetSet;
    case Kind::kSubset:
        return Item::eTreeItemSubset;
    case Kind::kSheet:
        return Item::eTreeItemSheet;
    case Kind::kViewGroup:
        return Item::eTreeItemViewGroup;
    case Kind::kView:
        return Item::eTreeItemSheetView;
    }
    // Reached only by a value outside the enumeration, as the switch covers the kinds it knows
    // without a default.
    return Item::eTreeItemRoot;
}

QIcon iconOf(Kind kind)
{
    // Styles and their icons need a QApplication; under a plain QCoreApplication, or none, items
    // go without an icon.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return {};
    QStyle* style = QApplication::style();
    switch (kind) {
    case Kind::kSubset:
    case Kind::kViewGroup:
        return style->standardIcon(QStyle::SP_DirIcon);
    case Kind::kSheetSet:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

Item::CustomProperties customOf(const Component& component)
{
    Item::CustomProperties properties;
    for (const auto& [name, value] : component.customProperties)
        properties.emplace_back(name, value);
    return properties;
}

// The title of a sheet or view is its number and title, as the set lists them.
QString titleOf(const Component& component)
{
    if (component.kind == Kind::kSheet || component.kind == Kind::kView)
        return component.property("NumberAndTitle").value_or(OdString());
    return component.attribute("name");
}

std::unique_ptr<Item> itemOf(const OdSmSheetSet& sheetSet, const Component& component)
{
    // A view takes its sheet name from the sheet it lies on, which may not be found; every other
    // component looks at itself.
    const Component* sheet = component.kind == Kind::kView ? sheetSet.sheetOfView(component) : &component;
    const bool placed = component.kind == Kind::kSheet || component.kind == Kind::kView;
    OdString sheetName;
    // The layout name comes first, as it is what the drawing knows the sheet by. A sheet titled
    // Ground Floor with the layout A-101 gives A-101, and without a layout Ground Floor.
    if (placed && sheet)
        sheetName = sheet->attribute("layout").isEmpty() ? sheet->attribute("title") : sheet->attribute("layout");
    // Worked out for any component, but handed on below only for a view.
    const OdString viewName =
        component.attribute("view").isEmpty() ? component.attribute("title") : component.attribute("view");
    auto item = std::make_unique<Item>(
        titleOf(component), itemTypeOf(component.kind), component.id, iconOf(component.kind), customOf(component),
        placed ? QDir::toNativeSeparators(sheetSet.drawingPathOf(component)) : OdString(), sheetName,
        component.kind == Kind::kView ? viewName : OdString());
    // Only a view with a viewport scale recorded counts as tied to a viewport.
    item->setViewAssociatedToViewport(component.kind == Kind::kView && !component.attribute("viewportScale").isEmpty());
    return item;
}

/// The sheets tree holds subsets and sheets, the views tree view groups and views.
bool belongsTo(Kind kind, bool views)
{
    const bool ofViews = kind == Kind::kViewGroup || kind == Kind::kView;
    return ofViews == views;
}

void addChildren(const OdSmSheetSet& sheetSet, const Component& component, Item& item, bool views)
{
    for (const Component& child : component.children) {
        // A child of the other tree is skipped with everything beneath it.
        if (!belongsTo(child.kind, views))
            continue;
        std::unique_ptr<Item> made = itemOf(sheetSet, child);
        addChildren(sheetSet, child, *made, views);
        // The parent takes over the item here. Until then the unique_ptr holds it, so an exception
        // while its own children are being made does not leak it.
        item.insertChild(made.release(), -1);
    }
    item.sortChildren();
}

Item* treeOf(const OdSmSheetSet& sheetSet, bool views)
{
    std::unique_ptr<Item> root = itemOf(sheetSet, sheetSet.sheetSet());
    addChildren(sheetSet, sheetSet.sheetSet(), *root, views);
    // The caller gets a plain pointer and owns the whole tree.
    return root.release();
}

std::shared_ptr<const OdSmSheetSet> sheetSetOfDrawing(OdDbDatabase* database)
{
    // A null database and a drawing that belongs to no set both lead to an empty path, and so to
    // null.
    const OdString path = database ? OdSmSheetSet::pathOfDrawing(*database) : OdString();
    return path.isEmpty() ? nullptr : OdSmSheetSet::cached(path);
}

} // namespace

std::vector<CLuString> SheetSets::GetOpenedSheetSetPaths() const
{
    std::vector<CLuString> paths;
    CLuSystemServices* services = GetLuSystemServices();
    if (!services)
        return paths;
    for (CLuDocument* document : services->GetDocuments()->GetAll()) {
        const CLuDatabase* database = document->GetDatabase();
        // Native separators are for showing; buildNavigationTrees turns such a path back before it
        // looks up the set.
        const CLuString path =
            database ? QDir::toNativeSeparators(OdSmSheetSet::pathOfDrawing(*database)) : CLuString();
        // Several open drawings of one set yield its path once, at the place of the first.
        if (!path.isEmpty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}

CLuSheetSetInterface::Properties SheetSets::GetCustomProperties(OdDbDatabase* database, bool ofSheetSet) const
{
    const std::shared_ptr<const OdSmSheetSet> sheetSet = sheetSetOfDrawing(database);
    if (!sheetSet)
        return {};
    // The set itself answers unless its sheet is asked for. The database cannot be null below,
    // since no set would have been found for it.
    const Component* component = &sheetSet->sheetSet();
    if (!ofSheetSet) {
        const OdResBufPtr layout = database->getSysVar("CTAB");
        const auto* layoutName = layout ? std::get_if<OdString>(&layout->value()) : nullptr;
        // A sheet is identified by the full path of its drawing together with the current layout,
        // as one drawing may hold several sheets.
        component = sheetSet->sheetOf(database->get(OdVar::DWGPREFIX) + database->get(OdVar::DWGNAME),
                                      layoutName ? *layoutName : OdString());
    }
    Properties properties;
    // Null when the current layout is no sheet of the set; the result is then empty.
    if (component) {
        for (const auto& [name, value] : component->customProperties)
            properties.emplace_back(name, value);
    }
    return properties;
}

CLuSheetSetInterface::Trees SheetSets::buildNavigationTrees(const CLuString& path, CLuString& name,
                                                            OdDbDatabase* database)
{
    // A given path wins over the drawing, which is consulted only when the path is empty.
    const std::shared_ptr<const OdSmSheetSet> sheetSet =
        path.isEmpty() ? sheetSetOfDrawing(database) : OdSmSheetSet::cached(QDir::fromNativeSeparators(path));
    // The caller's name is left as it was when there is no set.
    if (!sheetSet)
        return {nullptr, nullptr};
    name = sheetSet->sheetSet().attribute("name");
    // The sheets tree comes first, the views tree second; each has an item for the set itself as
    // its root.
    return {treeOf(*sheetSet, false), treeOf(*sheetSet, true)};
}

} // namespace workbench
