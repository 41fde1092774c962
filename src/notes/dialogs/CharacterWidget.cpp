#include "notes/dialogs/CharacterWidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kCodes = 65536;
constexpr int kSmallestCell = 24;

} // namespace

CharacterWidget::CharacterWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

CharacterWidget::~CharacterWidget() = default;

void CharacterWidget::updateFont(const QString& family)
{
    m_displayFont.setFamily(family);
    m_nCellSize = std::max(kSmallestCell, 3 * QFontMetrics(m_displayFont).xHeight());
    adjustSize();
    update();
    m_nLastKey = -1;
}

void CharacterWidget::updateFontMerging(bool enable)
{
    m_displayFont.setStyleStrategy(enable ? QFont::PreferDefault : QFont::NoFontMerging);
    adjustSize();
    update();
}

QSize CharacterWidget::sizeHint() const
{
    return {m_nColumns * m_nCellSize, (kCodes / m_nColumns) * m_nCellSize};
}

std::optional<char16_t> CharacterWidget::codeAt(const QPoint& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return std::nullopt;
    const int column = point.x() / m_nCellSize;
    const int row = point.y() / m_nCellSize;
    if (column >= m_nColumns || row >= kCodes / m_nColumns)
        return std::nullopt;
    return static_cast<char16_t>(row * m_nColumns + column);
}

bool CharacterWidget::hasCharacter(char16_t code) const
{
    return QFontMetrics(m_displayFont).inFont(QChar(code));
}

QString CharacterWidget::toolTipFor(char16_t code) const
{
    if (!hasCharacter(code))
        return {};
    // The family and the character are the font's own names and text, never markup.
    return "<p>Character: <span style=\"font-size: 24pt; font-family: " + m_displayFont.family().toHtmlEscaped() +
           "\">" + QString(QChar(code)).toHtmlEscaped() + "</span><p>Value: U+" +
           QString::number(code, 16).toUpper().rightJustified(4, '0');
}

void CharacterWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = mapFromGlobal(event->globalPos());
    const std::optional<char16_t> code = codeAt(point);
    const QString tip = code ? toolTipFor(*code) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        QWidget::mouseMoveEvent(event);
        return;
    }
    QToolTip::showText(event->globalPos(), tip, this);
}

void CharacterWidget::mousePressEvent(QMouseEvent* event)
{
    const std::optional<char16_t> code = event->button() == Qt::LeftButton ? codeAt(event->pos()) : std::nullopt;
    if (!code) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_nLastKey = *code;
    if (!hasCharacter(*code)) {
        update();
        QWidget::mousePressEvent(event);
        return;
    }
    emit characterSelected(QString(QChar(*code)));
    update();
}

void CharacterWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    painter.setFont(m_displayFont);
    const QFontMetrics metrics(m_displayFont);
    const int size = m_nCellSize;
    const int rows = kCodes / m_nColumns;
    const int firstRow = exposed.top() / size;
    const int lastRow = std::min(exposed.bottom() / size, rows - 1);
    const int firstColumn = exposed.left() / size;
    const int lastColumn = std::min(exposed.right() / size, m_nColumns - 1);

    painter.setPen(Qt::gray);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            painter.drawRect(column * size, row * size, size, size);
    }
    painter.setPen(Qt::black);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int code = row * m_nColumns + column;
            const QRect cell(column * size, row * size, size, size);
            painter.setClipRect(cell);
            if (code == m_nLastKey)
                painter.fillRect(cell.adjusted(1, 1, 0, 0), Qt::red);
            const QChar character(static_cast<char16_t>(code));
            if (metrics.inFont(character)) {
                painter.drawText(cell.left() + size / 2 - metrics.horizontalAdvance(character) / 2,
                                 cell.top() + 4 + metrics.ascent(), QString(character));
            } else {
                painter.fillRect(cell.adjusted(2, 2, 0, 0), Qt::gray);
            }
        }
    }
}
