#include "insertion/LuInsertCommands.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuBitmapDevice.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>

#include <array>
#include <cstring>

namespace {

/// The record that names the temporary drawing behind drawing objects on the clipboard.
constexpr int kClipboardRecordSize = 2168;
constexpr QSize kPictureSize(800, 600);

/// The path at the record's start: 32-bit characters up to the first 0, never beyond the record.
CLuString pathInRecord(const QByteArray& record)
{
    std::array<char32_t, kClipboardRecordSize / sizeof(char32_t)> characters{};
    std::memcpy(characters.data(), record.constData(), sizeof(characters));
    std::size_t length = 0;
    while (length < characters.size() && characters[length] != 0)
        ++length;
    return QString::fromUcs4(characters.data(), static_cast<int>(length));
}

void tell(const char* text)
{
    GetLuSystemServices()->WriteMessage('\n' + CLuInsertCommands::tr(text));
}

/// The clipboard's drawing only carries copies: its fields keep the texts that they had where they were copied, for
/// the drawing they are pasted into to evaluate as it allows. Evaluated here, a file name would be the temporary one.
CLuDatabasePtr readCarrier(const CLuString& path)
{
    const CLuDatabasePtr drawing = CLuDatabase::createObject();
    drawing->readFile(path);
    return drawing;
}

} // namespace

CLuDatabasePtr CLuInsertCommands::GetClipboardDrawing()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QByteArray record = data ? data->data("AutoCad.r17") : QByteArray();
    if (record.isEmpty() && data)
        record = data->data("AutoCad.r18");
    if (record.isEmpty())
        return nullptr;
    if (record.size() != kClipboardRecordSize) {
        tell(QT_TR_NOOP("Invalid clipboard data format"));
        return nullptr;
    }
    const CLuString path = pathInRecord(record);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        tell(QT_TR_NOOP("Temporary DWG file doesn't exist"));
        return nullptr;
    }
    return readCarrier(path);
}

int CLuInsertCommands::WriteDWGtoBitmap(CLuCommandContext*, const CLuString& bitmapPath)
{
    const CLuDatabasePtr drawing = GetClipboardDrawing();
    if (!drawing)
        return LuResult::kError;
    const std::unique_ptr<CLuBitmapDevice> device = CLuBitmapDevice::Create();
    device->SetOutputRect(QRect(QPoint(0, 0), kPictureSize));
    device->SetBackground(static_cast<QRgb>(-1));
    device->SetLayout(drawing->currentLayoutId());
    device->Render(false, kPictureSize.width(), kPictureSize.height());
    if (!device->GetImage().save(bitmapPath)) {
        tell(QT_TR_NOOP("The picture cannot be written."));
        return LuResult::kError;
    }
    return LuResult::kNormal;
}

CLuString CLuInsertCommands::GetTempFileName(const CLuString& prefix, const CLuString& suffix)
{
    QTemporaryFile file(prefix + "XXXXXX." + suffix);
    if (!file.open())
        return {};
    file.setAutoRemove(false);
    const QString name = QFileInfo(file).absoluteFilePath();
    file.close();
    return name;
}

OdGePoint3dArray CLuInsertCommands::GetRectFromPoints(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // The first counts as the lower and as the left point where they tie.
    const bool firstIsTop = first.y > second.y;
    const OdGePoint3d& top = firstIsTop ? first : second;
    const OdGePoint3d& bottom = firstIsTop ? second : first;
    const bool topIsLeft = top.x < bottom.x || (top.x == bottom.x && firstIsTop);
    // Each other corner lies on the edge of one given point, level with it, and below or above the other.
    const OdGePoint3d otherTop(bottom.x, top.y, top.z);
    const OdGePoint3d otherBottom(top.x, bottom.y, bottom.z);
    if (topIsLeft)
        return {top, otherTop, otherBottom, bottom};
    return {otherTop, top, bottom, otherBottom};
}

OdRxObjectPtr CLuInsertCommands::CreateOleFrameFromClipData(long&, long&, const CLuString&, bool, bool, bool)
{
    // Embedded objects of other programs are not supported here.
    return nullptr;
}
