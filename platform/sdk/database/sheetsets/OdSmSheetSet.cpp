/*
 * Turns the XML text of a sheet set into a tree of components and answers questions about it. A
 * file goes from read through parse to Reader, which fills the tree and checks it; link then sets
 * the parent pointers, and from there on callers hold the set as a shared constant object. cached
 * puts a process-wide store, guarded by a mutex, in front of read. The two functions for drawings
 * work apart from the tree: they only read or write the path that a drawing keeps in its
 * dictionaries.
 */
#include "sdk/database/sheetsets/OdSmSheetSet.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/values/OdResBuf.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>
#include <mutex>
#include <set>

using Component = OdSmSheetSet::Component;
using Kind = OdSmSheetSet::Kind;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdSmSheetSet", text);
}

const char* const kDictionary = "AcSheetSetData";
const char* const kRecord = "ShSetFileName";

// A sheet set lists a project's sheets: even a large one is far smaller than this.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
// Subsets and view groups nest; deeper than this is no sheet set a person made.
constexpr int kDeepestNesting = 64;

struct ElementKind {
    const char* element;
    Kind kind;
};

// An element that is missing here is refused by Reader. A new one also needs its place in mayHold,
// or only the set itself will accept it.
const ElementKind kElements[] = {
    {"subset", Kind::kSubset},
    {"sheet", Kind::kSheet},
    {"viewgroup", Kind::kViewGroup},
    {"view", Kind::kView},
};

// Which parts may hold which: sheets in subsets, views in view groups, and both kinds of group in the set.
bool mayHold(Kind parent, Kind child)
{
    switch (parent) {
    case Kind::kSheetSet:
        // All four kinds pass, so a sheet or a view may also stand directly in the set.
        return true;
    case Kind::kSubset:
        return child == Kind::kSubset || child == Kind::kSheet;
    case Kind::kViewGroup:
        return child == Kind::kViewGroup || child == Kind::kView;
    default:
        // Sheets and views hold no parts; a sheet's custom properties are read before this test is
        // reached.
        return false;
    }
}

// Reads one text by recursive descent and stops at the first problem. It serves for a single
// reading, because the identifiers it has met stay in m_ids. The error string belongs to the
// caller and must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& text, OdString& error) : m_xml(text), m_error(error) {}

    bool readInto(Component& root)
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("sheetset"))
            return fail(tr("The file is not a sheet set that this program reads."));
        // A missing version attribute reads as empty and is refused as well.
        if (m_xml.attributes().value("version") != QLatin1String("1"))
            return fail(tr("The sheet set is of a version that this program does not read."));
        root.kind = Kind::kSheetSet;
        if (!readComponent(root, 0))
            return false;
        if (m_xml.hasError())
            return fail(
                tr("The sheet set is damaged near line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString()));
        return true;
    }

private:
    bool fail(const QString& reason)
    {
        m_error = reason;
        return false;
    }

    // Expects the reader on the component's start tag, with the kind already set, and leaves it on
    // the matching end tag, so the caller's loop can go on with the next sibling.
    bool readComponent(Component& component, int depth)
    {
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            if (attribute.name() == QLatin1String("id"))
                component.id = attribute.value().toString();
            else if (attribute.name() != QLatin1String("version"))
                component.properties.emplace_back(attribute.name().toString(), attribute.value().toString());
        }
        // The identifier is checked before any child is read, so each component in a finished tree
        // has one.
        if (component.id.isEmpty())
            return fail(tr("A part of the sheet set on line %1 has no identifier.").arg(m_xml.lineNumber()));
        // The set of identifiers spans the whole file, across kinds and including the root's, so
        // find has at most one answer.
        if (!m_ids.insert(component.id).second)
            return fail(tr("The identifier \"%1\" is used twice.").arg(component.id));
        // The root has depth 0, so a part at depth 64 passes and one at 65 is refused. This bounds
        // the recursion here and also that of link, findIn and sheetsIn, which walk the finished
        // tree.
        if (depth > kDeepestNesting)
            return fail(tr("The sheet set nests its parts too deeply."));

        // The loop ends at this component's end tag, but also on malformed XML; the return after
        // it tells the two apart.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("property")) {
                if (component.kind != Kind::kSheetSet && component.kind != Kind::kSheet)
                    return fail(tr("Only the sheet set and its sheets have custom properties (line %1).")
                                    .arg(m_xml.lineNumber()));
                const OdString name = m_xml.attributes().value("name").toString();
                if (name.isEmpty())
                    return fail(tr("A custom property on line %1 has no name.").arg(m_xml.lineNumber()));
                // Reads up to the property's end tag. An element nested inside the property is an
                // XML error, which ends the loop and is reported below.
                component.customProperties.emplace_back(name, m_xml.readElementText());
                continue;
            }
            const ElementKind* known = nullptr;
            for (const ElementKind& element : kElements) {
                if (m_xml.name() == QLatin1String(element.element))
                    known = &element;
            }
            if (!known || !mayHold(component.kind, known->kind))
                return fail(tr("\"%1\" has no place on line %2 of the sheet set.")
                                .arg(m_xml.name().toString())
                                .arg(m_xml.lineNumber()));
            // The parent pointer stays null for now: the child is moved into the vector, which may
            // move its elements again as it grows.
            Component child;
            child.kind = known->kind;
            if (!readComponent(child, depth + 1))
                return false;
            component.children.push_back(std::move(child));
        }
        return !m_xml.hasError() ||
               fail(tr("The sheet set is damaged near line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString()));
    }

    QXmlStreamReader m_xml;
    OdString& m_error;
    std::set<OdString> m_ids;
};

// Must run on the finished tree at its final address, since it stores pointers to vector elements.
// Adding a child or moving a component afterwards would leave them dangling.
void link(Component& component)
{
    for (Component& child : component.children) {
        child.parent = &component;
        link(child);
    }
}

const Component* findIn(const Component& component, const OdString& id)
{
    if (component.id == id)
        return &component;
    for (const Component& child : component.children) {
        if (const Component* found = findIn(child, id))
            return found;
    }
    return nullptr;
}

// Collects the sheets in the order of the file, parents before children; sheetOf relies on this
// for its first match.
void sheetsIn(const Component& component, std::vector<const Component*>& sheets)
{
    if (component.kind == Kind::kSheet)
        sheets.push_back(&component);
    for (const Component& child : component.children)
        sheetsIn(child, sheets);
}

// Two existing files are compared by canonical path, which resolves symbolic links. The canonical
// path of a missing file is empty, which would make any two missing files equal, so in that case
// the cleaned absolute paths are compared.
bool samePath(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// A parsed set with the time and size its file had, by which cached tells whether the file has
// changed.
struct CachedFile {
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<const OdSmSheetSet> sheetSet;
};

} // namespace

// Looks in turn at the element's attributes, the derived name, the custom properties and the names
// that belong to the kind. The first match wins, so an attribute in the file hides a custom
// property of the same name.
std::optional<OdString> Component::property(const OdString& name) const
{
    for (const auto& [key, value] : properties) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // The properties that every part of a kind has are empty where the file leaves them out.
    static const std::vector<std::pair<Kind, std::vector<const char*>>> kOwnProperties = {
        {Kind::kSheetSet, {"Name", "Description", "ProjectNumber", "ProjectName", "ProjectPhase", "ProjectMilestone"}},
        {Kind::kSubset, {"Name"}},
        {Kind::kSheet,
         {"Number", "Title", "Description", "RevisionNumber", "RevisionDate", "IssuePurpose", "Category"}},
        {Kind::kViewGroup, {"Name"}},
        {Kind::kView, {"Number", "Title"}},
    };
    if (name.compare(QLatin1String("NumberAndTitle"), Qt::CaseInsensitive) == 0 &&
        (kind == Kind::kSheet || kind == Kind::kView)) {
        const OdString number = attribute("number");
        const OdString title = attribute("title");
        // Number "A-1" and title "Plan" give "A-1 - Plan"; if either is empty, the other stands
        // alone without the dash.
        return number.isEmpty() || title.isEmpty() ? OdString(number + title) : OdString(number + " - " + title);
    }
    for (const auto& [key, value] : customProperties) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // Comes after the custom properties, so that one called "Category" still shows its value on a
    // sheet without that attribute.
    for (const auto& [owner, names] : kOwnProperties) {
        for (const char* own : names) {
            if (owner == kind && name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
                return OdString();
        }
    }
    // Tells an unknown name from a known property that is merely empty.
    return std::nullopt;
}

OdString Component::attribute(const OdString& name) const
{
    for (const auto& [key, value] : properties) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

std::shared_ptr<const OdSmSheetSet> OdSmSheetSet::read(const OdString& path, OdString* error)
{
    OdString reason;
    QFile file(path);
    // A drawing names the file in its fields: a device or a pipe there would never end.
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile()) {
        reason = tr("\"%1\" is no file.").arg(path);
    } else if (!file.open(QIODevice::ReadOnly)) {
        // A missing file ends here too, as the test above refuses only paths that exist.
        reason = tr("The sheet set \"%1\" cannot be opened: %2").arg(path, file.errorString());
    } else if (const QByteArray text = file.read(kLargestFile + 1); text.size() > kLargestFile) {
        // One byte more than the limit is asked for: a file of exactly 16 MiB passes, and a larger
        // one is noticed without being read whole.
        reason = tr("The file \"%1\" is far too large for a sheet set.").arg(path);
    } else {
        // parse sets the error itself; on success the caller's string is left as it was.
        return parse(text, path, error);
    }
    if (error)
        *error = reason;
    return nullptr;
}

std::shared_ptr<const OdSmSheetSet> OdSmSheetSet::parse(const QByteArray& text, const OdString& path, OdString* error)
{
    auto sheetSet = std::make_shared<OdSmSheetSet>();
    // Made absolute at once, so that drawingPathOf does not depend on a later change of the
    // working directory.
    sheetSet->m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    OdString reason;
    if (!Reader(text, reason).readInto(sheetSet->m_root)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    link(sheetSet->m_root);
    return sheetSet;
}

// The lock is held while the file is read, so two callers never read it at the same time, but
// callers asking for other files wait as well.
std::shared_ptr<const OdSmSheetSet> OdSmSheetSet::cached(const OdString& path, OdString* error)
{
    static std::mutex lock;
    static std::map<OdString, CachedFile> files;
    const QFileInfo info(path);
    // Different spellings share one entry: "sets/../a.dst" and "a.dst" have the same key.
    const OdString key = QDir::cleanPath(info.absoluteFilePath());
    const std::scoped_lock guard(lock);
    const auto found = files.find(key);
    if (found != files.end() && info.exists() && found->second.modified == info.lastModified() &&
        found->second.size == info.size())
        return found->second.sheetSet;
    std::shared_ptr<const OdSmSheetSet> sheetSet = read(path, error);
    // A failed read drops the old entry and is not remembered, so the next call tries again.
    // Callers that hold the earlier set keep it alive through their own pointer.
    if (sheetSet)
        files[key] = {info.lastModified(), info.size(), sheetSet};
    else
        files.erase(key);
    return sheetSet;
}

OdString OdSmSheetSet::pathOfDrawing(const OdDbDatabase& drawing)
{
    // Each step passes null on to the next, so a drawing that lacks any link of the chain gives an
    // empty path.
    const OdDbDictionaryPtr named = OdDbDictionary::cast(drawing.getNamedObjectsDictionaryId().openObject());
    const OdDbDictionaryPtr data = named ? OdDbDictionary::cast(named->getAt(kDictionary, OdDb::kForRead)) : nullptr;
    const OdDbXrecordPtr record = data ? OdDbXrecord::cast(data->getAt(kRecord, OdDb::kForRead)) : nullptr;
    const OdResBufPtr items = record ? record->rbChain() : nullptr;
    if (!items)
        return {};
    // Only the first item counts, and one that does not hold a string gives an empty path.
    const auto* path = std::get_if<OdString>(&items->value());
    return path ? *path : OdString();
}

void OdSmSheetSet::setPathOfDrawing(OdDbDatabase& drawing, const OdString& path)
{
    const OdDbDictionaryPtr named = drawing.getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    if (path.isEmpty()) {
        // Looks the dictionary up without creating it, so clearing the path adds nothing to the
        // drawing. Only the record goes; the dictionary stays.
        if (const OdDbDictionaryPtr data = OdDbDictionary::cast(named->getAt(kDictionary, OdDb::kForWrite)))
            data->remove(kRecord);
        return;
    }
    const OdDbDictionaryPtr data = named->openOrAddDictionary(kDictionary);
    OdDbXrecordPtr record = OdDbXrecord::cast(data->getAt(kRecord, OdDb::kForWrite));
    if (!record) {
        record = OdDbXrecord::createObject();
        data->setAt(kRecord, record);
    }
    // Replaces the record's whole chain, so other items it held are gone.
    record->setFromRbChain(OdResBuf::newRb(OdResBuf::kDxfText, path));
}

const Component* OdSmSheetSet::find(const OdString& id) const
{
    // No component has an empty identifier; a view without a "sheet" attribute asks for one
    // through sheetOfView.
    return id.isEmpty() ? nullptr : findIn(m_root, id);
}

// If plan.dwg has sheets on the layouts A1 and A2, in this order, asking for "a2" gives the
// second, and asking for "B" gives the first.
const Component* OdSmSheetSet::sheetOf(const OdString& drawingPath, const OdString& layout) const
{
    std::vector<const Component*> sheets;
    sheetsIn(m_root, sheets);
    const Component* first = nullptr;
    for (const Component* sheet : sheets) {
        if (!samePath(drawingPathOf(*sheet), drawingPath))
            continue;
        if (sheet->attribute("layout").compare(layout, Qt::CaseInsensitive) == 0)
            return sheet;
        if (!first)
            first = sheet;
    }
    return first;
}

OdString OdSmSheetSet::drawingPathOf(const Component& component) const
{
    const Component* sheet = component.kind == Kind::kView ? sheetOfView(component) : &component;
    const OdString drawing = sheet ? sheet->attribute("drawing") : OdString();
    if (drawing.isEmpty())
        return {};
    // For a set at /job/sets/p.dst, "../dwg/a.dwg" becomes /job/dwg/a.dwg; a path that is already
    // absolute is only cleaned.
    return QDir::cleanPath(QFileInfo(m_path).dir().absoluteFilePath(drawing));
}

const Component* OdSmSheetSet::sheetOfView(const Component& view) const
{
    if (view.kind != Kind::kView)
        return nullptr;
    const Component* sheet = find(view.attribute("sheet"));
    // Identifiers are shared by all kinds, so the one a view names may belong to a subset or
    // another view.
    return sheet && sheet->kind == Kind::kSheet ? sheet : nullptr;
}
