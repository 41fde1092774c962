#pragma once

#include <QString>

#include <optional>

/// Reading a file that the user imports into a note: plain text, or rich text taken down to its plain text.
namespace LuNoteTextImport {

enum class Kind { PlainText, RichText, Unknown };

/// By the file name's ending, whatever its letter case.
Kind kindOf(const QString& path);

/// What a file holds for the note, or why it holds nothing.
struct Imported {
    QString text;
    /// Empty when the text was read.
    QString error;
};

/// Plain text is read as UTF-8 up to its first NUL; rich text is converted.
Imported read(const QString& path);

/// The characters of a rich-text document, paragraphs ending in "\n"; none when it is not one, or is damaged.
std::optional<QString> plainTextOfRichText(const QByteArray& document);

} // namespace LuNoteTextImport
