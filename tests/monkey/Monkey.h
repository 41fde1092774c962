#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/ui/LuModalResponder.h"
#include "support/sdk/DrawingSnapshot.h"

#include <QDateTime>
#include <QDir>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>

class OdDbDatabase;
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

/// What the monkey did last and where it stands, for a report when the program dies.
void noteAction(const QString& action);
int currentStep();
void printWhereItStands();

/// Works the window as a careless user would: typed commands and answers, clicks, drags and keys in the drawing,
/// Escape, undo and redo, new, switched and closed drawings, saves and opens, and whatever dialog comes up. It checks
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

    struct Drawing {
        DrawingSnapshot start;
        /// Before all was undone.
        std::optional<DrawingSnapshot> undone;
        int redosLeft = 0;
    };

    void DocumentCreated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;

    void scheduleTick();
    void tick();
    void play();
    void check();
    void fail(const QString& fault);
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

    // Their parts
    void type(const QString& text, bool thenEnter);
    /// Each character as a key.
    void typeInto(QWidget& widget, const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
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

    workbench::MainWindow& m_window;
    const Options m_options;
    const QDir m_folder;
    std::mt19937_64 m_random;
    CLuModalResponder m_responder;
    std::vector<QString> m_commands;
    std::vector<QString> m_variables;

    std::map<const CLuDocument*, Drawing> m_drawings;
    std::map<QString, QDateTime> m_savedFiles;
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

    // Figures for the summary
    int m_undoChecks = 0;
    int m_savesVerified = 0;
    int m_dialogsAnswered = 0;
};

} // namespace monkey
