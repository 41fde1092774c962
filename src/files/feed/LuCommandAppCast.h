#pragma once

#include "kernel/commands/LuCommand.h"

/// APPCAST: asks the update and message feed now, and shows every message it brings.
class CLuCommandAppCast : public CLuCommand {
public:
    /// The flag the product's command table gives it; this kernel reads nothing into it.
    static constexpr int kProductFlag = 0x8000;

    CLuCommandAppCast() : CLuCommand("_APPCAST", kProductFlag) {}

    OdString localName() const override;
    /// Always LuResult::kNormal: the feed answers later.
    int Execute(CLuCommandContext* context) override;
};
