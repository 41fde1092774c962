/*
 * Builds the table of rows through which the host's properties are read, checked and written, and
 * hands it out as one list that is made once. Small generic builders turn a getter and an optional
 * setter into a row: its reader casts the object to the row's class, its writer checks the value,
 * sets it and returns an empty string, or returns a refusal and leaves the object alone. One
 * function per family of entities collects such rows, at times building them on a shared base
 * class and stamping the concrete run-time class on them afterwards. The stored lambdas run long
 * after the builders have returned, so they capture by value.
 */
#include "workbench/properties/PropertyRow.h"

#include "kernel/properties/LuVariantCollection.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbHelix.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/surfaces/OdDbTrace.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/properties/DimensionPropertyRows.h"
#include "workbench/properties/PropertyValues.h"

#include <QCoreApplication>

namespace workbench {
namespace {

using Reader = PropertyRow::Reader;
using Writer = PropertyRow::Writer;

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for extraction. The rows
// therefore carry the source text, and showing a translation takes a lookup in the context
// "property_groups"; the property names work the same way with "property_types".
const char* const kGeneral = QT_TRANSLATE_NOOP("property_groups", "General");
const char* const kGeometry = QT_TRANSLATE_NOOP("property_groups", "Geometry");
const char* const kMisc = QT_TRANSLATE_NOOP("property_groups", "Misc");
const char* const kView = QT_TRANSLATE_NOOP("property_groups", "View");
const char* const kText = QT_TRANSLATE_NOOP("property_groups", "Text");
const char* const kPrintStyle = QT_TRANSLATE_NOOP("property_groups", "PrintStyle");

// Refusals are translated here, at the moment they are made, so they follow the language in use
// then. A text that arrives through a variable, such as `missing` in record(), has to be marked
// for this same context where it is written, or the lookup finds no translation for it.
QString tr(const char* text)
{
    return QCoreApplication::translate("HostProperties", text);
}

// A print style of the drawing's, by name: ByLayer, ByBlock or one that its names hold. A drawing whose print styles
// go by colour has none to choose.
QString printStyleRefusal(const OdDbDatabase& drawing, const CLuVariant& value)
{
    // The type is tested before GetString() is asked for the name.
    if (value.GetType() != CLuVariant::kString)
        return tr("The value must be the name of a print style.");
    // This comes before the names are looked at, so a drawing with PSTYLEMODE set refuses
    // "ByLayer" and "ByBlock" too. Callers that want to let an object keep the style it has must
    // compare the names before they call this function.
    if (drawing.get(OdVar::PSTYLEMODE))
        return tr("The drawing's print styles go by colour.");
    const CLuString name = value.GetString();
    // These two are accepted in any mix of upper and lower case and without a look into the
    // dictionary.
    if (name.compare("ByLayer", Qt::CaseInsensitive) == 0 || name.compare("ByBlock", Qt::CaseInsensitive) == 0)
        return {};
    // A dictionary that cannot be opened counts as one that lacks the name: the value is refused
    // with the same message, and nothing is dereferenced.
    const auto names = drawing.getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>();
    return names && names->has(name) ? QString() : tr("There is no print style \"%1\".").arg(name);
}

// Casts without any check. The object must be of the class or derived from it, because a wrong one
// gives undefined behaviour and not a refusal. The rows meet this by being bound to a run-time
// class: whoever changes a row's objectClass or alsoFor must make sure that the casts in its
// lambdas still hold.
template <class Object>
const Object& as(const OdDbObject& object)
{
    return static_cast<const Object&>(object);
}

// The twin for writers, chosen when the object is not const. The same rule about the class holds.
template <class Object>
Object& as(OdDbObject& object)
{
    return static_cast<Object&>(object);
}

// Values that a number must keep to; each refusal says which.
enum class Limit { kAny, kPositive, kNotNegative, kNotZero };

// Returns an empty string for an accepted value and otherwise the text to show. Infinity and NaN
// are refused before the limit is looked at, so even kAny takes finite numbers only. The limits
// differ at 0 and below it: 0 passes kNotNegative but not kPositive, and -2 passes kNotZero but
// neither of those.
QString refusal(double value, Limit limit)
{
    if (!std::isfinite(value))
        return tr("The value must be a number.");
    switch (limit) {
    case Limit::kAny:
        return {};
    case Limit::kPositive:
        return value > 0 ? QString() : tr("The value must be greater than 0.");
    case Limit::kNotNegative:
        return value >= 0 ? QString() : tr("The value must not be negative.");
    case Limit::kNotZero:
        return value != 0 ? QString() : tr("The value must not be 0.");
    }
    // Each enumerator returns inside the switch, so this line serves only a value outside the
    // enumeration.
    return {};
}

// A number written through `set` after the checks of `limit`.
template <class Object, class Set>
Writer numberWriter(Set set, Limit limit)
{
    // The setter runs only after both tests, first whether the value holds a number at all and
    // then whether the number keeps to the limit, so a refused value never reaches the object. The
    // unnamed third parameter is the context; these rows have one value per object and do not need
    // it.
    return [set, limit](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
        const std::optional<double> number = numberIn(value);
        if (!number)
            return tr("The value must be a number.");
        if (QString why = refusal(*number, limit); !why.isEmpty())
            return why;
        set(as<Object>(object), *number);
        return {};
    };
}

// A length in the drawing's units, an area (in square units, never shown as a length), a plain factor, or an angle
// in radians.
enum class Number { kLength, kArea, kFactor, kAngle, kTotalAngle };

// Makes a read-only row, since `write` is left unset. The kind decides two things: only kLength
// marks the value as a length, and only the two angle kinds bring a type id with them. Areas and
// factors get neither and go out as plain numbers.
template <class Object, class Get>
PropertyRow number(const char* category, const char* name, Number kind, Get get)
{
    const bool length = kind == Number::kLength;
    // Null stands for no special type. It is not final: viewRows() puts type ids of its own on
    // rows that were made here.
    const CLuString* guid = kind == Number::kAngle        ? &CLuPropertyType::kAngleGUID
                            : kind == Number::kTotalAngle ? &CLuPropertyType::kAngleTotalGUID
                                                          : nullptr;
    return {Object::desc(),
            category,
            name,
            CLuVariant::kDouble,
            guid,
            [get, length](const OdDbObject& object, const CLuVariant&) {
                // The conversion to double lets a getter return another numeric type. The second
                // argument is true for kLength alone, so a radius goes out as a length while the
                // area computed from it does not.
                return CLuVariant(double(get(as<Object>(object))), length);
            }};
}

// Starts from the read-only row and adds the writer, so both forms read in exactly the same way.
// If no limit is given, every finite number is accepted, negative ones included; angles and
// elevations rely on that.
template <class Object, class Get, class Set>
PropertyRow number(const char* category, const char* name, Number kind, Get get, Set set, Limit limit = Limit::kAny)
{
    PropertyRow row = number<Object>(category, name, kind, get);
    row.write = numberWriter<Object>(set, limit);
    return row;
}

// The three rows of a point, "Center X" to "Center Z"; without `set` they are read-only.
template <class Object, class Get, class Set = std::nullptr_t>
std::vector<PropertyRow> point(const char* category, const char* x, const char* y, const char* z, Get get,
                               Set set = nullptr)
{
    // Three rows, in the order x, y, z. The names are taken by axis, so the caller has to pass
    // them in that order too.
    std::vector<PropertyRow> rows;
    const char* names[] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        // Each row fetches the whole point and picks one coordinate by its index, 0 for x, 1 for y
        // and 2 for z. `axis` is captured by value because the row outlives the loop.
        const auto read = [get, axis](const Object& object) { return get(object)[axis]; };
        // The choice has to be made at compile time: with no setter, Set is the type of nullptr,
        // and the branch below would try to call it, which does not compile.
        if constexpr (std::is_null_pointer_v<Set>)
            rows.push_back(number<Object>(category, names[axis], Number::kLength, read));
        else
            rows.push_back(number<Object>(category, names[axis], Number::kLength, read,
                                          [get, set, axis](Object& object, double value) {
                                              // The setter takes a whole point, so the current one
                                              // is read first and a single coordinate replaced:
                                              // with a centre of (1, 2, 3), writing 7 to the Y row
                                              // stores (1, 7, 3). Reading it at the time of the
                                              // write, and not when the row is built, keeps what
                                              // the other two rows have written meanwhile.
                                              OdGePoint3d moved = get(object);
                                              moved[axis] = value;
                                              set(object, moved);
                                          }));
    }
    return rows;
}

// Makes a row for a text, read-only without `set`. The getter may return any string type from
// which a CLuString can be made, which lets OdString getters be passed directly.
template <class Object, class Get, class Set = std::nullptr_t>
PropertyRow text(const char* category, const char* name, Get get, Set set = nullptr, bool mayBeEmpty = true)
{
    PropertyRow row{
        Object::desc(),
        category,
        name,
        CLuVariant::kString,
        nullptr,
        [get](const OdDbObject& object, const CLuVariant&) { return CLuVariant(CLuString(get(as<Object>(object)))); }};
    if constexpr (!std::is_null_pointer_v<Set>)
        row.write = [set, mayBeEmpty](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
            // The type is checked before GetString() is called, so a number is refused and not
            // turned into its digits.
            if (value.GetType() != CLuVariant::kString)
                return tr("The value must be a text.");
            // Trimming serves only this test: with mayBeEmpty false, a text of nothing but blanks
            // is refused like an empty one, while an accepted text is stored with its outer
            // blanks.
            if (!mayBeEmpty && value.GetString().trimmed().isEmpty())
                return tr("The text must not be empty.");
            set(as<Object>(object), value.GetString());
            return {};
        };
    return row;
}

// A yes or no travels as a kCollection value, not as a number: yesNo() makes the value that is
// read, and yesNoIn() gets the bool back out of one that is written. Both directions have to use
// this pair.
template <class Object, class Get, class Set = std::nullptr_t>
PropertyRow flag(const char* category, const char* name, Get get, Set set = nullptr)
{
    PropertyRow row{
        Object::desc(), category,
        name,           CLuVariant::kCollection,
        nullptr,        [get](const OdDbObject& object, const CLuVariant&) { return yesNo(get(as<Object>(object))); }};
    if constexpr (!std::is_null_pointer_v<Set>)
        row.write = [set](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
            // The optional tells a value that is neither Yes nor No apart from a plain No. The
            // test below is therefore on the optional itself, and the answer is only in *yes;
            // mixing them up would refuse nothing or refuse every No.
            const std::optional<bool> yes = yesNoIn(value);
            if (!yes)
                return tr("Choose Yes or No.");
            set(as<Object>(object), *yes);
            return {};
        };
    return row;
}

// There is no form with a setter, so counts such as columns, rows and degree can be read but not
// written.
template <class Object, class Get>
PropertyRow count(const char* category, const char* name, Get get)
{
    return {
        Object::desc(), category, name, CLuVariant::kInt, nullptr, [get](const OdDbObject& object, const CLuVariant&) {
            return CLuVariant(int(get(as<Object>(object))));
        }};
}

// The record that a value names: an id of that kind of record, or its name in the object's drawing. Another drawing's
// record, which a list filled for that drawing may give, stands for the one of its name here.
template <class Record>
std::optional<OdDbObjectId> recordIn(const CLuVariant& value, const OdDbObject& object, OdDb::Table table)
{
    // An id has to open as the kind of record asked for: a linetype's id offered as a layer opens
    // as nothing and is refused.
    if (value.GetType() == CLuVariant::kObjectId) {
        const OdDbObjectId id = value.GetId();
        if (!id.openAs<Record>())
            return std::nullopt;
        const OdDbDatabase* own = object.database();
        // Three cases. An object in no drawing takes the id as it stands, an id from the object's
        // own drawing is used directly, and a foreign id is exchanged for the record of the same
        // name here. If the layer "Walls" of one drawing is written to an object in another, the
        // other's own "Walls" is set; where it has none, the id is null and the value is refused.
        const OdDbObjectId here = !own || id.database() == own ? id : odDbNamesakeIn(*own, id);
        return here.isNull() ? std::nullopt : std::optional(here);
    }
    // A name can only be looked up in a drawing, so for an object without a database a name is
    // refused just like one that does not exist.
    if (value.GetType() != CLuVariant::kString || !object.database())
        return std::nullopt;
    // The id found by name is returned without being opened as Record. The table passed in must
    // therefore be the one that holds records of that class, or a setter would be given an id of
    // the wrong kind.
    const OdDbObjectId id = object.database()->getTableId(table).openAs<OdDbSymbolTable>()->getAt(value.GetString());
    return id.isNull() ? std::nullopt : std::optional(id);
}

// What a person calls the record that a value names.
QString nameIn(const CLuVariant& value)
{
    // A value that is not an id is quoted as its own text, which is the name that was typed.
    if (value.GetType() != CLuVariant::kObjectId)
        return value.GetString();
    // Opened through the base class of all symbol table records, so the same code names layers,
    // linetypes and styles. A record that does not open gives an empty name, and the message then
    // shows empty quotes.
    const auto record = value.GetId().openAs<OdDbSymbolTableRecord>();
    return record ? QString(record->getName()) : QString();
}

// Object and Record are named by the caller, Get and Set are deduced. Record and `table` must
// belong together, as recordIn() checks an id against the one and looks a name up in the other.
// `missing` has to hold a %1 for the name, and must be a literal or live as long as the row,
// because the writer keeps only the pointer.
template <class Object, class Record, class Get, class Set = std::nullptr_t>
PropertyRow record(const char* category, const char* name, const CLuString* guid, OdDb::Table table,
                   const char* missing, Get get, Set set = nullptr)
{
    PropertyRow row{Object::desc(),
                    category,
                    name,
                    CLuVariant::kObjectId,
                    guid,
                    [get](const OdDbObject& object, const CLuVariant&) { return CLuVariant(get(as<Object>(object))); }};
    if constexpr (!std::is_null_pointer_v<Set>)
        row.write = [set, table, missing](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
            // The value is resolved against the object's own drawing before the setter sees it, so
            // the setter is never called with a null id, and the message can still quote the value
            // as it was given.
            const std::optional<OdDbObjectId> id = recordIn<Record>(value, object, table);
            if (!id)
                return tr(missing).arg(nameIn(value));
            set(as<Object>(object), *id);
            return {};
        };
    return row;
}

// The points of a polyline or a spline, one at a time: a list that names the current one, and a row for each of its
// coordinates, of the point that the context names (the first without one).
template <class Object>
struct PointList {
    // The type id of the list row, which offers the points; the ids below belong to the
    // coordinates of whichever point is current.
    const CLuString* listType;
    // One type id per axis in the order x, y, z. An entry for an axis beyond the `axes` given to
    // points() is not read.
    std::array<const CLuString*, 3> coordinateTypes;
    // Asked again at each read and each write and not remembered, since points can be added or
    // removed while the row lives.
    std::function<int(const Object&)> count;
    // Takes an index from 0 to count - 1 and does no checking of its own; points() compares the
    // index with the count before each call of this and of setAt.
    std::function<OdGePoint3d(const Object&, int)> at;
    // Left empty for points that cannot be moved, as for the fit points of a spline. points() then
    // leaves out the writers, and the coordinates are read-only.
    std::function<void(Object&, int, const OdGePoint3d&)> setAt;
};

// Gives the index that counts from 0, without checking it. A context can name a point that has
// gone since, so each caller must compare the result with the current count before using it.
int indexIn(const CLuVariant& context)
{
    return context.IsEmpty() ? 0 : context.GetInt();
}

// Gives one list row followed by `axes` coordinate rows, so 3 rows for a planar polyline and 4 for
// a 3D one. The lambdas copy `list`, as the reference is good only during this call. The context
// ties the rows together: the list offers the indexes, and the coordinate rows take one of them
// back.
template <class Object>
std::vector<PropertyRow> points(const char* category, const char* listName, std::array<const char*, 3> names, int axes,
                                const PointList<Object>& list)
{
    std::vector<PropertyRow> rows;
    rows.push_back({Object::desc(), category, listName, CLuVariant::kCollection, list.listType,
                    [list](const OdDbObject& object, const CLuVariant&) {
                        CLuVariantCollection points;
                        // Each entry pairs the index from 0, which is the form that indexIn()
                        // hands on, with a number that counts from 1: three points give (0, 1),
                        // (1, 2) and (2, 3). An object without points gives an empty list.
                        for (int index = 0; index < list.count(as<Object>(object)); ++index)
                            points.Add({index, index + 1});
                        return CLuVariant(points);
                    }});
    for (int axis = 0; axis < axes; ++axis) {
        PropertyRow row{Object::desc(),
                        category,
                        names[axis],
                        CLuVariant::kDouble,
                        list.coordinateTypes[axis],
                        [list, axis](const OdDbObject& object, const CLuVariant& context) {
                            const int index = indexIn(context);
                            // An index outside the list reads as an empty value and not as an
                            // error. This covers a context left over from an object with more
                            // points, and an object with none at all, where even the default index
                            // 0 is out of range.
                            if (index < 0 || index >= list.count(as<Object>(object)))
                                return CLuVariant();
                            // The second argument marks the coordinate as a length, as number()
                            // does for kLength.
                            return CLuVariant(list.at(as<Object>(object), index)[axis], true);
                        }};
        if (list.setAt)
            row.write = [list, axis](OdDbObject& object, const CLuVariant& value, const CLuVariant& context) {
                const int index = indexIn(context);
                // Reading such an index quietly gives nothing, but a write has to say why nothing
                // was stored.
                if (index < 0 || index >= list.count(as<Object>(object)))
                    return tr("There is no such point.");
                const std::optional<double> number = numberIn(value);
                // These writers do not go through numberWriter(), so infinity and NaN have to be
                // turned away here.
                if (!number || !std::isfinite(*number))
                    return tr("The value must be a number.");
                // The whole point is fetched, because setAt takes a whole point and the other
                // coordinates have to go back as they were.
                OdGePoint3d moved = list.at(as<Object>(object), index);
                // Moving a spline's control point drops its fit data: a point given back as it was stays untouched.
                if (moved[axis] == *number)
                    return QString();
                moved[axis] = *number;
                list.setAt(as<Object>(object), index, moved);
                return QString();
            };
        rows.push_back(std::move(row));
    }
    return rows;
}

// Shared by lightweight, 2D and 3D polylines. The order is x, y, z and has to match the names
// below, as points() picks both by the same axis number.
const std::array<const CLuString*, 3> kVertexTypes = {&CLuPropertyType::kVertexXGUID, &CLuPropertyType::kVertexYGUID,
                                                      &CLuPropertyType::kVertexZGUID};
const std::array<const char*, 3> kVertexNames = {QT_TRANSLATE_NOOP("property_types", "Vertex X"),
                                                 QT_TRANSLATE_NOOP("property_types", "Vertex Y"),
                                                 QT_TRANSLATE_NOOP("property_types", "Vertex Z")};

// Polylines whose vertices are objects: the twins of 2D and 3D polylines.
// A smoothed polyline is edited by its control vertices, not by those it is fitted through; a 2D polyline's
// curve-fit vertices are computed too. The palette's vertex marker counts the same ones.
bool isComputed(const OdDb2dPolyline&, OdDbVertex::Type type)
{
    // The polyline serves only to choose the overload, so editableVertices() gets the right rule
    // from the type of its argument. For a 2D polyline both kinds of fitted vertices count as
    // computed.
    return type == OdDbVertex::kSplineFit || type == OdDbVertex::kCurveFit;
}

// For a 3D polyline only the spline-fit vertices are left out.
bool isComputed(const OdDb3dPolyline&, OdDbVertex::Type type)
{
    return type == OdDbVertex::kSplineFit;
}

// Opens the vertices in the given mode and drops the computed ones. With 4 control vertices and 20
// spline-fit ones the result has 4, and index 3 is the last control vertex. Reading, counting and
// writing must all go through this function, because an index counts within the filtered list and
// not within the polyline.
template <class Polyline>
auto editableVertices(const Polyline& polyline, OdDb::OpenMode mode)
{
    auto vertices = polyline.openVertices(mode);
    // The filter works on a copy, as the full list is still needed if the filter leaves nothing.
    auto editable = vertices;
    std::erase_if(editable, [&polyline](const auto& vertex) { return isComputed(polyline, vertex->vertexType()); });
    // A polyline that has computed vertices only gives all of them and not an empty list, so it
    // still has points to show.
    return editable.empty() ? vertices : editable;
}

// The list is opened and filtered anew for each count, read and write, so no vertices are held
// between calls and the indexes follow the polyline as it is now.
template <class Polyline>
PointList<Polyline> vertexObjects()
{
    return {&CLuPropertyType::kVertexGUID, kVertexTypes,
            [](const Polyline& polyline) { return int(editableVertices(polyline, OdDb::kForRead).size()); },
            [](const Polyline& polyline, int index) {
                // Relies on points() having checked the index against the same filtered list; the
                // subscript itself checks nothing.
                return editableVertices(polyline, OdDb::kForRead)[std::size_t(index)]->position();
            },
            [](Polyline& polyline, int index, const OdGePoint3d& point) {
                // Opened for write, since the position is stored in the vertex object and not in
                // the polyline itself.
                editableVertices(polyline, OdDb::kForWrite)[std::size_t(index)]->setPosition(point);
            }};
}

// Takes the base class, so one function serves as the getter for arcs, ellipses, splines and
// polylines; a reference to the derived curve converts by itself.
double curveLength(const OdDbCurve& curve)
{
    return curve.length();
}

// The status of getArea() is turned into a plain number here because a reader has no way to
// refuse: a curve that gives no area reads as 0.
double curveArea(const OdDbCurve& curve)
{
    double area = 0;
    return curve.getArea(area) == eOk ? area : 0;
}

// The four corners of solids, traces and 3D faces.
template <class Quadrilateral, class Get, class Set>
std::vector<PropertyRow> corners(Get get, Set set)
{
    // The names count corners from 1 and the calls count from 0, so the row "Vertex 1 X" asks for
    // corner 0. Both getter and setter come as pointers to member functions, which is why they are
    // called through the shape.
    static const char* const kNames[4][3] = {
        {QT_TRANSLATE_NOOP("property_types", "Vertex 1 X"), QT_TRANSLATE_NOOP("property_types", "Vertex 1 Y"),
         QT_TRANSLATE_NOOP("property_types", "Vertex 1 Z")},
        {QT_TRANSLATE_NOOP("property_types", "Vertex 2 X"), QT_TRANSLATE_NOOP("property_types", "Vertex 2 Y"),
         QT_TRANSLATE_NOOP("property_types", "Vertex 2 Z")},
        {QT_TRANSLATE_NOOP("property_types", "Vertex 3 X"), QT_TRANSLATE_NOOP("property_types", "Vertex 3 Y"),
         QT_TRANSLATE_NOOP("property_types", "Vertex 3 Z")},
        {QT_TRANSLATE_NOOP("property_types", "Vertex 4 X"), QT_TRANSLATE_NOOP("property_types", "Vertex 4 Y"),
         QT_TRANSLATE_NOOP("property_types", "Vertex 4 Z")},
    };
    std::vector<PropertyRow> rows;
    // Twelve rows in all, corner by corner and x, y, z within each corner.
    for (int corner = 0; corner < 4; ++corner)
        for (PropertyRow& row : point<Quadrilateral>(
                 kGeometry, kNames[corner][0], kNames[corner][1], kNames[corner][2],
                 [corner, get](const Quadrilateral&shape) {
                     // The SDK getter fills an argument, while point() wants a getter that returns
                     // the point. `corner` is captured by value, so each group of three rows keeps
                     // its own.
                     OdGePoint3d at;
                     (shape.*get)(corner, at);
                     return at;
                 },
                 [corner, set](Quadrilateral&shape, const OdGePoint3d&at) { (shape.*set)(corner, at); }))
            rows.push_back(std::move(row));
    return rows;
}

// What every entity has: its drawing properties.
std::vector<PropertyRow> entityRows()
{
    using E = OdDbEntity;
    // Colour, lineweight, print style and transparency have value types and checks of their own
    // that the builders do not cover, so these rows are written out by hand. Their fields come in
    // the order class, category, name, value type, type id, reader, writer; a null type id means
    // none, and a row without its last field would be read-only.
    return {
        {E::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "LineColor"), CLuVariant::kColor, nullptr,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<E>(object).color()); },
         [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             // Only a colour value is asked for its colour. A name or a number is refused, not
             // converted.
             if (value.GetType() != CLuVariant::kColor)
                 return tr("The value must be a colour.");
             as<E>(object).setColor(value.GetColor());
             return {};
         }},
        record<E, OdDbLayerTableRecord>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "Layer"), &CLuPropertyType::kLayerGUID, OdDb::Table::Layer,
            QT_TRANSLATE_NOOP("HostProperties", "There is no layer \"%1\"."),
            [](const E& entity) { return entity.layerId(); },
            [](E& entity, OdDbObjectId layer) { entity.setLayer(layer); }),
        record<E, OdDbLinetypeTableRecord>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "LineStyle"), &CLuPropertyType::kLinetypeGUID,
            OdDb::Table::Linetype, QT_TRANSLATE_NOOP("HostProperties", "There is no linetype \"%1\"."),
            [](const E& entity) { return entity.linetypeId(); },
            [](E& entity, OdDbObjectId linetype) { entity.setLinetype(linetype); }),
        number<E>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "LineScale"), Number::kFactor,
            [](const E& entity) { return entity.linetypeScale(); },
            [](E& entity, double scale) { entity.setLinetypeScale(scale); }, Limit::kPositive),
        {E::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "LineWeight"), CLuVariant::kLineWeight,
         &CLuPropertyType::kLineweightGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<E>(object).lineWeight()); },
         [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             const int weight = value.GetInt();
             // A plain integer is taken as well as a lineweight value, but either has to lie
             // between the two bounds, both included. The test must come before the cast below,
             // which would turn any integer into the enumeration.
             if ((value.GetType() != CLuVariant::kLineWeight && value.GetType() != CLuVariant::kInt) ||
                 weight < OdDb::kLnWtByLwDefault || weight > OdDb::kLnWt211)
                 return tr("The value must be a lineweight.");
             as<E>(object).setLineWeight(OdDb::LineWeight(weight));
             return {};
         }},
        {E::desc(), kPrintStyle, QT_TRANSLATE_NOOP("property_types", "PrintStyle"), CLuVariant::kString,
         &CLuPropertyType::kPlotStyleGUID,
         [](const OdDbObject& object, const CLuVariant&) {
             return CLuVariant(CLuString(as<E>(object).plotStyleName()));
         },
         [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             // The check of the name below dereferences the drawing, so an object outside any
             // drawing is turned away first.
             if (!object.database())
                 return tr("The object is in no drawing.");
             // What it has is given back unchanged, also where print styles go by colour.
             if (value.GetType() == CLuVariant::kString &&
                 value.GetString().compare(as<E>(object).plotStyleName(), Qt::CaseInsensitive) == 0)
                 return {};
             if (QString why = printStyleRefusal(*object.database(), value); !why.isEmpty())
                 return why;
             // The name is passed on as it was typed, although the comparison above ignores upper
             // and lower case.
             as<E>(object).setPlotStyleName(value.GetString(), true);
             return {};
         }},
        {E::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "Transparency"), CLuVariant::kTransparency,
         &CLuPropertyType::kTransparencyGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<E>(object).transparency()); },
         [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             // Transparency has a value type of its own, so a bare number is refused here, unlike
             // with lineweights.
             if (value.GetType() != CLuVariant::kTransparency)
                 return tr("The value must be a transparency.");
             as<E>(object).setTransparency(value.GetTransparency());
             return {};
         }},
    };
}

// What the drawing gives new objects, shown when nothing is selected.
// The rows read and write only the drawing, never the record as such: a sheet's active viewport shows them in place
// of its own (they are built for any object, and then given the record's class).
std::vector<PropertyRow> currentSettingRows()
{
    using R = OdDbObject;
    // Every row below reaches its drawing through this lambda. It throws because a reader can only
    // return a value and has no refusal to give; an object without a database thus ends in an
    // OdError and not in a null dereference.
    const auto drawingOf = [](const OdDbObject& object) -> OdDbDatabase& {
        if (!object.database())
            throw OdError(eNoDatabase);
        return *object.database();
    };
    // The rows carry the same names and type ids as those of entityRows(), but read and write the
    // drawing's variables, such as CECOLOR and CLAYER. They are built on OdDbObject, so their
    // casts hold for any object.
    std::vector<PropertyRow> rows = {
        {R::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "LineColor"), CLuVariant::kColor, nullptr,
         [drawingOf](const OdDbObject& object, const CLuVariant&) {
             return CLuVariant(drawingOf(object).get(OdVar::CECOLOR));
         },
         [drawingOf](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             if (value.GetType() != CLuVariant::kColor)
                 return tr("The value must be a colour.");
             drawingOf(object).set(OdVar::CECOLOR, value.GetColor());
             return {};
         }},
        record<R, OdDbLayerTableRecord>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "Layer"), &CLuPropertyType::kLayerGUID, OdDb::Table::Layer,
            QT_TRANSLATE_NOOP("HostProperties", "There is no layer \"%1\"."),
            [drawingOf](const R& view) { return OdDbObjectId(drawingOf(view).get(OdVar::CLAYER)); },
            [drawingOf](R& view, OdDbObjectId layer) { drawingOf(view).set(OdVar::CLAYER, layer); }),
        record<R, OdDbLinetypeTableRecord>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "LineStyle"), &CLuPropertyType::kLinetypeGUID,
            OdDb::Table::Linetype, QT_TRANSLATE_NOOP("HostProperties", "There is no linetype \"%1\"."),
            [drawingOf](const R& view) { return OdDbObjectId(drawingOf(view).get(OdVar::CELTYPE)); },
            [drawingOf](R& view, OdDbObjectId linetype) { drawingOf(view).set(OdVar::CELTYPE, linetype); }),
        number<R>(
            kGeneral, QT_TRANSLATE_NOOP("property_types", "LineScale"), Number::kFactor,
            [drawingOf](const R& record) { return drawingOf(record).get(OdVar::CELTSCALE); },
            [drawingOf](R& record, double scale) { drawingOf(record).set(OdVar::CELTSCALE, scale); }, Limit::kPositive),
        {R::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "LineWeight"), CLuVariant::kLineWeight,
         &CLuPropertyType::kLineweightGUID,
         [drawingOf](const OdDbObject& object, const CLuVariant&) {
             // The variable is turned into the enumeration so that the value takes the same form
             // as an entity's lineweight and fits the kLineWeight type of the row.
             return CLuVariant(OdDb::LineWeight(drawingOf(object).get(OdVar::CELWEIGHT)));
         },
         [drawingOf](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             const int weight = value.GetInt();
             // The same types and bounds as for an entity's lineweight, so a value accepted for an
             // object can also become the current one.
             if ((value.GetType() != CLuVariant::kLineWeight && value.GetType() != CLuVariant::kInt) ||
                 weight < OdDb::kLnWtByLwDefault || weight > OdDb::kLnWt211)
                 return tr("The value must be a lineweight.");
             drawingOf(object).set(OdVar::CELWEIGHT, weight);
             return {};
         }},
        {R::desc(), kPrintStyle, QT_TRANSLATE_NOOP("property_types", "PrintStyle"), CLuVariant::kString,
         &CLuPropertyType::kPlotStyleGUID,
         [drawingOf](const OdDbObject& object, const CLuVariant&) {
             return CLuVariant(CLuString(drawingOf(object).get(OdVar::CPLOTSTYLE)));
         },
         [drawingOf](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             // This has to stay ahead of printStyleRefusal(): with PSTYLEMODE set, that function
             // refuses every name, even the one the drawing already has.
             if (value.GetType() == CLuVariant::kString &&
                 value.GetString().compare(drawingOf(object).get(OdVar::CPLOTSTYLE), Qt::CaseInsensitive) == 0)
                 return {};
             if (QString why = printStyleRefusal(drawingOf(object), value); !why.isEmpty())
                 return why;
             drawingOf(object).set(OdVar::CPLOTSTYLE, OdString(value.GetString()));
             return {};
         }},
        {R::desc(), kGeneral, QT_TRANSLATE_NOOP("property_types", "Transparency"), CLuVariant::kTransparency,
         &CLuPropertyType::kTransparencyGUID,
         [drawingOf](const OdDbObject& object, const CLuVariant&) {
             return CLuVariant(drawingOf(object).get(OdVar::CETRANSPARENCY));
         },
         [drawingOf](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             if (value.GetType() != CLuVariant::kTransparency)
                 return tr("The value must be a transparency.");
             drawingOf(object).set(OdVar::CETRANSPARENCY, value.GetTransparency());
             return {};
         }},
    };
    for (PropertyRow& row : rows) {
        // Binds the rows to the model's viewport record and, through alsoFor, to the viewports of
        // sheets. Two unrelated classes can share them because the lambdas ask nothing of the
        // object but its database.
        row.objectClass = OdDbViewportTableRecord::desc();
        row.alsoFor = OdDbViewport::desc();
    }
    return rows;
}

// Used as the hasIt test of rows, so it takes any object. The cast asks for an OdDbViewport, which
// means that it fits only rows bound to that class.
bool isOwnViewport(const OdDbObject& viewport)
{
    return as<OdDbViewport>(viewport).isOverall();
}

// The exact opposite of isOwnViewport(). Of two rows with the same name that are split between
// these tests, a viewport therefore has one and never both.
bool isPlacedViewport(const OdDbObject& viewport)
{
    return !isOwnViewport(viewport);
}

std::vector<PropertyRow> viewRows()
{
    using R = OdDbViewportTableRecord;
    using V = OdDbViewport;
    // These five rows describe the view of the model and have no writer, so they are read-only.
    // Only x and y are taken from its centre; "Center Z" is always 0 and does not look at the
    // object, and is there so that the centre has three coordinates as elsewhere.
    std::vector<PropertyRow> rows = {
        {R::desc(), kView, QT_TRANSLATE_NOOP("property_types", "Center X"), CLuVariant::kDouble,
         &CLuPropertyType::kCoordinateXGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<R>(object).viewCenter().x, true); }},
        {R::desc(), kView, QT_TRANSLATE_NOOP("property_types", "Center Y"), CLuVariant::kDouble,
         &CLuPropertyType::kCoordinateYGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<R>(object).viewCenter().y, true); }},
        {R::desc(), kView, QT_TRANSLATE_NOOP("property_types", "Center Z"), CLuVariant::kDouble,
         &CLuPropertyType::kCoordinateZGUID,
         [](const OdDbObject&, const CLuVariant&) { return CLuVariant(0.0, true); }},
        {R::desc(), kView, QT_TRANSLATE_NOOP("property_types", "Height"), CLuVariant::kDouble,
         &CLuPropertyType::kHeightGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<R>(object).viewHeight(), true); }},
        {R::desc(), kView, QT_TRANSLATE_NOOP("property_types", "Width"), CLuVariant::kDouble,
         &CLuPropertyType::kWidthGUID,
         [](const OdDbObject& object, const CLuVariant&) { return CLuVariant(as<R>(object).viewWidth(), true); }},
    };
    // The sheet's own viewport, which the palette shows with nothing selected there, is the sheet's view, as the
    // active view is the model's; a viewport placed on the sheet has its place and size on the sheet.
    for (const bool own : {true, false}) {
        // Each pass makes the same five rows from the same getters and setters, first under kView
        // and then under kGeometry. That puts ten rows with only five different names on one
        // class, and hasIt decides which five a viewport shows.
        std::vector<PropertyRow> size = point<V>(
            own ? kView : kGeometry, QT_TRANSLATE_NOOP("property_types", "Center X"),
            QT_TRANSLATE_NOOP("property_types", "Center Y"), QT_TRANSLATE_NOOP("property_types", "Center Z"),
            [](const V& viewport) { return viewport.centerPoint(); },
            [](V& viewport, const OdGePoint3d& center) { viewport.setCenterPoint(center); });
        size.push_back(number<V>(
            own ? kView : kGeometry, QT_TRANSLATE_NOOP("property_types", "Height"), Number::kLength,
            [](const V& viewport) { return viewport.height(); },
            [](V& viewport, double height) { viewport.setHeight(height); }, Limit::kPositive));
        size.push_back(number<V>(
            own ? kView : kGeometry, QT_TRANSLATE_NOOP("property_types", "Width"), Number::kLength,
            [](const V& viewport) { return viewport.width(); },
            [](V& viewport, double width) { viewport.setWidth(width); }, Limit::kPositive));
        // The order must follow that in which `size` was filled, x, y, z, height, width, since the
        // loop below pairs the two by index. A row added to `size` needs its type id at the same
        // place here.
        const CLuString* guids[] = {&CLuPropertyType::kCoordinateXGUID, &CLuPropertyType::kCoordinateYGUID,
                                    &CLuPropertyType::kCoordinateZGUID, &CLuPropertyType::kHeightGUID,
                                    &CLuPropertyType::kWidthGUID};
        for (std::size_t index = 0; index < size.size(); ++index) {
            size[index].guid = guids[index];
            // Without this test each viewport would have both sets, and so each name twice.
            size[index].hasIt = own ? isOwnViewport : isPlacedViewport;
            rows.push_back(std::move(size[index]));
        }
    }
    // A viewport placed on a sheet shows the model through it; the sheet's own viewport, which the palette shows with
    // nothing selected there, is the sheet itself.
    std::vector<PropertyRow> placed = {
        flag<V>(
            kMisc, QT_TRANSLATE_NOOP("property_types", "On"), [](const V& viewport) { return viewport.isOn(); },
            [](V& viewport, bool on) { viewport.setOn(on); }),
        flag<V>(
            kMisc, QT_TRANSLATE_NOOP("property_types", "Display locked"),
            [](const V& viewport) { return viewport.isLocked(); },
            [](V& viewport, bool locked) { viewport.setLocked(locked); }),
        number<V>(
            kMisc, QT_TRANSLATE_NOOP("property_types", "Custom scale"), Number::kFactor,
            [](const V& viewport) { return viewport.customScale(); },
            [](V& viewport, double scale) { viewport.setCustomScale(scale); }, Limit::kPositive),
    };
    // The builders take no hasIt, so it is put on afterwards. Without it the sheet's own viewport
    // would also offer to be switched off, locked or scaled.
    for (PropertyRow& row : placed) {
        row.hasIt = isPlacedViewport;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Circles and arcs share their centre and radius; the class that they share has no run-time class of its own.
std::vector<PropertyRow> circularRows(const OdRxClass* circularClass)
{
    using Circular = OdDbCircularCurve;
    // The lambdas cast to OdDbCircularCurve, so `circularClass` must be a class derived from it,
    // as circles and arcs are. Each call makes a fresh set of four rows for its class.
    std::vector<PropertyRow> rows = point<Circular>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Center X"), QT_TRANSLATE_NOOP("property_types", "Center Y"),
        QT_TRANSLATE_NOOP("property_types", "Center Z"), [](const Circular& curve) { return curve.center(); },
        [](Circular& curve, const OdGePoint3d& at) { curve.setCenter(at); });
    rows.push_back(number<Circular>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Radius"), Number::kLength,
        [](const Circular& curve) { return curve.radius(); },
        [](Circular& curve, double radius) { curve.setRadius(radius); }, Limit::kPositive));
    // The builders filled in what desc() gives for the shared class; the row has to carry the
    // concrete one, or circles and arcs would not be told apart.
    for (PropertyRow& row : rows)
        row.objectClass = circularClass;
    return rows;
}

std::vector<PropertyRow> curveRows()
{
    using L = OdDbLine;
    using C = OdDbCircle;
    using A = OdDbArc;
    using El = OdDbEllipse;
    // point() gives three rows and number() one, so each group is a vector and the groups are
    // joined at the end. A circle's diameter, circumference and area are not stored: writing one
    // solves for the radius, so a diameter of 10 sets 5 and an area of 9π sets 3. Their limit
    // kPositive keeps the square root and the radius above 0. A line's delta, length and angle
    // have no setter, as they follow from its two ends.
    std::vector<std::vector<PropertyRow>> groups = {
        point<L>(
            kGeometry, QT_TRANSLATE_NOOP("property_types", "Start X"), QT_TRANSLATE_NOOP("property_types", "Start Y"),
            QT_TRANSLATE_NOOP("property_types", "Start Z"), [](const L& line) { return line.startPoint(); },
            [](L& line, const OdGePoint3d& at) { line.setStartPoint(at); }),
        point<L>(
            kGeometry, QT_TRANSLATE_NOOP("property_types", "End X"), QT_TRANSLATE_NOOP("property_types", "End Y"),
            QT_TRANSLATE_NOOP("property_types", "End Z"), [](const L& line) { return line.endPoint(); },
            [](L& line, const OdGePoint3d& at) { line.setEndPoint(at); }),
        point<L>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Delta X"),
                 QT_TRANSLATE_NOOP("property_types", "Delta Y"), QT_TRANSLATE_NOOP("property_types", "Delta Z"),
                 [](const L& line) { return OdGePoint3d() + (line.endPoint() - line.startPoint()); }),
        {
            number<L>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Length"), Number::kLength,
                      [](const L& line) { return line.startPoint().distanceTo(line.endPoint()); }),
            number<L>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Angle"), Number::kAngle,
                      [](const L& line) {
                          // Only x and y are used, so this is the angle of the line as seen from
                          // above, and one that runs straight up reads as 0.
                          const OdGeVector3d along = line.endPoint() - line.startPoint();
                          const double angle = std::atan2(along.y, along.x);
                          // atan2 gives values from -π to π, and a negative one is moved up by a
                          // full turn: a line that points straight down the Y axis gives -π/2 and
                          // is shown as 3π/2.
                          return angle < 0 ? angle + 2 * std::numbers::pi : angle;
                      }),
        },
        circularRows(C::desc()),
        circularRows(A::desc()),
        {
            number<C>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "Diameter"), Number::kLength,
                [](const C& circle) { return 2 * circle.radius(); },
                [](C& circle, double diameter) { circle.setRadius(diameter / 2); }, Limit::kPositive),
            number<C>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "Circumference"), Number::kLength,
                [](const C& circle) { return 2 * std::numbers::pi * circle.radius(); },
                [](C& circle, double length) { circle.setRadius(length / (2 * std::numbers::pi)); }, Limit::kPositive),
            number<C>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "Area"), Number::kArea,
                [](const C& circle) { return std::numbers::pi * circle.radius() * circle.radius(); },
                [](C& circle, double area) { circle.setRadius(std::sqrt(area / std::numbers::pi)); }, Limit::kPositive),
            number<A>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "Start angle"), Number::kAngle,
                [](const A& arc) { return arc.startAngle(); }, [](A& arc, double angle) { arc.setStartAngle(angle); }),
            number<A>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "End angle"), Number::kAngle,
                [](const A& arc) { return arc.endAngle(); }, [](A& arc, double angle) { arc.setEndAngle(angle); }),
            number<A>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Total angle"), Number::kTotalAngle,
                      [](const A& arc) {
                          // The sweep runs from the start angle to the end angle and may pass 0.
                          // From 350° to 10°, written in degrees here, the difference is -340° and
                          // the added turn makes it 20°. Equal angles count as a full turn and not
                          // as nothing, hence <= and not <.
                          const double sweep = arc.endAngle() - arc.startAngle();
                          return sweep <= 0 ? sweep + 2 * std::numbers::pi : sweep;
                      }),
            number<A>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Arc length"), Number::kLength, curveLength),
            number<A>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Area"), Number::kArea, curveArea),
        },
        point<El>(
            kGeometry, QT_TRANSLATE_NOOP("property_types", "Center X"), QT_TRANSLATE_NOOP("property_types", "Center Y"),
            QT_TRANSLATE_NOOP("property_types", "Center Z"), [](const El& ellipse) { return ellipse.center(); },
            [](El& ellipse, const OdGePoint3d& at) { ellipse.setCenter(at); }),
        {
            number<El>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Major radius"), Number::kLength,
                       [](const El& ellipse) { return ellipse.majorAxis().length(); }),
            number<El>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Minor radius"), Number::kLength,
                       [](const El& ellipse) { return ellipse.minorAxis().length(); }),
            number<El>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Radius ratio"), Number::kFactor,
                       [](const El& ellipse) { return ellipse.radiusRatio(); }),
            number<El>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "Start angle"), Number::kAngle,
                [](const El& ellipse) { return ellipse.startAngle(); },
                [](El& ellipse, double angle) { ellipse.setStartAngle(angle); }),
            number<El>(
                kGeometry, QT_TRANSLATE_NOOP("property_types", "End angle"), Number::kAngle,
                [](const El& ellipse) { return ellipse.endAngle(); },
                [](El& ellipse, double angle) { ellipse.setEndAngle(angle); }),
            number<El>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Length"), Number::kLength, curveLength),
            number<El>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Area"), Number::kArea, curveArea),
        },
    };
    // Rays and construction lines are twins.
    for (const OdRxClass* endless : {OdDbRay::desc(), OdDbXline::desc()})
        for (PropertyRow row : point<OdDbEndlessLine>(
                 kGeometry, QT_TRANSLATE_NOOP("property_types", "Base point X"),
                 QT_TRANSLATE_NOOP("property_types", "Base point Y"),
                 QT_TRANSLATE_NOOP("property_types", "Base point Z"),
                 [](const OdDbEndlessLine&line) { return line.basePoint(); },
                 [](OdDbEndlessLine&line, const OdGePoint3d&at) { line.setBasePoint(at); })) {
            // The row was built on the shared class OdDbEndlessLine and gets the concrete class
            // here, as in circularRows(). Each pass of the outer loop builds its own rows, so they
            // can be moved away.
            row.objectClass = endless;
            groups.push_back({std::move(row)});
        }
    std::vector<PropertyRow> rows;
    // The groups are taken by non-const reference; through a const one std::move would silently
    // copy the rows and their lambdas.
    for (auto& group : groups)
        std::move(group.begin(), group.end(), std::back_inserter(rows));
    return rows;
}

std::vector<PropertyRow> polylineRows()
{
    using P = OdDbPolyline;
    // Two axes only: the points of a lightweight polyline are planar, and its height is the
    // "Elevation" row below. There are rows for "Vertex X" and "Vertex Y" but none for Z.
    std::vector<PropertyRow> rows =
        points<P>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Vertex"), kVertexNames, 2,
                  {&CLuPropertyType::kVertexGUID, kVertexTypes, [](const P& polyline) { return polyline.numVerts(); },
                   [](const P& polyline, int index) {
                       OdGePoint2d at;
                       polyline.getPointAt(index, at);
                       // The z of 0 only fills up the 3D point that PointList works with. No row
                       // shows it, and the setter drops it again.
                       return OdGePoint3d(at.x, at.y, 0);
                   },
                   [](P& polyline, int index, const OdGePoint3d& at) {
                       polyline.setPointAt(index, {at.x, at.y});
                   }});
    for (const bool start : {true, false}) {
        // Written by hand because number() ignores the context, and these widths belong to the
        // vertex that the context names. `start` picks the name, the type id and which of the two
        // widths is read or written, so the two rows cannot drift apart.
        PropertyRow row{P::desc(),
                        kGeometry,
                        start ? QT_TRANSLATE_NOOP("property_types", "Start segment width")
                              : QT_TRANSLATE_NOOP("property_types", "End segment width"),
                        CLuVariant::kDouble,
                        start ? &CLuPropertyType::kVertexStartWidthGUID : &CLuPropertyType::kVertexEndWidthGUID,
                        [start](const OdDbObject& object, const CLuVariant& context) {
                            const int index = indexIn(context);
                            // As with the coordinates, an index outside the polyline reads as an
                            // empty value.
                            if (index < 0 || index >= as<P>(object).numVerts())
                                return CLuVariant();
                            double startWidth = 0, endWidth = 0;
                            as<P>(object).getWidthsAt(index, startWidth, endWidth);
                            return CLuVariant(start ? startWidth : endWidth, true);
                        },
                        [start](OdDbObject& object, const CLuVariant& value, const CLuVariant& context) {
                            P& polyline = as<P>(object);
                            const int index = indexIn(context);
                            if (index < 0 || index >= polyline.numVerts())
                                return tr("There is no such point.");
                            const std::optional<double> width = numberIn(value);
                            if (!width)
                                return tr("The value must be a number.");
                            // A width of 0 is accepted; negative numbers, infinity and NaN are
                            // not.
                            if (QString why = refusal(*width, Limit::kNotNegative); !why.isEmpty())
                                return why;
                            // setWidthsAt() takes both widths at once, so the current pair is read
                            // first and one of them replaced: writing a start width of 5 where the
                            // pair is (2, 3) stores (5, 3).
                            double startWidth = 0, endWidth = 0;
                            polyline.getWidthsAt(index, startWidth, endWidth);
                            (start ? startWidth : endWidth) = *width;
                            polyline.setWidthsAt(index, startWidth, endWidth);
                            return QString();
                        }};
        rows.push_back(std::move(row));
    }
    // One width for the whole polyline, with no context, beside the widths of the single segments
    // above.
    rows.push_back(number<P>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Global width"), Number::kLength,
        [](const P& polyline) { return polyline.getConstantWidth(); },
        [](P& polyline, double width) { polyline.setConstantWidth(width); }, Limit::kNotNegative));

    // What lightweight and 2D polylines share; the class that they share has no run-time class of its own.
    using Planar = OdDbPlanarPolyline;
    // Built once on the shared C++ class and copied below for each of the two run-time classes.
    std::vector<PropertyRow> planar;
    planar.push_back(number<Planar>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Elevation"), Number::kLength,
        [](const Planar& polyline) { return polyline.elevation(); },
        [](Planar& polyline, double elevation) { polyline.setElevation(elevation); }));
    planar.push_back(number<Planar>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Area"), Number::kArea, curveArea));
    planar.push_back(flag<Planar>(
        kMisc, QT_TRANSLATE_NOOP("property_types", "Closed"),
        [](const Planar& polyline) { return polyline.isClosed(); },
        [](Planar& polyline, bool closed) { polyline.setClosed(closed); }));
    planar.push_back(flag<Planar>(
        kMisc, QT_TRANSLATE_NOOP("property_types", "Linetype generation"),
        [](const Planar& polyline) { return polyline.hasPlinegen(); },
        [](Planar& polyline, bool plinegen) { polyline.setPlinegen(plinegen); }));
    for (const OdRxClass* planarClass : {P::desc(), OdDb2dPolyline::desc()})
        for (PropertyRow row : planar) {
            // `row` is a copy, which can be changed and moved from. The rows in `planar` have to
            // stay whole, because the second class needs them too.
            row.objectClass = planarClass;
            rows.push_back(std::move(row));
        }
    // Two axes here as well. The vertex objects have a z, which is read with the point and written
    // back unchanged when x or y is set.
    for (PropertyRow& row : points<OdDb2dPolyline>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Vertex"),
                                                   kVertexNames, 2, vertexObjects<OdDb2dPolyline>()))
        rows.push_back(std::move(row));
    // All three axes, because each vertex of a 3D polyline has a height of its own.
    for (PropertyRow& row : points<OdDb3dPolyline>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Vertex"),
                                                   kVertexNames, 3, vertexObjects<OdDb3dPolyline>()))
        rows.push_back(std::move(row));
    for (const OdRxClass* polylineClass : {P::desc(), OdDb2dPolyline::desc(), OdDb3dPolyline::desc()}) {
        // Built on OdDbCurve, as curveLength() needs no more than that, then bound to one polyline
        // class per pass.
        PropertyRow length =
            number<OdDbCurve>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Length"), Number::kLength, curveLength);
        length.objectClass = polylineClass;
        rows.push_back(std::move(length));
    }
    // A 3D polyline gets none of the planar rows, so it needs a row of its own for being closed.
    rows.push_back(flag<OdDb3dPolyline>(
        kMisc, QT_TRANSLATE_NOOP("property_types", "Closed"),
        [](const OdDb3dPolyline& polyline) { return polyline.isClosed(); },
        [](OdDb3dPolyline& polyline, bool closed) { polyline.setClosed(closed); }));
    return rows;
}

std::vector<PropertyRow> splineRows()
{
    using S = OdDbSpline;
    // Control points can be moved. points() skips a write that changes nothing, which matters here
    // because a moved control point costs the spline its fit data.
    std::vector<PropertyRow> rows = points<S>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Control point"),
        {QT_TRANSLATE_NOOP("property_types", "Control point X"), QT_TRANSLATE_NOOP("property_types", "Control point Y"),
         QT_TRANSLATE_NOOP("property_types", "Control point Z")},
        3,
        {&CLuPropertyType::kSplineControlPointGUID,
         {&CLuPropertyType::kSplineControlPointXGUID, &CLuPropertyType::kSplineControlPointYGUID,
          &CLuPropertyType::kSplineControlPointZGUID},
         [](const S& spline) { return spline.numControlPoints(); },
         [](const S& spline, int index) {
             OdGePoint3d at;
             spline.getControlPointAt(index, at);
             return at;
         },
         [](S& spline, int index, const OdGePoint3d& at) { spline.setControlPointAt(index, at); }});
    // The empty braces at the end leave setAt without a function, so the coordinates of the fit
    // points are shown but cannot be written. A spline without fit points gives an empty list, and
    // its coordinates read as empty values.
    for (PropertyRow& row : points<S>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Fit point"),
                                      {QT_TRANSLATE_NOOP("property_types", "Fit point X"),
                                       QT_TRANSLATE_NOOP("property_types", "Fit point Y"),
                                       QT_TRANSLATE_NOOP("property_types", "Fit point Z")},
                                      3,
                                      {&CLuPropertyType::kSplineFitPointGUID,
                                       {&CLuPropertyType::kSplineFitPointXGUID, &CLuPropertyType::kSplineFitPointYGUID,
                                        &CLuPropertyType::kSplineFitPointZGUID},
                                       [](const S&spline) { return spline.numFitPoints(); },
                                       [](const S&spline, int index) {
                                           OdGePoint3d at;
                                           spline.getFitPointAt(index, at);
                                           return at;
                                       },
                                       {}}))
        rows.push_back(std::move(row));
    rows.push_back(count<S>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Degree"),
                            [](const S& spline) { return spline.degree(); }));
    rows.push_back(number<S>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Length"), Number::kLength, curveLength));
    rows.push_back(flag<S>(kMisc, QT_TRANSLATE_NOOP("property_types", "Closed"),
                           [](const S& spline) { return spline.isClosed(); }));
    // These two rows stand with those of the splines but are bound to OdDbHelix alone, and are
    // read-only.
    rows.push_back(number<OdDbHelix>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Turns"), Number::kFactor,
                                     [](const OdDbHelix& helix) { return helix.turns(); }));
    rows.push_back(number<OdDbHelix>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Turn height"), Number::kLength,
                                     [](const OdDbHelix& helix) { return helix.turnHeight(); }));
    return rows;
}

std::vector<PropertyRow> textRows()
{
    using T = OdDbText;
    using M = OdDbMText;
    // One recipe for the style row of both text classes. The pointer only carries the type into
    // the lambda and is never dereferenced, which is why the calls pass a null one. A class used
    // here needs textStyle() and setTextStyle() under these names.
    const auto textStyle = []<class Object>(Object*) {
        return record<Object, OdDbTextStyleTableRecord>(
            kText, QT_TRANSLATE_NOOP("property_types", "Style"), &CLuPropertyType::kTextStyleGUID,
            OdDb::Table::TextStyle, QT_TRANSLATE_NOOP("HostProperties", "There is no text style \"%1\"."),
            [](const Object& text) { return text.textStyle(); },
            [](Object& text, OdDbObjectId style) { text.setTextStyle(style); });
    };
    // For single-line text, height and width factor must be greater than 0, while rotation and
    // oblique angle take any finite number of radians.
    std::vector<PropertyRow> rows = {
        text<T>(
            kText, QT_TRANSLATE_NOOP("property_types", "Contents"), [](const T& text) { return text.textString(); },
            [](T& text, const CLuString& contents) { text.setTextString(contents); }),
        textStyle(static_cast<T*>(nullptr)),
        number<T>(
            kText, QT_TRANSLATE_NOOP("property_types", "Height"), Number::kLength,
            [](const T& text) { return text.height(); }, [](T& text, double height) { text.setHeight(height); },
            Limit::kPositive),
        number<T>(
            kText, QT_TRANSLATE_NOOP("property_types", "Rotation"), Number::kAngle,
            [](const T& text) { return text.rotation(); }, [](T& text, double angle) { text.setRotation(angle); }),
        number<T>(
            kText, QT_TRANSLATE_NOOP("property_types", "Width factor"), Number::kFactor,
            [](const T& text) { return text.widthFactor(); },
            [](T& text, double factor) { text.setWidthFactor(factor); }, Limit::kPositive),
        number<T>(
            kText, QT_TRANSLATE_NOOP("property_types", "Oblique angle"), Number::kAngle,
            [](const T& text) { return text.oblique(); }, [](T& text, double angle) { text.setOblique(angle); }),
    };
    for (PropertyRow& row : point<T>(
             kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
             QT_TRANSLATE_NOOP("property_types", "Position Y"), QT_TRANSLATE_NOOP("property_types", "Position Z"),
             [](const T&text) { return text.position(); }, [](T&text, const OdGePoint3d&at) { text.setPosition(at); }))
        rows.push_back(std::move(row));
    // Attributes and their definitions are named by a tag without spaces.
    rows.push_back({OdDbAttribute::desc(), kText, QT_TRANSLATE_NOOP("property_types", "Tag"), CLuVariant::kString,
                    nullptr,
                    [](const OdDbObject& object, const CLuVariant&) {
                        // OdDbTaggedText is what attributes and attribute definitions have in
                        // common; casting to it lets the same lambdas serve the copy of this row
                        // made below.
                        return CLuVariant(CLuString(as<OdDbTaggedText>(object).tag()));
                    },
                    [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
                        const CLuString tag = value.GetString();
                        // An empty tag is refused too: "DOOR_NO" passes, while "DOOR NO" and "" do
                        // not.
                        if (value.GetType() != CLuVariant::kString || tag.isEmpty() || tag.contains(' '))
                            return tr("A tag must be a text without spaces.");
                        as<OdDbTaggedText>(object).setTag(tag);
                        return {};
                    }});
    // It has to be a copy and not a reference: the attribute's row must keep its own class, and
    // push_back may move the elements of the vector elsewhere while a reference still points to
    // the old place.
    PropertyRow definitionTag = rows.back();
    definitionTag.objectClass = OdDbAttributeDefinition::desc();
    rows.push_back(std::move(definitionTag));

    rows.push_back(text<M>(
        kText, QT_TRANSLATE_NOOP("property_types", "Contents"), [](const M& text) { return text.contents(); },
        [](M& text, const CLuString& contents) { text.setContents(contents); }));
    rows.push_back(textStyle(static_cast<M*>(nullptr)));
    rows.push_back(number<M>(
        kText, QT_TRANSLATE_NOOP("property_types", "Text height"), Number::kLength,
        [](const M& text) { return text.textHeight(); }, [](M& text, double height) { text.setTextHeight(height); },
        Limit::kPositive));
    rows.push_back(number<M>(
        kText, QT_TRANSLATE_NOOP("property_types", "Rotation"), Number::kAngle,
        [](const M& text) { return text.rotation(); }, [](M& text, double angle) { text.setRotation(angle); }));
    // Unlike the text height, the width may be 0, which for multiline text means that lines are
    // not wrapped.
    rows.push_back(number<M>(
        kText, QT_TRANSLATE_NOOP("property_types", "Defined width"), Number::kLength,
        [](const M& text) { return text.width(); }, [](M& text, double width) { text.setWidth(width); },
        Limit::kNotNegative));
    for (PropertyRow& row : point<M>(
             kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
             QT_TRANSLATE_NOOP("property_types", "Position Y"), QT_TRANSLATE_NOOP("property_types", "Position Z"),
             [](const M&text) { return text.location(); }, [](M&text, const OdGePoint3d&at) { text.setLocation(at); }))
        rows.push_back(std::move(row));
    return rows;
}

std::vector<PropertyRow> blockRows()
{
    using B = OdDbBlockReference;
    using MI = OdDbMInsertBlock;
    // A reference whose block cannot be opened gives an empty name, not a null dereference. Both
    // rows that use this have no setter, so a reference cannot be pointed at another block through
    // them.
    const auto blockName = [](const B& reference) {
        const auto block = reference.blockTableRecord().openAs<OdDbBlockTableRecord>();
        return block ? block->getName() : OdString();
    };
    std::vector<PropertyRow> rows = {
        text<B>(kMisc, QT_TRANSLATE_NOOP("property_types", "Name"), blockName),
        // The name that a field shows of a reference, which the field dialog offers in place of "Name".
        text<B>(kMisc, "EffectiveName", blockName),
    };
    // This must come right after the list above: back() is the row "EffectiveName" only until the
    // next row is added.
    rows.back().visibility = CLuPropertyDescription::kShownInFields;
    for (PropertyRow& row : point<B>(
             kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
             QT_TRANSLATE_NOOP("property_types", "Position Y"), QT_TRANSLATE_NOOP("property_types", "Position Z"),
             [](const B&reference) { return reference.position(); },
             [](B&reference, const OdGePoint3d&at) { reference.setPosition(at); }))
        rows.push_back(std::move(row));
    // There is no limit, so any finite angle in radians is taken, negative ones and those beyond a
    // full turn included.
    rows.push_back(number<B>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Rotation"), Number::kAngle,
        [](const B& reference) { return reference.rotation(); },
        [](B& reference, double angle) { reference.setRotation(angle); }));
    const char* scaleNames[] = {QT_TRANSLATE_NOOP("property_types", "Scale X"),
                                QT_TRANSLATE_NOOP("property_types", "Scale Y"),
                                QT_TRANSLATE_NOOP("property_types", "Scale Z")};
    for (int axis = 0; axis < 3; ++axis) {
        // Negative factors are accepted, since they mirror the block along that axis; only 0,
        // which would flatten it, is refused.
        PropertyRow row = number<B>(
            kGeometry, scaleNames[axis], Number::kFactor,
            [axis](const B& reference) { return reference.scaleFactors()[axis]; },
            [axis](B& reference, double factor) {
                // The three factors are set together, so the current ones are read first: on a
                // scale of (1, 1, 1), writing 2 to the Y row stores (1, 2, 1).
                OdGeScale3d scale = reference.scaleFactors();
                scale[axis] = factor;
                reference.setScaleFactors(scale);
            },
            Limit::kNotZero);
        // A table is laid out at the sizes of its rows and columns: a scale would stretch its picture away from the
        // cells that its editor, its grips and other programs find.
        row.write = [write = std::move(row.write)](OdDbObject& object, const CLuVariant& value,
                                                   const CLuVariant& context) {
            // The writer made by number() is moved into this one and runs after the test, so
            // ordinary references still have their number checked. The test is on the object at
            // the time of writing, because a table is itself a kind of block reference and the
            // same row reaches it. A table's scale can still be read.
            if (object.isKindOf(OdDbTable::desc()))
                return tr("A table is not scaled: size its rows and columns instead.");
            return write(object, value, context);
        };
        rows.push_back(std::move(row));
    }
    // Columns and rows are read-only because count() takes no setter, while the two spacings below
    // can be written.
    rows.push_back(count<MI>(kMisc, QT_TRANSLATE_NOOP("property_types", "Columns"),
                             [](const MI& array) { return array.columns(); }));
    rows.push_back(
        count<MI>(kMisc, QT_TRANSLATE_NOOP("property_types", "Rows"), [](const MI& array) { return array.rows(); }));
    // No limit is set on the spacing: 0 and negative values pass as well, a negative one laying
    // the array out in the opposite direction.
    rows.push_back(number<MI>(
        kMisc, QT_TRANSLATE_NOOP("property_types", "Column spacing"), Number::kLength,
        [](const MI& array) { return array.columnSpacing(); },
        [](MI& array, double spacing) { array.setColumnSpacing(spacing); }));
    rows.push_back(number<MI>(
        kMisc, QT_TRANSLATE_NOOP("property_types", "Row spacing"), Number::kLength,
        [](const MI& array) { return array.rowSpacing(); },
        [](MI& array, double spacing) { array.setRowSpacing(spacing); }));
    return rows;
}

std::vector<PropertyRow> annotationRows()
{
    using D = OdDbDimension;
    // The dimension style has to stay first in this list, as the rows of the measurement are
    // inserted right behind it below.
    std::vector<PropertyRow> rows = {
        record<D, OdDbDimStyleTableRecord>(
            kMisc, QT_TRANSLATE_NOOP("property_types", "Dimension style"), &CLuPropertyType::kDimStyleGUID,
            OdDb::Table::DimStyle, QT_TRANSLATE_NOOP("HostProperties", "There is no dimension style \"%1\"."),
            [](const D& dimension) { return dimension.dimensionStyle(); },
            [](D& dimension, OdDbObjectId style) { dimension.setDimensionStyle(style); }),
        text<D>(
            kText, QT_TRANSLATE_NOOP("property_types", "Text override"),
            [](const D& dimension) { return dimension.dimensionText(); },
            [](D& dimension, const CLuString& text) { dimension.setDimensionText(text); }),
        text<OdDbFcf>(
            kText, QT_TRANSLATE_NOOP("property_types", "Contents"), [](const OdDbFcf& frame) { return frame.text(); },
            [](OdDbFcf& frame, const CLuString& text) { frame.setText(text); }),
        {OdDbMLeader::desc(), kMisc, QT_TRANSLATE_NOOP("property_types", "Multileader style"), CLuVariant::kObjectId,
         &CLuPropertyType::kMLeaderStyleGUID,
         [](const OdDbObject& object, const CLuVariant&) {
             return CLuVariant(as<OdDbMLeader>(object).settings().style);
         },
         [](OdDbObject& object, const CLuVariant& value, const CLuVariant&) -> QString {
             // Only an id is accepted, and it must open as a multileader style. record() is of no
             // use here, as it looks names up in a symbol table, so a style's name is refused.
             if (value.GetType() != CLuVariant::kObjectId || !value.GetId().openAs<OdDbMLeaderStyle>())
                 return tr("The value must be a multileader style.");
             auto& leader = as<OdDbMLeader>(object);
             // The style is one of several settings that are stored together. They are fetched as
             // a whole, one is changed and all go back, which keeps the others as they were.
             OdDbMLeader::Settings settings = leader.settings();
             settings.style = value.GetId();
             leader.setSettings(settings);
             return {};
         }},
        count<OdDbLeader>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Vertices"),
                          [](const OdDbLeader& leader) { return leader.numVertices(); }),
        text<OdDbHatch>(kMisc, QT_TRANSLATE_NOOP("property_types", "Pattern name"),
                        [](const OdDbHatch& hatch) { return hatch.patternName(); }),
        flag<OdDbHatch>(kMisc, QT_TRANSLATE_NOOP("property_types", "Associative"),
                        [](const OdDbHatch& hatch) { return hatch.associative(); }),
        number<OdDbHatch>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Elevation"), Number::kLength,
                          [](const OdDbHatch& hatch) { return hatch.elevation(); }),
        number<OdDbRegion>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Area"), Number::kArea,
                           [](const OdDbRegion& region) { return region.getArea(); }),
        text<OdDbRasterImage>(kMisc, QT_TRANSLATE_NOOP("property_types", "Path"),
                              [](const OdDbRasterImage& image) {
                                  // The file name belongs to the definition, and the image only
                                  // refers to it. An image whose definition does not open shows an
                                  // empty path.
                                  const auto definition = image.imageDefId().openAs<OdDbRasterImageDef>();
                                  return definition ? definition->sourceFileName() : OdString();
                              }),
    };
    // An angular dimension measures an angle, in radians, which is shown as its text shows it.
    for (const bool angular : {false, true}) {
        // Two rows with the same name and getter. They differ in the kind, which decides whether
        // the number goes out as a length or as an angle, and in hasIt, which decides which
        // dimensions have the row.
        PropertyRow measurement = number<D>(kText, QT_TRANSLATE_NOOP("property_types", "Measurement"),
                                            angular ? Number::kAngle : Number::kLength,
                                            [](const D& dimension) { return dimension.measurement(); });
        measurement.hasIt = angular ? measuresAnAngle : measuresADistance;
        // Both go in at index 1, so the later one pushes the earlier one back: the order becomes
        // style, measurement as an angle, measurement as a distance, text override.
        rows.insert(rows.begin() + 1, std::move(measurement));
    }
    for (PropertyRow& row : point<OdDbFcf>(
             kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
             QT_TRANSLATE_NOOP("property_types", "Position Y"), QT_TRANSLATE_NOOP("property_types", "Position Z"),
             [](const OdDbFcf&frame) { return frame.location(); },
             [](OdDbFcf&frame, const OdGePoint3d&at) { frame.setLocation(at); }))
        rows.push_back(std::move(row));
    // No setter is passed, so the position of an image is read-only, unlike that of the tolerance
    // frames above.
    for (PropertyRow& row :
         point<OdDbRasterImage>(kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
                                QT_TRANSLATE_NOOP("property_types", "Position Y"),
                                QT_TRANSLATE_NOOP("property_types", "Position Z"), [](const OdDbRasterImage& image) {
                                    OdGePoint3d origin;
                                    // getOrientation() gives the origin and both edge vectors in
                                    // one call; the two vectors are needed only as arguments.
                                    OdGeVector3d width, height;
                                    image.getOrientation(origin, width, height);
                                    return origin;
                                }))
        rows.push_back(std::move(row));
    return rows;
}

std::vector<PropertyRow> pointAndFaceRows()
{
    using Pt = OdDbPoint;
    std::vector<PropertyRow> rows = point<Pt>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"), QT_TRANSLATE_NOOP("property_types", "Position Y"),
        QT_TRANSLATE_NOOP("property_types", "Position Z"), [](const Pt& point) { return point.position(); },
        [](Pt& point, const OdGePoint3d& at) { point.setPosition(at); });
    // Thickness may be negative, so no limit is set.
    rows.push_back(number<Pt>(
        kGeometry, QT_TRANSLATE_NOOP("property_types", "Thickness"), Number::kLength,
        [](const Pt& point) { return point.thickness(); },
        [](Pt& point, double thickness) { point.setThickness(thickness); }));
    // Solids and traces name their accessors differently from faces, which is why corners() is
    // handed the member functions. The elements of an initialiser list are const, so each group is
    // taken by value; moving out of a const reference would only copy.
    for (auto group : {corners<OdDbSolid>(&OdDbSolid::getPointAt, &OdDbSolid::setPointAt),
                       corners<OdDbTrace>(&OdDbTrace::getPointAt, &OdDbTrace::setPointAt),
                       corners<OdDbFace>(&OdDbFace::getVertexAt, &OdDbFace::setVertexAt)})
        std::move(group.begin(), group.end(), std::back_inserter(rows));
    // The vertices of polylines and meshes, each an entity of its own.
    for (PropertyRow& row : point<OdDbVertex>(
             kGeometry, QT_TRANSLATE_NOOP("property_types", "Position X"),
             QT_TRANSLATE_NOOP("property_types", "Position Y"), QT_TRANSLATE_NOOP("property_types", "Position Z"),
             [](const OdDbVertex&vertex) { return vertex.position(); },
             [](OdDbVertex&vertex, const OdGePoint3d&at) { vertex.setPosition(at); }))
        rows.push_back(std::move(row));
    return rows;
}

// Calls the builders in the order written, and the rows stay in that order. A new family of rows
// takes effect only once its function is listed here.
std::vector<PropertyRow> allRows()
{
    std::vector<PropertyRow> rows;
    // Taken by value, since the elements of an initialiser list are const and rows can be moved
    // only out of a copy.
    for (auto group : {entityRows(), currentSettingRows(), viewRows(), curveRows(), polylineRows(), splineRows(),
                       textRows(), blockRows(), annotationRows(), DimensionPropertyRows(), pointAndFaceRows()})
        std::move(group.begin(), group.end(), std::back_inserter(rows));
    return rows;
}

} // namespace

// The reference stays valid until the static objects are destroyed at the end of the program, and
// callers may keep it.
const std::vector<PropertyRow>& HostPropertyRows()
{
    // Built at the first call and once only, also when several threads ask at the same time. Each
    // row takes its class from desc() at that moment and keeps it. If building throws, nothing is
    // stored and the next call tries again.
    static const std::vector<PropertyRow> rows = allRows();
    return rows;
}

} // namespace workbench
