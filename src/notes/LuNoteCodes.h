#pragma once

#include "notes/LuTabulation.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

class OdDbDatabase;

/// The format codes of a note's contents as the note editor reads and writes them: what one code sets, and which
/// codes turn one style or paragraph into the next. The editor's reader and writer apply these to their lines and
/// glyphs; the split of the contents into codes is the drawing's own (`OdMTextTokenizer`).
namespace LuNoteCodes {

/// A real number as codes write it: at most six significant digits, no trailing zeros, "." as the decimal point and
/// an exponent below 1e-4 and from 1e6 on.
QString number(double value);
/// The same, unless six digits do not give the value back to within that share of it: then with all of its digits,
/// so that a length or a factor turned into other units is read again as it was.
QString exactNumber(double value, double tolerance = 1e-10);

/// A stack's text as an "\S" code writes it, up to the ";" that ends the code: the escapes it was read with stay, and
/// a ";" or a lone backslash at the end of its own is escaped, or it would end the stack early.
QString stackArgument(const QString& text);

// Character codes

/// What an "\H" code gives: the text size, and the factor that the next stack's size is divided by. A value that is
/// no positive number leaves the size alone and gives the factor 1, as the drawing does; "infx" and "0x" are 1x.
struct Height {
    double size = 0;
    double stackFactor = 1;
    /// An absolute size was read: the writer then writes absolute sizes too.
    bool absolute = false;
};
Height readHeight(QStringView argument, double currentSize);

/// The width factor or tracking of a "\W", "\w" or "\T" code: a positive number, or a factor of the current one with
/// an "x" after it. Anything else leaves the current one.
double readFactor(QStringView argument, double current);

/// The oblique angle of a "\Q" code in radians: degrees above 85 count from -360.
double readObliqueAngle(QStringView argument);

/// How a colour code that names no colour is read.
enum class ColorCodes {
    /// Passed over: no colour for a value that is no number or an index beyond ByLayer, as the editor reads a note.
    Checked,
    /// As a paste and the note dialog read them: the number, 0 for none, and an index from its low 16 bits.
    AsWritten,
};

/// The colour of a "\C" (by index) or "\c" (packed red, green, blue) code.
std::optional<OdCmColor> readColor(QStringView argument, bool trueColor, ColorCodes rule = ColorCodes::Checked);

/// Applies an "\f" (typeface) or "\F" (shape font file) code to the style and loads its font from the database. An
/// "\F" with a weight names a typeface and an "\f" of a ".shx" file a shape font, as the drawing reads them. False,
/// with the style unchanged, when the argument names nothing.
bool applyFont(OdGiTextStyle& style, QStringView argument, bool byFileCode, const OdDbDatabase* database);

/// The code that sets the colour: "\c" with red, green and blue packed for a true colour, else "\C" with its index;
/// nothing for a colour of neither kind.
QString colorCode(const OdCmColor& color);

/// The codes that turn the reference style and colour into these. The font is named by `fontName`.
QString characterCodes(const OdGiTextStyle& style, const OdGiTextStyle& reference, const OdCmColor& color,
                       const OdCmColor& referenceColor, bool relativeHeights,
                       const std::function<QString(const OdGiTextStyle&)>& fontName);

// Paragraph codes

/// The paragraph properties that a "\p" code writes, as the note line gives them: indents in text heights, spacing
/// and tab positions in drawing units.
struct Paragraph {
    /// Of the first line, from the left end like the left indent.
    double indent = 0;
    double left = 0;
    double right = 0;
    double spaceBefore = 0;
    double spaceAfter = 0;
    LineSpacing spacingType = kLineSpacingNone;
    double spacingValue = 0;
    int alignment = 0;
    CLuTabulationArray tabs;
};

/// Tab stops that differ by no more than 1e-10 in position, with the same kinds, are equal.
bool sameTabs(const CLuTabulationArray& a, const CLuTabulationArray& b);

/// The items of the paragraph code that turns `previous` into `line`, joined by ","; empty when nothing differs.
/// Spaces are written in `spaceUnit`s and tab positions in `tabUnit`s.
QString paragraphItems(const Paragraph& line, const Paragraph& previous, double spaceUnit, double tabUnit);

/// The items of a paragraph code, split at its commas. The drawing program writes some items without a comma after a
/// number ("l4t4" is a left indent and a tab stop), so an item's letter after a number or a "*" also begins an item;
/// an exponent stays with its number.
QStringList paragraphCodeItems(QStringView argument);

/// An indent or tab position of a paragraph code, in single precision as codes always held them; a number beyond any
/// real text, or none at all ("nan", "inf"), is 0, as the drawing takes it.
double paragraphLength(QStringView number);

/// What the "\p" codes of one contents string have read so far: the first of them decides the unit.
struct ParagraphReading {
    std::optional<bool> inTextHeights;
    double lastLeft = 0;
    double lastIndent = 0;
};

/// What one "\p" code sets, in drawing units; the indent is absolute, from the line's left end.
struct ParagraphChange {
    std::optional<double> indent;
    std::optional<double> left;
    std::optional<double> right;
    std::optional<int> alignment;
    std::optional<std::pair<LineSpacing, double>> spacing;
    std::optional<double> spaceBefore;
    std::optional<double> spaceAfter;
    std::optional<CLuTabulationArray> tabs;
};

/// Reads the items of a "\p" code. Indents and tabs are in text heights of `textHeight` when the first code of the
/// string says so with its "x"; spaces always are.
ParagraphChange readParagraph(QStringView argument, double textHeight, ParagraphReading& reading);

// Single-line text

/// Removes the pairs of "%%U", "%%O" and "%%K" toggles, in any case, that switch a line on and straight off again.
void removeCancellingToggles(QString& text);

} // namespace LuNoteCodes
