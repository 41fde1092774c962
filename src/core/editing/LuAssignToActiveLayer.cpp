/*
 * Puts the yes/no question to the user and sends the answer through the setter, where the feature
 * switch has the last word.
 */
#include "core/editing/LuAssignToActiveLayer.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"

#include <QCoreApplication>

namespace {

constexpr const char* kContext = "CLuAssignToActiveLayer";
constexpr const char* kKeywordComment = "Command Option: Upper- and Lowercase letters are relevant.";

} // namespace

void CLuAssignToActiveLayer::SetAssignToActiveLayer(bool value)
{
    m_bAssignToActiveLayer = IsActiveLayerFeatureEnabled() && value;
}

int CLuAssignToActiveLayer::PromptAssignToActiveLayer(CLuCommandContext* context)
{
    if (!IsActiveLayerFeatureEnabled())
        return LuResult::kNormal;
    CLuUserIO& io = *context->GetUserIO();

    CLuKeywordArray keywords;
    keywords.push_back("_Yes", QCoreApplication::translate(kContext, "Yes", kKeywordComment));
    keywords.push_back("_No", QCoreApplication::translate(kContext, "No", kKeywordComment));
    io.SetKeywords(0, keywords);
    // Index 0 is Yes and index 1 is No, after the order of the two pushes above, so swapping those
    // would invert the offered default.
    const CLuString defaultText = keywords[m_bAssignToActiveLayer ? 0 : 1].local;
    const CLuString prompt =
        io.FormatPromptWithDefault(QCoreApplication::translate(kContext, "Assign to active layer?"), defaultText);

    CLuString answer;
    const int result = io.GetKeyword(prompt, defaultText, &answer, nullptr, nullptr);
    // A cancelled prompt returns before the setter runs, which is how the earlier answer survives
    // to be the next default.
    if (result != LuResult::kNormal && result != LuResult::kKeyword)
        return result;
    // The underscored keyword and the plain word both mean yes, in upper or lower case.
    SetAssignToActiveLayer(answer.iCompare("_Yes") == 0 || answer.iCompare("Yes") == 0);
    return LuResult::kNormal;
}
