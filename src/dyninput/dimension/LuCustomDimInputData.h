#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbDimData.h"

#include <functional>

/// One temporary dimension that a command draws itself while it asks for input, with a value box on it. The command
/// keeps the dimension's points up to date as the cursor moves, and may translate what the user types into the box
/// before the value is used: a command that shows a side length can answer with the radius it implies.
///
/// The command owns its records; the tracker and the custom dimension input only borrow them.
class CLuCustomDimInputData : public OdDbDimData {
public:
    using TextHook = std::function<CLuString(const CLuString&)>;

    CLuCustomDimInputData() = default;
    ~CLuCustomDimInputData() override;

    OdDbDimData& GetData() { return *this; }
    const OdDbDimData& GetData() const { return *this; }

    /// Empty when the command set none.
    TextHook GetCustomInputStringFunction() const { return m_textHook; }
    void SetCustomInputStringFunction(TextHook hook) { m_textHook = std::move(hook); }

private:
    TextHook m_textHook;
};
