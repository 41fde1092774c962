#pragma once

/// The look of the application's own windows. It is the host's choice; from `kDark` on, the windows have a dark
/// background and the pictures that have a dark drawing may use it.
class CLuUIStyle {
public:
    enum UIStyle : int {
        kClassic = 0,
        kLight = 1,
        kDark = 2,
    };

    /// The style the host chose; until it chooses one, the style that fits the colour theme.
    static UIStyle Current();
    static void SetCurrent(UIStyle style);
    /// Back to following the colour theme.
    static void FollowTheme();
};
