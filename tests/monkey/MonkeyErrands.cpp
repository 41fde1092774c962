// The monkey's errands: the things a user sets out to do over several steps, in the note and table editors, the
// properties palette, the annotation scales, the sheets, plotting and saving. Each errand does its first step and
// lays out the rest; the steps are taken one a tick, so that a command or an editor that waits in a loop of its own
// sees them as it would see a person's, and any of them may be skipped for a random action in between.

#include "Monkey.h"

#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/window/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace monkey {
namespace {

constexpr const char* kPaletteName = "properties";

// The result may be null. Callers test it, or rely on pointInside having found something, which it
// cannot do without a document.
CLuDocument* activeDocument()
{
    return GetLuSystemServices()->GetDocuments()->GetActiveDocument();
}

// Finds the dock by its object name, null if the window has none. It is looked up again at each
// step, so no step holds a pointer from an earlier tick.
QDockWidget* palette(QWidget& window)
{
    return window.findChild<QDockWidget*>(kPaletteName);
}

} // namespace

// Searches the panel at every depth, so the line edit inside an editable combo box or a spin box
// is listed beside the box that holds it. The pointers are good only until events are handled
// again, since a click may rebuild the panel; use them at once and gather them anew for the next
// step.
std::vector<QWidget*> workableControls(QWidget& panel)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        const auto* push = qobject_cast<QPushButton*>(widget);
        const auto* tool = qobject_cast<QToolButton*>(widget);
        // A button with a menu would wait for a pick in a loop of its own.
        const bool waits = (push && push->menu()) || (tool && tool->menu());
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget);
        if (control && !waits && widget->isVisible() && widget->isEnabled())
            controls.push_back(widget);
    }
    return controls;
}

// Starts one errand: its first step is done here, and the rest are laid out in m_plan for later
// ticks. Nothing here waits for those steps or learns whether they succeed.
void Monkey::runErrand()
{
    // The number beside each errand is its weight. They sum to 31, so writing a note has 6 chances
    // in 31 and a plot 1 in 31; a new entry lowers the share of the others.
    static const std::vector<std::pair<int, void (Monkey::*)()>> kErrands{
        {6, &Monkey::writeNote},  {5, &Monkey::fillTable},  {3, &Monkey::insertField}, {6, &Monkey::changeProperties},
        {4, &Monkey::workScales}, {4, &Monkey::workSheets}, {1, &Monkey::plot},        {2, &Monkey::saveInSomeVersion},
    };
    // Left before the plan is touched, so without a document the steps already laid out stay as
    // they are and no errand is counted.
    if (!activeDocument())
        return;
    // This must come before the errand runs, because the errand appends to the plan. Steps left
    // from the errand before would otherwise stand ahead of the new ones.
    m_plan.clear();
    // The keyboard is given to the command line first, mostly, as a user looks there before typing a command.
    if (QWidget* line = m_window.GetFocusWidget(); chance(0.85) && QApplication::focusWidget() != line) {
        noteAction("click in the command line");
        QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
    }
    ++m_errands;
    (this->*pickWeighted(kErrands))();
}

// The note editor

void Monkey::writeNote()
{
    // The opener acts at once and appends its own further steps, so what is added below comes
    // after them. A new note plans two steps for its corners, then one to eight of editing, then
    // the ending: four to eleven in all.
    openNoteEditor();
    for (int step = 1 + below(8); step > 0; --step)
        then([this] { workInNote(); });
    then([this] { endNote(); });
}

// Of five ways, 0 edits a note by double click, 1 edits by command and the other three write a new
// note. Way 0 needs a note that can be pointed to; without one it also writes a new note, which
// makes that four in five.
void Monkey::openNoteEditor()
{
    const std::optional<QPointF> note = pixelInside(OdDbMText::desc());
    const int way = below(5);
    if (way == 0 && note) {
        noteAction("errand: edit a note with a double click");
        return clickInView(*note, true);
    }
    if (way == 1) {
        noteAction("errand: edit a text");
        type(pick<QString>({"EDITNOTE", "editnote"}), true);
        // The kind is drawn when the step runs: a note 6 times in 10, and a text or a dimension 2
        // times in 10 each.
        return then([this] {
            pickOne(chance(0.6) ? OdDbMText::desc() : chance(0.5) ? OdDbText::desc() : OdDbDimension::desc());
        });
    }
    noteAction("errand: write a note");
    type(pick<QString>({"NOTE", "MTEXT", "MT", "mtext", "mt"}), true);
    then([this] { chance(0.5) ? clickInView(randomPixel()) : type(randomPoint(), true); });
    then([this] {
        if (chance(0.6))
            return clickInView(randomPixel());
        // Each call draws a new number from 1 to 80, so width and height are independent.
        // "@40,-12" is a corner 40 to the right of the first one and 12 below it.
        const auto size = [this] { return QString::number(1 + below(80)); };
        type('@' + size() + ",-" + size(), true);
    });
}

// One step of editing: half of them type words, one in six types a fraction or a special code, and
// two in six press a key from the table. It does not check that the editor is open, so the input
// goes out even when the command before it was refused.
void Monkey::workInNote()
{
    static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
        {Qt::Key_Return, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Home, Qt::ShiftModifier},
        {Qt::Key_End, {}},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier},
        {Qt::Key_Tab, {}},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_B, Qt::ControlModifier},
        {Qt::Key_I, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_F, Qt::ControlModifier},
        {Qt::Key_E, Qt::ControlModifier},
    };
    switch (below(6)) {
    case 0:
    case 1:
    case 2:
        return type(noteText(), false);
    case 3:
        // AutoStack asks what to make of a fraction typed with a blank after it.
        return type(pick<QString>({"1/2 ", "3#4 ", "x^2 ", "12/34 ", "a/b", "%%d", "%%c25", "%%p0.1", "\\P"}), false);
    default: {
        const auto& [pressed, modifiers] = pick(kKeys);
        return key(pressed, modifiers);
    }
    }
}

// Ends the editing of a note, a table cell or a field's note: 6 times in 10 with Ctrl+Return, 2
// with Escape and 1 with a click. The last one in ten does nothing, so the actions that follow may
// meet an editor still open.
void Monkey::endNote()
{
    switch (below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return key(Qt::Key_Return, Qt::ControlModifier);
    case 6:
    case 7:
        return key(Qt::Key_Escape);
    case 8:
        // Outside the note, which ends its editing.
        return clickInView(randomPixel());
    default:
        return;
    }
}

// Tables

void Monkey::fillTable()
{
    // A new table is made when none can be pointed to, and 3 times in 10 even when one can.
    // pixelInside tries a single table drawn at random, so a drawing with one table in view and
    // another off it may count as having none.
    if (!pixelInside(OdDbTable::desc()) || chance(0.3)) {
        noteAction("errand: a new table, filled in");
        type(pick<QString>({"TABLE", "table"}), true);
        thenType(QString::number(1 + below(5)));
        thenType(QString::number(1 + below(5)));
        then([this] { chance(0.7) ? clickInView(randomPixel()) : type(randomPoint(), true); });
    } else {
        noteAction("errand: fill in a table");
    }
    then([this] {
        // Looked for when the step runs and not when it is planned, since a new table is there
        // only after the steps before this one.
        if (const std::optional<QPointF> table = pixelInside(OdDbTable::desc()); table && chance(0.4))
            return clickInView(*table, true);
        type(pick<QString>({"TABLEDIT", "tabledit"}), true);
        then([this] { pickOne(OdDbTable::desc()); });
    });
    for (int step = 1 + below(8); step > 0; --step)
        then([this] { workInCell(); });
    then([this] { endNote(); });
}

// Three steps in eight type into the cell. The others press Tab or Shift+Tab, an arrow or Return,
// an erasing or line key, or a Ctrl shortcut, one in eight for each group.
void Monkey::workInCell()
{
    switch (below(8)) {
    case 0:
    case 1:
    case 2:
        return type(cellText(), false);
    case 3:
        return key(Qt::Key_Tab);
    case 4:
        return key(Qt::Key_Tab, Qt::ShiftModifier);
    case 5:
        return key(pick<Qt::Key>({Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}));
    case 6:
        return key(pick<Qt::Key>({Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End}));
    default:
        return key(pick<Qt::Key>({Qt::Key_F, Qt::Key_A, Qt::Key_Z, Qt::Key_Y, Qt::Key_V}), Qt::ControlModifier);
    }
}

// Fields

void Monkey::insertField()
{
    switch (below(4)) {
    case 0:
    case 1:
        // In a note: the errand of a note that inserts a field first.
        noteAction("errand: a field in a note");
        openNoteEditor();
        // This text is drawn now, while the errand is planned; only the typing waits. Answers that
        // depend on the state of the window are drawn inside a then() step instead.
        thenType(noteText(), false);
        thenKey(Qt::Key_F, Qt::ControlModifier);
        if (chance(0.5))
            thenType(noteText(), false);
        return then([this] { endNote(); });
    case 2:
        noteAction("errand: a field on its own");
        type(pick<QString>({"FIELD", "field"}), true);
        // Without the dialog the command asks for the field's code.
        thenType(pick<QString>({"%<\\AcVar Filename>%", "%<\\AcVar Date \\f \"M/d/yyyy\">%", "%<\\AcVar Author>%",
                                "%<\\AcExpr (1+2)>%", "%<\\AcVar Nothing>%", "%<", "Filename"}));
        // Planned before it is known whether the code was accepted. After a broken one such as
        // "%<" this point answers whatever the command asks next.
        then([this] { chance(0.7) ? clickInView(randomPixel()) : type(randomPoint(), true); });
        return;
    default:
        noteAction("errand: fields updated");
        type(pick<QString>({"UPDATEFIELD", "updatefield"}), true);
        then([this] { chance(0.5) ? pickOne(OdDbMText::desc()) : type("All", true); });
        // An empty answer, which closes the selection begun by the step before. The scale errands
        // end their selections in the same way.
        thenType({});
        return;
    }
}

// The properties palette

void Monkey::changeProperties()
{
    // The first step picks an entity 7 times in 10, presses Escape about 1.5 times in 10 and
    // otherwise leaves the selection alone, so the palette is worked with and without something
    // selected.
    noteAction("errand: change properties in the palette");
    if (chance(0.7))
        pickOne(nullptr);
    else if (chance(0.5))
        key(Qt::Key_Escape);
    // Whether the palette shows is asked when the step runs. If it does, this step already works
    // in it; if not, it only asks for it, and the pokes planned below do nothing for as long as it
    // stays hidden.
    then([this] {
        if (QDockWidget* dock = palette(m_window); dock && dock->isVisible())
            return pokePalette();
        chance(0.5) ? key(Qt::Key_1, Qt::ControlModifier) : type(pick<QString>({"PROPERTIES", "properties"}), true);
    });
    for (int step = 1 + below(4); step > 0; --step)
        then([this] { pokePalette(); });
    if (chance(0.3))
        thenKey(Qt::Key_Escape);
}

void Monkey::pokePalette()
{
    QDockWidget* dock = palette(m_window);
    if (!dock || !dock->isVisible())
        return;
    const std::vector<QWidget*> controls = workableControls(*dock);
    if (controls.empty())
        return;
    QWidget* control = pick(controls);
    // Noted before the control is touched: a click may crash, or may destroy the control whose
    // names are read here.
    noteAction(QString("palette %1 \"%2\"").arg(control->metaObject()->className(), control->objectName()));
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // A box that cannot be edited is clicked 3 times in 10, which may leave its list open for the
    // next step, and is otherwise worked by keys. An editable one goes on to typeOver, as line
    // edits and spin boxes do.
    if (auto* box = qobject_cast<QComboBox*>(control); box && !box->isEditable())
        return chance(0.3) ? QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()) : chooseIn(*box);
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return chooseIn(*view);
    typeOver(*control);
}

// Annotation scales

void Monkey::workScales()
{
    switch (below(7)) {
    case 0:
        noteAction("errand: annotative or not");
        type("ANNOTATIVE", true);
        then([this] { pickOne(nullptr); });
        thenType({});
        then([this] { type(pick<QString>({"", "Yes", "No", "Y", "n"}), true); });
        return;
    case 1:
    case 2:
        noteAction("errand: object scales on the command line");
        type("-OBJECTSCALE", true);
        then([this] { pickOne(nullptr); });
        thenType({});
        // Each round sends an option and then a scale, whatever the option was. After "?" the
        // scale name therefore answers whichever prompt comes next.
        for (int step = 1 + below(3); step > 0; --step) {
            then([this] { type(pick<QString>({"Add", "Delete", "A", "d", "?"}), true); });
            then([this] { type(scaleName(), true); });
        }
        thenType({});
        return;
    case 3:
        noteAction("errand: object scales in their dialog");
        type("OBJECTSCALE", true);
        then([this] { pickOne(nullptr); });
        thenType({});
        return;
    case 4:
        noteAction("errand: the annotation scale");
        if (auto* box = m_window.findChild<QComboBox*>("annotationScale"); box && box->isVisible() && chance(0.6))
            return QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        type("CANNOSCALE", true);
        thenType(scaleName());
        return;
    case 5:
        noteAction("errand: the scale list");
        type("SCALELISTEDIT", true);
        for (int step = 1 + below(3); step > 0; --step) {
            then([this] { type(pick<QString>({"Add", "Delete", "Reset", "?", "A", "D"}), true); });
            // Every entry is made before one is picked, so both scale names use up random numbers
            // even when "Metric" is chosen. A braced list is evaluated from left to right, which
            // keeps those draws in a fixed order, as a replay from the seed needs.
            then([this] { type(pick<QString>({scaleName(), scaleName(), "Metric", "Imperial", "Yes", "No"}), true); });
            then([this] { type(pick<QString>({scaleName(), "1", "2", "0", "-1", "Yes", ""}), true); });
        }
        thenType("Exit");
        return;
    default:
        noteAction("errand: annotations updated");
        type("ANNOUPDATE", true);
        then([this] { pickOne(nullptr); });
        thenType({});
        return;
    }
}

// Sheets

void Monkey::workSheets()
{
    auto* layouts = m_window.findChild<QTabBar*>("layouts");
    switch (below(5)) {
    case 0:
    case 1:
        // Without a tab to click, this goes on to the errand that makes and renames sheets, which
        // raises that errand's share from two in five to four in five.
        if (layouts && layouts->count() > 0) {
            const int tab = below(layouts->count());
            noteAction(QString("errand: the sheet of tab %1, and a viewport on it").arg(tab));
            QTest::mouseClick(layouts, Qt::LeftButton, {}, layouts->tabRect(tab).center());
            thenType(pick<QString>({"VIEWPORT", "VIEWPORT", "ZOOM", "PAGELAYOUT"}));
            for (int step = 1 + below(4); step > 0; --step)
                then([this] { chance(0.5) ? typeAnswer() : clickInView(randomPixel()); });
            return;
        }
        [[fallthrough]];
    case 2:
    case 3: {
        noteAction("errand: sheets made, copied, renamed and dropped");
        type(pick<QString>({"SHEET", "LAYOUT"}), true);
        const QString option = pick<QString>({"New", "Copy", "Rename", "Delete", "Set", "Move", "Template", ""});
        // The option is fixed while planning, but each sheet name after it is drawn at its own
        // step and so sees the tabs as they are by then.
        thenType(option);
        for (int step = 1 + below(3); step > 0; --step)
            then([this] { type(sheetName(), true); });
        return;
    }
    default:
        noteAction("errand: sheets switched to and fro");
        for (int step = 1 + below(4); step > 0; --step) {
            // The tabs are counted again at each step, since a step or a random action in between
            // may have added or removed some. With none left the step does nothing.
            then([this, layouts] {
                if (layouts && layouts->count() > 0)
                    QTest::mouseClick(layouts, Qt::LeftButton, {}, layouts->tabRect(below(layouts->count())).center());
            });
        }
        return;
    }
}

// Plots and saves

void Monkey::plot()
{
    noteAction("errand: a plot");
    type(pick<QString>({"PLOT", "PLOT", "PREVIEW", "plot"}), true);
    // One to six answers, whatever the command asks: 6 times in 10 a bare Return, else one from
    // typeAnswer.
    for (int step = 1 + below(6); step > 0; --step)
        then([this] { chance(0.6) ? key(Qt::Key_Return) : typeAnswer(); });
}

void Monkey::saveInSomeVersion()
{
    // Plans no further steps, so a dialog or prompt opened here is left to whatever the walk does
    // next. SAVEAS has half the chances, the two others a quarter each.
    noteAction("errand: saved in a version");
    switch (below(4)) {
    case 0:
        return key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    case 1:
        return type("EXPORTDXF", true);
    default:
        return type(pick<QString>({"SAVEAS", "saveas"}), true);
    }
}

// Their parts

void Monkey::then(std::function<void()> step)
{
    // The step runs on a later tick, after the function that planned it has returned. It must
    // capture its locals by value; a reference to one would dangle.
    m_plan.push_back(std::move(step));
}

void Monkey::thenType(const QString& text, bool thenEnter)
{
    then([this, text, thenEnter] { type(text, thenEnter); });
}

void Monkey::thenKey(Qt::Key pressed, Qt::KeyboardModifiers modifiers)
{
    then([this, pressed, modifiers] { key(pressed, modifiers); });
}

// Sends the mouse events itself, which keeps the fraction of the pixel; QTest::mouseClick takes
// whole pixels. A double click follows Qt's order: press, release, double click, release.
void Monkey::clickInView(const QPointF& pixel, bool twice)
{
    CLuDocument* document = activeDocument();
    QWidget* view = document ? document->GetViewWidget() : nullptr;
    if (!view)
        return;
    noteAction(QString("%1 at %2,%3").arg(twice ? "double click" : "click").arg(pixel.x()).arg(pixel.y()));
    const QPointer<QWidget> alive = view;
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        // Asked before each event, since the one before may have closed the view or opened a modal
        // dialog. The rest of the click is then dropped, as a dialog would keep a user's mouse
        // from the view too.
        if (!alive || QApplication::activeModalWidget())
            return;
        QMouseEvent event(type, pixel, QPointF(view->mapToGlobal(pixel.toPoint())), Qt::LeftButton, held, {});
        QApplication::sendEvent(view, &event);
    };
    QCursor::setPos(view->mapToGlobal(pixel.toPoint()));
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (!twice)
        return;
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

std::optional<OdGePoint3d> Monkey::pointInside(const OdRxClass* kind)
{
    const CLuDocument* document = activeDocument();
    if (!document)
        return std::nullopt;
    std::vector<OdDbEntityPtr> found;
    for (const OdDbObjectId& id : TestDrawing(OdDbDatabasePtr(document->GetDatabase())).entityIds()) {
        OdDbEntityPtr entity = id.safeOpenObject();
        if (!kind || entity->isKindOf(kind))
            found.push_back(entity);
    }
    OdGeExtents3d extents;
    if (found.empty() || pick(found)->getGeomExtents(extents) != eOk)
        return std::nullopt;
    const auto fraction = [this] { return std::uniform_real_distribution(0.1, 0.9)(m_random); };
    const OdGeVector3d across = extents.maxPoint() - extents.minPoint();
    return extents.minPoint() + OdGeVector3d(across.x * fraction(), across.y * fraction(), 0);
}

// The document needs no test of its own for null, because pointInside finds a point only where
// there is a document.
std::optional<QPointF> Monkey::pixelInside(const OdRxClass* kind)
{
    const CLuDocument* document = activeDocument();
    const std::optional<OdGePoint3d> inside = pointInside(kind);
    if (!inside || !document->GetActiveView())
        return std::nullopt;
    const QPointF pixel = document->GetActiveView()->WorldToScreen(*inside);
    const QRect area = document->GetViewWidget()->rect();
    // Both tests are needed because toPoint rounds. In a view 800 wide, x = 799.7 lies inside the
    // exact rectangle but rounds to 800, one past the last whole pixel, 799.
    if (!QRectF(area).contains(pixel) || !area.contains(pixel.toPoint()))
        return std::nullopt;
    return pixel;
}

// Aims at an entity 9 times in 10, first by a click and, failing that, by coordinates typed with
// eight significant digits. The two searches draw separately, so the point typed may belong to
// another entity than the one that could not be clicked. If neither finds anything, as in an empty
// drawing, a random place is used.
void Monkey::pickOne(const OdRxClass* kind)
{
    if (chance(0.9)) {
        if (const std::optional<QPointF> pixel = pixelInside(kind))
            return clickInView(*pixel);
        // Off the view: typed, as its coordinates.
        if (const std::optional<OdGePoint3d> point = pointInside(kind))
            return type(QString("%1,%2").arg(point->x, 0, 'g', 8).arg(point->y, 0, 'g', 8), true);
    }
    chance(0.5) ? clickInView(randomPixel()) : type(randomPoint(), true);
}

QString Monkey::noteText()
{
    if (chance(0.3))
        return garbage();
    static const std::vector<QString> kWords{"Ream", "the",  "bore",    "to",          "size.",  "Chamfer",
                                             "x",    "45",   "deg.",    "M8",          "thread", "typ.",
                                             "Ø12",  "±0,1", "2 holes", "see detail A"};
    QString text;
    for (int word = 1 + below(5); word > 0; --word)
        text += pick(kWords) + ' ';
    return text;
}

QString Monkey::cellText()
{
    switch (below(5)) {
    case 0:
        return randomNumber();
    // Besides sums that work, the list has a division by zero, a far cell, an unclosed bracket and
    // a bare "=". "=A1" refers to itself when it is typed into A1.
    case 1:
        return pick<QString>({"=A1+B1", "=Sum(A1:C3)", "=Average(A2:A9)", "=A1*2", "=1/0", "=A1", "=B2-A2", "=Z99",
                              "=Count(A1:B2)", "=(1+2", "=%<\\AcVar Filename>%", "="});
    case 2:
        return garbage();
    default:
        return noteText();
    }
}

QString Monkey::scaleName()
{
    if (chance(0.1))
        return garbage();
    // Ordinary ratios stand beside entries that are no single usable scale, such as "0:1", "*" and
    // "1:1,1:2". "1:2" is listed twice and so comes twice as often.
    return pick<QString>({"1:1", "1:2", "1:4", "1:5", "1:10", "1:20", "1:50", "1:100", "2:1", "4:1", "10:1",
                          "1/4\" = 1'-0\"", "1:1 XREF", "1:2", "3:7", "0:1", "*", "1:1,1:2"});
}

QString Monkey::sheetName()
{
    // The tabs' own names are added to the fixed ones, so that a rename or a delete can hit a
    // sheet that exists. A tab shows "&" only when it is written "&&", so the text "A&&B" stands
    // for the sheet "A&B".
    std::vector<QString> names{"Layout1", "Layout2", "Model", "Sheet A", "copy", "*", "", "a very long sheet name"};
    if (auto* layouts = m_window.findChild<QTabBar*>("layouts")) {
        for (int tab = 0; tab < layouts->count(); ++tab)
            names.push_back(layouts->tabText(tab).replace("&&", "&"));
    }
    return chance(0.1) ? garbage() : pick(names);
}

void Monkey::typeOver(QWidget& box)
{
    // Each click or key may take the box away, as a palette row rebuilt for a changed selection does.
    const QPointer<QWidget> alive = &box;
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    // With everything selected the new text replaces the old. The other two times in ten it is put
    // in where the click left the cursor.
    if (alive && chance(0.8))
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    if (alive)
        typeInto(box, chance(0.6) ? randomNumber() : garbage());
    if (!alive)
        return noteAction("the box typed over went away");
    // Return, drawn half the time, and Tab leave the new text to be taken over; Escape comes one
    // time in four. The note is written before the key is sent, because the key may destroy the
    // box it names.
    const Qt::Key ending = pick<Qt::Key>({Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape});
    noteAction(QString("typed over %1 \"%2\", then %3")
                   .arg(box.metaObject()->className(), box.objectName(), QKeySequence(ending).toString()));
    QTest::keyClick(&box, ending);
}

void Monkey::chooseIn(QComboBox& box)
{
    // The keys move the choice as the user does, which tells the box's owner of it; setting it would not.
    const Qt::Key direction = pick<Qt::Key>({Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End});
    // An empty box still gets one press, since below() is given at least 1. A box of five entries
    // gets one to five.
    const int presses = 1 + below(std::max(1, box.count()));
    noteAction(QString("%1 times %2 in %3 \"%4\"")
                   .arg(presses)
                   .arg(QKeySequence(direction).toString(), box.metaObject()->className(), box.objectName()));
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(&box, direction);
}

// Chooses among the top rows under the view's root, in the first column; children of a row are not
// reached.
void Monkey::chooseIn(QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model || model->rowCount(view.rootIndex()) == 0)
        return;
    const QModelIndex item = model->index(below(model->rowCount(view.rootIndex())), 0, view.rootIndex());
    const QRect where = view.visualRect(item);
    // The view is not scrolled to the item. In a list of 100 rows that shows 10, about nine draws
    // in ten end here without a click or a note.
    if (!where.isValid() || !view.viewport()->rect().contains(where.center()))
        return;
    noteAction(QString("choose \"%1\" in %2").arg(item.data().toString(), view.metaObject()->className()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, where.center());
}

} // namespace monkey
