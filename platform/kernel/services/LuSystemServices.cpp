/*
 * Gives the application its shared services: preferences, theme, support and print folders, and
 * the ways to feed commands. Text, macros and typed chains are turned into `CLuAnswer` items and
 * pushed to the input queue of the active document, to be taken later. `InvokeCommand` differs: it
 * puts its arguments at the front of the given document's queue and runs the command before it
 * returns. The folder settings stay unset until someone sets them, and the getters work out the
 * default on each call.
 */
#include "kernel/services/LuSystemServices.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdarg>

namespace {

constexpr int kDarkTheme = 0;
constexpr int kLightTheme = 1;

// With no active document the answers are dropped, not kept for the next one.
void queue(const std::vector<CLuAnswer>& answers)
{
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetInputQueue()->Push(answers);
}

} // namespace

CLuPreferences* CLuSystemServices::GetPreferences()
{
    static CLuPreferences preferences;
    return &preferences;
}

bool CLuSystemServices::IsDarkTheme() const
{
    return odGetVar(OdVar::COLORTHEME) == kDarkTheme;
}

void CLuSystemServices::SetDarkTheme(bool dark)
{
    odSetVar(OdVar::COLORTHEME, dark ? kDarkTheme : kLightTheme);
}

CLuString CLuSystemServices::FindFile(const CLuString& name) const
{
    // The current folder is tried before the search paths. An absolute name makes QFileInfo
    // disregard the folder, so it is found as it stands; a directory of that name does not count.
    for (const QString& folder : QStringList(QDir::currentPath()) + GetSearchPaths()) {
        if (const QFileInfo file(QDir(folder), name); file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

QStringList CLuSystemServices::GetSearchPaths() const
{
    // Relative to the executable: from "/opt/app/bin" this comes to
    // "/opt/app/share/LUCommandsBase/support". A list that was set replaces this folder, even an
    // empty one, which leaves `FindFile` just the current folder.
    const QString shipped = QCoreApplication::applicationDirPath() + "/../share/LUCommandsBase/support";
    return m_searchPaths.value_or(QStringList(QDir::cleanPath(shipped)));
}

CLuString CLuSystemServices::GetPrintStyleFolder() const
{
    const QString folder = m_printStyleFolder.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/PrintStyles"));
    // Cleaning strips a final separator before one is added, so "/a/styles" and "/a/styles/" both
    // give "/a/styles/" on Linux.
    return QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator();
}

void CLuSystemServices::SetPrintStyleFolder(const CLuString& folder)
{
    m_printStyleFolder = folder;
}

CLuString CLuSystemServices::GetPrintSettingsFolder() const
{
    const QString folder = m_printSettingsFolder.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/PrintSettings"));
    return QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator();
}

void CLuSystemServices::SetPrintSettingsFolder(const CLuString& folder)
{
    m_printSettingsFolder = folder;
}

OdDbPlotSettingsValidator* CLuSystemServices::GetPlotSettingsValidator()
{
    if (!m_plotSettingsValidator)
        m_plotSettingsValidator = std::make_shared<OdDbPlotSettingsValidator>();
    // Set on each call, so that a validator made earlier follows a later `SetPrintStyleFolder`.
    // The validator stays owned by this object.
    m_plotSettingsValidator->setStyleSheetFolder(GetPrintStyleFolder());
    return m_plotSettingsValidator.get();
}

QWidget* CLuSystemServices::GetMainWindow() const
{
    return m_frame ? m_frame->GetMainWindow() : nullptr;
}

void CLuSystemServices::WriteMessage(const CLuString& text)
{
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetCommandLine()->Write(text);
}

void CLuSystemServices::SendAnswer(const CLuString& text, const CLuExpressionParserData* parser, const CLuString& echo)
{
    // One final line break is cut at most: "5\n" becomes "5" and "\n" becomes the empty answer,
    // while "5\n\n" keeps a line break.
    CLuAnswer answer = CLuAnswer::Typed(text.endsWith('\n') ? CLuString(text.chopped(1)) : text);
    answer.echo = echo;
    // Set after `Typed`, to override the kind that it chose.
    if (parser && parser->IsLISPIgnored())
        answer.kind = CLuAnswer::Kind::Literal;
    queue({answer});
}

void CLuSystemServices::ExecuteCommand(const CLuString& macro)
{
    queue(CLuAnswer::FromMacro(macro));
}

void CLuSystemServices::RunCommandTyped(const OdResBuf* answers)
{
    queue(CLuAnswer::FromChain(answers));
}

// Typed strings are taken as they stand whatever the parser's switches, so the record changes nothing here.
OdResBufPtr CLuSystemServices::RunCommandTyped(const CLuExpressionParserData* /*parser*/, int code, ...)
{
    OdResBufBuilder chain;
    std::va_list values;
    va_start(values, code);
    // The values are read before anything is queued, so that a list that cannot be read queues no part of itself.
    try {
        // Each code tells which type to read next, so a value that does not match its code, or a
        // list without the closing kRtNone, is undefined behaviour.
        for (; code != OdResBuf::kRtNone; code = va_arg(values, int)) {
            switch (code) {
            case OdResBuf::kRtString: {
                const wchar_t* text = va_arg(values, const wchar_t*);
                // A null pointer is taken as the empty string, which is Enter.
                chain.add(code, OdString(text ? QString::fromWCharArray(text) : QString()));
                break;
            }
            case OdResBuf::kRtInt32:
                chain.add(code, va_arg(values, int));
                break;
            case OdResBuf::kRtDouble:
                chain.add(code, va_arg(values, double));
                break;
            case OdResBuf::kRtPoint3d: {
                const OdGePoint3d* point = va_arg(values, const OdGePoint3d*);
                if (!point)
                    throw OdError(eInvalidInput);
                chain.add(code, *point);
                break;
            }
            // The cancel code has no value after it, so nothing more is read here.
            case LuResult::kCancel:
                chain.append(OdResBuf::newRb(code));
                break;
            default:
                throw OdError(eWrongValueType);
            }
        }
    } catch (...) {
        // `va_end` must run on this path too, before the exception leaves the function.
        va_end(values);
        throw;
    }
    va_end(values);

    // Picks the overload that takes a chain, which does the queuing.
    RunCommandTyped(chain.first());
    return chain.first();
}

int CLuSystemServices::InvokeCommand(CLuDocument* document, const OdResBuf* command)
{
    std::vector<CLuAnswer> answers = CLuAnswer::FromChain(command);
    // Checked before the queue is touched, so a refused call leaves it as it was.
    if (!document || answers.empty() || !answers.front().IsText())
        return LuResult::kError;
    // The command runs as part of what the user is doing: its name is not shown, nor are the answers given for it.
    for (CLuAnswer& answer : answers)
        answer.unseen = true;

    // Holds a reference for the whole run: the command may close its document, and the queue is
    // used again afterwards.
    const OdSmartPtr<CLuDocument> keptOpen = document;
    CLuInputQueue* input = document->GetInputQueue();
    // The count before the run is the base from which the answers taken by the command are worked
    // out.
    const long long takenBefore = input->GetTakenCount();
    const int arguments = static_cast<int>(answers.size()) - 1;
    // At the front, so that the command gets its own arguments before any answers already waiting.
    input->PushFront({answers.begin() + 1, answers.end()});
    const int result = document->GetCommandState()->Run(answers.front().text);
    // Arguments that the command did not use are not answers to whatever comes next. They are the first ones, so
    // what the command queued itself, such as a command to follow it, stays.
    const long long taken = input->GetTakenCount() - takenBefore;
    // With 3 arguments and 1 answer taken, 2 are dropped. With 5 taken, the command went on to
    // other answers, and the negative difference becomes 0.
    input->Drop(static_cast<int>(std::max<long long>(arguments - taken, 0)));
    return result;
}

CLuSystemServices* GetLuSystemServices()
{
    static CLuSystemServices services;
    return &services;
}
