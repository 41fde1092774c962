#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/ui/LuModalResponder.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/sdk/DrawingSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

class OdDbDatabase;
class OdRxClass;
struct OdVariableInfo;
class QAbstractItemView;
class QComboBox;
class QDialog;
class QEventLoop;

namespace workbench {
class MainWindow;
}

namespace monkey {

struct Options {
    std::uint64_t seed = 1;
    int steps = 1000;
    /// Every that many steps, on average, the active drawing is undone to where it started and redone.
    int checkEvery = 200;
    /// Prints each action as it is done.
    bool verbose = false;
};

/// The controls of a panel or a dialog that a click or a key can work, and that wait in no loop of their own.
std::vector<QWidget*> workableControls(QWidget& panel);

/// What the monkey did last and where it stands, for a report when the program dies.
void noteAction(const QString& action);
int currentStep();
void printWhereItStands();
/// The calls under way on the calling thread, innermost first: on the main thread they name each event loop that
/// waits beneath another, and what began it.
void printTheStack();
/// What has the keyboard and the mouse and what the drawing asks; only where Qt can still be asked, as after a throw.
void printWhereTheWindowStands();

/// Works the window as a careless user would: typed commands and answers, clicks, drags and keys in the drawing,
/// Escape, undo and redo, new, switched and closed drawings, saves and opens, and whatever dialog comes up. It also
/// sets out on errands that take several steps: a note typed in its editor, table cells filled in, fields inserted,
/// properties changed in the palette, annotation scales added and removed, sheets switched and made, plots, and saves
/// in every version; it may stray from an errand at any step, as a user does. It checks
/// as it goes that undoing everything gives back each drawing as it started and redoing it gives back what was undone,
/// and that every file saved opens again as the drawing that was saved.
class Monkey : private CLuDocumentManagerReactor {
public:
    Monkey(workbench::MainWindow& window, const Options& options, const QDir& folder);
    ~Monkey() override;

    /// Returns once the steps are done and every drawing has been checked, or at the first fault: false then.
    bool run();

    /// Called from the step loop, and also from the watchdog's thread to see whether the steps still move.
    std::int64_t lastProgressMs() const;

private:
    enum class Phase { Playing, Settling, Undoing, Redoing, Finishing, Done };

    /// What a step can change that a user would see: the windows, where the keyboard is, the drawings, their prompts
    /// and what their command lines hold and have written, and their undo. A step that changes none of it did
    /// nothing; so many in a row tell that the program is somewhere no key or click reaches.
    struct Glance {
        const QWidget* activeWindow = nullptr;
        const QWidget* modal = nullptr;
        const QWidget* popup = nullptr;
        const QWidget* focus = nullptr;
        int windows = 0;
        const CLuDocument* drawing = nullptr;
        int drawings = 0;
        QString prompt;
        QString input;
        qsizetype written = 0;
        QString lastStep;
        bool canRedo = false;
        bool modified = false;

        bool operator==(const Glance&) const = default;
    };
    static Glance glance();

    /// A change of a drawing variable, seen after a step: what the step did, and the undo steps before and after.
    struct VariableChange {
        int step = 0;
        QString actions;
        QString before;
        QString after;
        qsizetype undoNamesBefore = 0;
        qsizetype undoNamesAfter = 0;
        bool stepOpen = false;
    };
    /// The latest changes of one variable, and how many came before them.
    struct VariableChanges {
        std::deque<VariableChange> latest;
        int earlier = 0;
    };
    /// The drawing variables as the last step left them, each with its line, and how they have changed since the
    /// drawing was last as it started. Undo is to take back every change; where it does not, they tell which step made
    /// it. Comparing the values after each step is cheap where a snapshot of the objects is not.
    struct Variables {
        std::vector<OdVariableValue> values;
        QStringList lines;
        qsizetype undoNames = 0;
        std::map<int, VariableChanges> changes;
    };

    struct Drawing {
        DrawingSnapshot start;
        /// Before all was undone.
        std::optional<DrawingSnapshot> undone;
        int redosLeft = 0;
        Variables variables;
    };

    void DocumentCreated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;

    void scheduleTick();
    void tick();
    void play();
    void check();
    void fail(const QString& fault);
    /// The drawing variables as they are now, as the changes that follow are to be compared with.
    Variables variablesOf(const OdDbDatabase& database) const;
    /// Notes each drawing's variables that changed since the last look, with what the step did.
    void noteVariableChanges();
    /// Of the variables in which two snapshots differ, the changes since the drawing was last as it started.
    QString variableChanges(const Drawing& drawing, const QStringList& now, const QStringList& expected) const;
    /// Counts the steps in a row that changed nothing, and fails when there are too many.
    void watchForStillness();
    bool isAtRest(const CLuDocument& document) const;

    // Actions
    void typeCommand();
    void typeAnswer();
    void useMouse();
    void pressKey();
    void escape();
    void workPopup(QWidget& popup);
    void undoOrRedo();
    void workDocuments();
    void saveOrOpen();
    void triggerAction();
    void runErrand();

    // Errands: each lays out the steps that follow, and the steps look at the window again as they come.
    void writeNote();
    void openNoteEditor();
    void workInNote();
    void endNote();
    void fillTable();
    void workInCell();
    void insertField();
    void changeProperties();
    void pokePalette();
    void workScales();
    void workSheets();
    void plot();
    void saveInSomeVersion();

    // Their parts
    void type(const QString& text, bool thenEnter);
    /// Each character as a key.
    void typeInto(QWidget& widget, const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// A click, or a double click, where the view shows that pixel.
    void clickInView(const QPointF& pixel, bool twice = false);
    /// A point inside the extents of an entity of that kind, or of any kind; none when there is none.
    std::optional<OdGePoint3d> pointInside(const OdRxClass* kind);
    /// Where the view shows an entity of that kind, somewhere inside its extents; none when none is in the view.
    std::optional<QPointF> pixelInside(const OdRxClass* kind);
    /// Picks an entity of that kind with the mouse where one is in view; types a point otherwise.
    void pickOne(const OdRxClass* kind);
    void then(std::function<void()> step);
    void thenType(const QString& text, bool thenEnter = true);
    void thenKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    QString noteText();
    QString cellText();
    QString scaleName();
    QString sheetName();
    /// What a user types into a box of a palette or a dialog.
    void typeOver(QWidget& box);
    void chooseIn(QComboBox& box);
    void chooseIn(QAbstractItemView& view);
    QString randomNumber();
    QString randomPoint();
    QString garbage();
    QPointF randomPixel();
    void respond(QDialog& dialog);
    QString pathToSave();
    QString pathToOpen();

    void verifySavedFiles();
    void verifySaved(const QString& path);

    int below(int count);
    bool chance(double probability);
    template <class T>
    T pick(const std::vector<T>& items)
    {
        return items[below(static_cast<int>(items.size()))];
    }
    /// One of the items, each as often as its weight says.
    template <class T>
    T pickWeighted(const std::vector<std::pair<int, T>>& items)
    {
        int total = 0;
        for (const auto& [weight, item] : items)
            total += weight;
        int chosen = below(total);
        for (const auto& [weight, item] : items) {
            if ((chosen -= weight) < 0)
                return item;
        }
        return items.back().second;
    }

    workbench::MainWindow& m_window;
    const Options m_options;
    const QDir m_folder;
    std::mt19937_64 m_random;
    CLuModalResponder m_responder;
    /// Sees the window asked to close, as quitting asks it; anything else that hides it is a fault.
    class CloseWatch : public QObject {
    public:
        bool asked = false;
        bool eventFilter(QObject* watched, QEvent* event) override;
    } m_closes;
    std::vector<QString> m_commands;
    std::vector<QString> m_variables;
    /// The variables that a drawing saves and undoes, in the order of `Variables::values`.
    std::vector<const OdVariableInfo*> m_drawingVariables;

    /// The steps of the errand under way.
    std::deque<std::function<void()>> m_plan;
    std::map<const CLuDocument*, Drawing> m_drawings;
    std::map<QString, QDateTime> m_savedFiles;
    /// Which drawing each file was saved from since the files were last looked at, by its canonical path: the drawing
    /// that a file saved is to be compared with. An export or a copy written by a command is no drawing's save.
    class SaveWitness : public OdStaticRxObject<OdEditorReactor> {
    public:
        std::map<QString, const OdDbDatabase*> savedFrom;
        void saveComplete(OdDbDatabase* database, const OdString& path) override;
    } m_saves;
    OdReactorRegistration<OdEditorReactor> m_savesHeard;
    Phase m_phase = Phase::Playing;
    CLuDocument* m_checked = nullptr;
    std::vector<CLuDocument*> m_toFinish;
    int m_tries = 0;
    int m_step = 0;
    int m_nextCheck = 0;
    bool m_failed = false;
    QEventLoop* m_loop = nullptr;
    std::atomic<std::int64_t> m_progressMs;
    std::int64_t m_started = 0;
    Glance m_lastGlance;
    int m_stillSteps = 0;

    // Figures for the summary
    int m_undoChecks = 0;
    int m_savesVerified = 0;
    int m_dialogsAnswered = 0;
    int m_errands = 0;
    int m_longestStill = 0;
};

} // namespace monkey
