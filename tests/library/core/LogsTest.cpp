/*
 * Checks which lines of the command history and which print jobs reach the log files. The fixture
 * points LOGFILEPATH at a temporary folder, tests fill the history and mark ranges in it by
 * switching logging on and off, and saving then writes those ranges. Print jobs bypass the history
 * and add a line to plot.log directly.
 */
#include "core/logs/LuCommandLog.h"
#include "core/logs/LuPrintLog.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/services/LuPrintOptions.h"
#include "kernel/services/LuPrinterProperties.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "support/workbench/WorkbenchTest.h"

#include <QTemporaryDir>

using testing::HasSubstr;
using testing::Not;

namespace {

class Logs : public WorkbenchTest {
protected:
    Logs() { odSetVar(OdVar::LOGFILEPATH, folder.path()); }

    void sayUpTo(int lineCount)
    {
        // The text of a printed line is its index in the history, so a log that holds 9 to 14
        // names exactly the lines that were saved.
        for (int line = document->GetCommandLine()->GetLineCount(); line < lineCount; ++line)
            io()->PrintMessage(QString::number(line));
    }

    std::string contentsOf(const QString& name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QFile::ReadOnly) ? file.readAll().toStdString() : "no file";
    }

    QTemporaryDir folder;
};

TEST_F(Logs, OnlyTheLinesFromSwitchingOnToSwitchingOffAreWrittenAndOnlyOnce)
{
    const QString path = folder.filePath("a.log");
    sayUpTo(10);
    SaveHistory(document, path);
    EXPECT_EQ(contentsOf("a.log"), "no file");

    SetLogFileHistoryCounter(false, true);
    sayUpTo(15);
    SetLogFileHistoryCounter(true, false);
    sayUpTo(20);
    // A save that cannot open its file must keep the range for the next one, while a save that
    // succeeds uses it up.
    SaveHistory(document, folder.filePath("missing/a.log"));
    SaveHistory(document, path);
    SaveHistory(document, path);
    EXPECT_EQ(contentsOf("a.log"), "9\n10\n11\n12\n13\n14\n");
}

TEST_F(Logs, TheOnlyLineOfAHistoryIsLoggedWhenItSwitchedLoggingOnAndOff)
{
    LuDocHistoryIndex* record = nullptr;
    for (LuDocHistoryIndex& each : LuDocHistoryIndex::s_vecDHC) {
        if (each.documentNumber == document->GetNumber())
            record = &each;
    }
    ASSERT_NE(record, nullptr);
    record->ranges.clear();
    sayUpTo(1);
    SetLogFileHistoryCounter(false, true);
    SetLogFileHistoryCounter(true, false);
    SaveHistory(document, folder.filePath("b.log"));
    EXPECT_EQ(contentsOf("b.log"), "0\n");
}

TEST_F(Logs, TheCommandSwitchesTheLog)
{
    type("COLOR", "11", "LOGFILEMODE", "1", "COLOR", "22", "LOGFILEMODE", "0", "COLOR", "33", "LOGFILEMODE", "0");
    const std::string log = contentsOf(document->GetTitle() + ".log");
    EXPECT_THAT(log, Not(HasSubstr(": 11\n")));
    EXPECT_EQ(QString::fromStdString(log).count(": 22\n"), 1);
    EXPECT_THAT(log, Not(HasSubstr(": 33\n")));
}

TEST_F(Logs, EachPrintButNoPreviewLeavesALine)
{
    CLuPrintOptions{.writeLog = true, .logFolder = folder.path()}.Write();
    const OdDbPlotSettingsPtr job = OdDbPlotSettings::createObject();
    OdDbPlotSettings::PageSetup setup;
    setup.mediaName = "A4";
    setup.scalePaperUnits = 2.5;
    job->setPageSetup(setup);
    SavePlotLog(job);

    setup.stdScaleType = OdDbPlotSettings::kScaleToFit;
    // Four significant digits; a fit that gives no scale prints at full size.
    for (const double scale : {0.25, 0.3, 0.0}) {
        // The scales 0.25, 0.3 and 0 are logged as 1:4, 1:3.333 and 1:1. The pattern has to match
        // the whole file, so a fifth line from the preview would fail it.
        setup.stdScale = scale;
        job->setPageSetup(setup);
        SavePlotLog(job);
    }
    CLuPrinterProperties::instance()->setPreviewRendering(true);
    SavePlotLog(job);
    CLuPrinterProperties::instance()->setPreviewRendering(false);

    EXPECT_THAT(contentsOf("plot.log"), testing::MatchesRegex(",Model,[^\n]*,A4,2.5:1,\n,Model,[^\n]*,A4,1:4,\n"
                                                              ",Model,[^\n]*,A4,1:3.333,\n,Model,[^\n]*,A4,1:1,\n"));
}

} // namespace
