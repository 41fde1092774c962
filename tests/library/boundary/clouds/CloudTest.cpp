/*
 * Turns extended data into text that tests can compare, and runs the cloud engine on an outline
 * without a typed command. A run prepares a target polyline, hands the engine its curves, settings
 * and arc side, and only then starts it; the result is read back as the last entity of the
 * drawing.
 */
#include "CloudTest.h"

#include <sstream>

std::vector<std::string> itemsOf(const OdResBuf* chain)
{
    std::vector<std::string> items;
    // A null chain gives an empty list. Numbers print with the stream's default six significant
    // digits, so equal text means equal to that precision only.
    for (const OdResBuf* item = chain; item; item = item->next()) {
        std::ostringstream text;
        text << item->restype() << ' ';
        switch (item->restype()) {
        case OdResBuf::kDxfRegAppName:
        case OdResBuf::kDxfXdAsciiString:
            text << item->getString().toStdString();
            break;
        case OdResBuf::kDxfXdInteger16:
            text << item->getInt16();
            break;
        case OdResBuf::kDxfXdWorldXCoord:
        case OdResBuf::kDxfXdWorldXDisp: {
            const OdGePoint3d point = item->getPoint3d();
            // Rounded, so that the expectations read as the figures that they are.
            const auto round = [](double value) { return std::abs(value) < 1e-9 ? 0.0 : value; };
            // Also turns a negative zero into plain 0, which would otherwise print as "-0".
            text << round(point.x) << ',' << round(point.y) << ',' << round(point.z);
            break;
        }
        default:
            text << item->getDouble();
        }
        items.push_back(text.str());
    }
    return items;
}

std::vector<std::string> recordOf(const OdDbObject* object, const char* application)
{
    const OdResBufPtr chain = object->xData(application);
    return itemsOf(chain);
}

CLOUDLINE_COMMAND_DATA cloudSettings(int cloudType, double radius)
{
    CLOUDLINE_COMMAND_DATA settings(nullptr);
    settings.m_nCloudType = cloudType;
    settings.m_dRadius = radius;
    return settings;
}

int CloudTest::runCloud(CloudEngine& engine, const OdDbCurvePtr& outline, const CLOUDLINE_COMMAND_DATA& settings,
                        bool positive, bool commandLine)
{
    OdDbPolylinePtr target = OdDbPolyline::createObject();
    OdGePlane plane;
    OdDb::Planarity planarity;
    // A straight outline lies in many planes and fixes no normal, so the target then keeps the one
    // it was created with.
    if (outline->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
        target->setNormal(plane.normal());
    // As the outline input hands it over: the target is closed when the outline is.
    target->setClosed(outline->isClosed());
    // Each run sets these four values again, so an engine can be reused; its other state, such as
    // m_bCurveExploded, carries over from earlier calls.
    engine.setTempCurve(outline);
    engine.setBaseCurve(target);
    engine.setCloudSetting(settings);
    engine.setIsBulgePositive(positive);
    return engine.cloudBaseMain(commandLine);
}

OdDbPolylinePtr CloudTest::lastCloud() const
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    // Gives null for an empty drawing and also when the last entity is no polyline.
    return entities.empty() ? OdDbPolylinePtr() : OdDbPolyline::cast(entities.back());
}
