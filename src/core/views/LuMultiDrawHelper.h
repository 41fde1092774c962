#pragma once

class CLuTrackerContext;
class OdDbObjectId;

/// Brackets the highlighted drawing of many objects, block by block, on the render gate. Idle without a gate.
class CLuMultiDrawHelper {
public:
    CLuMultiDrawHelper(CLuTrackerContext* context, const OdDbObjectId& owner);
    CLuMultiDrawHelper(const CLuMultiDrawHelper&) = delete;
    CLuMultiDrawHelper& operator=(const CLuMultiDrawHelper&) = delete;
    ~CLuMultiDrawHelper();

    /// The objects that follow belong to another block.
    void ChangeId(const OdDbObjectId& owner);

private:
    void Begin(const OdDbObjectId& owner);
    void End();

    CLuTrackerContext* m_context;
};
