/*
 * Keeps the cloud settings of each document between runs and feeds them, with the curves, to an
 * engine object. initSettings hands out a copy, ObtainNewRadius may change its radius and passes
 * it to the engine, and saveSettings stores it again; edits that are not saved are lost with the
 * copy. Both static methods make sure that a document-manager reactor is registered, which drops a
 * document's entry as it closes. Error kinds are turned into text here, for the command line or a
 * message box.
 */
#include "boundary/clouds/LuCloudBase.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include "kernel/ui/LuMessageBox.h"
#include <QCoreApplication>

// Static, so it outlives the engine objects. The key is the document's address, or null when there
// is no context or the context has no document.
std::map<CLuDocument*, CLOUDLINE_COMMAND_DATA> CLuCloudBase::cloud_settings;

namespace {

constexpr double kSmallestRadius = 1e-10;

/// Forgets the settings of a document when it closes, so that a later document at its address starts afresh.
class ClosingDocuments : public OdStaticRxObject<CLuDocumentManagerReactor> {
public:
    static void watch()
    {
        // One reactor serves the whole process. Remembering the manager it joined keeps repeated
        // calls from adding it twice.
        static ClosingDocuments reactor;
        CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
        if (reactor.m_documents == documents)
            return;
        documents->AddReactor(&reactor);
        reactor.m_documents = documents;
    }

    void DocumentToBeDestroyed(CLuDocument* document) override { CLuCloudBase::cloud_settings.erase(document); }

private:
    CLuDocumentManager* m_documents = nullptr;
};

CLuDocument* documentOf(CLuCommandContext* context)
{
    return context ? context->GetDocument() : nullptr;
}

/// The record of a name in the drawing, where the settings hold one of another drawing, which they would outlive.
void keepOwnRecord(const OdDbDatabase& database, OdDb::Table table, const CLuString& name, OdDbObjectId& id)
{
    // With the name "Clouds" and an id from another drawing, the id becomes that of "Clouds" in
    // this one, or null if there is no such record. A null id stays null.
    if (!id.isNull() && id.database() != &database)
        id = database.findRecord(table, name);
}

void keepOwnRecords(const OdDbDatabase& database, CLOUDLINE_COMMAND_DATA& data)
{
    keepOwnRecord(database, OdDb::Table::Layer, data.m_strLayer, data.m_layerId);
    keepOwnRecord(database, OdDb::Table::Linetype, data.m_strLinetype, data.m_linetypeId);
}

struct ErrorTexts {
    const char* commandLine;
    const char* messageBox;
};

std::optional<ErrorTexts> errorTexts(RTCloud kind)
{
    switch (kind) {
    case RTCloud::eRadiusTooLarge:
        return ErrorTexts{"Cannot create cloud of specified radius. Value is too large.", "Value is too large."};
    case RTCloud::eRadiusTooSmall:
        return ErrorTexts{"Cannot create cloud of specified radius. Please increase the value.",
                          "Please increase the value."};
    case RTCloud::eInvalidInput:
        return ErrorTexts{"Cannot create cloud with specified inputs.\n",
                          "Cannot create cloud with specified inputs.\n"};
    case RTCloud::eFirstCornerElevation:
        return ErrorTexts{"Cloud created on plane with elevation of first corner.",
                          "Cloud created on plane with elevation of first corner."};
    }
    // A value outside the enumeration has no text, and printErrorMessage then shows nothing.
    return std::nullopt;
}

} // namespace

CLuCloudBase::CLuCloudBase() = default;
CLuCloudBase::~CLuCloudBase() = default;

void CLuCloudBase::setCloudSetting(CLOUDLINE_COMMAND_DATA data)
{
    m_settings = std::move(data);
    // arcCreation keeps this side for a plain outline but works it out again for one that carries
    // a cloud record.
    m_bInvertBulge = m_settings.m_bReverseArcs;
}

CLOUDLINE_COMMAND_DATA CLuCloudBase::initSettings(CLuCommandContext* context)
{
    CLuDocument* document = documentOf(context);
    ClosingDocuments::watch();
    auto found = cloud_settings.find(document);
    // The settings are those of the drawing the command runs in, which need not be the one shown: one kept with
    // another drawing's records would outlive that drawing.
    if (found == cloud_settings.end())
        found = cloud_settings.emplace(document, CLOUDLINE_COMMAND_DATA(document ? document : ACTIVE_DOCUMENT())).first;
    return found->second;
}

void CLuCloudBase::saveSettings(CLuCommandContext* context, CLOUDLINE_COMMAND_DATA data)
{
    ClosingDocuments::watch();
    CLuDocument* document = documentOf(context);
    // The settings came by value, so swapping ids here leaves the caller's own as they were.
    if (document)
        keepOwnRecords(*document->GetDatabase(), data);
    cloud_settings.insert_or_assign(document, std::move(data));
}

int CLuCloudBase::ObtainNewRadius(CLOUDLINE_COMMAND_DATA& data)
{
    CLuUserIO* io = GetLuUserIO(m_pCmdCtx);
    if (!io)
        return LuResult::kError;
    const auto tr = [](const char* text) { return QCoreApplication::translate("CLuCommandCloud", text); };
    const CLuString defaultText = io->GetUnitsFormatter()->distanceText(data.m_dRadius);
    // Repeats until a radius is accepted. From a default of 10, typing 0 prints the message and
    // asks again, and typing 4 stores 4. A result that is neither normal, cancel nor error keeps
    // 10 and still passes the settings to the engine.
    for (;;) {
        const CLuString prompt = io->FormatPromptWithDefault(tr("Specify radius"), defaultText);
        double radius = data.m_dRadius;
        const int result = io->GetDist(prompt, &data.m_dRadius, nullptr, &radius);
        // Leaves before data or the engine is touched, so a cancelled prompt changes nothing.
        if (result == LuResult::kCancel || result == LuResult::kError)
            return result;
        if (result == LuResult::kNormal) {
            if (radius <= kSmallestRadius) {
                io->PrintMessage(tr("Radius must be positive and nonzero."));
                continue;
            }
            data.m_dRadius = radius;
        }
        setCloudSetting(data);
        return LuResult::kNormal;
    }
}

void CLuCloudBase::setTempCurve(OdDbCurvePtr curve)
{
    if (curve != m_pTempCurve)
        m_pTempCurve = std::move(curve);
}

OdDbCurvePtr CLuCloudBase::getTempCurve() const
{
    return m_pTempCurve;
}

void CLuCloudBase::setBaseCurve(OdDbCurvePtr curve)
{
    if (curve != m_pBaseCurve)
        m_pBaseCurve = std::move(curve);
}

OdDbCurvePtr CLuCloudBase::getBaseCurve() const
{
    return m_pBaseCurve;
}

bool CLuCloudBase::isStyleCalligraphy()
{
    // Worked out afresh from the settings and kept in the member, which createCloud reads after
    // calling this.
    m_bIsCalligraphy = m_settings.m_nStyle == CLOUDLINE_COMMAND_DATA::kCalligraphy;
    return m_bIsCalligraphy;
}

void CLuCloudBase::printErrorMessage(bool bCommandLine, RTCloud kind)
{
    const auto texts = errorTexts(kind);
    if (!texts)
        return;
    if (!bCommandLine) {
        GetLuSystemServices()->MessageBox(QCoreApplication::translate("errors", texts->messageBox),
                                          QCoreApplication::translate("errors", "Error"),
                                          LuMessageFlag::kOk | LuMessageFlag::kError);
        return;
    }
    // Without an active document the command-line text is dropped; the message box above needs no
    // document.
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (document)
        document->GetUserIO()->PrintMessage(texts->commandLine);
}
