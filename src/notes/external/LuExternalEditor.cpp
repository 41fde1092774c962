#include "notes/external/LuExternalEditor.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "notes/external/LuExternalEditorThread.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSoftBreakAfterSpace = 72;
constexpr int kLongestLine = 132;
constexpr int kNameAttempts = 100;

/// Each paragraph code of the contents as a line end. A backslash that the contents escape stays as it is, with the
/// letter after it: a path such as C:\\Projects is not a paragraph break before "rojects".
QString paragraphsAsLines(const QString& contents)
{
    QString text;
    text.reserve(contents.size());
    for (int at = 0; at < contents.size(); ++at) {
        if (contents.at(at) != '\\' || at + 1 == contents.size()) {
            text += contents.at(at);
        } else if (contents.at(++at) == 'P') {
            text += "\r\n";
        } else {
            text += '\\';
            text += contents.at(at);
        }
    }
    return text;
}

} // namespace

CLuExternalEditor::~CLuExternalEditor() = default;

void CLuExternalEditor::report(const QString& message) const
{
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetUserIO()->PrintMessage(message);
}

bool CLuExternalEditor::editorName()
{
    m_editorName = QString(odGetVar(OdVar::MTEXTED)).trimmed();
    return !m_editorName.isEmpty() && m_editorName.compare("Internal", Qt::CaseInsensitive) != 0 &&
           m_editorName.compare("OldEditor", Qt::CaseInsensitive) != 0;
}

QString CLuExternalEditor::toFileText(const QString& contents)
{
    const QString text = paragraphsAsLines(contents);
    QString broken;
    broken.reserve(text.size() + text.size() / kSoftBreakAfterSpace * 2);
    int column = 0;
    for (int at = 0; at < text.size();) {
        // A letter beyond the first plane is two units of the string: it is counted once, and never broken apart.
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        const QStringView character = QStringView(text).mid(at, pair ? 2 : 1);
        at += character.size();
        if (character == u"\n") {
            broken += character;
            column = 0;
        } else if (column >= kSoftBreakAfterSpace && character == u" ") {
            broken += " \\\n";
            column = 0;
        } else if (column >= kLongestLine && !broken.endsWith('\\')) {
            // Never right after a backslash, so that a backslash before a line end is a soft break only when it
            // stands alone.
            broken += "\\\n";
            broken += character;
            column = 1;
        } else {
            broken += character;
            ++column;
        }
    }
    return broken;
}

QString CLuExternalEditor::fromFileText(const QString& file)
{
    // A line end after a lone backslash is a soft break, whichever line ends the program saved the file with; after
    // an escaped one, as a paragraph that ends in a backslash is written, it ends the paragraph.
    QString text;
    text.reserve(file.size());
    for (qsizetype at = 0; at < file.size();) {
        const bool lineEnd =
            file.at(at) == '\n' || (file.at(at) == '\r' && at + 1 < file.size() && file.at(at + 1) == '\n');
        if (!lineEnd) {
            text += file.at(at++);
            continue;
        }
        at += file.at(at) == '\r' ? 2 : 1;
        qsizetype backslashes = 0;
        while (backslashes < text.size() && text.at(text.size() - 1 - backslashes) == '\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            text.chop(1);
        else
            text += "\\P";
    }
    return text;
}

bool CLuExternalEditor::tempFilePath()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    QString folder =
        document && document->GetDatabase() ? QString(document->GetDatabase()->get(OdVar::TEMPPREFIX)) : QString();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    if (folder.isEmpty()) {
        report(tr("Path not found."));
        return false;
    }
    if (!folder.endsWith('/'))
        folder += '/';
    // A file made new for this edit, that only its owner may read: a file of that name that is already there, and
    // whatever it may point to, is never opened.
    static int counter = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = folder + QString("NOTE%1_%2.tmp").arg(QCoreApplication::applicationPid()).arg(++counter);
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (descriptor >= 0) {
            ::close(descriptor);
            m_tempFilePath = path;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    report(tr("The file %1 was not opened.").arg(folder + "NOTE*.tmp"));
    return false;
}

bool CLuExternalEditor::writeTempFile()
{
    m_text = toFileText(m_text);
    QFile file(m_tempFilePath);
    // The file was made empty for this edit a moment ago.
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) || file.write(m_text.toUtf8()) < 0) {
        report(tr("The file %1 was not opened.").arg(m_tempFilePath));
        QFile::remove(m_tempFilePath);
        return false;
    }
    return true;
}

bool CLuExternalEditor::runEditor()
{
    CLuExternalEditorThread thread(m_editorName, {m_tempFilePath});
    // The application goes on handling its events while the user edits, until the program ends.
    QEventLoop waiting;
    QObject::connect(&thread, &QThread::finished, &waiting, &QEventLoop::quit);
    thread.start(QThread::InheritPriority);
    if (!thread.isFinished())
        waiting.exec();
    thread.wait();
    if (!thread.started()) {
        report(tr("The text editor %1 cannot be started.").arg(m_editorName));
        return false;
    }
    return true;
}

int CLuExternalEditor::readTempFile()
{
    QFile file(m_tempFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        report(tr("The file %1 was not opened.").arg(m_tempFilePath));
        return kFailed;
    }
    if (file.size() < 1) {
        file.close();
        report(tr("NOTE cannot set empty string."));
        QFile::remove(m_tempFilePath);
        return kFailed;
    }
    const QString text = fromFileText(QString::fromUtf8(file.readAll()));
    file.close();
    QFile::remove(m_tempFilePath);
    if (text == m_text)
        return kUnchanged;
    m_text = text;
    return kChanged;
}

int CLuExternalEditor::runExternalEditor(CLuString& text)
{
    if (!editorName()) {
        report(tr("No text editor program is set in MTEXTED."));
        return kFailed;
    }
    const CLuString before = text;
    m_text = text;
    if (!tempFilePath() || !writeTempFile())
        return kFailed;
    if (!runEditor()) {
        QFile::remove(m_tempFilePath);
        return kFailed;
    }
    const int result = readTempFile();
    // Compared with the note as it was, not with its form in the file, so that an untouched note stays unchanged.
    if (result == kChanged && m_text == before)
        return kUnchanged;
    if (result == kChanged)
        text = m_text;
    return result;
}
