// Importing a text file into a note being edited: 100 KB against 10 KB, plain and rich text. The ratio should be at
// most 15.

#include "Ratio.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QDir>
#include <QFile>

namespace {

/// A host window whose file dialog answers with the file of the run.
class ChoosingFrame : public CLuApplicationFrame {
public:
    // Registers itself for its whole lifetime and leaves no main frame behind, so only one may be
    // alive at a time.
    ChoosingFrame() { GetLuSystemServices()->SetMainFrame(this); }
    ~ChoosingFrame() override { GetLuSystemServices()->SetMainFrame(nullptr); }

    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return path; }

    // Set by Import::run() just before each import, because the large and the small import share
    // one frame.
    QString path;
};

/// Paragraphs of about 100 characters, words of five letters, up to the size given.
QByteArray wordsOf(int bytes)
{
    QByteArray text;
    // One byte is added a turn, so the size comes out exact. The line break is tested before the
    // blank: 100,000 bytes hold 1,000 breaks, at index 99, 199 and so on, and the last byte is one
    // of them.
    for (int index = 0; text.size() < bytes; ++index)
        text += index % 100 == 99 ? '\n' : index % 6 == 5 ? ' ' : char('a' + index % 26);
    return text;
}

QByteArray richTextOf(const QByteArray& words)
{
    QByteArray document = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 ";
    // The words hold only letters and blanks, so nothing needs escaping. They end in a line break,
    // so the split yields an empty last piece, and 1,000 paragraphs give 1,001 paragraph marks.
    for (const QByteArray& paragraph : words.split('\n'))
        document += paragraph + "\\par\n";
    return document + "}";
}

/// An empty note open in the tracker, and a file of the given contents for it to import.
class Import {
public:
    // The process id in the name keeps two runs at the same time from sharing a file. The QFile
    // closes on leaving the constructor, so the contents are flushed before an import reads them.
    Import(const QString& name, const QByteArray& contents)
        : m_path(QDir::temp().filePath(QString("%1-%2").arg(QCoreApplication::applicationPid()).arg(name)))
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            throw std::runtime_error("the file to import cannot be written");
    }
    ~Import() { QFile::remove(m_path); }

    void open()
    {
        const OdDbMTextPtr mtext = OdDbMText::createObject();
        mtext->setTextHeight(2.5);
        mtext->setWidth(250);
        m_entity = mtext;
        // The old tracker goes before the new one is built; the assignment alone would construct
        // the new one first and leave two alive for a moment.
        m_tracker.reset();
        m_tracker = std::make_unique<CLuNoteEditorTracker>(m_entity, 1, OdGePlane(), false, 0);
    }
    // Needs open() first, since m_tracker is null until then. Even the small file has 100
    // paragraphs, so fewer than ten lines means that the text did not arrive.
    void run(ChoosingFrame& frame)
    {
        frame.path = m_path;
        m_tracker->updateImportText();
        if (m_tracker->getActiveEditor()->lineCount() < 10)
            throw std::runtime_error("nothing was imported");
    }

private:
    QString m_path;
    OdDbEntityPtr m_entity;
    std::unique_ptr<CLuNoteEditorTracker> m_tracker;
};

void measureImport(benchmark::State& state, const QString& ending, QByteArray (*contentsOf)(const QByteArray&))
{
    registerNoteClasses();
    CLuDocument* document = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    GetLuSystemServices()->GetDocuments()->ActivateDocument(document);
    {
        // The inner block ends the imports with their trackers, and then the frame, before the
        // document is closed below.
        ChoosingFrame frame;
        Import large("large." + ending, contentsOf(wordsOf(100'000)));
        Import small("small." + ending, contentsOf(wordsOf(10'000)));
        measureRatio(
            state, [&] { large.open(); }, [&] { large.run(frame); }, [&] { small.open(); }, [&] { small.run(frame); });
    }
    GetLuSystemServices()->GetDocuments()->CloseDocument(document);
}

void ImportPlainText100KBAgainst10KB(benchmark::State& state)
{
    measureImport(state, "txt", [](const QByteArray& words) { return words; });
}
BENCHMARK(ImportPlainText100KBAgainst10KB)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportRichText100KBAgainst10KB(benchmark::State& state)
{
    measureImport(state, "rtf", richTextOf);
}
BENCHMARK(ImportRichText100KBAgainst10KB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
