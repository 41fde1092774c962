#pragma once

class OdDbEntity;

/// What the heads-up tool bar's drop-down lists of properties share.
namespace LuHeadsUpLists {

/// Tells the editor, on the main thread, that a pick in a list starts or has ended its modeless `operation`.
void announce(const char* operation, bool starting);
/// A dynamic constraint, whose properties the lists leave as they are.
bool isDynamicConstraint(const OdDbEntity& entity);

} // namespace LuHeadsUpLists
