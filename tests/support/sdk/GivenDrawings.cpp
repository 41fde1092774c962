/*
 * Looks the folder up in the environment at each call, so an unset or empty variable gives an
 * empty list and no failure.
 */
#include "support/sdk/GivenDrawings.h"

#include <QDir>

#include <gtest/gtest.h>

QStringList givenDrawings()
{
    const QString folder = qEnvironmentVariable("LU_DRAWINGS");
    if (folder.isEmpty())
        return {};
    // An expectation rather than an assertion, which could not stand in a function that returns a
    // value.
    EXPECT_TRUE(QDir(folder).exists()) << "LU_DRAWINGS names no folder: " << folder.toStdString();
    QStringList drawings;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name))
        drawings += file.filePath();
    return drawings;
}
