#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbHandle.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdArray.h"

#include <variant>
#include <vector>

class OdRxClass;

/// The kinds of recorded actions. A recording keeps them by number.
namespace LuActionKind {

constexpr int kFillet = 8;
constexpr int kChamfer = 9;
/// A sheet was made, deleted, made current or copied: what was done ("New", "Delete", "Copy"; none for making it
/// current), then the names.
constexpr int kLayout = 13;
/// A system variable was set: its name, then its new value.
constexpr int kSetVariable = 33;
/// A property of a layer was switched: the layer's name, then the option as a command would take it ("_OFF",
/// "_LColor 1").
constexpr int kChangeLayer = 34;
/// The value of an attribute was changed in its dialog: the reference's handle and class, the tag, the new value.
constexpr int kAttributeValue = 39;
/// A property was written in the properties palette: the object's handle and class, the property's name, the new
/// value as text, and the index of the vertex or point that it is of (-1 for the object's own).
constexpr int kPropertyValue = 40;

} // namespace LuActionKind

/// One item of a recorded action.
using CLuCustomActionData = std::variant<CLuString, std::int16_t, OdGePoint3d, OdDbHandle, const OdRxClass*,
                                         OdArray<OdDbHandle>, OdArray<const OdRxClass*>>;

/// Notes, while it records, what commands did to a document in a form from which they could be repeated.
class CLuActionRecorder {
public:
    struct Action {
        int kind = 0;
        std::vector<CLuCustomActionData> items;
    };

    /// Brackets an operation. One that runs inside another is repeated with it, so its own actions are not added.
    class Operation {
    public:
        explicit Operation(CLuActionRecorder& recorder) : m_recorder(recorder) { ++m_recorder.m_openOperations; }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        ~Operation() { --m_recorder.m_openOperations; }

    private:
        CLuActionRecorder& m_recorder;
    };

    bool IsRecording() const { return m_recording; }
    /// Starting forgets the earlier recording.
    void SetRecording(bool recording)
    {
        if (recording && !m_recording)
            m_actions.clear();
        m_recording = recording;
    }
    /// Goes on recording after a pause, keeping what was recorded before it.
    void ResumeRecording() { m_recording = true; }

    void EnableCustomActions(bool enable) { m_takesCustomActions = enable; }
    /// Does nothing unless recording, with custom actions enabled.
    void AddAction(int kind, std::vector<CLuCustomActionData> items)
    {
        if (m_recording && m_takesCustomActions && m_openOperations <= 1)
            m_actions.push_back({kind, std::move(items)});
    }
    const std::vector<Action>& GetActions() const { return m_actions; }

private:
    bool m_recording = false;
    bool m_takesCustomActions = true;
    int m_openOperations = 0;
    std::vector<Action> m_actions;
};
