/*
 * Keeps one Python process running and exchanges lines with it: a command goes out as words parted
 * by tabs, and one line of JSON comes back. Each run waits for its answer before it returns, so
 * answers can't be mixed up between commands.
 */
#include "support/sdk/DxfPeer.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

DxfPeer::DxfPeer(const QString& script)
{
    // Errors of the script go to the test's own error output, which leaves standard output to the
    // answers.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("/usr/bin/python3", {script, "serve"});
    EXPECT_TRUE(m_process.waitForStarted(-1)) << m_process.errorString().toStdString();
}

DxfPeer::~DxfPeer()
{
    // The end of its input tells the script to finish; after ten seconds it is killed instead.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10'000))
        m_process.kill();
    m_process.waitForFinished(-1);
}

std::string DxfPeer::run(const QStringList& arguments)
{
    // A word may hold anything but a tab or a line end, which the script takes for the ends of words and commands.
    for (const QString& word : arguments) {
        EXPECT_FALSE(word.contains('\t') || word.contains('\n')) << word.toStdString();
    }
    m_process.write(arguments.join('\t').toUtf8() + '\n');
    while (!m_process.canReadLine()) {
        // There is no time limit, so this fails when the process ends rather than when a command
        // is slow.
        if (!m_process.waitForReadyRead(-1)) {
            ADD_FAILURE() << "the script ended: " << m_process.errorString().toStdString();
            return {};
        }
    }
    const QJsonObject answer = QJsonDocument::fromJson(m_process.readLine()).object();
    const QString failure = answer.value("failure").toString();
    EXPECT_TRUE(failure.isEmpty()) << arguments.join(' ').toStdString() << ":\n" << failure.toStdString();
    return answer.value("printed").toString().toStdString();
}
