/*
 * Queues answers and hands one to each modal dialog as it opens, noting message box texts even
 * when no answer is left.
 */
#include "support/kernel/DialogAnswers.h"

#include <QAbstractButton>

DialogAnswers::DialogAnswers() : m_responder([this](QDialog& dialog) { respond(dialog); }) {}

DialogAnswers::~DialogAnswers()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected dialogs never opened";
}

void DialogAnswers::press(QMessageBox::StandardButton button)
{
    operate<QMessageBox>([button](QMessageBox& box) {
        ASSERT_TRUE(box.button(button)) << "No such button at: " << box.text().toStdString();
        box.button(button)->click();
    });
}

void DialogAnswers::respond(QDialog& dialog)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog))
        m_messages.append(box->text());
    if (m_answers.empty())
        return;
    const CLuModalResponder::Respond answer = std::move(m_answers.front());
    // Removed before it runs, so a dialog opened by the answer itself gets the next one.
    m_answers.pop_front();
    answer(dialog);
}
