#pragma once

#include <functional>
#include <vector>

/// One thing a person does at the window: a key, a click, a look at what came of it.
using WindowStep = std::function<void()>;

/// Runs each step once the one before has had its effect, as a person's next key or click comes. What still waits
/// long after the last step is handed to `giveUp`, which fails the test and cancels it, so that the loop in which it
/// waits can end.
void runWindowSteps(const std::vector<WindowStep>& steps, const std::function<void()>& giveUp);

/// A step that lets the window handle what is pending, for some rounds of events.
WindowStep pauseForEvents(int rounds = 4);
