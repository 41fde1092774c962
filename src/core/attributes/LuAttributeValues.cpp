/*
 * Asks on the command line for the attribute values of a new block reference, or hands the job to
 * a registered dialog. AttDefHandling gathers the questions, runs one round of prompts and, if
 * wanted, a second round for the verifiable attributes. The answers stay in the Question list
 * until every round has ended normally, and only then does writeValue put them into the
 * attributes. A cancel or error on the way therefore leaves no typed value behind.
 */
#include "core/attributes/LuAttributeValues.h"

#include "core/attributes/LuAttributeLists.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/attributes/LuFieldHelper.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// The answer is kept apart from the attribute until the end. In the second round, value holds what
// the first one gave and serves as the new default.
struct Question {
    OdDbAttributePtr attribute;
    CLuString prompt;
    CLuString value;
};

// Uses the first definition with exactly this tag. Without one, or with an empty prompt, the tag
// itself is the question.
CLuString promptFor(const OdString& tag, const std::vector<OdDbAttributeDefinitionPtr>& definitions)
{
    const auto found = std::ranges::find(definitions, tag, [](const auto& definition) { return definition->tag(); });
    return found == definitions.end() || (*found)->prompt().isEmpty() ? tag : (*found)->prompt();
}

std::vector<Question> questionsFor(const OdDbBlockReference& reference)
{
    const auto definitions =
        attributeDefinitionsOf(*OdDbBlockTableRecordPtr(reference.blockTableRecord().safeOpenObject()));
    std::vector<Question> questions;
    // Opened for write at once, because the fields are refreshed here and the same pointers are
    // written through at the end.
    for (const OdDbAttributePtr& attribute : attributesOf(reference, OdDb::kForWrite)) {
        if (attribute->isPreset())
            continue;
        // Must come before textString is read below, so that the offered default is the field's
        // current value and not an outdated one.
        updateField(attribute);
        questions.push_back({attribute, promptFor(attribute->tag(), definitions), attribute->textString()});
    }
    return questions;
}

/// The MText code that stretches the letters as the reference stretches its block; empty when it does not. A mirrored
/// reference turns its text over by its transform, so only the sizes of its factors count here.
QString widthCodeFor(const OdDbBlockReference& reference)
{
    constexpr double kEven = 1e-10;
    // Factors of -2 and 1 give a ratio of 2 and the code "\W2;", while -1 and 1 give 1 and no
    // code. The tolerance absorbs rounding in factors meant to be equal.
    const double ratio = std::abs(reference.scaleFactors().sx / reference.scaleFactors().sy);
    return std::abs(ratio - 1) > kEven ? QString("\\W%1;").arg(ratio) : QString();
}

void focusCommandLine()
{
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (QWidget* input = frame ? frame->GetFocusWidget() : nullptr)
        input->setFocus(Qt::OtherFocusReason);
}

/// Enter keeps the present value.
int askValue(CLuUserIO& io, Question& question)
{
    focusCommandLine();
    const CLuString present = question.value;
    const CLuString shown = question.attribute->textString().isEmpty() ? CLuString() : present;
    // Both parts are escaped, so that a "<" in a prompt or value shows as text and is not read as
    // markup.
    const CLuString prompt = io.FormatPromptWithDefault(question.prompt.EncodeHTML(), shown.EncodeHTML());
    const int result = io.GetString(true, prompt, present, &question.value);
    // A keyword result counts as a normal answer, since the callers go on only with kNormal.
    return result == LuResult::kKeyword ? LuResult::kNormal : result;
}

/// Adds lines to the first until one is empty.
int askFurtherLines(CLuUserIO& io, const QString& widthCode, CLuString& value)
{
    QStringList lines;
    if (!value.isEmpty())
        lines.append(value);
    for (;;) {
        CLuString line;
        io.SetInputFlags(0);
        // Only a cancel is passed on; after any other result the line's content decides, and an
        // empty one ends the input.
        if (io.GetString(true, io.FormatPrompt("Specify next line "), {}, &line) == LuResult::kCancel)
            return LuResult::kCancel;
        if (line.isEmpty())
            break;
        lines.append(line);
    }
    // "\P" is the paragraph break of MText. First line "A", then "B", "C" and an empty line, with
    // the width code "\W2;", give "\W2;A\PB\PC".
    value = widthCode + lines.join("\\P");
    return LuResult::kNormal;
}

int askValues(CLuUserIO& io, std::vector<Question>& questions, const QString& widthCode)
{
    io.SetKeywords(0, {});
    io.PrintMessage(QCoreApplication::translate("CLuCommand", "Specify BlockAttribute values"));
    for (Question& question : questions) {
        int result = askValue(io, question);
        if (result == LuResult::kNormal && question.attribute->isMTextAttribute())
            result = askFurtherLines(io, widthCode, question.value);
        // The first result that is not normal ends the round, and the remaining attributes are not
        // asked for.
        if (result != LuResult::kNormal)
            return result;
    }
    return LuResult::kNormal;
}

int verifyValues(CLuUserIO& io, std::vector<Question>& questions)
{
    bool announced = false;
    for (Question& question : questions) {
        if (!question.attribute->isVerifiable())
            continue;
        // exchange returns the old flag and sets it, so the heading appears once, and not at all
        // if no attribute is verifiable.
        if (!std::exchange(announced, true))
            io.PrintMessage(QCoreApplication::translate("CLuCommand", "Verify BlockAttribute values"));
        if (const int result = askValue(io, question); result != LuResult::kNormal)
            return result;
    }
    return LuResult::kNormal;
}

void writeValue(OdDbAttribute& attribute, const OdString& value)
{
    // An unchanged value leaves the attribute alone, and with it a field that supplies the text.
    if (value == attribute.textString())
        return;
    // A field that stayed would overwrite the typed value when it is next evaluated.
    if (const OdDbFieldPtr field = attribute.getField(CLuFieldHelper::kTextKey, OdDb::kForWrite)) {
        attribute.removeField(CLuFieldHelper::kTextKey);
        field->erase();
    }
    attribute.setTextString(value);
}

AttributeValuesDialog& valuesDialog()
{
    // Created at the first call, so a dialog can be registered even while other static objects are
    // still being set up.
    static AttributeValuesDialog dialog;
    return dialog;
}

} // namespace

AttributeValuesDialog SetAttributeValuesDialog(AttributeValuesDialog dialog)
{
    return std::exchange(valuesDialog(), std::move(dialog));
}

int AttDefHandling(OdDbBlockReferencePtr reference, CLuUserIO* io, bool verify, bool forceDialog,
                   CLuCommandContext* context)
{
    // With ATTREQ off, or without attributes, the reference simply keeps what it has; that counts
    // as success.
    if (!odGetVar(OdVar::ATTREQ) || reference->attributeIterator()->done())
        return LuResult::kNormal;
    if (forceDialog || odGetVar(OdVar::ATTDIA)) {
        // An empty function tests false, which means that no dialog has been registered.
        if (const AttributeValuesDialog& dialog = valuesDialog())
            return dialog(reference, io, context);
        io->PrintMessage(QCoreApplication::translate(
            "CLuCommand", "The attribute dialog is not available. Set ATTDIA to 0 to type the values."));
        return LuResult::kError;
    }

    std::vector<Question> questions = questionsFor(*reference);
    // Reached when all attributes are preset; it keeps the heading from being printed with no
    // question after it.
    if (questions.empty())
        return LuResult::kNormal;
    int result = askValues(*io, questions, widthCodeFor(*reference));
    if (result == LuResult::kNormal && verify)
        result = verifyValues(*io, questions);
    if (result == LuResult::kNormal) {
        for (const Question& question : questions)
            writeValue(*question.attribute, question.value);
    }
    return result;
}
