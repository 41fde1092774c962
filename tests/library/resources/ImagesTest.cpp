#include "support/sdk/SourceTree.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The pictures are the library's, and this test calls nothing else of it. Loading them by its name keeps the program
// linked with it where the linker leaves out a library that nothing calls. The pictures of the tolerance symbols are
// the host's, as the tolerance dialog expects: here the workbench's.
static void loadTheLibraryPictures()
{
    Q_INIT_RESOURCE(LUCommandsBase);
    Q_INIT_RESOURCE(tolerances);
}

namespace {

QStringList filesBelow(const QString& folder, const QStringList& patterns = {})
{
    QStringList files;
    for (QDirIterator entries(folder, patterns, QDir::Files, QDirIterator::Subdirectories); entries.hasNext();)
        files << entries.next();
    return files;
}

bool showsSomething(const QString& name)
{
    const QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32);
    QImage blank = image.copy();
    blank.fill(Qt::transparent);
    return image != blank;
}

/// A name that the code completes (a folder, a stem, a text with %1) stands for all that it could become.
QRegularExpression patternOf(const QString& name)
{
    const QString pattern = QRegularExpression::escape(name).replace(QRegularExpression(R"(\\%\d)"), ".*");
    return QRegularExpression("^" + pattern + (QFileInfo(name).suffix().isEmpty() ? "" : "$"));
}

TEST(Images, EveryPictureThatTheCodeNamesLoads)
{
    loadTheLibraryPictures();
    const QStringList pictures = filesBelow(":/images");
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures)
        EXPECT_TRUE(showsSomething(picture)) << picture.toStdString();

    const QStringList sources = filesBelow(sourcePath("src"), {"*.cpp", "*.h", "*.ui"});
    ASSERT_FALSE(sources.isEmpty());
    const QRegularExpression resourceName(R"(:/images/[^"<)\s]*)");
    for (const QString& source : sources) {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (auto names = resourceName.globalMatch(file.readAll()); names.hasNext();) {
            const QString name = names.next().captured();
            EXPECT_GE(pictures.filter(patternOf(name)).size(), 1)
                << source.toStdString() << " names " << name.toStdString();
        }
    }
}

} // namespace
