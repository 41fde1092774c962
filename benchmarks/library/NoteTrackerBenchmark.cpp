// The note editor in place. One keystroke and the redraw that follows it, in a note of 1,000 lines against one of
// 100: the ratio that the tracker's drawing costs as the note grows.

#include "Ratio.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QKeyEvent>

namespace {

/// A note of that many short paragraphs, open in the tracker with its caret at the end.
class OpenNote {
public:
    explicit OpenNote(int lines) : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        registerNoteClasses();
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        QStringList paragraphs;
        for (int line = 0; line < lines; ++line)
            paragraphs << QString("Paragraph %1 of the note").arg(line);
        const OdDbMTextPtr mtext = OdDbMText::createObject();
        mtext->setTextHeight(2.5);
        mtext->setWidth(200);
        mtext->setContents(paragraphs.join("\\P"));
        m_entity = mtext;
        m_tracker = std::make_unique<CLuNoteEditorTracker>(m_entity, 1, OdGePlane(), false, 0);
    }
    ~OpenNote()
    {
        m_tracker.reset();
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    /// A key as the view hands it on, and the tracker's drawing for the view afterwards.
    void typeAndRedraw(QChar character)
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        bool handled = false;
        OdResBufPtr result;
        m_tracker->eventFilter(m_tracker.get(), &press, &handled, result);
        CLuTrackerLayer layer;
        CLuTrackerContext context(m_document, m_document->GetActiveView(), nullptr, &layer);
        const CLuHitTestInfo hit(m_document, {});
        m_tracker->DrawRQTracker(&context, &hit);
    }

private:
    CLuDocument* m_document;
    OdDbEntityPtr m_entity;
    std::unique_ptr<CLuNoteEditorTracker> m_tracker;
};

void KeystrokeAndRedrawIn1000LineNoteAgainst100(benchmark::State& state)
{
    OpenNote large(1'000);
    OpenNote small(100);
    measureRatio(
        state, [&] { large.typeAndRedraw('x'); }, [&] { small.typeAndRedraw('x'); });
}
BENCHMARK(KeystrokeAndRedrawIn1000LineNoteAgainst100)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
