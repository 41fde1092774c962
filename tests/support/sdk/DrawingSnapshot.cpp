/*
 * Turns a database into lines of text that can be compared and printed. The constructor passes
 * each live object through a filer that writes its fields as code and value, then adds the
 * variables stored in the drawing. Comparison leaves each snapshot with the other's lines, and the
 * stream operator uses these to print only what is not shared.
 */
#include "support/sdk/DrawingSnapshot.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/runtime/OdRxClass.h"

#include <ostream>

namespace {

// clang-format off
QString text(std::monostate) { return {}; }
QString text(bool value) { return QString::number(value); }
QString text(int value) { return QString::number(value); }
QString text(std::int64_t value) { return QString::number(value); }
// The shortest form that reads back as the same number: 0.1 is written 0.1, and two doubles that
// differ at all give different texts.
QString text(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
// The quotes keep an empty string visible and show spaces at either end.
QString text(const OdString& value) { return '"' + value + '"'; }
QString text(const QByteArray& value) { return value.toHex(); }
QString text(const OdGePoint2d& value) { return text(value.x) + ',' + text(value.y); }
QString text(const OdGePoint3d& value) { return text(value.x) + ',' + text(value.y) + ',' + text(value.z); }
QString text(const OdGeVector3d& value) { return text(OdGePoint3d(value.x, value.y, value.z)); }
QString text(OdDbHandle value) { return '#' + value.ascii(); }
// An id is written as its handle, so the text doesn't depend on where the object is in memory.
QString text(OdDbObjectId value) { return text(value.getHandle()); }
QString text(const OdCmColor& value) { return QString::number(value.color(), 16); }
QString text(OdCmTransparency value) { return QString::number(value.serializeOut(), 16); }
// clang-format on

template <class... Types>
QString text(const std::variant<Types...>& value)
{
    return std::visit([](const auto& held) { return text(held); }, value);
}

/// Leaves out the lengths of lists and erased members, which stay in their owner's list when appending is undone,
/// and the forms that a file gave, which a drawing drawn and the same drawing read from a file need not share.
class TextFiler : public OdDbFiler {
public:
    QString line;

    Purpose purpose() const override { return Purpose::Copy; }
    bool isLoading() const override { return false; }

    bool field(int code, std::int64_t& value) override { return add(code, value); }
    bool field(int code, double& value) override { return add(code, value); }
    bool field(int code, OdString& value) override { return add(code, value); }
    bool field(int code, QByteArray& value) override { return add(code, value); }
    bool field(int code, OdGePoint2d& value) override { return add(code, value); }
    bool field(int code, OdGePoint3d& value) override { return add(code, value); }
    bool field(int code, OdDbObjectId& value) override { return add(code, value); }
    // An erased member reports success without writing anything, so the description goes on to the
    // next field.
    bool field(int code, OdDbOwned& value) override { return value.isErased() || add(code, value.id()); }
    void chain(OdResBufPtr& items) override
    {
        for (const OdResBuf& item : OdResBufRange(items))
            add(item.restype(), item.value());
    }

private:
    // The count goes back unchanged so that the members are still visited, but it is not written
    // to the line.
    int beginList(int, int, int count) override { return count; }

    template <class T>
    bool add(int code, const T& value)
    {
        // Skipped fields also return true, because false would tell the caller that the field
        // failed.
        if (code == kFileForm)
            return true;
        // Code 10 with the point (1, 2, 0) appends " 10=1,2,0".
        line += ' ' + QString::number(code) + '=' + text(value);
        return true;
    }
};

// Writes the object's handle, class and owner first, then its persistent reactors, then the fields
// it describes. A change of owner or reactor therefore makes snapshots differ even where the
// fields are equal.
QString lineOf(OdDbObject& object)
{
    TextFiler filer;
    filer.line = text(object.objectId()) + ' ' + object.isA()->name() + " in " + text(object.ownerId());
    for (const OdDbObjectId reactor : object.getPersistentReactors())
        filer.line += " reactor " + text(reactor);
    object.describe(filer);
    return filer.line;
}

} // namespace

DrawingSnapshot::DrawingSnapshot(const OdDbDatabase& database)
{
    for (const OdDbObjectId id : database.allObjectIds()) {
        if (!id.isEffectivelyErased())
            m_lines.append(lineOf(*id.safeOpenObject()));
    }
    // Variables with another kind of storage are left out, since they are not part of the drawing.
    for (const OdVariableInfo& variable : odVariables()) {
        if (variable.storage == OdVariableInfo::Storage::Drawing)
            m_lines.append(variableLine(database, variable));
    }
}

QString DrawingSnapshot::variableLine(const OdDbDatabase& database, const OdVariableInfo& variable)
{
    return QString(variable.name) + '=' + text(database.variables().value(variable.index));
}

bool DrawingSnapshot::operator==(const DrawingSnapshot& other) const
{
    // The lists are compared in order, so the same lines in another sequence count as different.
    const bool equal = m_lines == other.m_lines;
    // Both operands are updated, since a failed expectation may print either. Equality clears the
    // lists, so a snapshot printed after that shows all its lines.
    m_comparedWith = equal ? QStringList() : other.m_lines;
    other.m_comparedWith = equal ? QStringList() : m_lines;
    return equal;
}

std::ostream& operator<<(std::ostream& stream, const DrawingSnapshot& snapshot)
{
    // With lines A and B compared with A and C, the first prints its count of 2 and then only B.
    // As this is a set, lines that differ only in order or repetition are not printed.
    const QSet<QString> common(snapshot.m_comparedWith.begin(), snapshot.m_comparedWith.end());
    stream << "a drawing of " << snapshot.m_lines.size() << " lines, with";
    for (const QString& line : snapshot.m_lines) {
        if (!common.contains(line))
            stream << '\n' << line.toStdString();
    }
    return stream;
}
