/*
 * Colours the application from one of two fixed sets, chosen by whether the system services report
 * a dark theme. The same set feeds the palette, the style sheets, whose @names are replaced by
 * colours, and the SVG icons, whose light colours are exchanged for the theme's. Icons are kept
 * once drawn, under a key that includes their colours, so a change of theme draws new ones; an
 * icon already handed out keeps its old colours.
 */
#include "workbench/host/Theme.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuStyleSheets.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace workbench {
namespace {

// Kept as text because the values are also pasted into style sheets and SVG sources, not only
// turned into QColor.
struct Colors {
    const char* window;
    const char* base;
    const char* button;
    const char* border;
    const char* text;
    const char* quietText;
    const char* accent;
    const char* accentWash;
};

/// The icons are drawn in its text and accent colours.
constexpr Colors kLight{"#eef0f3", "#ffffff", "#f7f8fa", "#c6cbd3", "#2b313a", "#68717d", "#1a6fd4", "#d3e4f9"};
constexpr Colors kDark{"#30363f", "#1c2026", "#3c434e", "#171a1f", "#dde2e9", "#949eab", "#58a6ff", "#2c4a70"};

// A new @name in a sheet needs a field in Colors and a replacement in inColors, or it stays in the
// sheet as written.
constexpr const char* kStyleSheet = R"(
    QToolBar { border: none; border-bottom: 1px solid @border; padding: 3px 4px; spacing: 1px; background: @window; }
    QToolBar::separator { width: 1px; margin: 5px 6px; background: @border; }
    QSplitter#panes::handle { background: @border; }
    QTabBar#drawings::tab, QTabBar#layouts::tab { border: none; color: @quietText; padding: 5px 14px; }
    QTabBar#drawings::tab:hover, QTabBar#layouts::tab:hover { color: @text; }
    QTabBar#drawings::tab:selected { color: @text; background: @base; border-top: 2px solid @accent; }
    QTabBar#layouts::tab:selected { color: @text; background: @base; border-bottom: 2px solid @accent; }
    QTabBar#drawings::close-button { image: url(:/workbench/cross.svg); }
    QPlainTextEdit#history { color: @quietText; background: @window; padding-left: 4px; }
    QFrame#inputLine { background: @base; border-top: 1px solid @border; border-bottom: 1px solid @border; }
    QLabel#prompt { color: @accent; }
    QStatusBar::item { border: none; }
    QStatusBar QLabel { padding: 0 10px; }
    QStatusBar QToolButton { border: none; border-radius: 3px; padding: 2px 6px; color: @quietText; }
    QStatusBar QToolButton:hover { background: @button; }
    QStatusBar QToolButton:checked { background: @accentWash; color: @text; }
)";

/// The sheets of the library's windows that ask for the application's look by their object names.
constexpr std::pair<const char*, const char*> kWindowSheets[] = {
    {"CLuQtWidgetDimPallet", R"(
        QTextEdit, QComboBox { background: @base; border: 1px solid @border; border-radius: 2px; }
        QTextEdit:focus, QComboBox:focus { border-color: @accent; }
    )"},
    {"NoteToolbar", R"(
        QComboBox, QAbstractSpinBox { background: @base; border: 1px solid @border; border-radius: 2px; }
        QComboBox:focus, QAbstractSpinBox:focus { border-color: @accent; }
    )"},
};

// Asks the services at each call, so the next icon or applyTheme follows a changed theme.
const Colors& currentColors()
{
    return GetLuSystemServices()->IsDarkTheme() ? kDark : kLight;
}

QPalette paletteOf(const Colors& colors)
{
    QPalette palette(QColor(colors.button), QColor(colors.window));
    // The first call sets the role for all colour groups, the second then overrides the disabled
    // one; in the other order the quiet colour would be lost.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, colors.text);
        palette.setColor(QPalette::Disabled, role, colors.quietText);
    }
    palette.setColor(QPalette::Base, colors.base);
    palette.setColor(QPalette::ToolTipBase, colors.base);
    palette.setColor(QPalette::AlternateBase, colors.window);
    palette.setColor(QPalette::PlaceholderText, colors.quietText);
    palette.setColor(QPalette::Link, colors.accent);
    // Both themes select with the light theme's darker accent, since the selected text is white in
    // both.
    palette.setColor(QPalette::Highlight, kLight.accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QString inColors(QString sheet, const Colors& colors)
{
    sheet.replace("@window", colors.window).replace("@base", colors.base).replace("@button", colors.button);
    sheet.replace("@border", colors.border).replace("@text", colors.text).replace("@quietText", colors.quietText);
    // The longer name goes first: replacing @accent before it would turn @accentWash into
    // "#1a6fd4Wash" in the light theme.
    return sheet.replace("@accentWash", colors.accentWash).replace("@accent", colors.accent);
}

} // namespace

void applyTheme()
{
    const Colors& colors = currentColors();
    // The old sheet is taken off before style and palette change, and the new one goes on over the
    // finished palette.
    qApp->setStyleSheet({});
    QApplication::setStyle("Fusion");
    QApplication::setPalette(paletteOf(colors));
    qApp->setStyleSheet(inColors(kStyleSheet, colors));
    for (const auto& [objectName, sheet] : kWindowSheets)
        CLuApplicationStyleSheets::Instance().Set(objectName, inColors(sheet, colors));
}

QIcon themedIcon(const QString& name)
{
    // Every window asks for the same icons, and drawing them took longer than the rest of its start: each is drawn
    // once for the colours of a theme. The application's end lets go of them, while pixmaps can still be freed.
    static QHash<QString, QIcon> drawn;
    const Colors& colors = currentColors();
    // The two colours that the drawing depends on are part of the key, so light and dark versions
    // of one name lie side by side.
    const QString key = name + '/' + colors.text + colors.accent;
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;

    QFile file(":/workbench/" + name + ".svg");
    // A missing picture is not remembered: each request for it tries the file again.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Matches the exact text, so a picture must write #2b313a and #1a6fd4 just so to follow the
    // theme; its other colours stay the same in both.
    QSvgRenderer picture(file.readAll().replace(kLight.text, colors.text).replace(kLight.accent, colors.accent));

    QIcon icon;
    for (const int side : {16, 24, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        // Painting must end before the pixmap is given to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    // True only before an insertion into an empty table, so the clean-up is registered with the
    // first icon and not again for each later one.
    if (drawn.isEmpty())
        qAddPostRoutine([] { drawn.clear(); });
    drawn.insert(key, icon);
    return icon;
}

} // namespace workbench
