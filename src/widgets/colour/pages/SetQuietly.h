#pragma once

#include <QSpinBox>

/// Shows a value without the signal that stands for a change by the user.
inline void setQuietly(QSpinBox* box, int value)
{
    const QSignalBlocker blocker(box);
    // Setting the same value would rewrite the text under the user's fingers.
    if (box->value() != value)
        box->setValue(value);
}
