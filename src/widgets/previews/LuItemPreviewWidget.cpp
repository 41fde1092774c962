/*
 * Shows one file item's picture, a spinner while that picture is fetched, or a text. A new item, a
 * new placeholder, an arriving picture and the timeout all go through Update, which clears the
 * previous state and then picks one of the three. The setters let Update request a missing
 * picture. The arrival and the timeout do not, so a fetch that brings nothing ends in the text and
 * not in another wait.
 */
#include "widgets/previews/LuItemPreviewWidget.h"

#include "kernel/ui/LuSpinnerWidget.h"
#include "widgets/previews/ScreenRatio.h"

using LuCommonFile::IItem;

namespace {

constexpr int kTimeoutMilliseconds = 15000;
constexpr int kLongestSide = 256;
constexpr QSize kWaitingSize(200, 200);
constexpr QSize kSmallestWaitingSize(100, 100);

bool canHavePreview(const IItem* item)
{
    return item && (item->GetType() == IItem::kFile || item->GetType() == IItem::kFileVersion);
}

QImage reduced(const QImage& image)
{
    const int longest = std::max(image.width(), image.height());
    if (longest <= kLongestSide)
        return image;
    // An image of 1024 by 512 becomes 256 by 128. A strip of 2000 by 2 would round to a height of
    // 0, so each side is kept at 1 or more.
    const QSize size = image.size() * (double(kLongestSide) / longest);
    return image.scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

CLuItemPreviewWidget::CLuItemPreviewWidget(QWidget* parent) : CLuAutoResizePixmapLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    m_timeout.setSingleShot(true);
    m_timeout.callOnTimeout(this, [this] { Update(m_item, false); });
}

CLuItemPreviewWidget::~CLuItemPreviewWidget()
{
    // The item is shared and may outlive this widget, which it was given as a bare pointer.
    if (m_item)
        m_item->CancelPreview(this);
}

bool CLuItemPreviewWidget::SetItem(std::shared_ptr<IItem> item)
{
    Update(std::move(item), true);
    return true;
}

bool CLuItemPreviewWidget::SetPlaceholderText(const CLuString& text)
{
    m_placeholder = text;
    Update(m_item, true);
    return true;
}

void CLuItemPreviewWidget::Update(std::shared_ptr<IItem> item, bool request)
{
    // This has to precede the assignment, which may drop the last reference to the old item.
    if (m_item && m_item != item)
        m_item->CancelPreview(this);
    m_item = std::move(item);
    m_spinner.reset();
    m_timeout.stop();
    SetPixmap({});

    const bool hasPictures = canHavePreview(m_item.get());
    if (const QImage image = hasPictures ? m_item->GetPreview() : QImage(); !image.isNull())
        SetPixmap(QPixmap::fromImage(reduced(image)));
    else if (hasPictures && request && m_item->RequestPreview(this))
        BeginWaiting();
    else
        ShowText(m_item ? QLabel::tr("No preview available") : QString(m_placeholder));
    update();
}

void CLuItemPreviewWidget::OnPreview(std::shared_ptr<IItem> item)
{
    // An answer for an item that has since been replaced is ignored.
    if (item == m_item)
        Update(std::move(item), false);
}

void CLuItemPreviewWidget::ShowText(const QString& text)
{
    // A space keeps the label one line high.
    setText(text.isEmpty() ? QString(' ') : text);
}

void CLuItemPreviewWidget::BeginWaiting()
{
    m_spinner = std::make_unique<LuProgressorUtils::SpinnerWidget>(this);
    m_spinner->show();
    ShowText({});
    m_timeout.start(kTimeoutMilliseconds);
}

QSize CLuItemPreviewWidget::sizeHint() const
{
    // The picture counts device pixels and the hint widget pixels: 256 at a ratio of 2 gives 128.
    if (const QPixmap& source = sourcePixmap(); !source.isNull())
        return {int(source.width() / primaryScreenRatio()), int(source.height() / primaryScreenRatio())};
    return m_spinner ? kWaitingSize : QLabel::sizeHint();
}

QSize CLuItemPreviewWidget::minimumSizeHint() const
{
    if (m_spinner)
        return kSmallestWaitingSize;
    return sourcePixmap().isNull() ? QLabel::minimumSizeHint() : QSize(0, 0);
}

int CLuItemPreviewWidget::heightForWidth(int width) const
{
    return m_spinner ? width : CLuAutoResizePixmapLabel::heightForWidth(width);
}
