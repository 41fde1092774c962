// Saves a picture of the whole screen of an X display: screen_grab OUT.png

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: screen_grab OUT.png\n";
        return 2;
    }
    const QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "screen_grab: cannot grab the screen\n";
        return 1;
    }
}
