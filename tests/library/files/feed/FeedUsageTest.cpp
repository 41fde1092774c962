#include "files/LuCIPAppCastRecorder.h"
#include "files/feed/LuDlgAppCast.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QFile>

namespace {

class FeedUsage : public FeedTest {
protected:
    FeedUsage()
    {
        usage.SetEventSink(std::make_unique<CLuCIPFileSink>(downloads.filePath("usage.jsonl")));
        SetLuCIP(&usage);
    }
    ~FeedUsage() override { SetLuCIP(nullptr); }

    QList<QByteArray> records() const
    {
        QFile file(downloads.filePath("usage.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeAll({});
        return lines;
    }

    CLuCIP usage;
};

TEST_F(FeedUsage, RecordsEachShowingOfTheDialogToALocalFileWhileRecording)
{
    CLuCIPAppCastRecorder* recorder = GetAppCastRecorder();
    ASSERT_TRUE(recorder);
    recorder->OnOpened();
    EXPECT_TRUE(records().isEmpty());

    usage.StartRecording();
    EXPECT_TRUE(recorder->IsRecording());
    DialogAnswers answers;
    CLuDlgAppCast dialog(nullptr, false);
    dialog.UpdateMessages(messagesOf({news("1")}));
    answers.operate<CLuDlgAppCast>([](CLuDlgAppCast& open) { open.reject(); });
    dialog.ShowInstance(false);
    recorder->OnOpened();
    usage.StopRecording();
    recorder->OnDisplayed();

    const QList<QByteArray> lines = records();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], R"({"action":"Open","event":"Notification","label":"AppCast","value":1})");
    EXPECT_EQ(lines[1], R"({"action":"Display","event":"Notification","label":"AppCast","value":1})");
}

TEST_F(FeedUsage, RecordsNothingWithoutAService)
{
    SetLuCIP(nullptr);
    EXPECT_EQ(GetAppCastRecorder(), nullptr);
}

} // namespace
