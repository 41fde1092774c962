#include "Monkey.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbViewHolder.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/dxf/groups/OdDxfTextCodec.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/window/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <set>

#include <execinfo.h>
#include <unistd.h>

namespace monkey {
namespace {

/// Beyond this many Escapes a drawing that still does not come to rest is a fault.
constexpr int kMostEscapes = 40;
/// Ticks that an undo or a redo may take before it counts as stuck.
constexpr int kMostTicksForACommand = 2000;
/// More drawings than this and the monkey prefers to close one.
constexpr int kManyDrawings = 5;
/// Steps in a row that change nothing a user sees before the walk counts as stuck. Nearly every step changes
/// something: a typed command or answer is echoed, an Escape or a Return writes a prompt, a click picks or prompts.
/// Even a walk at a prompt that refuses whatever comes still writes each refusal: in sound walks of thousands of
/// steps the longest run that changes nothing is a dozen steps, so one of this length is no chance.
constexpr int kMostStillSteps = 2000;
/// Every that many steps the monkey tells how far it is and where the window stands.
constexpr int kReportEvery = 5000;

std::mutex g_lock;
std::uint64_t g_seed = 0;
int g_step = 0;
bool g_verbose = false;

/// Never destroyed: the report of where the monkey stands may be printed as the program ends, after static objects
/// have gone (the leak check runs then).
std::deque<std::string>& actions()
{
    static auto* const kept = new std::deque<std::string>;
    return *kept;
}

std::int64_t nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

CLuDocumentManager& documents()
{
    return *GetLuSystemServices()->GetDocuments();
}

/// What holds a drawing that Escape does not bring to rest: the commands under way, and whether its requests wait
/// for answers or have been told that input has ended, which drops every answer until the outermost command ends.
QString whyBusy(const CLuDocument& document)
{
    QStringList running;
    for (const OdEdCommandPtr& command : document.GetCommandState()->GetRunningCommands())
        running << command->globalName();
    const CLuInputQueue& queue = *document.GetInputQueue();
    return QString("\n    commands under way, the outermost first: %1; a request %2; input %3")
        .arg(running.isEmpty() ? QString("none") : running.join(" > "),
             queue.IsWaiting() ? QString("waits") : QString("does not wait"),
             queue.HasEnded() ? QString("has ended") : QString("goes on"));
}

QStringList aliases()
{
    QFile file(sourcePath("support/alias.xml"));
    QStringList found;
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("record"))
            found.append(xml.attributes().value("alias").toString());
    }
    return found;
}

/// The fields whose values follow what undo does not give back (see `undoable`), and the fields above them.
QSet<QString> fieldsFollowingOutsideUndo(const DrawingSnapshot& snapshot)
{
    static const QRegularExpression kField(R"(^(\S+) AcDbField in (\S+) )");
    static const QRegularExpression kSourceOutsideUndo(
        R"re( 2="\\AcVar (Filename|Filesize|DWGNAME|DWGPREFIX|Date|SaveDate|PlotDate|CDATE|TDUPDATE)\b)re",
        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> ownerOfField;
    QSet<QString> following;
    for (const QString& line : snapshot.lines()) {
        const QRegularExpressionMatch field = kField.match(line);
        if (!field.hasMatch())
            continue;
        ownerOfField[field.captured(1)] = field.captured(2);
        if (kSourceOutsideUndo.match(line).hasMatch())
            following.insert(field.captured(1));
    }
    for (const QString& field : QSet<QString>(following)) {
        for (auto above = ownerOfField.find(ownerOfField.at(field)); above != ownerOfField.end();
             above = ownerOfField.find(above->second))
            following.insert(above->first);
    }
    return following;
}

/// What undo is to give back: all but the views, which zooms and pans change outside it, the drafting aids that the
/// function keys switch, which stay through undo, the mode last chosen at a polyline's grip, which is not part of the
/// drawing, what a save stamps on the drawing, its time and version, and what a plot stamps, its date in the
/// drawing's summary (which it makes, empty but for the date, where there was none). The view of model space is kept in
/// the active viewport record, and that of a layout in its first viewport, the one that the sheet shows itself through,
/// whose size follows the window. A viewport on a sheet keeps its size; the camera through it is written outside undo
/// when it is zoomed or panned, and given back as it was recorded when a step that changed the viewport is undone or
/// redone. Like the camera, the dimension palette's list of recent settings is written outside undo, as the palette
/// hides: it is the palette's memory, kept with the drawing as a preference is, and so are the dictionary that holds
/// it and the registered application that marks its layout. The favourites that the user saves under a name are the
/// drawing's own, and undo gives them back. Nor does undo give back the file's name, folder and size,
/// which a save under another name changes, or the time: a field that shows one of them keeps the value it was last
/// given, and so does every field above it, whose value is made of its children's.
QStringList undoable(const DrawingSnapshot& snapshot)
{
    static const QRegularExpression kViewOfASheet(R"( (40|41|12|16|17|42|43|44|45|51)=[^ ]*)");
    static const QRegularExpression kCamera(R"( (12|16|17|42|43|44|45|51)=[^ ]*)");
    static const QRegularExpression kRecentSettings(R"( 3="LU_DICT_DIMENSION_PALETTE_RECENTLIST" 350=(#\S+))");
    static const QRegularExpression kGripMode(R"(( AcDbPolyline in .* 210=\S+) -1=\S+ -1=\S+$)");
    static const QRegularExpression kViewStatus(R"( 90=(\d+))");
    static const QRegularExpression kOutsideUndo("^(TDUUPDATE|VERSIONGUID|SNAPMODE|GRIDMODE|ORTHOMODE|LWDISPLAY)=");
    static const QRegularExpression kPlotDate(R"( 43=\S+)");
    // The value, its typed form and its length, which come last.
    static const QRegularExpression kFieldValue(R"( 7="ACFD_FIELD_VALUE" .*$)");
    static const QRegularExpression kEmptySummary(
        R"(^(#\S+) AcDbXrecord in \S+ -1=0 280=1 1="DWGPROPS COOKIE" 2="" 3="" 4="" 6="" 7="" 8="" 9=""$)");
    const auto withoutPlotDate = [](QString line) {
        return line.contains(R"( 1="DWGPROPS COOKIE")") ? line.remove(kPlotDate) : line;
    };
    QStringList madeByAPlot;
    QString recentSettings;
    for (const QString& line : snapshot.lines()) {
        if (const QRegularExpressionMatch empty = kEmptySummary.match(withoutPlotDate(line)); empty.hasMatch())
            madeByAPlot.append(empty.captured(1));
        if (const QRegularExpressionMatch entry = kRecentSettings.match(line); entry.hasMatch())
            recentSettings = entry.captured(1);
    }
    const auto isRecentSettings = [&](const QString& line) {
        return (line.contains(" AcDbRegAppTableRecord in ") && line.contains(R"( 2="LU_DIMP_RECENT_VERSION")")) ||
               (!recentSettings.isEmpty() &&
                (line.section(' ', 0, 0) == recentSettings || line.section(' ', 3, 3) == recentSettings));
    };
    const QSet<QString> followingOutsideUndo = fieldsFollowingOutsideUndo(snapshot);
    QSet<QString> sheets;
    QStringList lines;
    for (QString line : snapshot.lines()) {
        if (kOutsideUndo.match(line).hasMatch() ||
            (line.contains(" AcDbViewportTableRecord in ") && line.contains(R"( 2="*Active" )")) ||
            madeByAPlot.contains(line.section(' ', 0, 0)) || isRecentSettings(line))
            continue;
        line = withoutPlotDate(line);
        line.remove(kRecentSettings);
        for (const QString& summary : madeByAPlot)
            line.remove(QString(R"( 3="DWGPROPS" 350=%1)").arg(summary));
        line.replace(kGripMode, R"(\1)");
        if (followingOutsideUndo.contains(line.section(' ', 0, 0)))
            line.remove(kFieldValue);
        if (const qsizetype owner = line.indexOf(" AcDbViewport in "); owner >= 0) {
            const QString sheet = line.mid(owner).section(' ', 3, 3);
            line.remove(sheets.contains(sheet) ? kCamera : kViewOfASheet);
            sheets.insert(sheet);
            // The camera's perspective and clipping are among the viewport's switches.
            constexpr int kCameraModes = OdDbViewHolder::kPerspective | OdDbViewHolder::kFrontClip |
                                         OdDbViewHolder::kBackClip | OdDbViewHolder::kFrontClipNotAtEye;
            if (const QRegularExpressionMatch status = kViewStatus.match(line); status.hasMatch())
                line.replace(status.capturedStart(1), status.capturedLength(1),
                             QString::number(status.captured(1).toInt() & ~kCameraModes));
        }
        lines.append(line);
    }
    return lines;
}

/// The text codec of a file's version and code page, as its header gives them.
OdDxfTextCodec codecOf(const QByteArrayList& lines)
{
    QByteArray version;
    QString codePage = OdDxfTextCodec::kUsualCodePage;
    for (qsizetype index = 0; index + 2 < lines.size() && lines[index].trimmed() != "ENDSEC"; ++index) {
        if (lines[index].trimmed() == "$ACADVER")
            version = lines[index + 2].trimmed();
        else if (lines[index].trimmed() == "$DWGCODEPAGE")
            codePage = QString::fromLatin1(lines[index + 2].trimmed());
    }
    // Only whether the version writes UTF-8 matters to the text.
    constexpr char kFirstUtf8Version[] = "AC1021";
    return OdDxfTextCodec(version >= kFirstUtf8Version ? OdDb::kDwgR2007 : OdDb::kDwgR2000, codePage);
}

/// Where two saved files first differ, but for the time and version that each save stamps on its file. An R12 file
/// holds none of the objects that later versions keep beside its entities; the drawing that reads it makes them, with
/// handles of their own, so its next handle is further on each time it is read and written again.
QString firstDifference(const QByteArray& one, const QByteArray& other)
{
    const auto lines = [](const QByteArray& file) {
        QByteArrayList lines = file.split('\n');
        bool release12 = false;
        for (qsizetype index = 0; index + 2 < lines.size(); ++index) {
            const QByteArray name = lines[index].trimmed();
            if (name == "$ACADVER")
                release12 = lines[index + 2].trimmed() == "AC1009";
            if (name == "$TDUPDATE" || name == "$TDUUPDATE" || name == "$VERSIONGUID" ||
                (release12 && name == "$HANDSEED"))
                lines[index + 2] = "(stamped)";
        }
        return lines;
    };
    const QByteArrayList first = lines(one);
    const QByteArrayList second = lines(other);
    // A character is written as the file's version and code page have it, or as a \U+ escape, which a note may
    // also hold as it stands: what was an escape in memory is the character once read. Both are the same text.
    const OdDxfTextCodec codec = codecOf(first);
    // Only a text's groups hold notes' escapes; a name that reads back otherwise is another file.
    const auto isText = [&](qsizetype index) {
        const QByteArray code = index > 0 ? first[index - 1].trimmed() : QByteArray();
        return index % 2 == 1 && (code == "1" || code == "3");
    };
    const auto same = [&](qsizetype index) {
        const QByteArray& line = first[index];
        const QByteArray& again = second[index];
        return line == again || (isText(index) && line.contains("\\U+") &&
                                 codec.decode(line.toStdString()) == codec.decode(again.toStdString()));
    };
    qsizetype index = 0;
    while (index < first.size() && index < second.size() && same(index))
        ++index;
    if (index == first.size() && index == second.size())
        return {};
    // From the start of the record that holds the difference.
    qsizetype start = index - index % 2;
    while (start > 0 && first[start].trimmed() != "0")
        start -= 2;
    constexpr qsizetype kAfter = 6;
    const auto around = [&](const QByteArrayList& file) {
        return QString::fromUtf8(file.mid(start, index - start + kAfter).join('|'));
    };
    return QString("\nat line %1:\n  %2\ninstead of\n  %3").arg(index + 1).arg(around(second), around(first));
}

/// The lines in which two drawings differ.
QString difference(const QStringList& now, const QStringList& expected)
{
    const auto missingFrom = [](const QStringList& lines, const QStringList& others) {
        const QSet<QString> there(others.begin(), others.end());
        QString missing;
        for (const QString& line : lines) {
            if (!there.contains(line))
                missing += "\n  " + line;
        }
        return missing;
    };
    return "\nNow with:" + missingFrom(now, expected) + "\nAnd without:" + missingFrom(expected, now);
}

/// A widget as a report names it: its class and name, its window's title, and whether it can be worked.
QString described(const QWidget* widget)
{
    if (!widget)
        return "none";
    QString text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        text += " \"" + widget->objectName() + '"';
    if (!widget->isVisible())
        text += " (hidden)";
    if (!widget->isEnabled())
        text += " (disabled)";
    if (const QWidget* window = widget->window(); window != widget)
        text += QString(" in %1").arg(described(window));
    else if (!widget->windowTitle().isEmpty())
        text += " titled \"" + widget->windowTitle() + '"';
    return text;
}

/// Where the window stands: what has the keyboard and the mouse, and what the drawing asks.
QString whereTheWindowStands()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    QString drawing = "none";
    if (document) {
        const CLuCommandLine& line = *document->GetCommandLine();
        drawing = QString("%1 of %2, %3, prompt \"%4\", typed \"%5\"")
                      .arg(document->GetTitle())
                      .arg(documents().GetDocumentCount())
                      .arg(document->GetCommandState()->IsBusy() ? "busy" : "not busy",
                           QString(line.GetPrompt()).trimmed(), QString(line.GetInput()));
    } else {
        drawing += QString(" of %1").arg(documents().GetDocumentCount());
    }
    return QString("  active window: %1\n  modal: %2\n  menu: %3\n  keyboard: %4\n  drawing: %5")
        .arg(described(QApplication::activeWindow()), described(QApplication::activeModalWidget()),
             described(QApplication::activePopupWidget()), described(QApplication::focusWidget()), drawing);
}

} // namespace

void noteAction(const QString& action)
{
    constexpr std::size_t kRemembered = 25;
    const std::lock_guard lock(g_lock);
    actions().push_back(std::to_string(g_step) + ": " + action.toStdString());
    if (actions().size() > kRemembered)
        actions().pop_front();
    if (g_verbose)
        std::cout << actions().back() << std::endl;
}

namespace {

/// What was noted in a step, as far as it is still remembered.
QString actionsOf(int step)
{
    const std::lock_guard lock(g_lock);
    const std::string prefix = std::to_string(step) + ": ";
    QStringList noted;
    for (const std::string& action : actions()) {
        if (action.starts_with(prefix))
            noted.append(QString::fromStdString(action.substr(prefix.size())));
    }
    return noted.isEmpty() ? QString("nothing remembered") : noted.join("; ");
}

} // namespace

int currentStep()
{
    return g_step;
}

void printWhereItStands()
{
    // Called as the program dies: a lock held by the dying thread must not stop the report.
    const std::unique_lock lock(g_lock, std::try_to_lock);
    std::cerr << "\nmonkey: seed " << g_seed << ", step " << g_step << ". To replay: monkey --seed " << g_seed
              << " --steps " << g_step << "\nThe last actions:\n";
    for (const std::string& action : actions())
        std::cerr << "  " << action << '\n';
    std::cerr.flush();
}

void printTheStack()
{
    constexpr int kMostFrames = 128;
    std::array<void*, kMostFrames> frames{};
    const int count = backtrace(frames.data(), kMostFrames);
    std::cerr << "The calls under way, innermost first (a library's offset is read with addr2line -Cfe LIBRARY "
                 "OFFSET):\n"
              << std::flush;
    backtrace_symbols_fd(frames.data(), count, STDERR_FILENO);
}

void printWhereTheWindowStands()
{
    std::cerr << "Where the window stood:\n" << whereTheWindowStands().toStdString() << std::endl;
}

Monkey::Monkey(workbench::MainWindow& window, const Options& options, const QDir& folder)
    : m_window(window), m_options(options), m_folder(folder), m_random(options.seed),
      m_responder([this](QDialog& dialog) { respond(dialog); }),
      m_savesHeard(odedEditor()->reactors().subscribe(&m_saves))
{
    g_seed = options.seed;
    g_verbose = options.verbose;
    m_window.installEventFilter(&m_closes);
    m_nextCheck = 1 + below(2 * m_options.checkEvery);
    // Quitting is among them, as EXIT or QUIT: the window that it closes comes back (see `tick`).
    for (const workbench::CommandGroup* group : workbench::CommandGroup::all()) {
        for (const workbench::Command& command : group->commands())
            m_commands.emplace_back(command.name);
    }
    for (const QString& alias : aliases())
        m_commands.push_back(alias);
    for (const OdVariableInfo& variable : odVariables()) {
        m_variables.emplace_back(variable.name);
        if (variable.storage == OdVariableInfo::Storage::Drawing)
            m_drawingVariables.push_back(&variable);
    }

    for (const QFileInfo& file : m_folder.entryInfoList(QDir::Files))
        m_savedFiles[file.absoluteFilePath()] = file.lastModified();
    documents().AddReactor(this);
    for (CLuDocument* document : documents().GetAll())
        DocumentCreated(document);
    m_progressMs = nowMs();
}

Monkey::~Monkey()
{
    documents().RemoveReactor(this);
}

std::int64_t Monkey::lastProgressMs() const
{
    return m_progressMs;
}

bool Monkey::run()
{
    std::cout << "monkey: seed " << m_options.seed << ", " << m_options.steps << " steps" << std::endl;
    m_started = nowMs();
    QEventLoop loop;
    m_loop = &loop;
    scheduleTick();
    loop.exec();
    m_loop = nullptr;
    std::cout << "monkey: " << m_step << " steps in " << (nowMs() - m_started) / 1000.0 << " s; " << m_undoChecks
              << " drawings undone and redone, " << m_savesVerified << " saved files opened again, "
              << m_dialogsAnswered << " dialogs answered, " << m_errands << " errands begun; at most " << m_longestStill
              << " steps in a row changed nothing" << std::endl;
    return !m_failed;
}

void Monkey::DocumentCreated(CLuDocument* document)
{
    const CLuDatabase& database = *document->GetDatabase();
    m_drawings.insert_or_assign(document, Drawing{DrawingSnapshot(database), {}, 0, variablesOf(database)});
}

void Monkey::DocumentToBeDestroyed(CLuDocument* document)
{
    m_drawings.erase(document);
    std::erase_if(m_saves.savedFrom, [&](const auto& saved) { return saved.second == document->GetDatabase(); });
    std::erase(m_toFinish, document);
    if (m_checked == document) {
        m_checked = nullptr;
        // A check that loses its drawing is over.
        if (m_phase != Phase::Finishing && m_phase != Phase::Done)
            m_phase = m_toFinish.empty() && m_step >= m_options.steps ? Phase::Finishing : Phase::Playing;
    }
}

void Monkey::fail(const QString& fault)
{
    // The event loops of waiting commands are still on the stack: the program cannot unwind, so it ends here.
    std::cerr << "\nmonkey: FAULT: " << fault.toStdString() << '\n';
    printWhereItStands();
    printTheStack();
    std::cout.flush();
    std::_Exit(EXIT_FAILURE);
}

Monkey::Variables Monkey::variablesOf(const OdDbDatabase& database) const
{
    Variables seen;
    for (const OdVariableInfo* variable : m_drawingVariables) {
        seen.values.push_back(database.variables().value(variable->index));
        seen.lines.append(DrawingSnapshot::variableLine(database, *variable));
    }
    seen.undoNames = database.undoHistory().undoNames().size();
    return seen;
}

void Monkey::noteVariableChanges()
{
    constexpr std::size_t kChangesKept = 8;
    for (auto& [document, drawing] : m_drawings) {
        const CLuDatabase& database = *document->GetDatabase();
        Variables& kept = drawing.variables;
        const qsizetype undoNames = database.undoHistory().undoNames().size();
        for (std::size_t at = 0; at < m_drawingVariables.size(); ++at) {
            const OdVariableInfo& variable = *m_drawingVariables[at];
            OdVariableValue value = database.variables().value(variable.index);
            if (value == kept.values[at])
                continue;
            QString line = DrawingSnapshot::variableLine(database, variable);
            VariableChanges& changes = kept.changes[variable.index];
            changes.latest.push_back({m_step, actionsOf(m_step), kept.lines[at].section('=', 1), line.section('=', 1),
                                      kept.undoNames, undoNames, database.IsUndoRecordOpen()});
            if (changes.latest.size() > kChangesKept) {
                changes.latest.pop_front();
                ++changes.earlier;
            }
            kept.values[at] = std::move(value);
            kept.lines[at] = std::move(line);
        }
        kept.undoNames = undoNames;
    }
}

QString Monkey::variableChanges(const Drawing& drawing, const QStringList& now, const QStringList& expected) const
{
    std::set<int> differing;
    const auto collect = [&](const QStringList& lines, const QStringList& others) {
        const QSet<QString> there(others.begin(), others.end());
        for (const QString& line : lines) {
            if (there.contains(line))
                continue;
            // An object's line begins with its handle, which names no variable.
            const OdVariableInfo* variable = odFindVariable(line.section('=', 0, 0));
            if (variable && variable->storage == OdVariableInfo::Storage::Drawing)
                differing.insert(variable->index);
        }
    };
    collect(now, expected);
    collect(expected, now);
    QString told;
    for (const int index : differing) {
        const OdString& name = odVariables()[index].name;
        const auto changes = drawing.variables.changes.find(index);
        if (changes == drawing.variables.changes.end()) {
            told += QString("\n  %1: no change seen after a step").arg(name);
            continue;
        }
        if (changes->second.earlier > 0)
            told += QString("\n  %1: %2 earlier changes not kept").arg(name).arg(changes->second.earlier);
        for (const VariableChange& change : changes->second.latest)
            told += QString("\n  %1: step %2 (%3) %4 -> %5, undo names %6 -> %7, %8")
                        .arg(name)
                        .arg(change.step)
                        .arg(change.actions, change.before, change.after)
                        .arg(change.undoNamesBefore)
                        .arg(change.undoNamesAfter)
                        .arg(change.stepOpen ? "a step open" : "no step open");
    }
    if (told.isEmpty())
        return told;
    return "\nHow these variables changed after each step since the drawing was last as it started:" + told;
}

Monkey::Glance Monkey::glance()
{
    Glance seen;
    seen.activeWindow = QApplication::activeWindow();
    seen.modal = QApplication::activeModalWidget();
    seen.popup = QApplication::activePopupWidget();
    seen.focus = QApplication::focusWidget();
    for (const QWidget* window : QApplication::topLevelWidgets())
        seen.windows += window->isVisible() ? 1 : 0;
    seen.drawing = ACTIVE_DOCUMENT();
    seen.drawings = documents().GetDocumentCount();
    for (const CLuDocument* document : documents().GetAll())
        seen.written += document->GetCommandLine()->GetHistory().size();
    if (seen.drawing) {
        const CLuCommandLine& line = *seen.drawing->GetCommandLine();
        seen.prompt = line.GetPrompt();
        seen.input = line.GetInput();
        const OdDbUndoHistory& undo = seen.drawing->GetDatabase()->undoHistory();
        if (const OdStringArray last = undo.undoNames(1); !last.empty())
            seen.lastStep = last[0];
        seen.canRedo = undo.hasRedo();
        seen.modified = undo.isModified();
    }
    return seen;
}

void Monkey::watchForStillness()
{
    // What the step before this one left.
    Glance now = glance();
    m_stillSteps = now == m_lastGlance ? m_stillSteps + 1 : 0;
    m_longestStill = std::max(m_longestStill, m_stillSteps);
    m_lastGlance = std::move(now);
    if (m_stillSteps >= kMostStillSteps)
        fail(QString("%1 steps in a row have changed nothing: no window, drawing, prompt or command line.\n%2")
                 .arg(m_stillSteps)
                 .arg(whereTheWindowStands()));
}

bool Monkey::CloseWatch::eventFilter(QObject*, QEvent* event)
{
    asked |= event->type() == QEvent::Close;
    return false;
}

bool Monkey::isAtRest(const CLuDocument& document) const
{
    const CLuCommandState& state = *document.GetCommandState();
    return !state.IsBusy() && state.IsQuiescent() && document.GetInputQueue()->GetSize() == 0 &&
           !QApplication::activeModalWidget();
}

void Monkey::scheduleTick()
{
    // A timer of its own each time: Qt does not fire a timer again while its last signal is still being handled, and
    // a step may not return soon. It may open a menu or start a command whose event loop runs the next steps, as it
    // would run the user's next actions.
    QTimer::singleShot(1, &m_window, [this] { tick(); });
}

void Monkey::tick()
{
    if (m_phase == Phase::Done)
        return;
    scheduleTick();
    // A dialog is being answered, and its own event loop runs the ticks meanwhile. A menu that opened over it (a key
    // sent to a widget behind it, which only a program can send) is closed as a user would close it: the dialog's loop
    // cannot end while the menu's runs.
    if (QApplication::activeModalWidget()) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            noteAction("close the menu over the dialog");
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        return;
    }
    // Quitting closes the window, by a command, a shortcut or a word typed where the command line takes it for one;
    // the program the monkey lives in goes on, so the window comes back, as it would to a user who starts the
    // program again.
    if (!m_window.isVisible()) {
        if (!m_closes.asked)
            fail("The window was hidden, though nothing asked it to close.");
        noteAction("start the program again");
        m_window.show();
        // Quitting asks about each drawing in turn, and steps go on between the questions, in drawings at rest: the
        // asking is over only once the window has closed. (One that a quit cancelled left open stays counted.)
        m_closes.asked = false;
    }
    // No window manager hands the activation back when a dialog or menu closes, as every desktop's does; without it
    // no shortcut of the window would fire. Nor does one keep it from a dialog that hid before its activation came, as
    // one that steps aside for a pick at once: the keys would go to a window that is not shown.
    if (const QWidget* active = QApplication::activeWindow(); !active || !active->isVisible())
        QApplication::setActiveWindow(&m_window);
    verifySavedFiles();
    if (m_phase == Phase::Playing)
        play();
    else
        check();
    m_progressMs = nowMs();
}

void Monkey::play()
{
    // What the last step changed, and what came of it since: a command it began may have ended only now.
    noteVariableChanges();
    if (m_step >= m_options.steps) {
        m_toFinish = documents().GetAll();
        m_phase = Phase::Finishing;
        return;
    }
    {
        const std::lock_guard lock(g_lock);
        g_step = ++m_step;
    }
    watchForStillness();
    if (m_step % kReportEvery == 0)
        std::cout << "monkey: step " << m_step << ", " << (nowMs() - m_started) / 1000 << " s\n"
                  << whereTheWindowStands().toStdString() << std::endl;
    if (m_step >= m_nextCheck && ACTIVE_DOCUMENT()) {
        m_nextCheck = m_step + 1 + below(2 * m_options.checkEvery);
        m_checked = ACTIVE_DOCUMENT();
        m_tries = 0;
        m_phase = Phase::Settling;
        m_plan.clear();
        noteAction("check that undo leads back to the start");
        return;
    }

    // What is typed or clicked while a menu is open goes to the menu.
    if (QWidget* popup = QApplication::activePopupWidget())
        return workPopup(*popup);

    // Mostly the next step of the errand under way; now and then something else first, as a user strays.
    constexpr double kStray = 0.05;
    if (!m_plan.empty() && !chance(kStray)) {
        const std::function<void()> next = std::move(m_plan.front());
        m_plan.pop_front();
        return next();
    }

    static const std::vector<std::pair<int, void (Monkey::*)()>> kActions{
        {18, &Monkey::typeCommand}, {28, &Monkey::typeAnswer},   {24, &Monkey::useMouse},  {12, &Monkey::pressKey},
        {7, &Monkey::undoOrRedo},   {4, &Monkey::workDocuments}, {2, &Monkey::saveOrOpen}, {3, &Monkey::triggerAction},
        {4, &Monkey::escape},       {6, &Monkey::runErrand},
    };
    (this->*pickWeighted(kActions))();
}

void Monkey::check()
{
    if (m_phase == Phase::Finishing) {
        m_plan.clear();
        if (m_toFinish.empty()) {
            m_phase = Phase::Done;
            return m_loop->quit();
        }
        m_checked = m_toFinish.back();
        m_toFinish.pop_back();
        m_tries = 0;
        m_phase = Phase::Settling;
        noteAction("check drawing " + m_checked->GetTitle() + " before the end");
        return;
    }
    if (!m_checked)
        return void(m_phase = Phase::Playing);

    // Every drawing comes to rest first. The event loop of a request waits inside that of any request made later in
    // another drawing, and it can return only after that one has.
    if (m_phase == Phase::Settling) {
        std::vector<CLuDocument*> waiting;
        for (CLuDocument* document : documents().GetAll()) {
            if (!isAtRest(*document))
                waiting.push_back(document);
        }
        if (!waiting.empty()) {
            if (++m_tries > kMostEscapes * static_cast<int>(waiting.size() + 1)) {
                QString prompts;
                for (const CLuDocument* document : waiting)
                    prompts += QString("\n  %1: %2 (%3 answers queued%4)%5")
                                   .arg(document->GetTitle(), document->GetCommandLine()->GetPrompt())
                                   .arg(document->GetInputQueue()->GetSize())
                                   .arg(document->GetCommandState()->IsBusy() ? ", busy" : "", whyBusy(*document));
                const QWidget* focus = QApplication::focusWidget();
                fail(QString("Drawings do not come to rest at Escape:%1\nThe active drawing is %2, the keyboard is "
                             "with %3 \"%4\"; the event loops are %5 deep.")
                         .arg(prompts, ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetTitle() : QString("none"),
                              focus ? focus->metaObject()->className() : "nothing", focus ? focus->objectName() : "")
                         .arg(QThread::currentThread()->loopLevel()));
            }
            CLuDocument* next = waiting[m_tries / 2 % waiting.size()];
            if (ACTIVE_DOCUMENT() != next)
                documents().ActivateDocument(next);
            // Now to where the keyboard is, now to the command line; an open menu has it first.
            QWidget* target = m_tries % 2 ? QApplication::focusWidget() : m_window.GetFocusWidget();
            if (QWidget* popup = QApplication::activePopupWidget())
                target = popup;
            QTest::keyClick(target ? target : m_window.GetFocusWidget(), Qt::Key_Escape);
            return;
        }
    }
    CLuDocument& document = *m_checked;
    if (ACTIVE_DOCUMENT() != &document)
        documents().ActivateDocument(&document);
    CLuDatabase& database = *document.GetDatabase();
    Drawing& drawing = m_drawings.at(&document);
    if (!isAtRest(document)) {
        if (++m_tries > kMostTicksForACommand)
            fail("Undo or redo does not end in " + document.GetTitle());
        return;
    }

    const bool finishing = m_step >= m_options.steps;
    switch (m_phase) {
    case Phase::Settling: {
        // What the Escapes changed belongs to the last step, which they ended.
        noteVariableChanges();
        drawing.undone = DrawingSnapshot(database);
        const auto steps = static_cast<int>(database.undoHistory().undoNames().size());
        drawing.redosLeft = steps;
        m_tries = 0;
        m_phase = Phase::Undoing;
        if (steps > 0)
            document.GetInputQueue()->Push({CLuAnswer::Typed("_UNDO"), CLuAnswer::Typed(QString::number(steps))});
        return;
    }
    case Phase::Undoing:
        if (const QStringList now = undoable(DrawingSnapshot(database)); now != undoable(drawing.start))
            fail(QString("Undoing all in %1 does not lead back to where it started.%2%3")
                     .arg(document.GetTitle(), difference(now, undoable(drawing.start)),
                          variableChanges(drawing, now, undoable(drawing.start))));
        m_tries = 0;
        m_phase = Phase::Redoing;
        return;
    case Phase::Redoing:
        // As many as were undone: there may have been more to redo before.
        if (drawing.redosLeft > 0) {
            if (!database.hasRedo())
                fail(QString("%1 steps that were undone cannot be redone in %2")
                         .arg(drawing.redosLeft)
                         .arg(document.GetTitle()));
            --drawing.redosLeft;
            return document.GetInputQueue()->Push(CLuAnswer::Typed("_REDO"));
        }
        if (const QStringList now = undoable(DrawingSnapshot(database)); now != undoable(*drawing.undone))
            fail(QString("Redoing all in %1 does not give back what was undone.%2")
                     .arg(document.GetTitle(), difference(now, undoable(*drawing.undone))));
        ++m_undoChecks;
        drawing.undone.reset();
        // Undo took back every change so far: the variables' changes are looked for from here.
        drawing.variables = variablesOf(database);
        m_checked = nullptr;
        m_phase = finishing ? Phase::Finishing : Phase::Playing;
        return;
    default:
        return;
    }
}

// Actions

void Monkey::typeCommand()
{
    QString name = pick(m_commands);
    if (chance(0.3))
        name = name.toLower();
    if (chance(0.1))
        name.prepend(pick<QString>({"_", "'", ".", "'_"}));
    if (chance(0.05))
        name = pick(m_variables);
    type(name, true);
}

void Monkey::typeAnswer()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const QString prompt = document ? QString(document->GetCommandLine()->GetPrompt()) : QString();
    const QRegularExpressionMatch offered = QRegularExpression(R"(\[([^\]]+)\])").match(prompt);
    QString answer;
    switch (below(10)) {
    case 0:
    case 1:
    case 2:
        if (offered.hasMatch()) {
            const QStringList keywords = offered.captured(1).split('/');
            answer = pick(std::vector(keywords.begin(), keywords.end()));
            if (chance(0.3))
                answer.truncate(1 + below(2));
            break;
        }
        [[fallthrough]];
    case 3:
    case 4:
        answer = randomPoint();
        break;
    case 5:
    case 6:
        answer = randomNumber();
        break;
    case 7:
        answer = garbage();
        break;
    case 8:
        answer = pick<QString>({"", "", "All", "Last", "Previous", "Window", "Crossing", "Fence", "Remove", "Add"});
        break;
    default:
        answer = pick(m_commands);
        break;
    }
    type(answer, chance(0.9));
}

void Monkey::useMouse()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    QWidget* view = document ? document->GetViewWidget() : nullptr;
    if (!view)
        return;
    const QPointF from = randomPixel();
    const Qt::KeyboardModifiers modifiers =
        chance(0.1) ? pick<Qt::KeyboardModifiers>({Qt::ShiftModifier, Qt::ControlModifier}) : Qt::KeyboardModifiers();
    // Delivered at once: posted, an event could reach the window after a dialog has come to block it.
    const QPointer<QWidget> alive = view;
    const auto send = [&](QEvent::Type type, const QPointF& pixel, Qt::MouseButton button, Qt::MouseButtons held) {
        if (!alive || QApplication::activeModalWidget())
            return;
        QMouseEvent event(type, pixel, QPointF(view->mapToGlobal(pixel.toPoint())), button, held, modifiers);
        QApplication::sendEvent(view, &event);
    };
    // QTest's own move would run the event loop, and a command that it starts would wait inside this step.
    const auto move = [&](const QPointF& pixel) {
        QCursor::setPos(view->mapToGlobal(pixel.toPoint()));
        send(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
    };
    const auto click = [&](const QPointF& pixel, Qt::MouseButton button) {
        send(QEvent::MouseButtonPress, pixel, button, button);
        send(QEvent::MouseButtonRelease, pixel, button, Qt::NoButton);
    };
    switch (below(12)) {
    case 0:
    case 1:
    case 2:
    case 3:
        noteAction(QString("move to %1,%2").arg(from.x()).arg(from.y()));
        return move(from);
    case 4:
    case 5:
    case 6:
    case 7:
        noteAction(QString("click at %1,%2").arg(from.x()).arg(from.y()));
        move(from);
        return click(from, Qt::LeftButton);
    case 8:
    case 9: {
        const QPointF to = randomPixel();
        const Qt::MouseButton button = chance(0.8) ? Qt::LeftButton : Qt::MiddleButton;
        noteAction(QString("drag from %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
        send(QEvent::MouseButtonPress, from, button, button);
        for (double part : {0.25, 0.5, 0.75, 1.0})
            send(QEvent::MouseMove, from + (to - from) * part, Qt::NoButton, button);
        return send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
    case 10:
        if (chance(0.5)) {
            noteAction(QString("right click at %1,%2").arg(from.x()).arg(from.y()));
            return click(from, Qt::RightButton);
        }
        noteAction(QString("double click at %1,%2").arg(from.x()).arg(from.y()));
        click(from, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, from, Qt::LeftButton, Qt::LeftButton);
        return send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    default: {
        const int delta = pick<int>({120, -120, 360, -360, 15});
        noteAction(QString("wheel %1 at %2,%3").arg(delta).arg(from.x()).arg(from.y()));
        QWheelEvent event(from, view->mapToGlobal(from.toPoint()), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
        return;
    }
    }
}

void Monkey::pressKey()
{
    static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
        {Qt::Key_Return, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Tab, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_F1, {}},
        {Qt::Key_F2, {}},
        {Qt::Key_F3, {}},
        {Qt::Key_F8, {}},
        {Qt::Key_F10, {}},
        {Qt::Key_F11, {}},
        {Qt::Key_F12, {}},
        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Shift, {}},
        {Qt::Key_Control, {}},
    };
    const auto& [pressed, modifiers] = pick(kKeys);
    key(pressed, modifiers);
}

void Monkey::workPopup(QWidget& popup)
{
    auto* menu = qobject_cast<QMenu*>(&popup);
    std::vector<QAction*> items;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            items.push_back(action);
    }
    switch (below(4)) {
    case 0:
        noteAction(QString("Escape in %1").arg(popup.metaObject()->className()));
        return QTest::keyClick(&popup, Qt::Key_Escape);
    case 1:
        if (!items.empty()) {
            QAction* item = pick(items);
            noteAction(QString("choose \"%1\" in %2").arg(item->text(), popup.metaObject()->className()));
            return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
        [[fallthrough]];
    default: {
        const int downs = below(4);
        noteAction(QString("%1 times Down and Enter in %2").arg(downs).arg(popup.metaObject()->className()));
        for (int down = 0; down < downs; ++down)
            QTest::keyClick(&popup, Qt::Key_Down);
        return QTest::keyClick(&popup, Qt::Key_Return);
    }
    }
}

void Monkey::escape()
{
    key(Qt::Key_Escape);
}

void Monkey::undoOrRedo()
{
    switch (below(5)) {
    case 0:
        return key(Qt::Key_Z, Qt::ControlModifier);
    case 1:
        return key(Qt::Key_Y, Qt::ControlModifier);
    case 2:
        return type(pick<QString>({"U", "u", "REDO", "redo"}), true);
    case 3:
        type("UNDO", true);
        return type(QString::number(1 + below(5)), true);
    default:
        return type(pick<QString>({"U", "REDO"}), true);
    }
}

void Monkey::workDocuments()
{
    auto* drawings = m_window.findChild<QTabBar*>("drawings");
    auto* layouts = m_window.findChild<QTabBar*>("layouts");
    const int count = documents().GetDocumentCount();
    const int choice = count > kManyDrawings ? 2 : below(5);
    if (choice == 0)
        return chance(0.5) ? key(Qt::Key_N, Qt::ControlModifier) : type("NEW", true);
    if (choice == 1 && drawings && drawings->count() > 0) {
        const int tab = below(drawings->count());
        noteAction(QString("switch to drawing tab %1").arg(tab));
        return QTest::mouseClick(drawings, Qt::LeftButton, {}, drawings->tabRect(tab).center() - QPoint(10, 0));
    }
    if (choice == 2 && drawings && drawings->count() > 0) {
        if (chance(0.5))
            return chance(0.5) ? key(Qt::Key_W, Qt::ControlModifier) : type("CLOSE", true);
        const int tab = below(drawings->count());
        noteAction(QString("close drawing tab %1").arg(tab));
        return emit drawings->tabCloseRequested(tab);
    }
    if (layouts && layouts->count() > 0) {
        const int tab = below(layouts->count());
        noteAction(QString("switch to layout tab %1").arg(tab));
        return QTest::mouseClick(layouts, Qt::LeftButton, {}, layouts->tabRect(tab).center());
    }
}

void Monkey::saveOrOpen()
{
    switch (below(6)) {
    case 0:
        return key(Qt::Key_S, Qt::ControlModifier);
    case 1:
        return key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    case 2:
        return type(pick<QString>({"SAVE", "SAVEAS"}), true);
    case 3:
        return key(Qt::Key_O, Qt::ControlModifier);
    default:
        return type("OPEN", true);
    }
}

void Monkey::triggerAction()
{
    std::vector<QAction*> actions;
    for (QAction* action : m_window.findChildren<QAction*>()) {
        if (!action->objectName().isEmpty() && action->isEnabled())
            actions.push_back(action);
    }
    if (actions.empty())
        return;
    QAction* action = pick(actions);
    noteAction("menu " + action->objectName());
    action->trigger();
}

// Their parts

void Monkey::type(const QString& text, bool thenEnter)
{
    const bool space = thenEnter && chance(0.4) && !text.contains(' ');
    noteAction(QString("type \"%1\"%2").arg(text, thenEnter ? (space ? " and space" : " and Enter") : ""));
    const auto focus = [this] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : m_window.GetFocusWidget();
    };
    // A key whose handler waits in a loop of its own, as a key that begins the edit of a chosen table cell does, lets
    // the walk go on inside that loop. A person's keys after it would have reached what it waited for, as the window
    // system hands them over; those not yet sent here are given up once the walk has moved on, or they would each
    // begin such a wait again after the walk had ended the last.
    const int step = m_step;
    for (const QChar character : text) {
        if (m_step != step)
            return;
        typeInto(*focus(), QString(character));
    }
    if (thenEnter && m_step == step)
        QTest::keyClick(focus(), space ? Qt::Key_Space : Qt::Key_Return);
}

void Monkey::typeInto(QWidget& widget, const QString& text)
{
    // A key can take the box away (a palette row rebuilt, a dialog closed); a person's next keys would go elsewhere.
    const QPointer<QWidget> alive = &widget;
    for (const QChar character : text) {
        if (!alive)
            return;
        // QTest knows the keys of ASCII only.
        if (character.unicode() < 0x80 && character.isPrint())
            QTest::keyClick(&widget, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void Monkey::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    noteAction(QString("key %1").arg(QKeySequence(key | modifiers).toString()));
    QWidget* target = chance(0.7) ? QApplication::focusWidget() : nullptr;
    QTest::keyClick(target ? target : m_window.GetFocusWidget(), key, modifiers);
}

QString Monkey::randomNumber()
{
    switch (below(8)) {
    case 0:
        return pick<QString>({"0", "-0", "1e300", "-1e300", "1e-300", "nan", "inf", "99999999999", "0.0000001", "1/2",
                              "3'4\"", "45d", "2r", "1,5", ".", "-"});
    case 1:
    case 2:
        return QString::number(below(200) - 50);
    default:
        return QString::number(std::uniform_real_distribution(-100.0, 100.0)(m_random), 'g', 4);
    }
}

QString Monkey::randomPoint()
{
    const auto coordinate = [this] {
        return QString::number(std::uniform_real_distribution(-60.0, 60.0)(m_random), 'g', 4);
    };
    switch (below(8)) {
    case 0:
        return '@' + coordinate() + ',' + coordinate();
    case 1:
        return '@' + QString::number(below(40)) + '<' + QString::number(below(720) - 360);
    case 2:
        return '<' + QString::number(below(360));
    case 3:
        return coordinate() + ',' + coordinate() + ',' + coordinate();
    case 4:
        return pick<QString>({"0,0", "@", "@0,0", "1e200,1e200", "nan,0", ",", "1,", ",1", "#3,4", "*5,5"});
    default:
        return coordinate() + ',' + coordinate();
    }
}

QString Monkey::garbage()
{
    static const QString kCharacters = "abcxyzABCXYZ0123456789 ,.;:<>@#*'\"_-+=()[]{}!?%&$^~|éЖ日";
    QString text;
    const int length = chance(0.02) ? 100 + below(200) : 1 + below(12);
    for (int index = 0; index < length; ++index)
        text += kCharacters[below(static_cast<int>(kCharacters.size()))];
    return text;
}

QPointF Monkey::randomPixel()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const QRect area = document->GetViewWidget()->rect();
    const QPointF anywhere(below(area.width() + 1), below(area.height() + 1));
    if (chance(0.5))
        return anywhere;

    // Where the entities are, for picks, snaps and grips.
    const OdDbObjectIdArray ids = TestDrawing(OdDbDatabasePtr(document->GetDatabase())).entityIds();
    if (ids.empty())
        return anywhere;
    const OdDbEntityPtr entity = ids[below(static_cast<int>(ids.size()))].safeOpenObject();
    OdGePoint3dArray points;
    entity->getGripPoints(points);
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) == eOk)
        points.append({extents.minPoint(), extents.maxPoint()});
    if (points.empty())
        return anywhere;
    const QPointF pixel = document->GetActiveView()->WorldToScreen(points[below(static_cast<int>(points.size()))]) +
                          QPointF(below(5) - 2, below(5) - 2);
    // An entity far off the view gives a pixel beyond what an integer holds, which only the first test may see.
    return QRectF(area).contains(pixel) && area.contains(pixel.toPoint()) ? pixel : anywhere;
}

void Monkey::respond(QDialog& dialog)
{
    ++m_dialogsAnswered;
    noteAction(QString("dialog %1 \"%2\"").arg(dialog.metaObject()->className(), dialog.windowTitle()));
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            QAbstractButton* button = buttons[below(static_cast<int>(buttons.size()))];
            noteAction("press " + button->text() + " at: " + box->text());
            button->click();
        }
        return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        if (chance(0.15))
            return files->reject();
        const bool saving = files->acceptMode() == QFileDialog::AcceptSave;
        // Saved in any of the formats and versions offered, chosen as the user does.
        if (auto* kinds = files->findChild<QComboBox*>("fileTypeCombo");
            saving && kinds && kinds->isVisible() && kinds->count() > 1 && chance(0.7))
            chooseIn(*kinds);
        // A drawing under one of the monkey's names; a picture or a PDF under a name of its own kind.
        const QString kind = QRegularExpression(R"(\*\.(\w+))").match(files->selectedNameFilter()).captured(1);
        const bool drawing = kind.compare("dxf", Qt::CaseInsensitive) == 0;
        const QString path = !saving ? pathToOpen() : drawing ? pathToSave() : m_folder.filePath("saved." + kind);
        noteAction(QString("choose file %1 as %2").arg(path, files->selectedNameFilter()));
        if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(path);
        return static_cast<QDialog*>(files)->accept();
    }

    // Any other dialog is worked at random for a while and then closed.
    const QPointer<QDialog> alive = &dialog;
    for (int poke = below(6); poke > 0 && alive && dialog.isVisible(); --poke) {
        const std::vector<QWidget*> controls = workableControls(dialog);
        if (controls.empty())
            break;
        QWidget* control = pick(controls);
        noteAction(QString("poke %1 \"%2\"").arg(control->metaObject()->className(), control->objectName()));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->click();
        else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->count() > 0)
            chooseIn(*combo);
        else if (auto* view = qobject_cast<QAbstractItemView*>(control))
            chooseIn(*view);
        else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control))
            typeInto(*control, chance(0.5) ? randomNumber() : garbage());
    }
    if (alive && dialog.isVisible())
        chance(0.5) ? dialog.accept() : dialog.reject();
}

QString Monkey::pathToSave()
{
    if (chance(0.1))
        return m_folder.filePath(garbage().remove(QRegularExpression(R"([/\\])")));
    return m_folder.filePath(pick<QString>({"one", "two.dxf", "three", "with space.dxf"}));
}

QString Monkey::pathToOpen()
{
    std::vector<QString> drawings;
    for (const QFileInfo& file : m_folder.entryInfoList({"*.dxf"}, QDir::Files))
        drawings.push_back(file.absoluteFilePath());
    if (drawings.empty() || chance(0.1))
        return m_folder.filePath("missing.dxf");
    return pick(drawings);
}

void Monkey::SaveWitness::saveComplete(OdDbDatabase* database, const OdString& path)
{
    savedFrom[QFileInfo(path).canonicalFilePath()] = database;
}

void Monkey::verifySavedFiles()
{
    // Opening a file that a tab holds shows that tab, and no save writes over the file of another tab: a tab that
    // held a file saved from another would no longer be what its file holds, and its next save would undo that one.
    std::map<QString, const CLuDocument*> holders;
    for (const CLuDocument* document : documents().GetAll()) {
        const QString file = QFileInfo(document->GetDatabase()->GetFilePath()).canonicalFilePath();
        if (const auto [holder, alone] = holders.emplace(file, document); !file.isEmpty() && !alone)
            fail(QString("Two tabs hold %1: %2 and %3.").arg(file, holder->second->GetTitle(), document->GetTitle()));
    }
    for (const QFileInfo& file : m_folder.entryInfoList(QDir::Files)) {
        const QString path = file.absoluteFilePath();
        auto known = m_savedFiles.find(path);
        if (known != m_savedFiles.end() && known->second == file.lastModified())
            continue;
        m_savedFiles[path] = file.lastModified();
        verifySaved(path);
    }
    m_saves.savedFrom.clear();
}

void Monkey::verifySaved(const QString& path)
{
    // The file was written in the step just played, and is compared with the drawing saved to it if that is still
    // open. That need not be the active one, nor the only one of that name: closing a tab saves it and shows
    // another, and a drawing exported over a file has not saved it.
    const auto savedFrom = m_saves.savedFrom.find(QFileInfo(path).canonicalFilePath());
    const CLuDocument* saver = nullptr;
    for (const CLuDocument* document : documents().GetAll()) {
        if (savedFrom != m_saves.savedFrom.end() && document->GetDatabase() == savedFrom->second)
            saver = document;
    }
    // Only drawings are checked; a log, say, may also be written here.
    if (!saver && !path.endsWith(".dxf"))
        return;
    noteAction("open again " + path);
    OdStringArray warnings;
    CLuDatabasePtr reopened;
    try {
        reopened = CLuDatabase::LoadFile(path, &warnings);
    } catch (const OdError& error) {
        fail(QString("The saved %1 does not open: %2").arg(path, error.description()));
    }
    if (!warnings.empty())
        fail(QString("The saved %1 opens only with repairs: %2")
                 .arg(path, QStringList(warnings.begin(), warnings.end()).join("; ")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QString("The saved %1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray written = file.readAll();
    // In the form and version in which it was saved. A binary file is compared as the text it reads as, where the
    // stamps of the time of saving can be told from the drawing.
    // A text file is written to as many decimal places as it was written with: a value that reading makes anew (an
    // infinite line's direction, made of unit length again) then reads as it was written. A save and an export write
    // as many as DXFPREC says; a copy that is no save, such as a pack's, may write them all.
    const OdDb::DwgVersion version = reopened->version();
    const int savePlaces = odGetVar(OdVar::DXFPREC);
    const auto savedAgain = [version](OdDbDatabase& database, OdDb::SaveType form, int places) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        database.writeFile(buffer, form, version, {},
                           form == OdDb::kDxf ? places : int(OdDbDatabase::kFullDxfPrecision));
        return buffer.data();
    };
    const OdDb::SaveType form = reopened->originalFileType();
    // The file as it reads, written again. What opening it as a drawing does besides is no part of the file: the
    // drawing evaluates its fields on opening, and a file may hold fields that its save left as they were (an export
    // writes a copy as the drawing stands) or that show the file itself, its name or size.
    const auto readAndWritten = [&](const QByteArray& contents, OdDb::SaveType writtenAs, int places) {
        const OdSmartPtr<OdDbDatabase> copy = odNew<OdDbDatabase>();
        copy->readFile(contents, path, {});
        return savedAgain(*copy, writtenAs, places);
    };
    const auto asText = [&](const QByteArray& contents) {
        return form == OdDb::kDxb ? readAndWritten(contents, OdDb::kDxf, savePlaces) : contents;
    };
    const QByteArray writtenText = asText(written);
    QString differs = firstDifference(writtenText, asText(readAndWritten(written, form, savePlaces)));
    const bool saved = savedFrom != m_saves.savedFrom.end();
    if (!differs.isEmpty() && !saved && form == OdDb::kDxf &&
        firstDifference(writtenText, readAndWritten(written, form, OdDbDatabase::kFullDxfPrecision)).isEmpty())
        differs.clear();
    if (!differs.isEmpty())
        fail(QString("The saved %1, opened and saved again, is another file:%2").arg(path, differs));
    // What the drawing writes now is what it wrote then, unless it has changed since.
    if (saver && isAtRest(*saver) && !saver->GetDatabase()->IsModified()) {
        if (const QString changed =
                firstDifference(writtenText, asText(savedAgain(*saver->GetDatabase(), form, savePlaces)));
            !changed.isEmpty())
            fail(QString("The saved %1 holds another drawing than %2:%3").arg(path, saver->GetTitle(), changed));
    }
    ++m_savesVerified;
}

int Monkey::below(int count)
{
    return count <= 1 ? 0 : std::uniform_int_distribution(0, count - 1)(m_random);
}

bool Monkey::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

} // namespace monkey
