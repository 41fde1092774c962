#pragma once

class CLuCommandContext;
class CLuDimensionCreator;
class ILuDimensionCreationFilter;

/// Finds the creator for a kind of dimension, so that a command can ask for a dimension of any kind without knowing
/// who makes it. The host registers its creators and keeps them; the builder never owns one. Use it on the thread
/// that runs the commands.
class CLuDimensionBuilder {
public:
    /// The kinds are the host's: it numbers them from 0 and registers a creator for each.
    enum DimensionType : int {};

    CLuDimensionBuilder() = delete;

    /// Replaces an earlier creator of the kind without notice. A null creator leaves the kind without one.
    static void SetCreator(CLuDimensionCreator* creator, DimensionType type);
    static void RemoveCreator(DimensionType type);
    /// What the kind's creator returns, or LuResult::kError when the kind has none.
    static int CreateDimension(CLuCommandContext* context, ILuDimensionCreationFilter* filter, DimensionType type);
};
