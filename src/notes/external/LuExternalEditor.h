#pragma once

#include "kernel/core/LuString.h"

#include <QObject>

/// Hands the text of a note to the text editor program that the user set (MTEXTED), and takes back what the user
/// saved. The text goes through a file of its own in the temporary folder, written as lines of UTF-8 that are broken
/// where they grow long; the program runs in a worker thread while the application goes on handling its events.
class CLuExternalEditor : public QObject {
    Q_OBJECT

public:
    /// The results of `runExternalEditor`.
    enum Result : int { kChanged = 5100, kUnchanged = 5000, kFailed = -5001 };

    CLuExternalEditor() = default;
    ~CLuExternalEditor() override;

    /// Reads the program's name; false when none is set, or the built-in editor is asked for ("Internal",
    /// "OldEditor").
    bool editorName();
    /// Whether an external program would take the edit.
    bool checkExternalEditor() { return editorName(); }
    const CLuString& editorPath() const { return m_editorName; }

    /// The whole cycle on a note's contents with the program that MTEXTED names: kChanged with `text` replaced,
    /// kUnchanged, or kFailed with a message on the command line and `text` as it was.
    int runExternalEditor(CLuString& text);

    // The steps, in order.

    /// A new file of the user's own in the temporary folder, which no other file had.
    bool tempFilePath();
    bool writeTempFile();
    /// False when the program could not be started.
    bool runEditor();
    int readTempFile();

    /// The note's contents as the file holds them, and back.
    static QString toFileText(const QString& contents);
    static QString fromFileText(const QString& file);

private:
    void report(const QString& message) const;

    CLuString m_editorName;
    CLuString m_tempFilePath;
    CLuString m_text;
};
