#include "support/sdk/SourceTree.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Tests need no display, and neither read nor change the settings of whoever runs them.
    const QTemporaryDir home;
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(folder, home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("LU_TEST_ON_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    // A font of fixed metrics, "LU Fixed", lets text tests compare exact positions; see support/fonts.
    const QString font = sourcePath("tests/support/fonts/LuFixed.ttf");
    if (QFontDatabase::addApplicationFont(font) < 0) {
        qCritical("The tests' font %s does not load: does LU_SOURCE_DIR name the source tree?", qPrintable(font));
        return 1;
    }
    return RUN_ALL_TESTS();
}
