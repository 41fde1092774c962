#include "trackers/links/LuHyperlinkTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "trackers/cursor/LuCursor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPainter>
#include <QUrl>

namespace {

constexpr const char* kLinkApplication = "PE_URL";

bool isDrawingAddress(const CLuString& address)
{
    const QString suffix = QFileInfo(address).suffix().toLower();
    return suffix == "dwg" || suffix == "dxf" || suffix == "dxb";
}

/// Whether the first child of a field that carries a link is evaluated from a sheet set or a variable.
std::optional<bool> fieldNamesLayout(const OdDbField& field)
{
    for (int index = 0; index < field.childCount(); ++index) {
        const OdDbFieldPtr child = field.getChild(index);
        if (child && child->xData(kLinkApplication)) {
            const OdString evaluator = child->evaluatorId();
            return evaluator == "AcSm" || evaluator == "AcSm.16.2" || evaluator == "AcVar";
        }
    }
    return std::nullopt;
}

/// The entity whose link counts: in a block reference the innermost entity that was hit.
OdDbObjectId linkedEntityOf(const CLuPick& pick)
{
    const OdDbObjectId outer = pick.GetEntityId();
    const OdDbObjectPtr object = outer.openObject();
    if (object && !OdDbBlockReference::cast(object.get()))
        return outer;
    return pick.path.size() > 1 ? pick.path.last() : OdDbObjectId();
}

/// The open drawing whose file is at the address, written with native separators; null for none.
CLuDocument* openDocumentAt(const CLuDocumentManager& documents, const QString& address)
{
    for (CLuDocument* document : documents.GetAll()) {
        if (QDir::toNativeSeparators(document->GetDatabase()->GetFilePath()).compare(address, Qt::CaseInsensitive) == 0)
            return document;
    }
    return nullptr;
}

} // namespace

bool isNumber(const CLuString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

bool luGetHyperlink(const OdDbObjectId& id, CLuString* address, CLuString* text)
{
    const OdDbObjectPtr object = id.openObject();
    const OdResBufPtr data = object ? object->xData(kLinkApplication) : OdResBufPtr();
    if (!data)
        return false;
    // The application's name, the address, and then within braces the description.
    std::vector<CLuString> strings;
    for (OdResBufPtr item = data->next(); item; item = item->next()) {
        if (item->restype() == OdResBuf::kDxfXdAsciiString)
            strings.push_back(item->getString());
    }
    if (strings.empty() || strings.front().isEmpty())
        return false;
    if (address)
        *address = strings.front();
    if (text)
        *text = strings.size() > 1 && !strings[1].isEmpty() ? strings[1] : strings.front();
    return true;
}

CLuHyperlinkTracker::CLuHyperlinkTracker() : CLuTracker("CLuHyperlinkTracker"), m_image(":/images/hyperlink.png") {}

void CLuHyperlinkTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    m_bHasLink = false;
    m_bFieldLink = false;
    m_bCtrlClick = false;
    m_bControlHeld = hit && hit->IsControlKeyDown();
    CLuDocument* document = context ? context->GetDocument() : nullptr;
    if (!document || NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document))
        return;
    // The pick box of the input point manager goes through the drawing's spatial index.
    const std::vector<CLuPick> picks = context->GetInputPointManager()->GetPicks();
    if (picks.empty())
        return;
    if (const OdDbObjectId id = linkedEntityOf(picks.front()); !id.isNull())
        getHyperlinkData(id, hit);
}

void CLuHyperlinkTracker::getHyperlinkData(const OdDbObjectId& id, const CLuHitTestInfo* hit)
{
    if (!luGetHyperlink(id, &m_address, &m_text))
        return;
    m_bCtrlClick = hit->IsControlKeyDown() && hit->IsPickEvent();
    if (m_bCtrlClick) {
        const OdDbObjectPtr object = id.openObject();
        const OdDbDictionaryPtr fields =
            object && object->hasFields() ? OdDbDictionary::cast(object->getFieldDictionary().get()) : nullptr;
        if (fields) {
            for (const auto& [name, fieldId] : fields->entries()) {
                if (const OdDbFieldPtr field = OdDbField::cast(fieldId.open().get())) {
                    if (const std::optional<bool> named = fieldNamesLayout(*field))
                        m_bFieldLink = *named;
                }
            }
        }
    }
    m_bHasLink = true;
}

bool CLuHyperlinkTracker::IsEager() const
{
    return m_bHasLink && m_bControlHeld;
}

void CLuHyperlinkTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    QPainter* painter = context ? context->GetPainter() : nullptr;
    if (!m_bHasLink || !painter)
        return;
    const QPointF cursor = GetScreenPoint(context);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(cursor, m_image);

    const QString modifier = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);
    const QString text =
        m_text + '\n' + QCoreApplication::translate("CLuHyperlinkTracker", "%1click to follow link").arg(modifier);
    painter->setPen(LuColor::unpack(context->GetTrackerColor()));
    const QFontMetrics metrics(painter->font());
    const QRectF line(cursor, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    const QRectF bounds = painter->boundingRect(line, Qt::AlignCenter, text);
    painter->drawText(bounds, Qt::AlignCenter, text);
    if (hit->IsControlKeyDown())
        CLuCursor::DrawBox(hit, context, CLuCursor::GetPickboxSize(), false);
}

bool CLuHyperlinkTracker::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!m_bHasLink || !hit->IsControlKeyDown() || !hit->IsPickEvent())
        return false;
    if (isDrawingAddress(m_address))
        FollowDrawingLink();
    else if (openUrl(m_address) != LuResult::kNormal)
        ShowNotFound();
    return true;
}

void CLuHyperlinkTracker::FollowDrawingLink()
{
    CLuSystemServices* services = GetLuSystemServices();
    // The address comes from the drawing, so it travels as one typed argument and never as command text.
    const auto open = [&] {
        services->RunCommandTyped(
            OdResBufBuilder().add(OdResBuf::kRtString, "_OPEN").add(OdResBuf::kRtString, OdString(m_address)).first());
    };
    if (!m_bFieldLink) {
        open();
        return;
    }

    CLuDocumentManager* documents = services->GetDocuments();
    CLuDocument* current = documents->GetActiveDocument();
    if (QFileInfo(m_address).isRelative() && current) {
        const QDir folder = QFileInfo(current->GetDatabase()->GetFilePath()).absoluteDir();
        m_address = QDir::toNativeSeparators(QDir::cleanPath(folder.absoluteFilePath(m_address)));
    }
    CLuDocument* shown = openDocumentAt(*documents, m_address);
    if (shown)
        documents->ActivateDocument(shown);
    if (!QFileInfo::exists(m_address)) {
        ShowNotFound();
        return;
    }
    // The sheet is switched in the drawing that the link names, so that drawing must be there before the switch is
    // asked for. Queued, the opening would run only after this click, and the switch would wait behind it in the
    // drawing left, to change that one's sheet once the user comes back to it.
    if (!shown && current) {
        services->InvokeCommand(
            current,
            OdResBufBuilder().add(OdResBuf::kRtString, "_OPEN").add(OdResBuf::kRtString, OdString(m_address)).first());
        shown = openDocumentAt(*documents, m_address);
    }
    // Not opened: the opening has told the user why.
    if (!shown)
        return;
    // "sheet set part,layout name", or the layout name alone. This host has no sheet sets for the first part.
    const QStringList parts = QString(m_text).split(',');
    const QString layout = parts.size() > 1 ? parts[1] : parts[0];
    services->InvokeCommand(shown, OdResBufBuilder()
                                       .add(OdResBuf::kRtString, "_LAYOUT")
                                       .add(OdResBuf::kRtString, "_ACTIVATE")
                                       .add(OdResBuf::kRtString, OdString(layout))
                                       .first());
}

void CLuHyperlinkTracker::ShowNotFound() const
{
    CLuMessageBox::warning(
        nullptr, GetLuResources()->GetProductName(),
        QCoreApplication::translate("CLuHyperlinkTracker", "Hyperlink destination cannot be found."));
}

int CLuHyperlinkTracker::openUrl(const QString& address, CLuUserIO*)
{
    if (QFileInfo::exists(address))
        return QDesktopServices::openUrl(QUrl::fromLocalFile(address)) ? LuResult::kNormal : LuResult::kError;
    QUrl url(address, QUrl::TolerantMode);
    const QStringList parts = address.split('.');
    constexpr int kShortestEnding = 2;
    constexpr int kLongestEnding = 5;
    if (url.isRelative() && parts.size() >= 2 && parts.last().size() >= kShortestEnding &&
        parts.last().size() <= kLongestEnding)
        url = QUrl("http://" + address, QUrl::TolerantMode);
    return QDesktopServices::openUrl(url) ? LuResult::kNormal : LuResult::kError;
}
