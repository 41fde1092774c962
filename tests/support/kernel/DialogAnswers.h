#pragma once

#include "kernel/ui/LuModalResponder.h"

#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>

/// Answers the modal dialogs and message boxes of a test, in the order in which the answers were given.
/// One for which no answer is left is dismissed. An answer that is never used fails the test.
class DialogAnswers {
public:
    DialogAnswers();
    ~DialogAnswers();

    /// The next one is a message box, and this button is pressed.
    void press(QMessageBox::StandardButton button);

    /// The next one is a Dialog, and is worked as a person would. It is dismissed if that leaves it open.
    template <class Dialog>
    void operate(std::function<void(Dialog&)> work)
    {
        m_answers.push_back([work](QDialog& shown) {
            auto* dialog = dynamic_cast<Dialog*>(&shown);
            ASSERT_TRUE(dialog) << "An unexpected dialog opened: " << shown.metaObject()->className();
            work(*dialog);
        });
    }

    /// The texts of all message boxes so far.
    const QStringList& messages() const { return m_messages; }

private:
    void respond(QDialog& dialog);

    std::deque<CLuModalResponder::Respond> m_answers;
    QStringList m_messages;
    CLuModalResponder m_responder;
};
