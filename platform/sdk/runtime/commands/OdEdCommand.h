#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdEdCommandContext;

/// A command as the command stack knows it. Its names must not change while it is registered.
class OdEdCommand : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdEdCommand);

    enum Flag : int {
        kTransparent = 0x1, ///< May run inside another command's request.
        kDefinedByLisp = 0x800,
        kHidden = 0x10000000,
    };

    virtual OdString groupName() const = 0;
    /// The name in every language, with its leading underscore: "_LINE".
    virtual OdString globalName() const = 0;
    /// Unless overridden, the global name without the underscore.
    virtual OdString localName() const;
    virtual int flags() const { return 0; }

    /// Throws OdEdCancel to end as cancelled.
    virtual void execute(OdEdCommandContext* context) = 0;
};

using OdEdCommandPtr = OdSmartPtr<OdEdCommand>;

/// Leaves a command that the user has cancelled.
struct OdEdCancel : std::exception {
    const char* what() const noexcept override { return "The command was cancelled"; }
};
