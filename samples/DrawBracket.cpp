// Draws the sample: a bearing bracket in a front view and a section, in millimetres, measured by dimensions tied to
// its geometry, with a note whose field reads the bore, and a sheet that shows both views at two scales beside a parts
// table whose total is a formula. The annotation is made through the library and the host's own functions, as a
// command would make it.

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "layouts/LuLayoutControl.h"
#include "layouts/LuViewportCreator.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuTableUtils.h"
#include "workbench/commands/DimensionAssociations.h"
#include "workbench/host/Host.h"
#include "workbench/host/Placing.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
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

    OdDbLinePtr line(const Point& from, const Point& to)
    {
        const auto line = add<OdDbLine>();
        line->setStartPoint(OdGePoint3d(from));
        line->setEndPoint(OdGePoint3d(to));
        return line;
    }

    OdDbCirclePtr circle(const Point& center, double radius)
    {
        const auto circle = add<OdDbCircle>();
        circle->setCenter(OdGePoint3d(center));
        circle->setRadius(radius);
        return circle;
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
    OdDbPolylinePtr cutFace(const OdGePoint2dArray& outline)
    {
        constexpr double kAngle = kQuarterTurn / 2;
        constexpr double kSpacing = 2.5;

        const OdDbPolylinePtr edge = on("Outline").polyline(outline, true);
        const auto hatch = on("Hatching").add<OdDbHatch>();
        hatch->appendLoop(OdDbHatch::kPolyline, outline, {});
        const OdGeVector2d across(-std::sin(kAngle) * kSpacing, std::cos(kAngle) * kSpacing);
        hatch->setPattern(OdDbHatch::kUserDefined, "_USER", kAngle, kSpacing, {{.angle = kAngle, .offset = across}});
        return edge;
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

/// What the dimensions of the front view measure.
struct FrontView {
    /// Its vertices run counter-clockwise from the left end of the underside; the 5th is its right end.
    OdDbPolylinePtr foot;
    OdDbCirclePtr boss;
    OdDbCirclePtr bore;
    /// The hole at 60 degrees of the six on the pitch circle.
    OdDbCirclePtr hole;
    /// The axes of the two holes in the foot, from below.
    std::array<OdDbLinePtr, 2> footHoleAxes;
};

FrontView drawFrontView(Pen& pen)
{
    FrontView view;
    const Point axis = onBoss(0, 0);
    const double quarterRound = std::tan(kQuarterTurn / 4);

    view.foot = pen.on("Outline").polyline(
        {{-65, 0}, {-25, 0}, {-22, 3}, {22, 3}, {25, 0}, {65, 0}, {65, 8}, {61, 12}, {-61, 12}, {-65, 8}}, true);
    view.foot->setBulgeAt(1, -quarterRound);
    view.foot->setBulgeAt(3, -quarterRound);
    view.foot->setBulgeAt(6, quarterRound);
    view.foot->setBulgeAt(8, quarterRound);
    view.boss = pen.circle(axis, 28);
    pen.circle(axis, 15.5);
    view.bore = pen.circle(axis, 14);
    for (int hole = 0; hole < 6; ++hole) {
        const OdDbCirclePtr made = pen.circle(onBoss(21.5, hole * std::numbers::pi / 3), 2.5);
        if (hole == 1)
            view.hole = made;
    }

    for (const double side : {-1, 1}) {
        const Point root(side * 40, 12);
        const double tangent = (root - axis).angle() + side * std::acos(28 / root.distanceTo(axis));
        pen.on("Outline").line(root, onBoss(28, tangent));
        pen.line({side * 4, 12}, onBoss(28, -std::acos(side * 4 / 28)));
        pen.on("Hidden").line({side * 47.5, 0}, {side * 47.5, 12});
        pen.line({side * 56.5, 0}, {side * 56.5, 12});
        view.footHoleAxes[side < 0 ? 0 : 1] = pen.on("Centers").line({side * 52, -4}, {side * 52, 17});
    }
    pen.line({0, -5}, {0, 100});
    pen.line({-35, 65}, {35, 65});
    pen.circle(axis, 21.5);

    pen.on("Measures").note({54, 12}, {62, 32}, 18, "2 x %%c9");
    pen.on("Notes").centeredText({0, 103}, "A", 5);
    return view;
}

/// What the dimensions of the section measure.
struct Section {
    /// From its lower left corner, clockwise: the 2nd and 3rd vertices are its upper corners.
    OdDbPolylinePtr cap;
    /// From its lower left corner, counter-clockwise: the 6th vertex is the lower edge of the bore.
    OdDbPolylinePtr body;
    /// The foot's underside, whose 2nd and 3rd vertices are its ends.
    OdDbPolylinePtr underside;
    /// The left wall of the bore.
    OdDbLinePtr bore;
};

Section drawSection(Pen& pen)
{
    Section section;
    section.cap = pen.cutFace({{125, 79}, {125, 93}, {157, 93}, {157, 80.5}, {155.5, 79}});
    section.body = pen.cutFace({{125, 3},
                                {175, 3},
                                {175, 12},
                                {139, 12},
                                {135, 16},
                                {135, 37},
                                {157, 37},
                                {157, 49.5},
                                {155.5, 51},
                                {125, 51}});
    section.underside = pen.on("Outline").polyline({{125, 3}, {125, 0}, {175, 0}, {175, 3}}, false);
    pen.line({125, 51}, {125, 79});
    section.bore = pen.line({155.5, 51}, {155.5, 79});
    pen.line({157, 49.5}, {157, 80.5});
    pen.line({154, 37}, {171, 12});
    pen.on("Centers").line({119, 65}, {163, 65});
    pen.on("Notes").centeredText({150, -24}, "SECTION A", 5);
    return section;
}

/// The cells of the parts list, a row a line; the last row's mass is the sum of those above it.
constexpr std::array<std::array<const char*, 4>, 5> kParts = {{
    {"Item", "Part", "Qty", "Mass (kg)"},
    {"1", "Bracket, cast iron", "1", "2.40"},
    {"2", "Bush, bronze", "1", "0.35"},
    {"3", "Screw M8 x 25", "2", "0.04"},
    {"", "Total", "", "=Sum(D3:D5)"},
}};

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
}

/// The dimension style of the sample: the metric one with the sizes of a drawing printed at full size.
void addDimensionStyle(CLuDatabase& database)
{
    const OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    database.getDimstyleData(style);
    style->setName("Bracket");
    style->setDimtxt(kTextHeight);
    style->setDimasz(3);
    style->setDimexo(1);
    style->setDimexe(2);
    style->setDimgap(1);
    style->setDimdec(0);
    const OdDbObjectId id = database.getDimStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(style);
    database.set(OdVar::DIMSTYLE, id);
    database.setDimstyleData(style);
}

/// Dimensions made as the dimension commands make them, each tied to the geometry of its points.
class Measurer {
public:
    /// A point of a dimension on geometry, as an object snap would have found it.
    struct Tie {
        OdDb::OsnapMode mode;
        OdDbObjectId entity;
        OdGePoint3d point;
    };

    explicit Measurer(CLuDocument& document) : m_document(document) {}

    /// A horizontal or vertical distance; "<>" in `text` stands for the measurement.
    void linear(const Tie& first, const Tie& second, const Point& dimensionLine, double rotation,
                const char* text = nullptr)
    {
        workbench::DimensionAssociations ties(&m_document);
        ties.recordPoint(0, first.mode, first.entity, first.point);
        ties.recordPoint(1, second.mode, second.entity, second.point);
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point(first.point);
        dimension->setXLine2Point(second.point);
        dimension->setDimLinePoint(OdGePoint3d(dimensionLine));
        dimension->setRotation(rotation);
        place(*dimension, ties, text);
    }

    /// The radius or diameter of a circle, its text at a point outside it.
    void circle(const OdDbCircle& circle, bool diameter, const Point& textAt, const char* text = nullptr)
    {
        const OdGePoint3d center = circle.center();
        const OdGeVector3d along = (OdGePoint3d(textAt) - center).normal();
        const OdGePoint3d chord = center + along * circle.radius();
        workbench::DimensionAssociations ties(&m_document);
        ties.recordPoint(0, OdDb::kOsModeNear, circle.objectId(), chord);
        ties.recordPoint(1, OdDb::kOsModeCen, circle.objectId(), center);
        OdDbDimensionPtr dimension;
        if (diameter) {
            const OdDbDiametricDimensionPtr made = OdDbDiametricDimension::createObject();
            made->setChordPoint(chord);
            made->setFarChordPoint(center - along * circle.radius());
            dimension = made;
        } else {
            const OdDbRadialDimensionPtr made = OdDbRadialDimension::createObject();
            made->setCenter(center);
            made->setChordPoint(chord);
            dimension = made;
        }
        dimension->setTextPosition(OdGePoint3d(textAt));
        dimension->useSetTextPosition();
        place(*dimension, ties, text);
    }

private:
    void place(OdDbDimension& dimension, const workbench::DimensionAssociations& ties, const char* text)
    {
        CLuDatabase& database = *m_document.GetDatabase();
        if (text)
            dimension.setDimensionText(text);
        const OdDbObjectId id = database.AppendToActiveBlock(&dimension);
        workbench::takeDimensionVariablesOf(database, dimension);
        if (ties.attachTo(id).isNull())
            throw OdError(eInvalidInput, "A dimension of the sample is tied to nothing.");
    }

    CLuDocument& m_document;
};

using Tie = Measurer::Tie;

/// A vertex of a polyline, as the end of the segment that it ends.
Tie vertexOf(const OdDbPolyline& polyline, int vertex)
{
    OdGePoint3d point;
    polyline.getPointAt(vertex, point);
    return {OdDb::kOsModeEnd, polyline.objectId(), point};
}

Tie startOf(const OdDbLine& line)
{
    return {OdDb::kOsModeStart, line.objectId(), line.startPoint()};
}

Tie endOf(const OdDbLine& line)
{
    return {OdDb::kOsModeEnd, line.objectId(), line.endPoint()};
}

void measureFrontView(Measurer& measure, const FrontView& view)
{
    measure.linear(startOf(*view.footHoleAxes[0]), startOf(*view.footHoleAxes[1]), {0, -12}, 0);
    measure.linear(vertexOf(*view.foot, 0), vertexOf(*view.foot, 5), {0, -25}, 0);
    measure.linear(vertexOf(*view.foot, 0), {OdDb::kOsModeCen, view.bore->objectId(), view.bore->center()}, {-77, 30},
                   kQuarterTurn, "<> %%p0.05");
    measure.linear(vertexOf(*view.foot, 5), vertexOf(*view.foot, 7), {75, 6}, kQuarterTurn);
    measure.circle(*view.boss, false, {-36, 100});
    measure.circle(*view.hole, true, {40, 104}, "6 x <> on %%c43");
}

void measureSection(Measurer& measure, const Section& section)
{
    measure.linear(vertexOf(*section.cap, 1), vertexOf(*section.cap, 2), {141, 101}, 0);
    measure.linear(vertexOf(*section.underside, 1), vertexOf(*section.underside, 2), {150, -12}, 0);
    measure.linear(startOf(*section.bore), endOf(*section.bore), {171, 65}, kQuarterTurn, "%%c<> H7");
    measure.linear(vertexOf(*section.body, 5), vertexOf(*section.cap, 1), {112, 65}, kQuarterTurn, "%%c<>");
}

/// The general notes, the last of which reads the diameter of the bore from the drawing.
void addNotes(CLuDatabase& database, const FrontView& view)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(&database);
    note->setLayer(database.findRecord(OdDb::Table::Layer, "Notes"));
    note->setLocation({-94, -38, 0});
    note->setTextHeight(3);
    note->setWidth(120);
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(
        QString(R"(Dimensions in millimetres.\PBreak all sharp edges.\PMachine the foot and the bore )"
                R"(in one setting.\PBore %<\AcObjProp Object(%<\_ObjId %1>%).Diameter \f "%lu2%pr0">% H7.)")
            .arg(view.bore->objectId().getHandle().value()),
        OdDbField::kTextField);
    note->setField("TEXT", field);
    oddbEvaluateFields({database.AppendToActiveBlock(note)}, OdDbField::kOnDemand);
}

/// The parts list, on the sheet: a title over a header and a row a part, the total mass summed by a formula.
void addPartsList(CLuDatabase& database, const OdGePoint3d& topLeft)
{
    constexpr std::array kColumnWidths = {14.0, 56.0, 14.0, 36.0};
    if (OdDbTableStyle::drawingHasNone(database))
        database.set(OdVar::CTABLESTYLE, OdDbTableStyle::addStandard(database));
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(&database);
    table->setPosition(topLeft);
    table->setSize(1 + int(kParts.size()), int(kColumnWidths.size()));
    for (int column = 0; column < int(kColumnWidths.size()); ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->mergeCells(0, 0, 0, int(kColumnWidths.size()) - 1);
    table->setTextString(0, 0, 0, "PARTS");
    database.AppendToActiveBlock(table);
    for (int row = 0; row < int(kParts.size()); ++row) {
        for (int column = 0; column < int(kColumnWidths.size()); ++column) {
            const OdString text = kParts[row][column];
            if (text.startsWith("="))
                CLuTableUtils::SetFormula(table, row + 1, column, text, nullptr);
            else
                table->setTextString(row + 1, column, 0, text);
        }
    }
}

/// The viewports of the current sheet that show the model, in their order.
std::vector<OdDbViewportPtr> viewportsOf(const CLuDatabase& database)
{
    std::vector<OdDbViewportPtr> viewports;
    const OdDbBlockTableRecordPtr sheet = database.GetActiveBlockId().openAs<OdDbBlockTableRecord>();
    for (const OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step()) {
        if (const OdDbViewportPtr viewport = OdDbViewport::cast(it->entity()); viewport && !viewport->isOverall())
            viewports.push_back(viewport);
    }
    return viewports;
}

/// A sheet of A3 with the front view at full size and the bore of the section at twice its size, beside the parts
/// list. The frames stop short of the title block and take in every text and dimension that they reach. The model
/// stays current.
void addSheet(CLuDocument& document)
{
    struct Window {
        OdGePoint3d firstCorner;
        OdGePoint3d secondCorner;
        OdGePoint2d modelCentre;
        double scale;
    };
    constexpr std::array kWindows = {Window{{15, 60, 0}, {205, 250, 0}, {-10, 35}, 1},
                                     Window{{235, 120, 0}, {405, 270, 0}, {146, 69}, 2}};
    const CLuString name = "Bracket";
    CLuDatabase* database = document.GetDatabase();
    CLuUserIO* io = document.GetUserIO();
    if (CLuLayoutControl::DoNew(io, database, &name, false) != LuResult::kNormal ||
        CLuLayoutControl::DoActivate(io, database, &name, false) != LuResult::kNormal)
        throw OdError(eInvalidInput, "The sheet of the sample cannot be made.");
    // The sheet came with a viewport of the whole model, which becomes the first.
    std::vector<OdDbViewportPtr> viewports = viewportsOf(*database);
    for (std::size_t made = viewports.size(); made < kWindows.size(); ++made) {
        OdGePoint3d first = kWindows[made].firstCorner;
        OdGePoint3d second = kWindows[made].secondCorner;
        if (!CLuViewportCreator(false).CreateRectangularViewport(&document, 0, false, first, second))
            throw OdError(eInvalidInput, "A viewport of the sample cannot be made.");
        viewports = viewportsOf(*database);
    }
    for (std::size_t at = 0; at < kWindows.size(); ++at) {
        const Window& window = kWindows[at];
        const OdDbViewportPtr& viewport = viewports[at];
        viewport->upgradeOpen();
        viewport->setCenterPoint(window.firstCorner + (window.secondCorner - window.firstCorner) / 2);
        viewport->setWidth(window.secondCorner.x - window.firstCorner.x);
        viewport->setHeight(window.secondCorner.y - window.firstCorner.y);
        viewport->setViewCenter(window.modelCentre);
        viewport->setCustomScale(window.scale);
    }
    addPartsList(*database, {240, 100, 0});
    const CLuString model = "Model";
    CLuLayoutControl::DoActivate(io, database, &model, false);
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

/// Draws the sample and writes it, unless the file holds it already.
void drawSample(const char* linetypes, const QString& path)
{
    const OdSmartPtr<CLuDatabase> database = CLuDatabase::Create(OdDb::kMetric);
    database->loadLineTypeFile("CENTER,HIDDEN", linetypes);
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
    const FrontView front = drawFrontView(pen);
    const Section section = drawSection(pen);
    drawFrame(pen);

    // The host publishes the properties that the note's field reads.
    const workbench::Host host;
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(database);
    addDimensionStyle(*database);
    pen.on("Measures");
    Measurer measure(*document);
    measureFrontView(measure, front);
    measureSection(measure, section);
    pen.on("Notes");
    addNotes(*database, front);
    addSheet(*document);
    pen.on("Outline");
    showSheet(*database);
    writeUnlessSame(*database, path);
    documents->CloseDocument(document);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: draw_bracket LINETYPES.lin OUT.dxf\n";
        return EXIT_FAILURE;
    }
    // Centring a text measures it, which takes fonts; the library's sheets and viewports take widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    try {
        drawSample(argv[1], argv[2]);
    } catch (const OdError& error) {
        std::cerr << error.description().toStdString() << '\n';
        return EXIT_FAILURE;
    }
}
