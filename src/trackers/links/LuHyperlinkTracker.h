#pragma once

#include "kernel/trackers/LuTracker.h"

#include <QImage>

class CLuUserIO;
class OdDbObjectId;

/// Shows the hyperlink of the object under the cursor beside it, and follows it on a click with Ctrl: a drawing is
/// opened in the application, with a named layout for links of sheet-set and variable fields; anything else goes to
/// the desktop.
class CLuHyperlinkTracker : public CLuTracker {
public:
    CLuHyperlinkTracker();

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    bool IsEager() const override;
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    /// Reads the link of one object, if it has one.
    void getHyperlinkData(const OdDbObjectId& id, const CLuHitTestInfo* hit);

    bool HasLink() const { return m_bHasLink; }
    const CLuString& GetAddress() const { return m_address; }
    const CLuString& GetText() const { return m_text; }

    /// A local file, else a URL, to which "http://" is added when it looks like a bare host name. Returns kNormal
    /// when the desktop took it, else kError.
    static int openUrl(const QString& address, CLuUserIO* io = nullptr);

private:
    void FollowDrawingLink();
    void ShowNotFound() const;

    QImage m_image;
    bool m_bHasLink = false;
    /// The link belongs to a field of a sheet set or of a variable, and names a layout.
    bool m_bFieldLink = false;
    bool m_bCtrlClick = false;
    /// Control was held at the last update, click or not: a click then follows the link rather than picking.
    bool m_bControlHeld = false;
    CLuString m_address;
    CLuString m_text;
};

/// Not empty, and only the digits 0 to 9.
bool isNumber(const CLuString& text);

/// The address and the text of an object's hyperlink, from its extended data "PE_URL". The text is the address when
/// the link has no description of its own. False, with both untouched, when it has none.
bool luGetHyperlink(const OdDbObjectId& id, CLuString* address, CLuString* text);
