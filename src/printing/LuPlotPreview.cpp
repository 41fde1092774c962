/*
 * Paints a layout's printed page into a widget, through the same page computation and plotter that
 * write the PDF. Settings are read again at each paint, so nothing about the page is cached. The
 * widget keeps an object id rather than a pointer, and listens to the database to drop that id
 * when the drawing goes.
 */
#include "printing/LuPlotPreview.h"

#include "printing/LuPlotCfgMap.h"
#include "printing/LuPlotter.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

/// Of grey round the sheet, in pixels.
constexpr double kBorder = 10;

} // namespace

CLuPlotPreview::CLuPlotPreview(OdDbObjectId layout, QWidget* parent) : QWidget(parent), m_layout(layout)
{
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (OdDbDatabase* database = m_layout.database())
        database->addReactor(this);
}

CLuPlotPreview::~CLuPlotPreview()
{
    // After goodbye the id is null and there is no database left to unregister from.
    if (OdDbDatabase* database = m_layout.database())
        database->removeReactor(this);
}

void CLuPlotPreview::goodbye(const OdDbDatabase*)
{
    m_layout = {};
    update();
}

QSize CLuPlotPreview::sizeHint() const
{
    // Less the border this leaves 620 x 440 pixels, close to the 297 : 210 of the sheet.
    constexpr QSize kLyingA4(640, 460);
    return kLyingA4;
}

void CLuPlotPreview::keyPressEvent(QKeyEvent* event)
{
    // Inside another window the key is that window's, as a dialog's Escape is.
    if (isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CLuPlotPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
    const auto layout = m_layout.openAs<OdDbLayout>();
    // The page that plotting prints: a sheet mapped to a print configuration shows it.
    const OdSmartPtr<OdDbPlotSettings> settings =
        layout ? CLuPlotCfgMap::Instance()->getLayoutSettings(m_layout) : OdSmartPtr<OdDbPlotSettings>();
    const OdDbPlotSettings::PageSetup setup = settings ? settings->pageSetup() : OdDbPlotSettings::PageSetup();
    // The page is computed from the very setup that is later given to the plotter, so that
    // placement and styles agree.
    const LuPlotPages::Outcome outcome = settings
                                             ? LuPlotPages::PageOf(*layout, setup)
                                             : LuPlotPages::Outcome{std::nullopt, tr("The layout no longer exists.")};
    if (!outcome.page) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, outcome.error);
        return;
    }

    const QSizeF sheet = outcome.page->sheetSize;
    const QRectF room = QRectF(rect()).adjusted(kBorder, kBorder, -kBorder, -kBorder);
    // Pixels per millimetre. A widget narrower or lower than the two borders has negative room,
    // which becomes zero and paints just the ground.
    const double scale = std::max(0.0, std::min(room.width() / sheet.width(), room.height() / sheet.height()));
    if (scale <= 0)
        return;
    QRectF paper(QPointF(), sheet * scale);
    paper.moveCenter(room.center());
    painter.fillRect(paper, Qt::white);
    // Paint works from the sheet's upper left corner and keeps the transform it finds, so this
    // shift puts the drawing on the white paper.
    painter.translate(paper.topLeft());
    CLuPlotter(*layout, setup, *outcome.page).Paint(painter, scale);
}
