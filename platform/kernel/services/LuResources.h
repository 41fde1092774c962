#pragma once

#include "kernel/core/LuString.h"

/// Which product the application is. A few features differ between editions, which the host chooses by setting these.
class CLuResources {
public:
    /// Also the caption of message boxes.
    const CLuString& GetProductName() const { return m_productName; }
    void SetProductName(const CLuString& name) { m_productName = name; }
    /// The Veltrane edition handles a few things differently: dynamic blocks, grip menus, command completion and the
    /// grips of revision clouds and hatches.
    bool IsVeltraneEdition() const { return m_productName.startsWith("Veltrane"); }
    int GetProductNumber() const { return m_productNumber; }
    void SetProductNumber(int number) { m_productNumber = number; }

    /// The product's own drawing format, where it has one: its name ("QRB") and its extension with the dot.
    bool HasNativeFormat() const { return !m_nativeExtension.isEmpty(); }
    const CLuString& GetNativeFormatName() const { return m_nativeName; }
    const CLuString& GetNativeFormatExtension() const { return m_nativeExtension; }
    /// An empty extension takes the format away.
    void SetNativeFormat(const CLuString& name, const CLuString& extension)
    {
        m_nativeName = name;
        m_nativeExtension = extension;
    }

    /// A product that reserves its first sheet: no other sheet may be named "Sheet1", and deleting the last sheet
    /// makes no new one in its place.
    bool HasReservedSheet() const { return m_reservedSheet; }
    void SetReservedSheet(bool reserved) { m_reservedSheet = reserved; }

    /// A product that saves drawings only as DWG offers no other format in Save As.
    bool IsDwgOnly() const { return m_dwgOnly; }
    void SetDwgOnly(bool dwgOnly) { m_dwgOnly = dwgOnly; }
    /// The mechanical edition saves its own DWG variants, defaults to them and writes no DXF.
    bool IsMechanicalEdition() const { return m_mechanical; }
    void SetMechanicalEdition(bool mechanical) { m_mechanical = mechanical; }

    /// Where the update feed is asked, without its endpoint; empty by default, and then nothing is sent.
    const CLuString& GetUpdateServiceUrl() const { return m_updateServiceUrl; }
    void SetUpdateServiceUrl(const CLuString& url) { m_updateServiceUrl = url; }
    /// The release, such as 21.0, that the feed is told.
    double GetProductVersion() const { return m_productVersion; }
    void SetProductVersion(double version) { m_productVersion = version; }

private:
    CLuString m_productName = "Workbench";
    bool m_reservedSheet = false;
    bool m_dwgOnly = false;
    bool m_mechanical = false;
    CLuString m_updateServiceUrl;
    double m_productVersion = 0.0;
    int m_productNumber = 0;
    CLuString m_nativeName;
    CLuString m_nativeExtension;
};

/// Never null.
CLuResources* GetLuResources();
