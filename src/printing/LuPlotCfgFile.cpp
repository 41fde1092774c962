/*
 * Reads and writes print configurations as XML files, with one table, `kFields`, driving both
 * directions. Each entry ties an element and attribute to a member of the configuration, and
 * `readField` and `writtenField` choose the conversion by that member's type. Loading fills a
 * local configuration and passes it on when every entry has been accepted. Saving builds a new
 * document from the same table, and after success the configuration is registered with
 * `addConfig`. A new setting of a supported type needs one more entry in the table.
 */
#include "printing/LuPlotCfgMap.h"
#include "printing/LuPlotCfgXml.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <variant>

namespace {

using Config = CLuPlotCfgMap::PrintConfig;
using FieldRef = std::variant<bool*, int*, double*, CLuString*>;

// Makes an ordinary function for each member pointer, which fits the function pointer in `Field`.
// The member's type picks the alternative of `FieldRef`; a member of a type outside the four does
// not compile.
template <auto Member>
FieldRef member(Config& config)
{
    return &(config.*Member);
}

// The coordinates lie one level down, inside `m_paperImageOrigin`, where a member pointer of
// `Config` does not reach, so they have functions of their own.
FieldRef imageOriginX(Config& config)
{
    return &config.m_paperImageOrigin.x;
}

FieldRef imageOriginY(Config& config)
{
    return &config.m_paperImageOrigin.y;
}

/// Where a field lives in the file. `path` is an element below the document element, or one below that.
struct Field {
    const char* path;
    const char* attribute;
    // The pointer returned leads into the configuration passed in and is good no longer than that
    // object.
    FieldRef (*of)(Config&);
    /// A flag that only 1 sets; for the others any integer but 0 does.
    bool onlyOne = false;
    /// The values an integer may take; others would leave the plot settings with no meaning.
    std::optional<std::pair<int, int>> range = {};
};

// Entries are checked and written in this order, and those with the same path share one element.
// Range bounds are inclusive; an integer without a range, such as the number of copies, takes any
// value that parses. A changed path or attribute name makes files saved earlier read as if the
// value were missing.
const Field kFields[] = {
    {"ModelType", "Value", member<&Config::m_modelType>, true},
    {"Printer", "Name", member<&Config::m_printerName>},
    {"Paper", "Name", member<&Config::m_paperName>},
    {"Paper", "Width", member<&Config::m_paperWidth>},
    {"Paper", "Height", member<&Config::m_paperHeight>},
    {"Paper", "TopMargin", member<&Config::m_topMargin>},
    {"Paper", "RightMargin", member<&Config::m_rightMargin>},
    {"Paper", "BottomMargin", member<&Config::m_bottomMargin>},
    {"Paper", "LeftMargin", member<&Config::m_leftMargin>},
    {"Paper", "Units", member<&Config::m_paperUnits>, false, std::pair(0, 2)},
    {"Scale", "UseStdScale", member<&Config::m_useStdScale>},
    {"Scale", "Type", member<&Config::m_stdScaleType>, false, std::pair(0, int(OdDbPlotSettings::k1and1_2in_1ft))},
    {"Scale", "Scalefactor", member<&Config::m_scaleFactor>},
    {"Scale", "Numerator", member<&Config::m_numerator>},
    {"Scale", "Denominator", member<&Config::m_denominator>},
    {"Scale", "ScaleLineweights", member<&Config::m_scaleLineweights>},
    {"Printrange", "Type", member<&Config::m_plotType>, false, std::pair(0, 5)},
    {"Printrange/View", "Name", member<&Config::m_viewName>},
    {"Printrange/Window", "xMin", member<&Config::m_xMin>},
    {"Printrange/Window", "yMin", member<&Config::m_yMin>},
    {"Printrange/Window", "xMax", member<&Config::m_xMax>},
    {"Printrange/Window", "yMax", member<&Config::m_yMax>},
    {"PrintStyleTable", "Name", member<&Config::m_styleTable>},
    {"Shadedviews", "Style", member<&Config::m_shadeStyle>, false, std::pair(0, 5)},
    {"Shadedviews", "Quality", member<&Config::m_shadeQuality>, false, std::pair(0, 5)},
    {"Shadedviews", "CustomDPI", member<&Config::m_customDPI>},
    {"Orientation", "Rotation", member<&Config::m_rotation>, false, std::pair(0, 3)},
    {"Offset", "Centered", member<&Config::m_centered>},
    {"Offset", "x", member<&Config::m_originX>},
    {"Offset", "y", member<&Config::m_originY>},
    {"Offset", "pio_x", imageOriginX},
    {"Offset", "pio_y", imageOriginY},
    {"Options", "UsePrintStyles", member<&Config::m_usePrintStyles>},
    {"Options", "DisplayPrintStyles", member<&Config::m_displayPrintStyles>},
    {"Options", "UseLineWeights", member<&Config::m_useLineWeights>},
    {"Options", "PrintSheetLast", member<&Config::m_printSheetLast>},
    {"Options", "HideGeometry", member<&Config::m_hideGeometry>},
    {"Options", "PrintToFile", member<&Config::m_printToFile>},
    {"Options", "NumberOfCopies", member<&Config::m_numberOfCopies>},
};

// Free functions have no `tr`, so this one looks its texts up in the PrintConfig context.
QString tr(const char* text)
{
    return QCoreApplication::translate("PrintConfig", text);
}

// Shows the message over the main window and waits for it to be closed. It does not end the load;
// the caller returns false itself.
void refuse(const QString& text)
{
    CLuMessageBox::critical(GetLuSystemServices()->GetMainWindow(), tr("Load Print Configuration"), text,
                            QMessageBox::Ok, QMessageBox::NoButton);
}

// Walks down one step at a time: "Printrange/View" goes from the root to Printrange and on to
// View. A missing step gives a null element, whose children are null and whose attributes are
// empty, so the caller needs no check and reads an empty text.
QDomElement elementAt(const QDomElement& root, const QString& path)
{
    QDomElement element = root;
    for (const QString& step : path.split(QLatin1Char('/')))
        element = element.firstChildElement(step);
    return element;
}

/// Reads one field; a value that is missing or does not parse is zero. Answers false for a value that is out of
/// range or not finite, which the field is then left without.
bool readField(const Field& field, const QString& text, Config& config)
{
    bool parsed = false;
    return std::visit(
        [&](auto* value) {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CLuString>) {
                *value = text;
            } else if constexpr (std::is_same_v<Value, double>) {
                // "nan" and "inf" parse as numbers and are refused by the next test. A number too
                // large for a double, such as 1e999, counts as not parsed and becomes zero.
                const double number = text.toDouble(&parsed);
                if (parsed && !std::isfinite(number))
                    return false;
                *value = parsed ? number : 0.0;
            } else {
                const int number = text.toInt(&parsed, 10);
                // Zero is put in before the range test, and the ranges in the table start at 0, so
                // a missing value passes. For Paper/Units, "abc" is read as 0, while "7" lies
                // outside 0 to 2 and is refused.
                const int read = parsed ? number : 0;
                if (field.range && (read < field.range->first || read > field.range->second))
                    return false;
                // A value of 2 sets an ordinary flag but leaves ModelType off.
                if constexpr (std::is_same_v<Value, bool>)
                    *value = field.onlyOne ? read == 1 : read != 0;
                else
                    *value = read;
            }
            return true;
        },
        field.of(config));
}

// The counterpart of `readField`. The configuration is not const because the table's functions
// return pointers that can be written through; nothing is changed here. Doubles get 16 significant
// digits instead of the default six, and flags are written as 0 or 1, which suits the flag that
// only 1 sets.
QString writtenField(const Field& field, Config& config)
{
    return std::visit(
        [](auto* value) -> QString {
            using Value = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, CLuString>)
                return *value;
            else if constexpr (std::is_same_v<Value, double>)
                return QString::number(*value, 'g', 16);
            else
                return QString::number(static_cast<int>(*value));
        },
        field.of(config));
}

} // namespace

// `out` is written on success alone; after a refusal, which the user has been told of, it still
// holds what it held before.
bool CLuPlotCfgMap::loadPrintConfig(CLuString path, PrintConfig* out)
{
    const auto document = LuPlotCfgXml::Read(path);
    if (!document) {
        refuse(tr("Cannot load \"%1\".\n\nFile is not a valid print configuration file.").arg(path));
        return false;
    }
    const QDomElement root = document->documentElement();
    if (root.tagName() != QLatin1String("PrintConfiguration")) {
        refuse(tr("Can not load \"%1\". File is no valid Print Configuration file").arg(path));
        return false;
    }

    // Filled apart from `out`, so that a bad value halfway through the table leaves no half-read
    // configuration behind.
    PrintConfig config;
    for (const Field& field : kFields) {
        const QString attribute = QString::fromLatin1(field.attribute);
        const QString text = elementAt(root, QString::fromLatin1(field.path)).attribute(attribute);
        if (!readField(field, text, config)) {
            // The three texts are given to one `arg` call, which replaces the markers in a single
            // pass; with chained calls a "%2" within the path would itself be replaced. The
            // value's place is shown as, for example, Paper/Units.
            refuse(tr("Cannot load \"%1\".\n\nThe value \"%2\" of %3 is out of range.")
                       .arg(path, text, QString::fromLatin1(field.path) + QLatin1Char('/') + attribute));
            return false;
        }
    }
    // A standard scale whose factor is missing or zero gets 1.0, so that the plot does not end up
    // with a scale of nothing. Without the standard scale the factor is left as read.
    if (config.m_useStdScale && std::abs(config.m_scaleFactor) <= 1e-10)
        config.m_scaleFactor = 1.0;
    *out = config;
    return true;
}

// Loads and also registers the configuration under its path. When the load fails, nothing is
// registered.
bool CLuPlotCfgMap::loadPrintConfig(CLuString path)
{
    PrintConfig config;
    if (!loadPrintConfig(path, &config))
        return false;
    addConfig(path, config);
    return true;
}

bool CLuPlotCfgMap::savePrintConfig(CLuString target, PrintConfig config)
{
    // The target may be the name of a known configuration, whose stored path is then used, or else
    // a path itself.
    const QString path = resolved(m_configFiles.contains(target) ? m_configFiles.value(target) : QString(target));

    PrintConfig written = config;
    // The style table's "None" is a translated word from the print dialog. It is written as an
    // empty name so that the file does not depend on the language; the comparison works as long as
    // the context and text match the dialog's.
    if (written.m_styleTable == QCoreApplication::translate("CLuDlgPrint", "None"))
        written.m_styleTable.clear();

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("PrintConfiguration"));
    document.appendChild(root);
    for (const Field& field : kFields) {
        QDomElement parent = root;
        for (const QString& step : QString::fromLatin1(field.path).split(QLatin1Char('/'))) {
            // An element that is already there is used again, so the Paper entries end up as
            // attributes of one element. Loading looks at the first element of a name, so
            // attributes on a second one would be missed.
            QDomElement child = parent.firstChildElement(step);
            if (child.isNull())
                child = parent.appendChild(document.createElement(step)).toElement();
            parent = child;
        }
        parent.setAttribute(QString::fromLatin1(field.attribute), writtenField(field, written));
    }
    // When writing fails, the registered configurations stay as they were, and no message is shown
    // from here.
    if (!LuPlotCfgXml::Write(document, path))
        return false;
    // Registers the caller's configuration, in which the style table still has its "None", and not
    // the copy made for the file.
    addConfig(path, config);
    return true;
}
