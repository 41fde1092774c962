#include "notes/clipboard/LuNoteClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

/// What one copy or drag left for its paste.
struct Kept {
    QString contents;
    std::map<int, OdDbFieldPtr> fields;
};

Kept& copied()
{
    static Kept kept;
    return kept;
}

Kept& dragged()
{
    static Kept kept;
    return kept;
}

std::map<int, OdDbFieldPtr> clonesOf(const std::map<int, OdDbFieldPtr>& fields)
{
    std::map<int, OdDbFieldPtr> clones;
    for (const auto& [number, field] : fields) {
        if (field)
            clones.emplace(number, OdDbFieldPtr(field->clone()));
    }
    return clones;
}

} // namespace

namespace LuNoteClipboard {

const QLatin1String kFormat("NOTE_CLIPBOARD_DATA");

void publish(const QString& contents, const QString& plainText, const std::map<int, OdDbFieldPtr>& fields)
{
    copied() = {contents, clonesOf(fields)};
    auto* data = new QMimeData;
    data->setData(kFormat, contents.toUtf8());
    data->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void keepDragged(const QString& contents, const std::map<int, OdDbFieldPtr>& fields)
{
    dragged() = {contents, clonesOf(fields)};
}

QString contentsOf(const QMimeData& data)
{
    const QByteArray bytes = data.data(kFormat);
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

OdDbFieldPtr fieldFor(const QString& contents, int number)
{
    for (const Kept* kept : {&dragged(), &copied()}) {
        if (kept->contents != contents)
            continue;
        const auto found = kept->fields.find(number);
        if (found != kept->fields.end())
            return OdDbFieldPtr(found->second->clone());
    }
    return nullptr;
}

void clear()
{
    copied() = {};
    dragged() = {};
}

} // namespace LuNoteClipboard
