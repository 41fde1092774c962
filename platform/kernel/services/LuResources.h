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

private:
    CLuString m_productName = "Workbench";
    int m_productNumber = 0;
};

/// Never null.
CLuResources* GetLuResources();
