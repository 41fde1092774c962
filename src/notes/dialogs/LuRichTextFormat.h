#pragma once

#include <QTextFormat>

/// How the note dialogs' rich-text documents carry what MText says and Qt has no property for.
namespace LuRichText {

/// Character format properties.
enum Property : int {
    kCharset = QTextFormat::UserProperty + 2,           ///< int: the Windows character set of the font
    kPitchAndFamily = QTextFormat::UserProperty + 3,    ///< int: the Windows pitch and family of the font
    kColor = QTextFormat::UserProperty + 4,             ///< OdCmColor, as MText gives it
    kTracking = QTextFormat::UserProperty + 5,          ///< double
    kObliqueAngle = QTextFormat::UserProperty + 6,      ///< double, in degrees
    kWidthFactor = QTextFormat::UserProperty + 7,       ///< double
    kField = QTextFormat::UserProperty + 8,             ///< OdDbFieldPtr of a field object
    kVerticalAlignment = QTextFormat::UserProperty + 9, ///< int: the `\A` value
    kStoredMText = QTextFormat::UserProperty + 10,      ///< QString: MText that an object stands for
};

/// The user state of a paragraph that a column break begins, written back as "\N" in place of "\P". A state, unlike
/// a format, does not pass to the paragraph that Return makes from it.
constexpr int kColumnStart = 1;

/// A field is one object character of the type kFieldObject + its number, distinct within a document.
constexpr int kFieldObject = 0x1001;
/// In documents without enclosing braces, an object that stands for the MText of its kStoredMText.
constexpr int kStoredMTextObject = 0x1002;

} // namespace LuRichText
