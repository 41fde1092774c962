// Offers files on the clipboard of an X display, each under a format, as a spreadsheet or a browser does, until
// another program takes the clipboard: clipboard_offer FORMAT FILE [FORMAT FILE ...] (text/html, text/plain, ...)

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: clipboard_offer FORMAT FILE [FORMAT FILE ...]\n";
        return 2;
    }
    const QGuiApplication application(argc, argv);
    auto* const offered = new QMimeData;
    for (int at = 1; at + 1 < argc; at += 2) {
        QFile file(QString::fromLocal8Bit(argv[at + 1]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << "clipboard_offer: cannot read " << argv[at + 1] << '\n';
            return 1;
        }
        offered->setData(QString::fromLocal8Bit(argv[at]), file.readAll());
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(offered);
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        if (!clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return QGuiApplication::exec();
}
