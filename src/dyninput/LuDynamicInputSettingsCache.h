#pragma once

#include <QString>

#include <cstdint>

class CLuDocument;

/// The system variables that dynamic input reads on every update, as they were when last refreshed.
struct CLuDynSystemVariables {
    /// Refreshes every field from the document's drawing and the application's variables.
    void updateSystemVariables(const CLuDocument* document);

    bool valid = false;
    double elevation = 0.0;
    int dynDiGrip = 0;
    int dynDiVis = 0;
    int dynMode = 0;
    int dynPiCoords = 0;
    int dynPiFormat = 0;
    int dynPiVis = 0;
    int dynPrompt = 0;
    int dynToolTips = 0;
    int tempOverrides = 0;
    int toolTipMerge = 0;
};

/// How the value boxes and the prompt of dynamic input look, as the user's preferences were when last refreshed.
/// Colours are packed 0x00BBGGRR.
struct CLuDynPreferences {
    /// The preference group of the looks, and the keys within it.
    static constexpr char kGroup[] = "DynamicInput";
    static constexpr char kBackgroundColor[] = "BackgroundColor";
    static constexpr char kTextColor[] = "TextColor";
    static constexpr char kBorderColor[] = "BorderColor";
    static constexpr char kDimensionColor[] = "DimensionColor";
    static constexpr char kFontFamily[] = "FontFamily";
    static constexpr char kFontSize[] = "FontSize";
    /// How transparent the boxes are, in per cent; read when they are drawn, not cached.
    static constexpr char kTransparency[] = "Transparency";
    /// The group and key of the step by which the user enlarges the application's texts: each step adds a sixth.
    static constexpr char kDisplayGroup[] = "Display";
    static constexpr char kFontSizeStep[] = "FontSizeStep";

    void updatePreferences();

    bool valid = false;
    std::uint32_t backgroundColor = 0;
    std::uint32_t textColor = 0;
    std::uint32_t borderColor = 0;
    std::uint32_t dimensionColor = 0;
    QString fontFamily;
    int fontSize = 0; ///< In points.
};
