#pragma once

#include "boundary/LuHarvesterStandard.h"
#include "boundary/LuProfile2dContainer.h"
#include "sdk/profiles/AECGeProfile2DBoundaryHarvester.h"

#include <functional>

/// Tags each piece with the object being drawn and hands it to the boundary builder, or a text box to the text
/// container when there is one.
template <class Harvester>
class CLuProfile2DBoundaryHarvester : public AECGe::Profile2DBoundaryHarvester<Harvester> {
public:
    CLuProfile2DBoundaryHarvester(AECGe::Profile2DBoundary& boundary, CLuProfile2dContainer* textProfiles,
                                  OdDbDatabase* database, const OdGeMatrix3d& plane)
        : AECGe::Profile2DBoundaryHarvester<Harvester>(boundary, database, plane), m_pTextProfiles(textProfiles)
    {}

    void processGeometry(FacetModeler::Segment2D& segment) const override
    {
        segment.setMetadata(tag());
        this->m_pBoundary.addGeometry(segment);
    }
    void processGeometry(FacetModeler::Contour2D& contour) const override
    {
        contour.setAllMetadata(tag(), -1);
        if (this->regenType() == kOdGiForExtents && m_pTextProfiles)
            m_pTextProfiles->push_back(contour);
        else
            this->m_pBoundary.addGeometry(contour);
    }
    void processGeometry(FacetModeler::Profile2D& profile) const override
    {
        for (FacetModeler::Contour2D& contour : profile)
            contour.setAllMetadata(tag(), -1);
        this->m_pBoundary.addGeometry(profile);
    }
    void SetObject(const OdDbObjectId& id) override { m_objectId = id; }

    /// Asked as each part of an object is drawn, so that one that takes long, as a block in many rows and columns,
    /// stops soon after the search is cancelled.
    void setIsCancelled(std::function<bool()> isCancelled) { m_isCancelled = std::move(isCancelled); }
    bool regenAbort() const override { return Harvester::regenAbort() || (m_isCancelled && m_isCancelled()); }

protected:
    FacetModeler::Metadata tag() const { return reinterpret_cast<FacetModeler::Metadata>(m_objectId.slot()); }

    OdDbObjectId m_objectId;
    CLuProfile2dContainer* m_pTextProfiles = nullptr;
    std::function<bool()> m_isCancelled;
};

/// The harvester of the boundary search.
class CLuBoundaryHarvesterStandard : public CLuProfile2DBoundaryHarvester<CLuHarvesterStandard> {
public:
    using CLuProfile2DBoundaryHarvester::CLuProfile2DBoundaryHarvester;
};
