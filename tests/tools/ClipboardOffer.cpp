// Offers a file's contents on the clipboard of an X display under one format, as a spreadsheet or a browser does,
// until another program takes the clipboard: clipboard_offer FILE FORMAT (for instance text/html)

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: clipboard_offer FILE FORMAT\n";
        return 2;
    }
    const QGuiApplication application(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "clipboard_offer: cannot read " << argv[1] << '\n';
        return 1;
    }
    auto* const offered = new QMimeData;
    offered->setData(QString::fromLocal8Bit(argv[2]), file.readAll());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(offered);
    QObject::connect(clipboard, &QClipboard::dataChanged, &application, [clipboard] {
        if (!clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return QGuiApplication::exec();
}
