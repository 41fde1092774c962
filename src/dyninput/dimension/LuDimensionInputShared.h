#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"

#include <QString>

#include <algorithm>
#include <initializer_list>

/// What the sources of the dimension input share.
namespace LuDimensionInputShared {

inline bool isIn(LuDynamicInputValues::eState state, std::initializer_list<LuDynamicInputValues::eState> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

/// A number as the box holds it, without units, marks or arithmetic.
inline bool isPlainNumber(const QString& text)
{
    bool number = false;
    text.toDouble(&number);
    return number;
}

/// The context's, or the document's when the context has none.
inline CLuInputPointManager* inputPointsOf(CLuTrackerContext* context, CLuDocument* document)
{
    if (context && context->GetInputPointManager())
        return context->GetInputPointManager();
    return document ? document->GetInputContext()->GetInputPointManager() : nullptr;
}

} // namespace LuDimensionInputShared
