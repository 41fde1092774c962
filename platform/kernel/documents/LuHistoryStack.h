#pragma once

/// What a history stack holds; each stack knows its own kind.
class CLuHistoryItem {
public:
    virtual ~CLuHistoryItem() = default;
};

/// State that commands keep with a drawing between their runs. The database owns its stacks, by name.
class CLuHistoryStack {
public:
    virtual ~CLuHistoryStack() = default;

    virtual bool IsEmpty() const = 0;
    /// Stores a copy.
    virtual void Push(const CLuHistoryItem* item) = 0;
    virtual void Pop() = 0;
    /// Null when the stack is empty.
    virtual CLuHistoryItem* Top() = 0;
};
