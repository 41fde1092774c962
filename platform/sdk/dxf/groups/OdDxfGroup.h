#pragma once

#include <cstdint>
#include <string_view>

/// The vocabulary of the file format.
namespace OdDxf {

/// The group codes that give a file its structure.
enum Code : int {
    kRecordType = 0,
    kName = 2,
    kHandle = 5,
    kLayerName = 8,
    kVariableName = 9,
    kInPaperSpace = 67,
    kFlags = 70,
    kSubclass = 100,
    kEmbeddedObject = 101,
    kBrace = 102,
    kDimStyleHandle = 105,
    kSoftPointer = 330,
    kHardOwner = 360,
    kComment = 999,
    kXDataApplication = 1001,
    kLastCode = 1071,
};

/// From the code of a point's x to that of its y, and on to z.
constexpr int kNextCoordinate = 10;

constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};
constexpr std::string_view kEmbeddedObjectMarker = "Embedded Object";
constexpr std::string_view kEntityMarker = "AcDbEntity";
constexpr std::string_view kReactorsBrace = "{ACAD_REACTORS";
constexpr std::string_view kExtensionDictionaryBrace = "{ACAD_XDICTIONARY";

constexpr bool isOwnership(int code)
{
    return code >= 350 && code <= 369;
}

} // namespace OdDxf

/// One code and its value, as read. The text lies in the file's buffer, still encoded.
struct OdDxfGroup {
    int code = 0;
    /// The line of the value; in a binary file, its offset.
    std::uint32_t position = 0;
    std::string_view text;
    double real = 0;
    std::int64_t integer = 0;

    bool is(int otherCode, std::string_view otherText) const { return code == otherCode && text == otherText; }
    /// Zero when the text is not a handle.
    std::uint64_t handle() const;
};
