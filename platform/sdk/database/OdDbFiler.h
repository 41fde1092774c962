#pragma once

#include "sdk/database/OdDbOwned.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QByteArray>

#include <type_traits>

class OdCmColor;
struct OdGePoint2d;
struct OdGePoint3d;
struct OdGeVector2d;
struct OdGeVector3d;

/// The visitor to which an object describes its data, each member with its DXF group code, in the file's order:
///
///     void OdDbLine::describe(OdDbFiler& filer)
///     {
///         OdDbCurve::describe(filer);
///         filer.subclass("AcDbLine");
///         filer.optional(39, m_thickness, 0.0);
///         filer.field(10, m_start);
///         filer.field(11, m_end);
///         filer.optional(210, m_normal, OdGeVector3d::kZAxis);
///     }
///
/// One description serves both directions: a filer either takes each value or replaces it. Loading from a file, a
/// field takes the first group of its code in the current subclass (or list item) that no field has taken yet; when
/// there is none, the member keeps its value and the call returns false. Groups that nothing takes are kept.
class OdDbFiler {
public:
    enum class Purpose {
        Copy,       ///< To or from memory, for another object.
        Undo,       ///< To or from memory, for the same object.
        References, ///< Looks at, and may replace, ids and owned objects.
        File,
    };

    /// The code of a member that is copied and undone but is in no file.
    static constexpr int kUnstored = -1;
    /// The code of what a file gave for a member that memory keeps in another form (`OdDbFileForm`): like kUnstored,
    /// copied and undone with its member and in no file, but no part of what the drawing holds, so that comparisons
    /// of drawings leave it out.
    static constexpr int kFileForm = -2;

    virtual ~OdDbFiler() = default;

    virtual Purpose purpose() const = 0;
    /// Whether the members receive values.
    virtual bool isLoading() const = 0;
    bool isFile() const { return purpose() == Purpose::File; }
    /// The version of the file; the newest for any other purpose.
    virtual OdDb::DwgVersion version() const { return OdDb::kDwgR2018; }

    /// Begins the groups that follow a 100 marker.
    virtual void subclass(const char* /*marker*/) {}
    /// Begins the groups that follow a 101 marker, which no subclass can take. Returns whether there are such groups:
    /// loading from a file, only if the record has the marker.
    virtual bool embeddedObject() { return !isFile(); }

    virtual bool field(int code, std::int64_t& value) = 0;
    virtual bool field(int code, double& value) = 0;
    virtual bool field(int code, OdString& value) = 0;
    virtual bool field(int code, QByteArray& value) = 0;
    /// Points and vectors take their code and those 10 and 20 above it. A vector is a direction, a normal or an axis
    /// more often than a length, and a file holds it to every place (see `exact`).
    virtual bool field(int code, OdGePoint2d& value) = 0;
    virtual bool field(int code, OdGePoint3d& value) = 0;
    bool field(int code, OdGeVector2d& value);
    bool field(int code, OdGeVector3d& value);
    /// Booleans, the other integers and enumerations. An enumeration must have a fixed underlying type.
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) bool field(int code, T& value)
    {
        return through(
            code, value, [](T from) { return static_cast<std::int64_t>(from); },
            [](std::int64_t from) { return static_cast<T>(from); });
    }

    /// A reference that does not own. Codes 330 to 339 are soft; any other keeps its object from being purged and
    /// takes it along into another drawing.
    virtual bool field(int code, OdDbObjectId& value) = 0;
    /// A hard reference to a table record, which a file holds by name.
    virtual bool recordName(int code, OdDbObjectId& value, OdDb::Table) { return field(code, value); }
    /// An owned object, which a file holds by handle and writes as a record of its own.
    virtual bool field(int code, OdDbOwned& value) = 0;
    /// Owned entities that follow their owner's record in a file, closed by SEQEND.
    virtual void sequence(OdDbOwnedList& entities);
    /// A list of items that carry their own codes. Loading from a file, it takes all that is left of the subclass.
    virtual void chain(OdResBufPtr& items) = 0;

    /// A colour: its index under `code`, and its true colour under `trueColorCode` when it has one.
    void color(int code, int trueColorCode, OdCmColor& value);
    /// A text of any length: in a file, full chunks under `chunkCode` and the rest under `code`.
    virtual bool longText(int code, int /*chunkCode*/, OdString& value) { return field(code, value); }

    /// A field that a file leaves out when it has the usual value, or one that the file would write as nought when
    /// that is the usual value: read back, the file would then be written without it.
    template <class T>
    void optional(int code, T& value, const std::type_identity_t<T>& usual)
    {
        if (isFile() && !isLoading() && value == usual)
            return;
        // A reference to an object that the file leaves out, an erased one for one, would be written as a reference
        // to nothing, which a reader takes for no reference at all.
        if constexpr (std::is_same_v<T, OdDbObjectId>) {
            if (isFile() && !isLoading() && usual.isNull() && !holds(value))
                return;
        }
        if constexpr (std::is_same_v<T, double>) {
            if (isFile() && !isLoading() && usual == 0 && writesAsNought(value))
                return;
        }
        if (!field(code, value) && isLoading())
            value = usual;
    }

    /// Writing a file, whether the real described now would be written as nought: to fewer places, a small one is.
    virtual bool writesAsNought(double /*value*/) const { return false; }

    /// Radians, which a file holds as degrees, to every place.
    bool degrees(int code, double& radians);

    /// A member that a file holds in another form. Memory keeps it as it is, so that undo is exact.
    template <class T, class ToFile, class FromFile>
    bool converted(int code, T& value, ToFile toFile, FromFile fromFile)
    {
        return isFile() ? through(code, value, toFile, fromFile) : field(code, value);
    }

    /// A list whose items each begin with `leadCode`; `countCode` may be kUnstored. Loading from a file, an item
    /// reaches to the next lead group, and a count is only an upper limit: it never decides how much is allocated.
    template <class List, class DescribeItem>
    void list(int countCode, int leadCode, List& items, DescribeItem describeItem)
    {
        const int count = beginList(countCode, leadCode, static_cast<int>(items.size()));
        if (isLoading()) {
            items.clear();
            // Of its exact size, not with room to grow: a large drawing holds lists in very many objects.
            items.reserve(count);
            items.resize(count);
        }
        for (auto& item : items) {
            nextItem();
            describeItem(item);
        }
        endList();
    }

    /// Loading from a file, says that a damaged value was mended and how; the reader passes it on as a warning.
    virtual void noteRepair(const QString& /*repair*/) {}
    /// Writing a file, whether it has the object: a file of an older version leaves out what the version cannot hold,
    /// and a reference to it would be a reference to nothing, which a reader drops.
    virtual bool holds(OdDbObjectId /*object*/) const { return true; }

    /// Describes a member to every place of its reals, whatever precision a file's writer was asked for. A file's
    /// precision is meant for lengths and positions; anything else rounded to it means something else: a scale or a
    /// ratio becomes another one, or nought, an angle another angle, a direction another direction.
    template <class T>
    bool exact(int code, T& value)
    {
        return exact([&] { return field(code, value); });
    }
    /// What `describe` describes, as an optional field or a list, to every place. Returns what it returns.
    template <class Describe>
    requires std::is_invocable_v<Describe&>
    decltype(auto) exact(Describe describe)
    {
        const Exact scope(m_exact);
        return describe();
    }

    /// A list of single values.
    template <class List>
    void list(int countCode, int code, List& items)
    {
        list(countCode, code, items, [&](auto& item) { field(code, item); });
    }

protected:
    /// Whether the reals described now are those of `exact`.
    bool keepsEveryPlace() const { return m_exact > 0; }

    /// Returns how many items follow.
    virtual int beginList(int countCode, int leadCode, int count) = 0;
    virtual void nextItem() {}
    virtual void endList() {}

private:
    /// Counts the descriptions of `exact` under way while it lives.
    struct Exact {
        explicit Exact(int& depth) : depth(depth) { ++depth; }
        ~Exact() { --depth; }
        Exact(const Exact&) = delete;
        Exact& operator=(const Exact&) = delete;
        int& depth;
    };

    int m_exact = 0;

    template <class T, class ToStored, class FromStored>
    bool through(int code, T& value, ToStored toStored, FromStored fromStored)
    {
        auto stored = toStored(value);
        const bool present = field(code, stored);
        if (present && isLoading())
            value = fromStored(stored);
        return present;
    }
};
