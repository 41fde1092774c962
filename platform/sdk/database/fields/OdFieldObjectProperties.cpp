/*
 * Evaluates a field argument of the form "Object(...).Property" in stages: the text is split, the
 * object part becomes an id, the id is opened, and the reader formats the property. The reader
 * sits in one slot shared by the whole process, which setReader fills and evaluate copies under a
 * lock. Until a reader is set, even a field whose object is found ends in a failure.
 */
#include "sdk/database/fields/OdFieldObjectProperties.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <mutex>

using Outcome = OdFieldEvaluators::Outcome;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdFieldObjectProperties", text);
}

struct Held {
    std::mutex lock;
    OdFieldObjectProperties::Reader reader;
};

Held& held()
{
    // Built on first use, so setReader also works while other static objects are still being
    // initialised.
    static Held reader;
    return reader;
}

} // namespace

void OdFieldObjectProperties::setReader(Reader reader)
{
    const std::scoped_lock guard(held().lock);
    held().reader = std::move(reader);
}

Outcome OdFieldObjectProperties::evaluate(const OdDbField& field, const OdFieldEvaluators::CodeParts& parts,
                                          OdDbDatabase* drawing)
{
    // A property's name may have blanks: "Start angle".
    static const QRegularExpression kShape(R"(^Object\(([^()]*)\)\.(\S.*)$)");
    // "Object(%<\_ObjId 499>%).Start angle" splits into "%<\_ObjId 499>%" and "Start angle".
    const QRegularExpressionMatch shape = kShape.match(parts.argument);
    if (!shape.hasMatch())
        return Outcome::failed(tr("\"%1\" does not name an object and a property.").arg(parts.argument));
    const QString object = shape.captured(1).trimmed();
    const OdString property = shape.captured(2);
    if (object == QLatin1String("?BlockRefId"))
        return Outcome::pending(tr("The block reference of the field is not inserted yet."));

    OdDbObjectId id;
    static const QRegularExpression kById(R"(^%<\\_ObjId (-?\d+)>%$)");
    if (const QRegularExpressionMatch byId = kById.match(object); byId.hasMatch()) {
        bool ok = false;
        // The digits are read as decimal, so 499 is the handle 1F3. The pattern lets a minus sign
        // through, so negative numbers, zero and numbers too long for 64 bits all end in the
        // message below.
        const qlonglong number = byId.captured(1).toLongLong(&ok);
        if (!ok || number <= 0)
            return Outcome::failed(tr("%1 names no object.").arg(byId.captured(1)));
        if (!drawing)
            return Outcome::failed(tr("The object of the field is in no drawing."));
        id = drawing->getOdDbObjectId(OdDbHandle(static_cast<std::uint64_t>(number)));
    } else if (object == QLatin1String("%<\\_ObjIdx 0>%")) {
        id = field.getObjectData("ObjectPropertyId");
    } else {
        return Outcome::failed(tr("\"%1\" does not name an object.").arg(object));
    }
    if (id.isNull())
        return Outcome::failed(tr("The object that the field refers to is not in the drawing."));
    const OdDbObjectPtr target = id.openObject();
    if (!target)
        return Outcome::failed(tr("The object that the field refers to was erased."));

    Reader reader;
    {
        // The copy is called after the lock is released. The mutex is not recursive, so a reader
        // that evaluated another field under it would deadlock.
        const std::scoped_lock guard(held().lock);
        reader = held().reader;
    }
    if (!reader)
        return Outcome::failed(tr("Properties of objects cannot be read here."));
    return reader(*target, property, OdFieldFormat(field.getFormat(), drawing ? drawing : target->database()));
}
