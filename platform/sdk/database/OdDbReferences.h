#pragma once

#include "sdk/database/OdDbOwned.h"

#include <functional>

/// How firmly an object refers to another that it does not own.
enum class OdDbReference { Soft, Hard };

/// Visits the non-null ids in an object's description, also those in its kept groups, but neither its owner, its
/// persistent reactors nor the handles of its extended data. Replacing one records no undo and calls no hook.
void odDbForEachReference(const OdDbObject* object, const std::function<void(OdDbObjectId&, OdDbReference)>& visit);

/// Visits what an object owns directly, erased objects and its extension dictionary included, on the same terms.
void odDbForEachOwned(const OdDbObject* object, const std::function<void(OdDbOwned&)>& visit);

/// The objects of a drawing that an object's extended data names: by handle, as a layer or as its application.
OdDbObjectIdArray odDbXDataReferences(const OdDbObject* object, const OdDbDatabase& database);

/// What stands in `database` for an object of another drawing: the record of the same name in the same table, the
/// scale of the same name, the object under the same keys of the named objects. Null when there is none, and for an
/// anonymous record, whose name means nothing outside its own table.
OdDbObjectId odDbNamesakeIn(const OdDbDatabase& database, OdDbObjectId id);

/// Throws eWrongDatabase when an object in a drawing is to name another drawing's object, which would dangle once that
/// drawing closes.
void odDbAssertOwnReference(const OdDbObject& holder, OdDbObjectId id);
