#pragma once

#include "kernel/core/LuString.h"

#include <QPointF>

class CLuDocument;

/// One event of a drawing area, with the state of the mouse and of the document at that moment.
class CLuHitTestInfo {
public:
    enum class Type {
        Refresh,
        NewPrompt,
        Message,
        Move,
        Press,
        Release,
        DoubleClick,
        Wheel,
        Leave,
        KeyPress,
        KeyRelease,
    };

    struct Event {
        Type type = Type::Refresh;
        QPointF pixel{};
        bool inDrawingArea = false;
        /// The one that was pressed or released, and those that are held.
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons{};
        Qt::KeyboardModifiers modifiers{};
        /// In notches, positive away from the user.
        double wheel = 0;
        int key = 0;
        CLuString text{};
        int message = 0;
    };

    CLuHitTestInfo(CLuDocument* document, Event event) : m_document(document), m_event(std::move(event)) {}

    CLuDocument* GetDocument() const { return m_document; }
    const Event& GetEvent() const { return m_event; }

    // The mouse

    QPointF GetDevicePoint() const { return m_event.pixel; }
    bool IsInActiveViewport() const;
    bool IsMouseEvent() const { return m_event.type >= Type::Move && m_event.type <= Type::Wheel; }
    /// Dynamic input keeps its boxes away from the cursor: it is off the drawing area.
    bool IsDynamicInputSuppressed() const { return !m_event.inDrawingArea; }
    bool HasCursorMoved() const { return m_event.type == Type::Move; }
    bool WasPressed(Qt::MouseButton button) const
    {
        return (m_event.type == Type::Press || m_event.type == Type::DoubleClick) && m_event.button == button;
    }
    bool WasReleased(Qt::MouseButton button) const { return m_event.type == Type::Release && m_event.button == button; }
    bool IsButtonDown(Qt::MouseButton button) const { return m_event.buttons.testFlag(button); }
    /// The left button went down.
    bool IsPickEvent() const { return WasPressed(Qt::LeftButton); }

    // The keyboard

    bool IsKeyPressed() const { return m_event.type == Type::KeyPress; }
    bool IsKeyReleased() const { return m_event.type == Type::KeyRelease; }
    /// A Qt::Key; 0 for any other event.
    int GetKey() const { return m_event.key; }
    bool IsEscapePressed() const { return IsKeyPressed() && m_event.key == Qt::Key_Escape; }
    bool IsShiftKeyDown() const { return m_event.modifiers.testFlag(Qt::ShiftModifier); }
    bool IsControlKeyDown() const { return m_event.modifiers.testFlag(Qt::ControlModifier); }

    // The document

    bool IsNewPrompt() const { return m_event.type == Type::NewPrompt; }
    bool HasMessage() const { return m_event.type == Type::Message; }
    /// A LuEvent; 0 for any other event.
    int GetMessage() const { return m_event.message; }
    bool IsCommandActive() const;
    /// The innermost command that runs is one that the user does not see, such as a grip drag.
    bool IsHiddenCommandActive() const;
    bool IsRequestPending() const;
    bool IsPointRequest() const;
    /// A press of the middle button over the drawing while a text is edited in place: the edit pans the view, which
    /// the text's own mouse handling never takes.
    bool IsPanRequested() const;

    // What trackers tell the kernel and one another

    /// The tracker draws a cursor of its own for this event.
    void ClaimCursor() { m_cursorCaptured = true; }
    bool IsCursorCaptured() const { return m_cursorCaptured; }
    /// The event is used up: it is neither typed nor taken as an answer.
    void Accept() { m_accepted = true; }
    bool IsAccepted() const { return m_accepted; }

private:
    CLuDocument* m_document;
    Event m_event;
    bool m_cursorCaptured = false;
    bool m_accepted = false;
};
