/*
 * Loads a picture, limits it to the primary screen less a margin and sets a shortened caption; all
 * the work is done in the constructor.
 */
#include "dialogs/LuDlgPictureNote.h"

#include "ui_LuDlgPictureNote.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

/// The room that the dialog's frame and caption leave on the screen.
constexpr int kSpareWidth = 100;
constexpr int kSpareHeight = 150;

} // namespace

CLuDlgPictureNote::CLuDlgPictureNote(CLuString imagePath, CLuString title, CLuString caption)
    : CLuDialog(nullptr, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgPictureNote>())
{
    m_form->setupUi(this);
    const QImage image(imagePath);
    const QPixmap picture = QPixmap::fromImage(image);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->geometry() : QRect();
    // The box is never larger than the picture, so a small one is not enlarged. On a 1920 by 1080
    // screen, a 3000 by 1000 picture gets a box of 1820 by 930 and is drawn at about 1820 by 606.
    const QSize box(std::min(image.width(), available.width() - kSpareWidth),
                    std::min(image.height(), available.height() - kSpareHeight));
    m_form->laImage->setMaximumSize(box);
    setMaximumSize(box);
    if (!picture.isNull())
        m_form->laImage->setPixmap(picture.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation));

    QLabel* label = m_form->laImageDesc;
    label->setToolTip(caption);
    // The limit is half the width of the unscaled picture, 400 pixels for one of 800; the tooltip
    // keeps the whole caption.
    label->setText(label->fontMetrics().elidedText(caption, Qt::ElideRight, static_cast<int>(image.width() * 0.5)));
    setWindowTitle(title);
}

CLuDlgPictureNote::~CLuDlgPictureNote() = default;
