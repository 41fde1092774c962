/*
 * Goes through the text styles of a drawing and opens a font chooser for each TrueType font that
 * cannot be found, registering the chosen file as its substitute. The test for a missing font
 * yields a name or an empty string, and empty means there is nothing to ask. The names asked about
 * are shared by all calls, so a second drawing with the same font opens no dialog.
 */
#include "workbench/host/MissingFonts.h"

#include "dialogs/fonts/LuDlgFontStyle.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdFontSubstitutes.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <QSet>

namespace workbench {
namespace {

/// The name by which a style names its TrueType font; empty for a shape font.
QString trueTypeNameOf(const OdDbTextStyleTableRecord& style)
{
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style.font(typeface, bold, italic, charset, pitch);
    OdTtfDescriptor described(typeface, bold, italic, charset, pitch);
    described.setFileName(style.fileName());
    if (described.isShapeFont() || odIsFontInstalled(described))
        return {};
    // A style may name only a file and no typeface; the file name then identifies the font.
    return typeface.isEmpty() ? QString(style.fileName()) : QString(typeface);
}

} // namespace

void askForMissingFonts(const OdDbDatabase& database)
{
    // Asked about already, whatever the answer.
    static QSet<QString> asked;
    const auto styles = database.getTextStyleTableId().openAs<OdDbSymbolTable>();
    if (!styles)
        return;
    for (const OdDbObjectId id : styles->recordIds()) {
        const auto style = id.openAs<OdDbTextStyleTableRecord>();
        const QString missing = style ? trueTypeNameOf(*style) : QString();
        if (missing.isEmpty() || asked.contains(missing.toLower()))
            continue;
        // In lower case, so that Arial and ARIAL are one question.
        asked.insert(missing.toLower());
        CLuDlgFontStyle chooser(LuFonts::kTrueType, missing, GetLuSystemServices()->GetMainWindow());
        chooser.disableBrowse();
        // Cancelling, or accepting without a file, registers no substitute.
        if (chooser.exec() == QDialog::Accepted && !chooser.getSelectedFile().isEmpty())
            odSetFontSubstitute(missing, chooser.getSelectedFile());
    }
}

} // namespace workbench
