/*
 * Answers kind and protocol through the virtual isA, so an object is judged by its own class;
 * clone creates an object of that class, then fills it through copyFrom.
 */
#include "sdk/runtime/OdRxObject.h"

#include "sdk/runtime/OdRxClass.h"

OdRxClass* OdRxObject::desc()
{
    static OdRxClass root("OdRxObject", {}, nullptr, nullptr);
    return &root;
}

bool OdRxObject::isKindOf(const OdRxClass* base) const
{
    return isA()->isDerivedFrom(base);
}

OdRxObject* OdRxObject::queryX(const OdRxClass* protocol) const
{
    return isA()->getX(protocol);
}

OdRxObjectPtr OdRxObject::clone() const
{
    OdRxObjectPtr copy = isA()->create();
    copy->copyFrom(this);
    return copy;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}
