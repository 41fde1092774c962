#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

class OdDbText;

/// Shows a text with what is typed on the command line so far, while a request asks for its string. The text stays the
/// caller's, who keeps it open while the tracker lives.
class CLuTextTracker : public CLuTracker {
public:
    explicit CLuTextTracker(OdDbText* text) : CLuTextTracker(text, "CLuTextTracker") {}

    /// After a key the text takes the command line's input first.
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

protected:
    CLuTextTracker(OdDbText* text, CLuString name) : CLuTracker(std::move(name)), m_text(text) {}

    /// Gives the text a new string and lets it place itself again. False when the text cannot be changed.
    bool Rewrite(const CLuString& string) const;

    CLuString m_typed;
    OdDbText* m_text;
};

/// Shows an aligned text with the keys typed while the tracker lives, one line below where the text first stood.
class CLuTextAlignTracker : public CLuTextTracker {
public:
    /// `spacing` is added, one and a half times, to the text's height to make the step down.
    CLuTextAlignTracker(OdDbText* text, double spacing);

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    const CLuString& GetTypedString() const { return m_typed; }

private:
    OdGePoint3d m_initialPosition;
    OdGePoint3d m_initialAlignmentPoint;
    double m_spacing;
};
