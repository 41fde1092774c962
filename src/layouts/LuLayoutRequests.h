#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuActionRecorder.h"

#include <vector>

class CLuUserIO;
class OdDbDatabase;
class OdDbViewport;

/// What the sheet operations share: their texts, requests, echo lines, messages and action records.
namespace LuLayoutRequests {

/// The sheet a drawing keeps when its last goes, and the name a product that reserves its first sheet refuses for
/// any other. Written just so: sheet names that differ in letter case only are other names to that reservation.
inline const CLuString kFirstSheet = QStringLiteral("Sheet1");
/// Whether a new name for a sheet is the reserved first sheet's.
bool IsReservedName(const CLuString& name);

/// Translated in the context of the layout control.
CLuString Tr(const char* text);
/// A line on the command line, shown as it stands.
void Echo(const CLuString& text);
/// A message box with an OK button, captioned with the product's name.
void Tell(const CLuString& text);

/// A name or a position, asked with an empty prompt; an empty answer is refused.
int AskName(CLuUserIO* userIO, CLuString& name);
int AskPosition(CLuUserIO* userIO, int& position);

/// Tells why the drawing refused a sheet name: the code of the refusal, and the name.
void TellRefusal(int code, const CLuString& name);
/// The name trimmed and checked as a new sheet name; shows the refusal and answers false when it may not be used.
bool CheckNewName(CLuString& name);

/// A new viewport takes the user's coordinate system of the model's active viewport, its axes made of unit length;
/// axes that are not perpendicular are not taken.
void TakeModelUcs(const OdDbDatabase& database, OdDbViewport& viewport);

/// Records one change of the sheets, when the active document's recorder records both before and after it.
class Record {
public:
    explicit Record(std::vector<CLuCustomActionData> items);
    /// Call after the change.
    void Done();

private:
    bool m_wasRecording = false;
    std::vector<CLuCustomActionData> m_items;
};

} // namespace LuLayoutRequests
