#pragma once

class CLuCommandContext;
class ILuDimensionCreationFilter;

/// Makes dimensions of one kind for the host's dimension commands, asking the user for what it needs.
class CLuDimensionCreator {
public:
    virtual ~CLuDimensionCreator() = default;

    /// Returns a LuResult; records the dimension it made in the filter. Both may be null.
    virtual int CreateDimension(CLuCommandContext* context, ILuDimensionCreationFilter* filter) = 0;
};
