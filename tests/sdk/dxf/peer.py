"""A second opinion on our files, from ezdxf.

    peer.py write VERSION asc|bin FILE   writes a drawing with many kinds of entity
    peer.py compare ORIGINAL COPY        fails unless COPY is sound and has all that ORIGINAL has
    peer.py list FILE                    fails unless FILE is sound; prints what its model space holds
    peer.py read FILE                    fails unless ezdxf can read FILE; prints how many entities it holds
    peer.py layered FILE                 writes a drawing whose hatches were sent to the back
    peer.py columns VERSION FILE         writes texts in static, flowing and automatic columns
    peer.py tilted VERSION FILE          writes entities in planes of their own, and a saved view
    peer.py order FILE                   prints the handles of its model space in drawing order, and its sort table
    peer.py dimensions FILE              prints, for each dimension, where its picture and ezdxf's own differ
    peer.py dimensioned FILE             writes dimensions of each kind that ezdxf draws, one of them in a block
    peer.py serve                        reads commands, one a line with their words between tabs, and answers each
                                         with a line of JSON: what it printed, and what failed or nothing
    peer.py unheld FILE                  writes, in R2018, what older versions cannot hold: notes, hatches (a pattern, a
                                         solid and a gradient), a tolerance frame, an arc-length dimension, a note of
                                         several lines as an attribute, and a note in a block
    peer.py words FILE                   fails unless FILE is sound; prints each word that its model space shows, in its
                                         texts and notes and in the pictures of its tables, dimensions and references
    peer.py framed FILE                  writes, in R2000, a tolerance frame in a dimension style of large text
    peer.py pictures FILE                fails unless FILE is sound; prints each entity of its model space, and of each
                                         block that one of them refers to, with its texts
    peer.py tables FILE                  prints, for each table, its size, the text of each cell, what its block holds
                                         and the cell styles of its rows; of a table with a content object, that
                                         object's cell style numbers of its rows and the texts of its cells
    peer.py sizes FILE                   prints, for each table, its row heights and column widths as the file holds
                                         them, their sums, and how high and wide the lines of its block stand
"""
import collections
import contextlib
import io
import itertools
import json
import math
import os
import re
import sys
import traceback

import ezdxf
import ezdxf.bbox
from ezdxf.lldxf.encoding import decode_dxf_unicode
from ezdxf.lldxf.tagger import ascii_tags_loader, binary_tags_loader
from ezdxf.math import Vec2, Vec3

SPLINE_IS_FLAT = ezdxf.const.PLANAR_SPLINE | ezdxf.const.LINEAR_SPLINE
R12_MADE_UP_SEQEND = re.compile(r"audit: Deleted SEQEND\(#[0-9A-F]+\) entity with invalid owner handle #None\.")


def add_basic_entities(doc):
    space = doc.modelspace()
    doc.layers.new("Wände", {"color": 3, "linetype": "Continuous"})
    doc.appids.new("PEER")
    line = space.add_line((0, 0, 1), (1 / 3, 2e-9, 1e12), dxfattribs={"layer": "Wände", "color": 5, "thickness": 2})
    line.set_xdata("PEER", [(1000, "text"), (1002, "{"), (1011, (1, 2, 3)), (1071, 70000), (1002, "}")])
    space.add_circle((1, 2), 3, dxfattribs={"extrusion": (0, 0, -1)})
    space.add_arc((1, 2, 3), 4, 350, 20, dxfattribs={"extrusion": (0.6, 0, 0.8)})
    space.add_point((4, 5, 6))
    space.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    space.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 0), (0, 1, 1)])
    space.add_text("Größe 10°", dxfattribs={"height": 2, "rotation": 30}).set_pos((5, 5), align="MIDDLE_CENTER")
    space.add_polyline2d([(0, 0, 0.5), (2, 0, 0), (2, 2, -1)], format="xyb", close=True)
    space.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 3)])
    space.add_polymesh((2, 3))
    space.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    space.add_linear_dim((0, 3), (0, 0), (4, 0)).render()
    space.add_shape("BOX", (1, 1), 2)

    block = doc.blocks.new("Door", base_point=(1, 1))
    block.block.set_xdata("PEER", [(1070, 1)])
    block.add_line((0, 0), (2, 2))
    block.add_attdef("TAG", (0, 1), "default")
    space.add_blockref("Door", (10, 10), dxfattribs={"xscale": 2, "rotation": 45}).add_attrib("TAG", "value", (10, 11))
    space.add_blockref("Door", (20, 10)).grid(size=(2, 3), spacing=(4, 5))
    doc.layout().add_line((1, 1), (5, 5))
    return line


def add_hatches(space):
    outline = space.add_lwpolyline([(0, 0, 0.3), (9, 0, 0), (9, 9, 0)], format="xyb", close=True)
    hatch = space.add_hatch()
    hatch.set_pattern_fill("ANSI35", scale=0.5, angle=15)
    hatch.associate(hatch.paths.add_polyline_path(outline.get_points("xyb")), [outline])
    edges = hatch.paths.add_edge_path(flags=16)
    edges.add_line((1, 1), (2, 1))
    edges.add_arc((2, 2), 1, 90, 270, ccw=False)
    edges.add_ellipse((2, 2), (2, 0), 0.5, 30, 120)
    edges.add_spline(control_points=[(0, 0), (1, 1), (2, 0), (3, 1)], weights=[1, 2, 2, 1])
    hatch.set_seed_points([(4, 1), (5, 1)])
    space.add_hatch(color=2).paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])


def add_modern_entities(doc, line):
    space = doc.modelspace()
    space.add_lwpolyline([(0, 0, 1, 2, 0), (5, 0, 0, 0, 1), (5, 5, 0, 0, 0)], dxfattribs={"elevation": 2})
    space.add_ellipse((1, 1), (3, 1), 0.5, 1, 4)
    space.add_spline([(0, 0), (1, 2), (3, 1), (5, 5)])
    space.add_open_spline([(0, 0), (1, 2), (3, 1), (5, 5)])
    space.add_ray((0, 0), (0.6, 0.8))
    space.add_xline((0, 0), (0, 1))
    space.add_mtext("First\\Pzweite Größe " * 40, dxfattribs={"width": 30, "char_height": 2})
    space.add_leader([(0, 0), (2, 2), (3, 2)])
    space.add_mline([(0, 0), (4, 0), (4, 4)])
    space.add_wipeout([(0, 0), (3, 0), (3, 3)])
    space.add_image(doc.add_image_def("picture.png", (40, 20)), (1, 1), (4, 2))
    add_hatches(space)
    doc.groups.new("Pair").set_data([line, space[1]])
    line.new_extension_dict().add_xrecord("Notes").reset([(1, "note"), (40, 0.1), (90, 7), (340, space[1].dxf.handle)])
    line.set_app_data("PEER", [(1, "application data")])
    doc.layouts.new("Second sheet").add_viewport((5, 5), (4, 3), (0, 0), 10)


def write(version, form, path):
    doc = ezdxf.new(version)
    line = add_basic_entities(doc)
    if version != "R12":
        add_modern_entities(doc, line)
    doc.header["$LTSCALE"] = 2.5
    doc.header["$CLAYER"] = "Wände"
    doc.saveas(path, fmt=form)


def same(first, second):
    if isinstance(first, (Vec2, Vec3)) or isinstance(second, (Vec2, Vec3)):
        return second is not None and first is not None and same(Vec3(first).xyz, Vec3(second).xyz)
    if isinstance(first, (int, float)) and isinstance(second, (int, float)):
        return math.isclose(first, second, rel_tol=1e-12, abs_tol=1e-12)
    if isinstance(first, (list, tuple)) and isinstance(second, (list, tuple)):
        return len(first) == len(second) and all(map(same, first, second))
    return first == second


def plain(value):
    """Nested lists for the parts of an entity, which have no comparison of their own."""
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    if hasattr(value, "__dict__") and not isinstance(value, (int, Vec2, Vec3)):
        return [plain(item) for _, item in sorted(vars(value).items())]
    return value


def joined(tags):
    """The tags, with the chunks of a long text and its rest as one: where a chunk ends is for the writer to choose."""
    result = []
    for tag in tags:
        if result and tag.code in (1, 2, 3) and result[-1][0] == 3:
            result[-1] = (3, result[-1][1] + tag.value)
        else:
            result.append((tag.code, tag.value))
    return result


def contents(entity):
    """What an entity holds besides its attributes."""
    kind = entity.dxftype()
    parts = {"xdata": sorted((name, list(tags)) for name, tags in entity.xdata.data.items()) if entity.xdata else []}
    parts["application data"] = [list(tags) for tags in entity.appdata.data.values()] if entity.appdata else []
    if kind == "LWPOLYLINE":
        width = entity.dxf.const_width
        parts["points"] = [(x, y, start or width, end or width, bulge) for x, y, start, end, bulge in entity]
    elif kind == "SPLINE" and entity.control_point_count():
        parts["shape"] = [list(entity.control_points), list(entity.knots), list(entity.fit_points)]
    elif kind == "MTEXT":
        parts["text"] = entity.text
    elif kind == "HATCH":
        parts["fill"] = plain([entity.paths.paths, entity.pattern, entity.seeds, entity.gradient])
    elif kind in ("IMAGE", "WIPEOUT"):
        parts["boundary"] = entity.boundary_path
    elif kind == "XRECORD":
        parts["items"] = list(entity.tags)
    elif hasattr(entity, "xtags"):
        parts["groups"] = [joined(tags) for tags in entity.xtags.subclasses[1:] if tags[0].value != "AcDbEntity"]
    return parts


def differences(original, copy, real_handles):
    if copy is None or original.dxftype() != copy.dxftype():
        yield f"{original} became {copy}"
        return
    for name, value in original.dxfattribs().items():
        other = copy.dxf.get(name, copy.dxf.dxf_default_value(name))
        if not same(value, other) and not is_equivalent(original.dxftype(), name, value, other, real_handles):
            yield f"{original}.{name}: {value!r} became {other!r}"
    for name, value in contents(original).items():
        if not same(value, contents(copy).get(name)):
            yield f"{original} {name}: {value!r} became {contents(copy).get(name)!r}"


def is_equivalent(kind, name, value, other, real_handles):
    if (kind, name) == ("SPLINE", "flags"):
        return value | other & SPLINE_IS_FLAT == other
    if (name.endswith("handle") or name in ("owner", "layout")) and value not in real_handles:
        return True
    if name in ("handle", "layer", "linetype", "style", "name", "dimstyle"):
        return str(value).lower() == str(other).lower()
    # Widths are compared with the vertices, and the others only give an order.
    return name in ("const_width", "status", "taborder")


def audited(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    messages = [f"audit: {entry.message}" for entry in auditor.errors + auditor.fixes]
    if doc.dxfversion == "AC1009":
        # ezdxf makes up an end of sequence for each polyline in a block of R12, which it then deletes; it says so
        # also of the R12 files it writes itself.
        messages = [message for message in messages if not R12_MADE_UP_SEQEND.fullmatch(message)]
    return doc, messages


def with_followers(block):
    for entity in block:
        yield entity
        yield from getattr(entity, "_sub_entities", [])


def handles_in(path):
    with open(path, "rb") as file:
        raw = file.read()
    is_binary = b"\0" in raw
    groups = binary_tags_loader(raw) if is_binary else ascii_tags_loader(io.StringIO(raw.decode("latin-1"), None))
    return {value for before, (code, value) in itertools.pairwise(groups) if code in (5, 105) and before.code != 9}


def compare(original_path, copy_path):
    original, _ = audited(original_path)
    copy, problems = audited(copy_path)
    # Reading makes up the records and the handles that a file lacks.
    real = handles_in(original_path)
    for block in original.blocks:
        if block.block.dxf.handle not in real and not block.is_any_layout:
            continue
        ours, theirs = list(with_followers(block)), list(with_followers(copy.blocks.get(block.name, [])))
        if len(ours) != len(theirs):
            problems.append(f"{block.name}: {len(ours)} entities became {len(theirs)}")
        if block.block.xdata:
            problems += differences(block.block, copy.blocks[block.name].block, real)
        for pair in zip(ours, theirs):
            problems += differences(*pair, real)
    for handle, entity in original.entitydb.items():
        if handle in real and not entity.dxf.is_supported("layer") and entity.dxftype() != "TABLE":
            problems += differences(entity, copy.entitydb.get(handle), real)
    return problems


def list_entities(path):
    doc, problems = audited(path)
    for entity in doc.modelspace():
        print(ascii([entity.dxftype(), entity.dxf.layer, entity.dxfattribs().get("text", "")]))
    return problems


def read(path):
    doc = ezdxf.readfile(path)
    print(sum(1 for _ in doc.entitydb.values()))
    return []


def layered(path):
    doc = ezdxf.new("R2018")
    space = doc.modelspace()
    for index in range(3):
        space.add_lwpolyline([(index, 0), (index + 5, 0)], dxfattribs={"const_width": 4, "color": index + 1})
        space.add_hatch(color=index + 4).paths.add_polyline_path([(index, -1), (index + 5, -1), (index, 3)])
    hatches = space.query("HATCH")
    space.set_redraw_order({hatch.dxf.handle: f"{index + 1:X}" for index, hatch in enumerate(hatches)})
    doc.saveas(path)


def columns(version, path):
    doc = ezdxf.new(version)
    space = doc.modelspace()
    attributes = {"char_height": 1, "layer": "Notes"}
    space.add_mtext_static_columns(["Erste Spalte", "second\\Pcolumn", "third"], 10, 1, 20, dxfattribs=attributes)
    text = "flowing text " * 40
    space.add_mtext_dynamic_manual_height_columns(text, 8, 0.5, [5, 6, 7], dxfattribs=attributes)
    space.add_mtext_dynamic_auto_height_columns(text, 8, 0.5, 6, 2, dxfattribs=attributes)
    doc.saveas(path)


def tilted(version, path):
    doc = ezdxf.new(version)
    space = doc.modelspace()
    for index in range(1, 6):
        normal = Vec3(index / 7, -1 / 3, 2 / 3).normalize()
        plane = {"extrusion": normal, "layer": f"Plane {index}"}
        space.add_arc((index / 3, 2 / 7, 1 / 9), 5 / index, 10 * index + 1 / 3, 200 / 3, dxfattribs=plane)
        space.add_circle((index / 7, 1 / 3, 0), index / 3, dxfattribs=plane)
        space.add_text(f"Ebene {index}", dxfattribs={**plane, "rotation": 100 / 3}).set_pos((1 / 3, index / 7))
        space.add_solid([(0, 0), (1 / 3, 0), (0, 2 / 3)], dxfattribs=plane)
    doc.viewports.get("*Active")[0].dxf.center = (1 / 3, 2 / 7)
    doc.saveas(path)


def order(path):
    doc, problems = audited(path)
    space = doc.modelspace()
    print(" ".join(entity.dxf.handle for entity in space.entities_in_redraw_order()))
    print(" ".join(f"{handle}:{sort}" for handle, sort in sorted(space.get_redraw_order())))
    return problems


def dimensioned(path):
    doc = ezdxf.new("R2018", setup=True)
    space = doc.modelspace()
    space.add_linear_dim(base=(50, 20), p1=(0, 0), p2=(100, 0)).render()
    space.add_aligned_dim(p1=(0, 0), p2=(30, 40), distance=5).render()
    space.add_radius_dim(center=(0, 0), radius=10, angle=30).render()
    space.add_diameter_dim(center=(0, 0), radius=10, angle=60).render()
    space.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(10, 0), p2=(0, 10)).render()
    space.add_arc_dim_3p(base=(8, 8), center=(0, 0), p1=(10, 0), p2=(0, 10)).render()
    space.add_ordinate_x_dim(feature_location=(10, 5), offset=(0, 5), origin=(0, 0)).render()
    block = doc.blocks.new("Dimensioned")
    block.add_linear_dim(base=(5, 3), p1=(0, 0), p2=(10, 0)).render()
    space.add_blockref("Dimensioned", (200, 0))
    doc.saveas(path)
    return []


def unheld(path):
    doc = ezdxf.new("R2018", setup=True)
    space = doc.modelspace()
    space.add_mtext("First line\\Psecond {\\C1;red} words", dxfattribs={"insert": (0, 20), "char_height": 2.5,
                                                                     "rotation": 30, "color": 3, "width": 40})
    pattern = space.add_hatch(color=5)
    pattern.set_pattern_fill("ANSI31", scale=2)
    pattern.paths.add_polyline_path([(0, 0), (20, 0), (20, 10), (0, 10)])
    solid = space.add_hatch(color=1)
    solid.paths.add_polyline_path([(30, 0), (40, 0), (40, 10), (30, 10)])
    solid.paths.add_polyline_path([(33, 3), (37, 3), (35, 7)])
    gradient = space.add_hatch()
    gradient.set_gradient((200, 10, 10), (10, 10, 200))
    gradient.paths.add_polyline_path([(50, 0), (60, 0), (55, 8)])
    space.new_entity("TOLERANCE", {"insert": (0, -20), "content": "{\\Fgdt;j}%%v0.1%%vA", "dimstyle": "Standard"})
    space.add_arc_dim_3p(base=(80, 8), center=(70, 0), p1=(80, 0), p2=(70, 10)).render()
    block = doc.blocks.new("Label")
    block.add_attdef("NAME", (0, 0), "x", dxfattribs={"height": 2})
    block.add_mtext("Inside a block", dxfattribs={"char_height": 1.5})
    reference = space.add_blockref("Label", (0, 40))
    attribute = reference.add_attrib("NAME", "one", (0, 40), dxfattribs={"height": 2})
    note = ezdxf.entities.MText.new(dxfattribs={"insert": (0, 40), "char_height": 2})
    note.text = "Two\\Plines"
    attribute.set_mtext(note)
    doc.saveas(path)
    return []


def words(path):
    doc, problems = audited(path)
    found = set()

    def take(text):
        # ezdxf leaves the format's escape of a character that the file's code page lacks as it stands, and gives the
        # diameter sign of %%c as the letter that looks like it.
        found.update(decode_dxf_unicode(text).replace("\u00d8", "\u2300").split())

    def walk(entities):
        for entity in entities:
            kind = entity.dxftype()
            if kind == "MTEXT":
                take(entity.plain_text(split=False))
            elif kind in ("TEXT", "ATTRIB"):
                take(entity.plain_text())
            elif kind == "INSERT":
                walk(doc.blocks.get(entity.dxf.name, []))
                walk(entity.attribs)
            elif kind in ("DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"):
                walk(entity.get_geometry_block() or [])
            elif kind == "ACAD_TABLE":
                walk(entity.virtual_entities())

    walk(doc.modelspace())
    print("\n".join(sorted(found)))
    return problems


def framed(path):
    doc = ezdxf.new("R2000")
    doc.dimstyles.new("Large", dxfattribs={"dimtxt": 5, "dimgap": 1.5, "dimtm": 0.25, "dimblk": "ARCHTICK",
                                           "dimblk1": "DOT", "dimblk2": "OPEN"})
    doc.modelspace().new_entity("TOLERANCE", {"insert": (10, 20), "content": "{\\Fgdt;j}%%v0.05%%vA", "dimstyle": "Large"})
    doc.saveas(path)
    return []


def words_of(entity):
    kind = entity.dxftype()
    if kind == "MTEXT":
        return entity.plain_text(split=False)
    if kind in ("TEXT", "ATTRIB", "ATTDEF"):
        return entity.dxf.text
    if kind == "TOLERANCE":
        style = entity.doc.dimstyles.get(entity.dxf.dimstyle)
        return f"{entity.dxf.content} in {style.dxf.dimtxt} with {style.dxf.dimtm}"
    return ""


def pictures(path):
    doc, problems = audited(path)
    shown = set()
    for entity in doc.modelspace():
        print(ascii([entity.dxftype(), words_of(entity)]))
        for attribute in getattr(entity, "attribs", []):
            print(ascii(["  " + attribute.dxftype(), words_of(attribute)]))
        if entity.dxftype() in ("INSERT", "DIMENSION", "ARC_DIMENSION"):
            name = entity.dxf.name if entity.dxftype() == "INSERT" else entity.dxf.geometry
            if name in shown:
                continue
            shown.add(name)
            for part in doc.blocks.get(name):
                print(ascii(["  " + part.dxftype(), words_of(part)]))
    return problems


def picture_of(block):
    texts = [(Vec3(e.dxf.insert), e.dxf.char_height, e.plain_text()) for e in block if e.dxftype() == "MTEXT"]
    lines = [(Vec3(e.dxf.start), Vec3(e.dxf.end)) for e in block if e.dxftype() == "LINE"]
    arcs = [(Vec3(e.dxf.center), e.dxf.radius) for e in block if e.dxftype() == "ARC"]
    return texts, lines, arcs


def on_line(point, line, tolerance):
    start, end = line
    along = end - start
    if along.magnitude < 1e-12:
        return point.isclose(start, abs_tol=tolerance)
    return abs((point - start).cross(along.normalize()).magnitude) <= tolerance


def dimensions(path):
    """Renders each dimension with ezdxf and compares: the texts' middles within 1% of the text height, every line
    of theirs on a line of ours (lines may end elsewhere, where arrowheads take a piece of them), and every arc of theirs
    on an arc of ours."""
    doc, problems = audited(path)
    for dimension in doc.modelspace().query("DIMENSION ARC_DIMENSION"):
        ours = picture_of(doc.blocks.get(dimension.dxf.geometry))
        if dimension.dimtype & 15 == 1:
            # ezdxf draws an aligned dimension as one rotated by the angle that it holds.
            dimension.dxf.angle = (Vec3(dimension.dxf.defpoint3) - Vec3(dimension.dxf.defpoint2)).angle_deg
        override = dimension.override()
        if dimension.dxf.dimtype & 128:
            # The text stays where the user put it.
            override.user_location_override(Vec3(dimension.dxf.text_midpoint))
        override.render()
        theirs = picture_of(dimension.get_geometry_block())
        report = []
        if len(ours[0]) != len(theirs[0]):
            report.append(f"{len(ours[0])} texts, ezdxf {len(theirs[0])}")
        heights = [height for _, height, _ in theirs[0] + ours[0]]
        tolerance = 0.01 * (heights[0] if heights else 1)
        for (our_middle, our_height, our_text), (middle, height, text) in zip(ours[0], theirs[0]):
            if not our_middle.isclose(middle, abs_tol=tolerance):
                report.append(f"text at {our_middle.round(4)}, ezdxf {middle.round(4)}")
            if abs(our_height - height) > tolerance or our_text != text:
                report.append(f"text {our_text!r} {our_height}, ezdxf {text!r} {height}")
        for line in theirs[1]:
            if not any(on_line(line[0], mine, tolerance) and on_line(line[1], mine, tolerance) for mine in ours[1]):
                report.append(f"no line of ours along {line[0].round(4)} {line[1].round(4)}")
        for center, radius in theirs[2]:
            if not any(center.isclose(mine, abs_tol=tolerance) and abs(radius - r) <= tolerance for mine, r in ours[2]):
                report.append(f"no arc of ours about {center.round(4)} of radius {radius:.4f}")
        print(f"{dimension.dxf.get('actual_measurement', 0):.4f}: {'; '.join(report) or 'same'}")
    return problems


def tables(path):
    """ezdxf keeps a table's cells as the groups of its record, and draws it from its block."""
    doc = ezdxf.readfile(path)
    problems = [str(error) for error in doc.audit().errors]
    for table in doc.modelspace().query("ACAD_TABLE"):
        groups = table.xtags.get_subclass("AcDbTable")
        rows, columns = groups.get_first_value(91), groups.get_first_value(92)
        shown = [tag.value for tag in groups if tag.code == 302]
        parts = collections.Counter(entity.dxftype() for entity in table.virtual_entities())
        red = sum(1 for entity in table.virtual_entities() if entity.dxftype() == "LINE" and entity.dxf.color == 1)
        styles = [tag.value or "-" for tag in groups if tag.code == 306]
        kinds = f"; row styles {','.join(styles)}" if styles else ""
        print(f"{rows} x {columns}: {'|'.join(shown)}; {dict(sorted(parts.items()))}; red lines {red}{kinds}"
              f"{content_of(doc, table)}")
    return problems


def sizes(path):
    """Other programs lay a table out from the heights and widths that its record holds."""
    doc = ezdxf.readfile(path)
    problems = [str(error) for error in doc.audit().errors]
    for table in doc.modelspace().query("ACAD_TABLE"):
        groups = table.xtags.get_subclass("AcDbTable")
        heights = [tag.value for tag in groups if tag.code == 141]
        widths = [tag.value for tag in groups if tag.code == 142]
        drawn = ezdxf.bbox.extents(entity for entity in table.virtual_entities() if entity.dxftype() == "LINE")
        print(f"rows {' '.join(f'{height:.4f}' for height in heights)}: {sum(heights):.4f} high, drawn "
              f"{drawn.size.y:.4f}; columns {' '.join(f'{width:.4f}' for width in widths)}: {sum(widths):.4f} wide, "
              f"drawn {drawn.size.x:.4f}")
    return problems


def content_of(doc, table):
    """ezdxf keeps the content object that other programs write beside a table as the groups it read."""
    if not table.has_extension_dict or "ACAD_XREC_ROUNDTRIP" not in table.get_extension_dict():
        return ""
    tags = list(table.get_extension_dict()["ACAD_XREC_ROUNDTRIP"].tags)
    named = [tags[at + 1].value for at, tag in enumerate(tags[:-1]) if tag.value == "ACAD_ROUNDTRIP_2008_TABLE_ENTITY"]
    content = doc.entitydb.get(named[0]) if named else None
    if content is None or content.dxftype() != "TABLECONTENT":
        return "; no content object"
    groups = list(content.xtags.get_subclass("AcDbLinkedTableData"))
    styles = [str(groups[at + 1].value) for at, tag in enumerate(groups[:-1]) if tag.value == "TABLEROW_BEGIN"]
    texts = [tag.value for tag in groups if tag.code == 302 and tag.value != "CONTENT"]
    return f"; content rows {','.join(styles)}: {'|'.join(texts)}"


COMMANDS = {"write": write, "compare": compare, "list": list_entities, "read": read, "layered": layered, "order": order,
            "columns": columns, "tilted": tilted, "dimensions": dimensions, "dimensioned": dimensioned,
            "tables": tables, "sizes": sizes, "unheld": unheld, "pictures": pictures, "framed": framed,
            "words": words}


def failure_of(found):
    return "\n".join(problem[:400] for problem in found) if found else ""


def answer(words):
    printed = io.StringIO()
    try:
        with contextlib.redirect_stdout(printed):
            failure = failure_of(COMMANDS[words[0]](*words[1:]))
    except Exception:
        failure = traceback.format_exc()
    return json.dumps({"printed": printed.getvalue(), "failure": failure})


def serve():
    """One start of Python and of ezdxf for many commands. Each command runs in a copy of this process, as it would
    in a process of its own: ezdxf keeps counts from one drawing to the next."""
    for line in sys.stdin:
        words = line.rstrip("\n").split("\t")
        reading, writing = os.pipe()
        sys.stdout.flush()
        child = os.fork()
        if child == 0:
            os.close(reading)
            with os.fdopen(writing, "w") as out:
                out.write(answer(words))
            os._exit(0)
        os.close(writing)
        with os.fdopen(reading) as given:
            text = given.read()
        os.waitpid(child, 0)
        if not text:
            text = json.dumps({"printed": "", "failure": f"{' '.join(words)} ended without an answer"})
        sys.stdout.write(text + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve()
    else:
        sys.exit(failure_of(COMMANDS[sys.argv[1]](*sys.argv[2:])) or 0)
