/*
 * Turns prompts into lists of keywords, and typed text into distances, angles or parsed answers.
 * parseKeywords picks one of two readers: bracketed options are split at slashes, while rich text
 * is first stripped to its options line, then split at commas and translated "or" words. The value
 * readers go through the active document's units formatter and report an error when there is none.
 * Nothing is kept between calls, but results depend on the active document and on the translations
 * loaded.
 */
#include "dyninput/LuDynamicInputUtils.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuExecutionContext.h"
#include "kernel/ui/LuKeywordColors.h"
#include "kernel/units/LuUnitsFormatter.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace {

// The prompts are the kernel's, so their words are matched as the kernel translates them.
CLuString kernelText(const char* text)
{
    // Where no translation is loaded, Qt returns the source text, so the English words are
    // matched.
    return QCoreApplication::translate("CLuUserIOImpl", text);
}

CLuString plainTextOf(const CLuString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// "<u>U</u>ndo" -> "Undo,U": the option, then the letters that select it. An option without underlined letters is
// left alone.
CLuString withShortcut(CLuString entry)
{
    static const QString open = QStringLiteral("<u>");
    static const QString close = QStringLiteral("</u>");
    CLuString shortcut;
    // Each pass takes out one pair of tags and collects the letters between them, so
    // "<u>L</u>ine<u>T</u>ype" becomes "LineType,LT".
    for (qsizetype start = entry.indexOf(open); start >= 0; start = entry.indexOf(open)) {
        entry.remove(start, open.size());
        const qsizetype end = entry.indexOf(close, start);
        // Without a closing tag, the whole rest of the entry counts as selecting letters.
        if (end < 0) {
            shortcut += entry.mid(start);
            break;
        }
        shortcut += entry.mid(start, end - start);
        entry.remove(end, close.size());
    }
    if (shortcut.isEmpty())
        return entry;
    return entry + u',' + shortcut;
}

std::vector<CLuString> bracketedKeywords(const CLuString& prompt)
{
    CLuString text = plainTextOf(prompt);
    // Cutting up to the opening bracket first means that a "]" in front of it cannot end the list.
    // "Next point or [Undo/Close]" leaves "Undo/Close". If rendering left no "[", indexOf gives -1
    // and nothing is removed.
    text.remove(0, text.indexOf(u'[') + 1);
    if (const qsizetype close = text.indexOf(u']'); close >= 0)
        text.truncate(close);
    return text.SplitW(u'/');
}

// The question, a default line and remarks go; what is left is the options line.
CLuString optionsLine(CLuString text)
{
    static const QString lineBreak = QStringLiteral("<br>");
    const CLuString defaultLabel = kernelText("Default:");
    if (text.startsWith(defaultLabel)) {
        // A default line that no line break ends is all there is.
        const qsizetype end = text.indexOf(lineBreak);
        text.remove(0, end < 0 ? text.size() : end);
        text.trimLeft(lineBreak);
        text.trimLeft();
    }

    for (const char* end : {"?</b>", ".</b>"}) {
        if (const qsizetype question = text.indexOf(QLatin1String(end)); question >= 0) {
            // Cuts through the question mark or full stop but leaves its "</b>" at the front. That
            // leftover tag stops the bold loop below at once, so bold options after a question
            // survive; markedUpKeywords removes the tag itself later.
            text.remove(0, question + 1);
            break;
        }
    }

    if (const qsizetype italic = text.indexOf(QLatin1String("<i>")); italic >= 0) {
        const qsizetype end = text.indexOf(QLatin1String("</i>"), italic);
        if (end >= 0)
            text.remove(italic, end + 4 - italic);
    }

    // Reached with bold text still paired, this drops each bold span with its contents. A missing
    // "<b>", or a "</b>" in front of it, ends the loop.
    for (;;) {
        const qsizetype bold = text.indexOf(QLatin1String("<b>"));
        const qsizetype end = text.indexOf(QLatin1String("</b>"));
        if (bold < 0 || end < bold)
            break;
        text.remove(bold, end + 4 - bold);
    }

    text.remove(kernelText("Options:"));
    return text;
}

std::vector<CLuString> markedUpKeywords(CLuString text, bool withShortcuts)
{
    static const QString lineBreak = QStringLiteral("<br>");
    const CLuString specify = kernelText("Specify");
    const CLuString orWord = kernelText("or");

    text = optionsLine(std::move(text));
    // Must happen here, because withShortcut, which otherwise consumes the underline tags, is not
    // run in this case.
    if (!withShortcuts) {
        text.remove(QStringLiteral("<u>"));
        text.remove(QStringLiteral("</u>"));
    }
    const QString fontTag = QStringLiteral("<font color=\"%1\">");
    for (const QString& part : {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("&raquo;"),
                                fontTag.arg(CLuUtils::getKwdDefaultColor()), fontTag.arg(CLuUtils::getKwdOptionColor()),
                                QStringLiteral("</font>")})
        text.remove(part);
    // Brings both separators to one: "Undo or Close" becomes "Undo,Close", ready for the split
    // below.
    text.replace(kernelText(" or "), QStringLiteral(","));
    text.trimLeft(specify);
    text.trimLeft();

    // A break at the very start means that the options stand on the following line, so it is
    // skipped. A later break ends the options, and what follows it is dropped.
    if (const qsizetype lineEnd = text.indexOf(lineBreak); lineEnd == 0) {
        text.trimLeft(lineBreak);
        text.trimLeft(specify);
        text.trimLeft();
    } else if (lineEnd > 0) {
        text.truncate(lineEnd);
        // Only an "or" that ends the line, which the last option was to follow.
        const CLuString trailingOr = u' ' + orWord;
        // The position where a final " or" would begin: for "Undo or", 7 - 3 = 4. Searching from
        // there leaves an earlier "or" alone, and the lower bound of 0 keeps a short line from
        // giving a negative index, which Qt counts from the end.
        const qsizetype from = std::max<qsizetype>(0, lineEnd - trailingOr.size());
        if (text.indexOf(trailingOr, from) >= 0 || text == orWord) {
            text.trimRight(orWord);
            text.trimRight();
        }
    }

    std::vector<CLuString> keywords = text.SplitW(u',');
    if (withShortcuts) {
        for (CLuString& entry : keywords)
            entry = withShortcut(std::move(entry));
    }
    return keywords;
}

// Compares the text as rendered with the text after decoding a few entities by hand. "a &lt; b"
// gives "a < b" both ways and is plain; "<u>U</u>ndo" renders as "Undo" and so holds markup.
bool holdsMarkup(const CLuString& text)
{
    CLuString decoded = text;
    decoded.replace(QLatin1String("&amp;"), QLatin1String("&"));
    decoded.replace(QLatin1String("&lt;"), QLatin1String("<"));
    decoded.replace(QLatin1String("&gt;"), QLatin1String(">"));
    decoded.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return plainTextOf(text) != decoded;
}

// Null without an active document or database; both callers then report LuResult::kError.
CLuUnitsFormatter* activeFormatter()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    return database ? database->GetUnitsFormatter() : nullptr;
}

} // namespace

bool CLuDynamicInputUtils::parseKeywords(const CLuString& prompt, std::vector<CLuString>& keywords, bool withShortcuts)
{
    keywords.clear();
    CLuString text = prompt;
    // A prompt that is nothing but a line break and one of these words offers no keywords, so it
    // is emptied before the readers see it.
    for (const char* continuation : {"of ", "to "}) {
        if (text.iCompare(u'\n' + kernelText(continuation)) == 0)
            text.clear();
    }
    text.trimLeftW(u'\n');
    text.trimLeft();

    // Brackets win over markup: a prompt with both goes to bracketedKeywords, which drops the tags
    // itself.
    if (text.contains(u'[') && text.contains(u']')) {
        keywords = bracketedKeywords(text);
        if (withShortcuts) {
            for (CLuString& entry : keywords)
                entry = entry + u',' + entry;
        }
    } else if (holdsMarkup(text)) {
        keywords = markedUpKeywords(std::move(text), withShortcuts);
    }
    return !keywords.empty();
}

double CLuDynamicInputUtils::getLinearText(CLuString text, int& status)
{
    double value = 0.0;
    const CLuUnitsFormatter* formatter = activeFormatter();
    status = formatter ? formatter->ParseDistance(value, text) : LuResult::kError;
    // Whatever a failed parse may have left in the value is not passed on.
    return status == LuResult::kNormal ? value : 0.0;
}

double CLuDynamicInputUtils::getAngleText(CLuString text, int* status)
{
    double value = 0.0;
    const CLuUnitsFormatter* formatter = activeFormatter();
    const int result = formatter ? formatter->ParseAngle(value, text) : LuResult::kError;
    if (status)
        *status = result;
    return result == LuResult::kNormal ? value : 0.0;
}

CLuExpressionParser CLuDynamicInputUtils::answerParser()
{
    const CLuExecutionContext* context = CLuExecutionContext::GetActiveLuExecutionContext();
    // The evaluation's parser goes first, so that an answer is read by the same rules as the
    // expression that is running. Without one, a new parser takes only the white-space setting
    // from the active command line, or keeps its defaults when no document is active.
    if (const CLuExpressionParser* parser = context ? context->GetExpressionParser() : nullptr)
        return *parser;
    CLuExpressionParser commandLine;
    if (const CLuDocument* document = ACTIVE_DOCUMENT())
        commandLine.SetWhiteSpaceIgnored(document->GetCommandLine()->IsWhiteSpaceIgnored());
    return commandLine;
}
