// Run by the build: derives the files that images/names.txt lists from the drawings beside it, and the resource
// collection that puts them under ":/images/".

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

namespace {

/// The colours that a drawing may use, and what each becomes in the dark theme.
const std::map<QString, QString> kPalette = {
    {"#2b313a", "#dde2e9"}, // ink
    {"#ffffff", "#1c2026"}, // paper
    {"#848d99", "#949eab"}, // grey
    {"#1a6fd4", "#58a6ff"}, // blue
    {"#d3e4f9", "#2c4a70"}, // pale blue
    {"#d1383d", "#ff7b72"}, // red
    {"#2c9349", "#56d364"}, // green
    {"#e09a12", "#f2c14e"}, // amber
};

// The exception ends the run: main prints its message and returns 1.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read " + path);
    return QString::fromUtf8(file.readAll());
}

// The folder must exist already, as opening a file makes none; claim() sees to that for the
// images.
void write(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        fail("cannot write " + path);
}

QString drawingInTheme(const QString& path, bool dark)
{
    // References to ids, as in url(#fade) or href="#fade", are passed over, since they can look
    // like colours.
    static const QRegularExpression colour(R"((?<!url\(|href=")#[0-9a-fA-F]{3,8}\b)");
    QString svg = read(path);
    if (!QSvgRenderer(svg.toUtf8()).isValid())
        fail(path + " is no valid SVG");
    // The matches run over the text as it was read, while svg changes under them. Their offsets
    // still hold because each colour in the palette is as long as its dark form, 7 characters.
    for (auto matches = colour.globalMatch(svg); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const auto entry = kPalette.find(match.captured());
        // This is checked for the light theme too. The keys are lower case with six digits, so
        // #FFFFFF and #fff both fail.
        if (entry == kPalette.end())
            fail(path + ": " + match.captured() + " is not in the palette");
        if (dark)
            svg.replace(match.capturedStart(), match.capturedLength(), entry->second);
    }
    return svg;
}

// Writes images into the target folder and remembers their names. save() has to come last, as it
// lists just the names claimed by then.
class Collection {
public:
    explicit Collection(const QString& folder) : m_folder(folder) {}

    /// A side of 0 keeps the size of the drawing.
    void add(const QString& drawing, const QString& name, int side)
    {
        const QString svg = drawingInTheme(drawing, name.split('/').contains("dark"));
        if (name.endsWith(".svg"))
            return write(claim(name), svg);
        addRaster(svg, name, side, 1);
        addRaster(svg, QString(name).insert(name.lastIndexOf('.'), "@2x"), side, 2);
    }

    void save() const
    {
        // Paths in a .qrc are relative to its own folder, so the claimed names serve as they are.
        QString text = "<RCC><qresource prefix=\"/images\">\n";
        for (const QString& name : m_names)
            text += "<file>" + name.toHtmlEscaped() + "</file>\n";
        write(m_folder.filePath("LUCommandsBase.qrc"), text + "</qresource></RCC>\n");
    }

private:
    QString claim(const QString& name)
    {
        // A second image of the same name would overwrite the first.
        if (!m_names.insert(name).second)
            fail(name + " is listed twice");
        m_folder.mkpath(QFileInfo(name).path());
        return m_folder.filePath(name);
    }

    void addRaster(const QString& svg, const QString& name, int side, int scale)
    {
        QSvgRenderer renderer(svg.toUtf8());
        const QSize size = renderer.defaultSize();
        // A drawing of 24 by 12 with a side of 16 is fitted to 16 by 8, then doubled for @2x to 32
        // by 16.
        QImage image((side ? size.scaled(side, side, Qt::KeepAspectRatio) : size) * scale,
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with undefined pixels, which would show wherever the drawing paints
        // nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        if (!image.save(claim(name)))
            fail("cannot write " + name);
    }

    QDir m_folder;
    std::set<QString> m_names;
};

void makeImages(const QDir& sources, const QString& target)
{
    Collection collection(target);
    for (const QString& line : read(sources.filePath("names.txt")).split('\n')) {
        // Blanks part the words and # begins a comment, so a name holding either has it
        // percent-encoded, as %20 or %23, and is decoded only after the split.
        QStringList words = line.section('#', 0, 0).simplified().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString drawing = sources.filePath(words.takeFirst() + ".svg");
        for (const QString& word : words) {
            // A word is a name and, after a colon, a side. Without the colon the second section is
            // empty and toInt() gives 0.
            const QString name = QUrl::fromPercentEncoding(word.section(':', 0, 0).toUtf8());
            const QStringList themes = name.contains("{theme}") ? QStringList{"light", "dark"} : QStringList{""};
            for (const QString& theme : themes)
                collection.add(drawing, QString(name).replace("{theme}", theme), word.section(':', 1).toInt());
        }
    }
    collection.save();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: image_maker SOURCE_FOLDER TARGET_FOLDER\n";
        return 2;
    }
    // Set before the application is made, which picks its platform then, so that no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        makeImages(QDir(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "image_maker: " << error.what() << '\n';
        return 1;
    }
}
