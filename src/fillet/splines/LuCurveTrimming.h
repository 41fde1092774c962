#pragma once

class OdDbArc;
class OdDbEllipse;
class OdDbSpline;

namespace LuOffsetFillet {

struct Contact;

// Each makes an open curve end at its contact with a fillet. A closed curve, and one of which nothing would be left,
// stays as it is.

void trimTo(OdDbArc& arc, const Contact& contact);
void trimTo(OdDbEllipse& ellipse, const Contact& contact);
/// Keeps the way in which the spline is edited. A point beyond its end draws the end out.
void trimTo(OdDbSpline& spline, const Contact& contact);

} // namespace LuOffsetFillet
