#pragma once

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "support/sdk/Entities.h"
#include "support/sdk/TestDrawing.h"

#include <QImage>

#include <gmock/gmock.h>

#include <functional>

/// One thing that the user does: a typed line, or an action such as a click. An action may also be a check of the
/// test's own, which then runs while the request waits.
class UserStep {
public:
    UserStep(const char* line) : UserStep(QString::fromUtf8(line)) {}
    UserStep(const QString& line);
    template <std::invocable Action>
    UserStep(Action action) : m_action(std::move(action))
    {}

    void operator()() const { m_action(); }

private:
    std::function<void()> m_action;
};

/// A headless active document with a view of 1280 x 800 pixels, and a user who works in it.
/// Afterwards all documents are closed and the application's variables are as before.
class DocumentTest : public testing::Test {
protected:
    DocumentTest();
    ~DocumentTest() override;

    /// Does the steps one by one as answers are wanted, and returns when the document is idle again. A request that
    /// still waits after the last step is cancelled. An empty line is Enter, and "^C" is Escape.
    template <class... Steps>
    void type(Steps... steps)
    {
        play({UserStep(steps)...});
    }
    void play(const std::vector<UserStep>& steps);

    /// Runs `body` as a command, with the steps as the user, and returns what it returns.
    template <class... Steps>
    int ask(const std::function<int()>& body, Steps... steps)
    {
        return runAsCommand(body, {UserStep(steps)...});
    }
    int runAsCommand(const std::function<int()>& body, const std::vector<UserStep>& steps);

    // Steps with the mouse, at the pixel of a world point, and with the keyboard

    UserStep moveTo(const TestPoint& point, Qt::KeyboardModifiers modifiers = {});
    UserStep press(const TestPoint& point, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = {});
    UserStep release(const TestPoint& point, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = {});
    /// Moves there and presses; the release follows once the press has been taken.
    UserStep click(const TestPoint& point, Qt::KeyboardModifiers modifiers = {});
    UserStep key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    /// Shows a rectangle of the world.
    void zoomTo(const TestPoint& corner, const TestPoint& opposite);
    QPointF pixelOf(const TestPoint& point) const;
    /// The drawing area with all its layers, in the pixels of the device.
    QImage screenshot() const;
    /// Whether anything is drawn within two pixels of the point.
    bool isInkNear(const TestPoint& point) const;

    /// All that the command line has shown.
    std::string history() const;
    std::string prompt() const;
    CLuDatabase* database() const { return document->GetDatabase(); }
    CLuUserIO* io() const { return document->GetUserIO(); }

    OdSmartPtr<CLuDocument> document;
    TestDrawing drawing;

private:
    void sendMouse(QEvent::Type type, const QPointF& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void driveWith(const std::vector<UserStep>& steps, const std::function<void()>& work);

    std::vector<std::pair<int, OdVariableValue>> m_applicationVariables;
    std::vector<UserStep> m_stepsToCome; ///< The next one last.
    Qt::MouseButtons m_buttons;
};
