/*
 * Sorts a command name into kinds by comparing it with fixed lists, some held as members and some
 * written out in validateCommand. The kinds overlap, so one name may set several flags: "_BOX" is
 * linear, inside box and inside rectangle at once. The object is filled by its constructor and not
 * changed by validation.
 */
#include "dyninput/LuCommandValidation.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isOneOf(const CLuString& name, std::initializer_list<const char*> names)
{
    // iCompare gives 0 for equal names, so "_scale" matches "_SCALE" while "_SCALEX" does not.
    return std::ranges::any_of(names, [&](const char* candidate) { return name.iCompare(candidate) == 0; });
}

bool isIn(const CLuString& name, const std::vector<CLuString>& names)
{
    return std::ranges::any_of(names, [&](const CLuString& candidate) { return name.iCompare(candidate) == 0; });
}

/// Sets the flag when the test holds, and tells whether it did.
bool mark(bool holds, bool& flag)
{
    // There is no else branch: a flag that an earlier test or the caller has set stays set.
    if (holds)
        flag = true;
    return holds;
}

} // namespace

CLuCommandValidation::CLuCommandValidation()
    : m_circularCommands{"_CIRCLE", "_ELLIPSE", "_ARC"}, m_linearCommands{"_LINE",     "_POLYLINE",   "_BOX",
                                                                          "_CONE",     "_CYLINDER",   "_EXTRUDE",
                                                                          "_PUSHPULL", "_POLYSOLID",  "_OFFSETEDGES",
                                                                          "_WEDGE",    "_PYRAMID",    "_SPHERE",
                                                                          "_TORUS",    "_DRAWSKETCH", "_SMWALL",
                                                                          "_HELIX",    "_PLANESURF"},
      m_3dPolylineCommands{"_POLYLINE3D"}, m_editingCommands{"_COPY", "_STRETCH", "_MIRROR", "_ROTATE", "_CONVERTEDGES"}
{}

bool CLuCommandValidation::validateCommand(CLuString name, bool& is3d, bool& isLinear, bool& isCircular,
                                           bool& isInsideStretch, bool& isInsideCircle, bool& isInsidePolyline,
                                           bool& isInsideRectang, bool& isInsideEditing, bool& isInsideBox,
                                           bool& isInsideScale) const
{
    // The tests are joined with |= and not with ||, because || would stop at the first match and
    // leave later flags unset. "_CIRCLE" needs both the circular test and the inside-circle test
    // further down.
    bool matched = false;
    matched |= mark(isIn(name, m_linearCommands), isLinear);
    matched |= mark(isIn(name, m_circularCommands), isCircular);
    matched |= mark(isIn(name, m_3dPolylineCommands), is3d);
    matched |= mark(isIn(name, m_editingCommands), isInsideEditing);
    matched |= mark(isOneOf(name, {"_SNAPGRIP"}), isInsideStretch);
    matched |= mark(isOneOf(name, {"_SCALE"}), isInsideScale);
    // These names are all in the linear list too, so this test adds a second flag to them.
    matched |= mark(isOneOf(name, {"_BOX", "_WEDGE", "_PYRAMID", "_CYLINDER", "_CONE", "_EXTRUDE", "_HELIX",
                                   "_PLANESURF", "_SPHERE"}),
                    isInsideBox);
    // The main selection is followed, though it is of no kind.
    matched |= isOneOf(name, {"_MAINSELECT"});
    matched |= mark(isOneOf(name, {"_CIRCLE"}), isInsideCircle);
    matched |= mark(isOneOf(name, {"_POLYLINE"}), isInsidePolyline);
    // "_RECTANGLE" is in no other list, so this is its one flag; the other three names have been
    // marked linear and inside box above.
    matched |= mark(isOneOf(name, {"_RECTANGLE", "_BOX", "_PLANESURF", "_WEDGE"}), isInsideRectang);
    // For a name in none of the lists this is false and the flags are as the caller passed them.
    return matched;
}
