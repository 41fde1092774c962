#pragma once

#include "sdk/database/OdDbObjectId.h"

class CLuViewManager;

/// Leaves an entity out of the picture of the drawing while it lasts, for something that stands in for it, such as
/// the editor of a text being edited in place. Scopes of one entity may overlap; it shows again after the last. The
/// views must outlive the scope.
class CLuEntityLeftOut {
public:
    CLuEntityLeftOut(CLuViewManager& views, OdDbObjectId entity);
    CLuEntityLeftOut(const CLuEntityLeftOut&) = delete;
    CLuEntityLeftOut& operator=(const CLuEntityLeftOut&) = delete;
    ~CLuEntityLeftOut();

private:
    CLuViewManager& m_views;
    OdDbObjectId m_entity;
};
