#pragma once

#include <QString>

class CLuDynamicInputTracker;
class QColor;
class QPoint;

/// What a value box asks of the tracker and of the other inputs, in one place. Where that part of dynamic input is not
/// built yet, the answer is the one it gives while the part is absent: no keyword menu, no prompt, no locked input.
namespace LuDynamicInputBoxLinks {

bool keywordMenuShown(const CLuDynamicInputTracker& tracker);
/// The opacity of a box that lets the drawing through, as a fraction; 1 while the preference is not read.
double boxOpacity(const CLuDynamicInputTracker& tracker);
/// Leaves `color` as it is when the colour of the drawing area is not known.
void drawingBackground(const CLuDynamicInputTracker& tracker, QColor& color);
bool customStretchShown(const CLuDynamicInputTracker& tracker);
bool isKeyword(CLuDynamicInputTracker& tracker, const QString& text);
bool isAbbreviation(CLuDynamicInputTracker& tracker, const QString& text);
void saveState(CLuDynamicInputTracker& tracker);
bool promptLocation(const CLuDynamicInputTracker& tracker, QPoint& location);
QString defaultValue(const CLuDynamicInputTracker& tracker);
void placePromptAndPointer(CLuDynamicInputTracker& tracker, const QPoint& position);
bool lockedStrictly(const CLuDynamicInputTracker& tracker);
void endKeywordSwitch(CLuDynamicInputTracker& tracker);
/// -1 without a pointer input.
int pointerType(const CLuDynamicInputTracker& tracker);
void alignPointerBoxes(const CLuDynamicInputTracker& tracker);
/// Reads the stretch input's flag that keeps leaving a box from locking it, then has the input refresh it.
bool takeStretchSkipLock(const CLuDynamicInputTracker& tracker);
/// The dimension input learns whether a typed length turned a negative one positive.
void setLengthSignChanged(const CLuDynamicInputTracker& tracker, bool changed);

} // namespace LuDynamicInputBoxLinks
