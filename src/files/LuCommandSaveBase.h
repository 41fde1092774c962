#pragma once

/// What the commands that save or export a drawing share: asking where and in which format to save.
class CLuCommandSaveBase {
public:
    virtual ~CLuCommandSaveBase() = default;

    virtual int GetHelpId() const { return 1703; }

    /// Set by the host while a drawing template is being saved.
    static bool m_bSavingTemplateFile;
};
