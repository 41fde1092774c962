#include "support/sdk/SourceTree.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// The pointer is the screen's, not a test's: each test finds it where the program found it, whatever the tests
/// before it moved it to, so that a test's result does not hang on the order the tests run in.
class CursorOfEachTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { m_start = QCursor::pos(); }
    void OnTestEnd(const testing::TestInfo&) override { QCursor::setPos(m_start); }

private:
    QPoint m_start;
};

} // namespace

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
    testing::UnitTest::GetInstance()->listeners().Append(new CursorOfEachTest);
    return RUN_ALL_TESTS();
}
