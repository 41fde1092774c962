/*
 * Builds the tree of sheets to choose from, and packs a drawing according to the ticks in that
 * tree. Packing works on a second database, read back from the drawing's own DXF output: unticked
 * sheets are deleted there and picture definitions get new file names. All names are settled and
 * checked against the folder before anything is written into it. Only then come the folder, the
 * drawing and the pictures, in that order.
 */
#include "workbench/host/Packing.h"

#include "files/LuPnGSheetItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuLayouts.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdDbCopyScope.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/runtime/OdError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

namespace workbench {

namespace {

/// A name in the folder that nothing packed has taken yet: "a.png", else "a-2.png" ...
QString freeName(const QFileInfo& file, std::set<QString>& taken)
{
    // Names are compared in lower case, because some file systems do not tell A.png from a.png.
    // With A.png taken, a.png fails to insert and becomes a-2.png, then a-3.png if that is taken
    // as well.
    QString name = file.fileName();
    for (int number = 2; !taken.insert(name.toLower()).second; ++number)
        name = QString("%1-%2.%3").arg(file.completeBaseName()).arg(number).arg(file.suffix());
    return name;
}

// Called for the drawing and for each picture before the first write, which is what makes its
// message true.
void refuseExisting(const QString& path)
{
    if (QFileInfo::exists(path))
        throw OdError(eInvalidInput, QString("%1 is there already; nothing was packed.").arg(path));
}

} // namespace

std::unique_ptr<CLuPnGSheetItem> sheetTreeOf(const CLuDatabase& database, const QString& title)
{
    auto root = std::make_unique<CLuPnGSheetItem>(title, ePnGDrawing, nullptr, database.GetFilePath(), QString());
    std::vector<OdDbLayoutPtr> sheets;
    const OdDbDictionaryPtr layouts = database.getLayoutDictionaryId().safeOpenObject();
    for (const auto each = layouts->newIterator(); !each->done(); each->next()) {
        // The model has a layout too, but it is no sheet.
        if (const OdDbLayoutPtr layout = OdDbLayout::cast(each->objectId().openObject()); layout && !layout->isModel())
            sheets.push_back(layout);
    }
    // The dictionary does not go by tab order. Sheets with equal tab orders keep the order in
    // which the dictionary gave them.
    std::ranges::stable_sort(sheets, {}, [](const OdDbLayoutPtr& layout) { return layout->getTabOrder(); });
    for (const OdDbLayoutPtr& sheet : sheets)
        new CLuPnGSheetItem(sheet->getLayoutName(), ePnGLayout, root.get(), {}, sheet->getLayoutName());
    return root;
}

QStringList packDrawing(CLuDatabase& database, CLuPnGSheetItem& tree, const QString& folder, const QString& name,
                        QStringList& missing)
{
    const QDir target(folder);
    // Only a name: it cannot lead out of the folder.
    const QString drawingPath = target.filePath(QFileInfo(name).completeBaseName() + ".dxf");
    refuseExisting(drawingPath);

    // The copy is read back from what the drawing writes, so the drawing itself stays as it is.
    QByteArray written;
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        const OdDbCopyScope copy(database);
        database.writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
    }
    const CLuDatabasePtr copy = CLuDatabase::createObject();
    // A drawing that was never saved has no path of its own, so the path it is about to be packed
    // under stands in.
    const QString source = database.GetFilePath().isEmpty() ? drawingPath : QString(database.GetFilePath());
    copy->readFile(written, source, {});

    for (const CLuPnGSheetItem* sheet : tree.getChildren()) {
        // An item without a layout name stands for no sheet that could be deleted.
        if (sheet->isChecked() || sheet->layoutName().isEmpty())
            continue;
        // The current sheet cannot go; the model takes its place.
        if (LuLayouts::Find(*copy, sheet->layoutName()) == copy->currentLayoutId())
            copy->setCurrentLayout(copy->getModelSpaceId().openAs<OdDbBlockTableRecord>()->getLayoutId());
        LuLayouts::Delete(*copy, sheet->layoutName());
    }

    // The pictures, each file copied once under a name of its own, and named so in the copy by every definition
    // that shows it.
    std::set<QString> taken{QFileInfo(drawingPath).fileName().toLower()};
    std::vector<std::pair<QString, QString>> pictures;
    std::map<QString, QString> packedNames;
    if (const OdDbObjectId images = OdDbRasterImageDef::imageDictionary(copy.get())) {
        const OdDbDictionaryPtr definitions = images.safeOpenObject();
        for (const auto each = definitions->newIterator(); !each->done(); each->next()) {
            const OdDbRasterImageDefPtr definition =
                OdDbRasterImageDef::cast(each->objectId().openObject(OdDb::kForWrite));
            if (!definition)
                continue;
            const QString found = definition->activeFileName();
            if (found.isEmpty()) {
                // The definition keeps its old file name in the copy, and packing goes on with the
                // next one.
                missing.append(definition->sourceFileName());
                continue;
            }
            // The canonical path makes one key of different spellings of a file, such as
            // a/../b.png and b.png. It is empty when Qt cannot resolve the file; the path as found
            // is then the key.
            const QString file = QFileInfo(found).canonicalFilePath();
            // The name is inserted empty and filled in below only the first time. A second
            // definition of the same file finds it filled, so it copies nothing and just takes
            // over the name.
            auto [named, first] = packedNames.try_emplace(file.isEmpty() ? found : file);
            if (first) {
                named->second = freeName(QFileInfo(found), taken);
                refuseExisting(target.filePath(named->second));
                pictures.emplace_back(found, named->second);
            }
            definition->setSourceFileName(named->second);
        }
    }

    // Nothing in the folder has been touched up to here, so a refusal above leaves it as it was.
    if (!QDir().mkpath(folder))
        throw OdError(eInvalidInput, QString("The folder %1 cannot be made.").arg(folder));
    copy->writeFile(drawingPath, OdDb::kDxf, OdDb::kDwgR2018);
    QStringList files{drawingPath};
    for (const auto& [from, packed] : pictures) {
        // QFile::copy does not overwrite: a file that has appeared since the check makes it fail
        // rather than be replaced.
        if (!QFile::copy(from, target.filePath(packed)))
            throw OdError(eInvalidInput, QString("%1 cannot be copied to %2.").arg(from, folder));
        files.append(target.filePath(packed));
    }
    return files;
}

} // namespace workbench
