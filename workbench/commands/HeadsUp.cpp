/*
 * Shows the tool bar's settings and asks for a change, round after round, until an empty answer
 * ends it. Each change goes straight into LuHeadsUpSettings, so the text printed at the start of
 * the next round already shows it, and leaving the loop takes nothing back.
 */
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

void tellSettings(CLuUserIO& io)
{
    io.PrintMessage(QString("The heads-up tool bar is %1 and hides %2 ms after the cursor left it; it leaves room for "
                            "the dimension palette: %3.")
                        .arg(LuHeadsUpSettings::isDisplayOn() ? "on" : "off")
                        .arg(LuHeadsUpSettings::hideDelay())
                        .arg(LuHeadsUpSettings::isDimensionPaletteOn() ? "yes" : "no"));
}

int setHeadsUp(CLuCommandContext& context)
{
    // In milliseconds, so the longest delay is one minute.
    constexpr CLuUserIO::CLuRange<int> kDelays{.min = 1, .max = 60000};
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        tellSettings(io);
        CLuString option;
        io.SetKeywords(0, {"On", "Off", "Delay", "Palette"});
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        if (option == "_On" || option == "_Off") {
            LuHeadsUpSettings::setDisplayOn(option == "_On");
        } else if (option == "_Palette") {
            // Palette asks for no value: it turns the present state over, so choosing it twice
            // restores it.
            LuHeadsUpSettings::setDimensionPaletteOn(!LuHeadsUpSettings::isDimensionPaletteOn());
        } else {
            // Delay is the one keyword left here; a keyword added to the list needs its own branch
            // above. Any result but kNormal leaves the stored delay alone.
            const int current = LuHeadsUpSettings::hideDelay();
            int delay = current;
            if (unlessCancelled(io.GetInt("Specify delay in milliseconds", &current, &delay, &kDelays)) ==
                LuResult::kNormal)
                LuHeadsUpSettings::setHideDelay(delay);
        }
    }
}

const CommandGroup group("Tools", {
                                      {"HEADSUP", "Heads-Up Tool Bar...",
                                       "Switches the tool bar beside a selection on or off, sets how long it waits "
                                       "before it hides, and whether it leaves room for the dimension palette; "
                                       "Enter ends it",
                                       setHeadsUp, CLuCommand::kKeepsSelection},
                                  });

} // namespace
} // namespace workbench
