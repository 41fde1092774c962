/*
 * Composes a DXF text that holds one table twice: as an entity in record, and as a linked content
 * object in content, with an optional geometry object. The pieces are strings of alternating group
 * codes and values parted by bars, which file joins and turns into lines. The handles written in
 * the pieces link them, so a handle changed in one place must be changed in the others.
 */
#include "support/sdk/ForeignTable.h"

QByteArray ForeignTable::record() const
{
    QByteArray groups = "0|ACAD_TABLE|5|9C|102|{ACAD_XDICTIONARY|360|B2|102|}|100|AcDbEntity|8|0|"
                        "100|AcDbBlockReference|10|0.0|20|0.0|30|0.0|100|AcDbTable|11|1.0|21|0.0|31|0.0|90|22|";
    groups += "91|" + QByteArray::number(int(rows.size())) + "|92|" + QByteArray::number(int(columns())) +
              "|93|0|94|0|95|0|96|0|";
    // One height for each row and one width for each column, to match the counts written just
    // before.
    for (std::size_t row = 0; row < rows.size(); ++row)
        groups += "141|9.0|";
    for (std::size_t column = 0; column < columns(); ++column)
        groups += "142|40.0|";
    for (const Row& row : rows) {
        for (const Cell& cell : row.cells) {
            // An empty cell gets other flags and no text value, rather than a value with empty
            // text.
            const bool empty = cell.recordText.isEmpty();
            groups += "171|1|172|0|173|0|174|0|175|1|176|1|91|0|178|0|145|0.0|92|0|301|CELL_VALUE|93|" +
                      QByteArray(empty ? "3|90|0|91|0" : "2|90|4|1|" + cell.recordText) + "|94|0|300||302|" +
                      cell.recordText + "|304|ACVALUE_END|";
        }
    }
    return groups + recordTail;
}

QByteArray ForeignTable::content() const
{
    QByteArray groups = "0|TABLECONTENT|5|AF|330|B3|100|AcDbLinkedData|1||300||100|AcDbLinkedTableData|90|" +
                        QByteArray::number(int(columns())) + "|";
    for (std::size_t column = 0; column < columns(); ++column) {
        groups += "300|COLUMN|1|LINKEDTABLEDATACOLUMN_BEGIN|300||91|0|309|LINKEDTABLEDATACOLUMN_END|"
                  "1|TABLECOLUMN_BEGIN|90|0|40|40.0|309|TABLECOLUMN_END|";
    }
    groups += "91|" + QByteArray::number(int(rows.size())) + "|";
    for (const Row& row : rows) {
        groups += "301|ROW|1|LINKEDTABLEDATAROW_BEGIN|90|" + QByteArray::number(int(row.cells.size())) + "|";
        for (const Cell& cell : row.cells) {
            groups += "300|CELL|1|LINKEDTABLEDATACELL_BEGIN|90|0|92|0|";
            // The number after 95 tells how many contents follow, so an empty cell writes 0 and no
            // content block.
            if (cell.contentText.isEmpty()) {
                groups += "95|0|";
            } else {
                groups += "95|1|302|CONTENT|1|CELLCONTENT_BEGIN|90|1|300|VALUE|93|2|90|4|1|" + cell.contentText +
                          "|94|0|300||302|" + cell.contentText + "|304|ACVALUE_END|91|0|309|CELLCONTENT_END|";
            }
            groups += "309|LINKEDTABLEDATACELL_END|1|TABLECELL_BEGIN|90|" +
                      QByteArray::number(cell.style ? cell.style : row.style) + "|91|0|309|TABLECELL_END|";
        }
        groups += "309|LINKEDTABLEDATAROW_END|1|TABLEROW_BEGIN|90|" + QByteArray::number(row.style) +
                  "|40|9.0|309|TABLEROW_END|";
    }
    groups += "92|0|100|AcDbFormattedTableData|300|TABLEFORMAT|1|TABLEFORMAT_BEGIN|90|4|170|0|309|TABLEFORMAT_END|"
              "90|0|100|AcDbTableContent|";
    // The hook changes the groups while they are still parted by bars, so it must search for and
    // insert text in that form.
    if (damage)
        damage(groups);
    return groups;
}

QByteArray ForeignTable::file() const
{
    // The handles form a chain: table 9C owns dictionary B2, which leads to record B3, which
    // points to content AF and, if wanted, geometry B0. The same flag governs the pointer to B0
    // and the object itself, so neither appears alone.
    const QByteArray groups =
        "0|SECTION|2|ENTITIES|" + record() +
        "0|ENDSEC|0|SECTION|2|OBJECTS|"
        "0|DICTIONARY|5|C|330|0|100|AcDbDictionary|"
        "0|DICTIONARY|5|B2|330|9C|100|AcDbDictionary|280|1|281|1|3|ACAD_XREC_ROUNDTRIP|360|B3|"
        "0|XRECORD|5|B3|330|B2|100|AcDbXrecord|280|1|102|ACAD_ROUNDTRIP_2008_TABLE_ENTITY|360|AF|70|2|" +
        QByteArray(withGeometry ? "361|B0|" : "") + content() + geometry() + "0|ENDSEC|0|EOF|";
    // Every bar becomes a line end, so a cell's text must not contain one or it would split into
    // extra groups.
    return QByteArray(groups).replace('|', '\n');
}

QByteArray ForeignTable::geometry() const
{
    if (!withGeometry)
        return {};
    // The cell block is repeated once for each cell, so three rows of two columns give 6.
    const int cells = int(rows.size() * columns());
    return "0|TABLEGEOMETRY|5|B0|330|B3|100|AcDbTableGeometry|90|" + QByteArray::number(int(rows.size())) + "|91|" +
           QByteArray::number(int(columns())) + "|92|" + QByteArray::number(cells) + "|" +
           QByteArray("93|0|40|5.0|41|2.0|330|0|94|0|").repeated(cells);
}

ForeignTable ForeignTable::titleInTheMiddle()
{
    // The rows have styles 3, 1 and 2 from the top, which puts the title below a data row. In the
    // last row, the first cell's two texts differ, so the entity and the content object disagree
    // there.
    return {.rows = {{3, {{"a", "a"}, {"b", "b"}}},
                     {1, {{"Title", "Title"}, {"", ""}}},
                     {2, {{"", "Head"}, {"x", "x", 3}}}}};
}
