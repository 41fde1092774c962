#include "files/LuCIPAppCastRecorder.h"

CLuCIPAppCastRecorder::~CLuCIPAppCastRecorder()
{
    if (CLuCIP* service = GetLuCIP())
        service->RemoveRecorder(this);
}

// The two actions are named the other way round, as the records that earlier releases wrote have them.
void CLuCIPAppCastRecorder::OnOpened()
{
    record("Display");
}

void CLuCIPAppCastRecorder::OnDisplayed()
{
    record("Open");
}

void CLuCIPAppCastRecorder::record(const char* action)
{
    CLuCIP* service = GetLuCIP();
    CLuCIPEventSink* sink = service ? service->GetEventSink() : nullptr;
    if (!m_recording || !sink)
        return;
    sink->Event("Notification", action, "AppCast", 1);
    sink->Send();
}

CLuCIPAppCastRecorder* GetAppCastRecorder()
{
    CLuCIP* service = GetLuCIP();
    if (!service)
        return nullptr;
    static CLuCIPAppCastRecorder recorder;
    static CLuCIP* registeredWith = nullptr;
    if (registeredWith != service) {
        service->AddRecorder(&recorder);
        registeredWith = service;
    }
    return &recorder;
}
