#pragma once

class CLuCommand;

/// Gives a command that keeps options between its runs a companion that makes it forget them. The companion's global
/// name is "_RESET" followed by the command's. The host owns the resetter and the command, which must outlive it.
class CLuCommandReset {
public:
    explicit CLuCommandReset(CLuCommand* command);
    CLuCommandReset(const CLuCommandReset&) = delete;
    CLuCommandReset& operator=(const CLuCommandReset&) = delete;

    virtual void Reset() = 0;

protected:
    /// Withdraws the companion.
    ~CLuCommandReset();
};

/// Registers the companions of all resetters that exist, skipping one whose name is taken.
void InitializeResetCommands();
void UnInitializeResetCommands();
