// Draws the sample: a bearing bracket in a front view and a section, in millimetres.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <iostream>

namespace {

using Point = OdGePoint2d;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kTextHeight = 3.5;

/// Draws into model space, on the layer that was named last.
class Pen {
public:
    explicit Pen(OdDbDatabase& database) : m_database(database) {}

    void addLayer(const char* name, int colorIndex, const char* linetype, int hundredthsOfMillimetre)
    {
        const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        OdCmColor color;
        color.setColorIndex(colorIndex);
        layer->setName(name);
        layer->setColor(color);
        layer->setLinetypeObjectId(m_database.findRecord(OdDb::Table::Linetype, linetype));
        layer->setLineWeight(static_cast<OdDb::LineWeight>(hundredthsOfMillimetre));
        m_database.getLayerTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(layer);
    }

    Pen& on(const char* layer)
    {
        m_database.set(OdVar::CLAYER, m_database.findRecord(OdDb::Table::Layer, layer));
        return *this;
    }

    void line(const Point& from, const Point& to)
    {
        const auto line = add<OdDbLine>();
        line->setStartPoint(OdGePoint3d(from));
        line->setEndPoint(OdGePoint3d(to));
    }

    void circle(const Point& center, double radius)
    {
        const auto circle = add<OdDbCircle>();
        circle->setCenter(OdGePoint3d(center));
        circle->setRadius(radius);
    }

    OdDbPolylinePtr polyline(const OdGePoint2dArray& points, bool closed)
    {
        const auto polyline = add<OdDbPolyline>();
        for (const Point& point : points)
            polyline->addVertexAt(polyline->numVerts(), point);
        polyline->setClosed(closed);
        return polyline;
    }

    /// The outline of a cut face, and its hatching.
    void cutFace(const OdGePoint2dArray& outline)
    {
        constexpr double kAngle = kQuarterTurn / 2;
        constexpr double kSpacing = 2.5;

        on("Outline").polyline(outline, true);
        const auto hatch = on("Hatching").add<OdDbHatch>();
        hatch->appendLoop(OdDbHatch::kPolyline, outline, {});
        const OdGeVector2d across(-std::sin(kAngle) * kSpacing, std::cos(kAngle) * kSpacing);
        hatch->setPattern(OdDbHatch::kUserDefined, "_USER", kAngle, kSpacing, {{.angle = kAngle, .offset = across}});
    }

    OdDbTextPtr text(const Point& at, const char* words, double height = kTextHeight)
    {
        const auto text = add<OdDbText>();
        text->setPosition(OdGePoint3d(at));
        text->setHeight(height);
        text->setTextString(words);
        return text;
    }

    void centeredText(const Point& at, const char* words, double height = kTextHeight, double rotation = 0)
    {
        const OdDbTextPtr centered = text(at, words, height);
        centered->setRotation(rotation);
        centered->setHorizontalMode(OdDb::kTextCenter);
        centered->setAlignmentPoint(OdGePoint3d(at));
    }

    void arrow(const Point& tip, const Point& tail)
    {
        polyline({tip, tip + (tail - tip).normal() * 3, tail}, false)->setWidthsAt(0, 0, 1);
    }

    /// From left to right or from bottom to top, with its line `offset` away from the two points.
    void measure(const Point& from, const Point& to, const OdGeVector2d& offset, const char* words)
    {
        for (const Point& end : {from, to})
            line(end + offset.normal(), end + offset + offset.normal() * 2);
        const Point middle = from + (to - from) / 2 + offset;
        arrow(from + offset, middle);
        arrow(to + offset, middle);
        centeredText(middle + (to - from).normal().perpVector() * 1.2, words, kTextHeight, (to - from).angle());
    }

    void note(const Point& tip, const Point& knee, double shelf, const char* words)
    {
        arrow(tip, knee);
        line(knee, knee + OdGeVector2d(shelf, 0));
        centeredText(knee + OdGeVector2d(shelf / 2, 1.2), words);
    }

private:
    template <class Entity>
    OdSmartPtr<Entity> add()
    {
        const auto entity = Entity::createObject();
        m_database.getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
        return entity;
    }

    OdDbDatabase& m_database;
};

/// The bore's axis is 65 above the origin, which is the middle of the foot's underside.
Point onBoss(double radius, double angle)
{
    return {radius * std::cos(angle), 65 + radius * std::sin(angle)};
}

void drawFrontView(Pen& pen)
{
    const Point axis = onBoss(0, 0);
    const double quarterRound = std::tan(kQuarterTurn / 4);

    const OdDbPolylinePtr foot = pen.on("Outline").polyline(
        {{-65, 0}, {-25, 0}, {-22, 3}, {22, 3}, {25, 0}, {65, 0}, {65, 8}, {61, 12}, {-61, 12}, {-65, 8}}, true);
    foot->setBulgeAt(1, -quarterRound);
    foot->setBulgeAt(3, -quarterRound);
    foot->setBulgeAt(6, quarterRound);
    foot->setBulgeAt(8, quarterRound);
    for (const double radius : {28.0, 15.5, 14.0})
        pen.circle(axis, radius);
    for (int hole = 0; hole < 6; ++hole)
        pen.circle(onBoss(21.5, hole * std::numbers::pi / 3), 2.5);

    for (const double side : {-1, 1}) {
        const Point root(side * 40, 12);
        const double tangent = (root - axis).angle() + side * std::acos(28 / root.distanceTo(axis));
        pen.on("Outline").line(root, onBoss(28, tangent));
        pen.line({side * 4, 12}, onBoss(28, -std::acos(side * 4 / 28)));
        pen.on("Hidden").line({side * 47.5, 0}, {side * 47.5, 12});
        pen.line({side * 56.5, 0}, {side * 56.5, 12});
        pen.on("Centers").line({side * 52, -4}, {side * 52, 17});
    }
    pen.line({0, -5}, {0, 100});
    pen.line({-35, 65}, {35, 65});
    pen.circle(axis, 21.5);

    pen.on("Measures").measure({-52, -4}, {52, -4}, {0, -8}, "104");
    pen.measure({-65, 0}, {65, 0}, {0, -21}, "130");
    pen.measure({-65, 0}, {-65, 65}, {-12, 0}, "65 %%p0.05");
    pen.line({-66, 65}, {-37, 65});
    pen.measure({65, 0}, {65, 12}, {10, 0}, "12");
    pen.note(onBoss(24, std::numbers::pi / 3), {24, 101}, 40, "6 x %%c5 on %%c43");
    pen.note(onBoss(28, 2.4), {-35, 97}, -14, "R28");
    pen.note({54, 12}, {62, 32}, 18, "2 x %%c9");
    pen.on("Notes").centeredText({0, 103}, "A", 5);
}

void drawSection(Pen& pen)
{
    pen.cutFace({{125, 79}, {125, 93}, {157, 93}, {157, 80.5}, {155.5, 79}});
    pen.cutFace({{125, 3},
                 {175, 3},
                 {175, 12},
                 {139, 12},
                 {135, 16},
                 {135, 37},
                 {157, 37},
                 {157, 49.5},
                 {155.5, 51},
                 {125, 51}});
    pen.on("Outline").polyline({{125, 3}, {125, 0}, {175, 0}, {175, 3}}, false);
    pen.line({125, 51}, {125, 79});
    pen.line({155.5, 51}, {155.5, 79});
    pen.line({157, 49.5}, {157, 80.5});
    pen.line({154, 37}, {171, 12});
    pen.on("Centers").line({119, 65}, {163, 65});

    pen.on("Measures").measure({125, 93}, {157, 93}, {0, 8}, "32");
    pen.measure({125, 0}, {175, 0}, {0, -12}, "50");
    pen.measure({157, 51}, {157, 79}, {14, 0}, "%%c28 H7");
    pen.measure({125, 37}, {125, 93}, {-13, 0}, "%%c56");
    pen.on("Notes").centeredText({150, -24}, "SECTION A", 5);
}

void drawFrame(Pen& pen)
{
    pen.on("Frame").polyline({{-100, -60}, {210, -60}, {210, 120}, {-100, 120}}, true)->setConstantWidth(0.6);
    pen.polyline({{90, -60}, {90, -34}, {210, -34}}, false);
    pen.line({90, -48}, {210, -48});
    for (const double x : {135, 165})
        pen.line({x, -60}, {x, -48});

    pen.on("Notes").centeredText({150, -44}, "BEARING BRACKET", 6);
    pen.text({93, -55.5}, "Cast iron", 3);
    pen.text({138, -55.5}, "Scale 1:1", 3);
    pen.text({168, -55.5}, "Drawing B-104", 3);
    pen.text({-94, -42}, "Dimensions in millimetres.", 3);
    pen.text({-94, -48}, "Break all sharp edges.", 3);
    pen.text({-94, -54}, "Machine the foot and the bore in one setting.", 3);
}

/// The drawing opens showing the whole sheet, a little apart from the window's edges: its height fits, and it is
/// wider than high, as windows are.
void showSheet(OdDbDatabase& database)
{
    constexpr OdGePoint2d kSheetCentre(55, 30);
    constexpr double kSheetHeight = 180;
    constexpr double kMargin = 1.05;
    const OdDbViewportTableRecordPtr view =
        database.activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
    view->setViewCenter(kSheetCentre);
    view->setViewHeight(kSheetHeight * kMargin);
}

/// The header variables that a save stamps anew: the times of creation and of the save, and the drawing's ids.
constexpr const char* kSaveStamps[] = {"$TDCREATE",  "$TDUCREATE",       "$TDUPDATE",
                                       "$TDUUPDATE", "$FINGERPRINTGUID", "$VERSIONGUID"};

/// Whether two DXF texts hold the same drawing, the values of the save stamps apart: in the header, a variable's name
/// is followed by the group code of its value and then the value.
bool sameDrawing(const QByteArray& one, const QByteArray& other)
{
    const QList<QByteArray> lines = one.split('\n');
    const QList<QByteArray> otherLines = other.split('\n');
    if (lines.size() != otherLines.size())
        return false;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (lines[line] != otherLines[line])
            return false;
        const QByteArray name = lines[line].trimmed();
        if (std::ranges::any_of(kSaveStamps, [&](const char* stamp) { return name == stamp; }))
            line += 2;
    }
    return true;
}

/// Writes the drawing unless the file holds it already, so that drawing the sample again leaves it as it is until
/// what is drawn changes.
void writeUnlessSame(OdDbDatabase& database, const QString& path)
{
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    database.writeFile(drawn, OdDb::kDxf, OdDb::kDwgR2018);
    if (QFile old(path); old.open(QIODevice::ReadOnly) && sameDrawing(old.readAll(), drawn.data()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(drawn.data()) != drawn.data().size() || !file.commit())
        throw OdError(eCannotWriteFile, QString("%1 cannot be written: %2").arg(path, file.errorString()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: draw_bracket LINETYPES.lin OUT.dxf\n";
        return EXIT_FAILURE;
    }
    // Centring a text measures it, which takes fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize(OdDb::kMetric);
    database->loadLineTypeFile("CENTER,HIDDEN", argv[1]);
    database->set(OdVar::LTSCALE, 0.3);
    database->set(OdVar::LUPREC, 2);

    Pen pen(*database);
    pen.addLayer("Outline", 7, "Continuous", 50);
    pen.addLayer("Hidden", 40, "HIDDEN", 25);
    pen.addLayer("Centers", 11, "CENTER", 18);
    pen.addLayer("Hatching", 153, "Continuous", 18);
    pen.addLayer("Measures", 111, "Continuous", 18);
    pen.addLayer("Notes", 7, "Continuous", 25);
    pen.addLayer("Frame", 8, "Continuous", 35);
    drawFrontView(pen);
    drawSection(pen);
    drawFrame(pen);
    pen.on("Outline");
    showSheet(*database);
    try {
        writeUnlessSame(*database, argv[2]);
    } catch (const OdError& error) {
        std::cerr << error.description().toStdString() << '\n';
        return EXIT_FAILURE;
    }
}
