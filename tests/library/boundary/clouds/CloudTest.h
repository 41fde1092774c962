#pragma once

#include "boundary/clouds/LuCloudBase.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

/// The engine, with its state open to the tests.
struct CloudEngine : CLuCloudBase {
    using CLuCloudBase::m_bCurveExploded;
    using CLuCloudBase::m_bInvertBulge;
    using CLuCloudBase::m_bRepeatedCloud;
    using CLuCloudBase::m_settings;
};

/// A cloud's records as text, one item a line: "1000 Rectangular", "1070 0", "1040 1", "1011 10,0,0".
std::vector<std::string> itemsOf(const OdResBuf* chain);
std::vector<std::string> recordOf(const OdDbObject* object, const char* application = "PE_CLOUD");

/// Settings of a document-less cloud run: given kind, radius 1, normal arcs.
CLOUDLINE_COMMAND_DATA cloudSettings(int cloudType, double radius = 1);

class CloudTest : public WorkbenchTest {
protected:
    /// Runs the engine on an outline into a new polyline of the same plane and closed state, with the arcs' side as
    /// given. Returns the result of the run; the cloud is the last entity of the drawing when one was made.
    int runCloud(CloudEngine& engine, const OdDbCurvePtr& outline, const CLOUDLINE_COMMAND_DATA& settings,
                 bool positive, bool commandLine = true);
    OdDbPolylinePtr lastCloud() const;
};
