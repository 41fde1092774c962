/*
 * Holds the one editor that the application shares, made on first use.
 */
#include "sdk/runtime/commands/OdEditor.h"

OdEditor* odedEditor()
{
    static OdEditor editor;
    return &editor;
}
