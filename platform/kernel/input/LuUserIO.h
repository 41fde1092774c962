#pragma once

#include "kernel/core/LuResult.h"
#include "kernel/input/LuKeywordArray.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <limits>
#include <vector>

class CLuDocument;
class CLuDraggingPreview;
class CLuEdInputTracker;
class CLuEditTracker;
class CLuSelectionSet;
class CLuTracker;
class CLuUnitsFormatter;
class CLuWaitingRequest;
class OdGePlane;
class OdResBuf;
struct CLuAnswer;
struct CLuRequest;

/// How commands ask the user of a document.
///
/// A request blocks until it has an answer it can use, and asks again after one it cannot. It returns a LuResult:
/// kNormal with the value, or with the default for Enter; kKeyword, after which `GetEnteredKeyword` tells which (for
/// Enter without a default it is the request's default keyword, which may be empty); or kCancel, also when input has
/// ended. Points are world points, though the user types them in the current coordinate system. A prompt that has not
/// been through `FormatPrompt` gets the keywords and the default added.
class CLuUserIO {
public:
    using Trackers = std::vector<CLuTracker*>;

    enum InputFlag : int {
        kNoEmpty = 0x1, ///< Enter is refused, unless there is a default.
        kNoZero = 0x2,
        kNoNegative = 0x4,
        kDashedRubberBand = 0x20,
        kIgnoreZ = 0x40,
        kArbitraryInput = 0x80, ///< A text that is no value comes back as a keyword.
    };

    /// The values that a request takes, both ends included.
    template <class T>
    struct CLuRange {
        T min = std::numeric_limits<T>::lowest();
        T max = std::numeric_limits<T>::max();
    };

    enum _SelectMode { kInteractive = 1, kImplied, kAll };

    enum _FileNameType { kOpenFile, kSaveFile };

    explicit CLuUserIO(CLuDocument* document) : m_document(document) {}

    CLuDocument* GetDocument() const { return m_document; }
    CLuUnitsFormatter* GetUnitsFormatter() const;
    /// On a line of its own.
    void PrintMessage(const CLuString& text);

    // For the next request, which uses them up

    void SetInputFlags(int flags) { m_nextFlags = flags; }
    void SetKeywords(int flags, const CLuKeywordArray& keywords);
    /// Says what Enter does, in the prompt's place for a default.
    void SetEnterHint(const CLuString& hint) { m_nextHint = hint; }

    // "Specify next point [Undo/Close] <default>: ", with the keywords that are set now

    CLuString FormatPrompt(const CLuString& prompt) const { return FormatPromptWithDefault(prompt, {}); }
    CLuString FormatPromptWithDefault(const CLuString& prompt, const CLuString& defaultText) const;
    CLuString FormatKeywordPrompt(const CLuString& defaultKeyword) const;

    // The requests

    int GetInt(const CLuString& prompt, const int* defaultValue, int* result, const CLuRange<int>* range = nullptr,
               CLuEdInputTracker* preview = nullptr, const CLuString& defaultKeyword = {},
               Trackers* trackers = nullptr);
    int GetDouble(const CLuString& prompt, const double* defaultValue, double* result,
                  const CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                  const CLuString& defaultKeyword = {}, Trackers* trackers = nullptr);
    /// kNormal with the global name of the chosen keyword, or of the default one for Enter.
    int GetKeyword(const CLuString& prompt, const CLuString& defaultKeyword, CLuString* result,
                   CLuEdInputTracker* preview = nullptr, Trackers* trackers = nullptr);
    /// Only a whole keyword or its abbreviation counts as one, and a wildcard never does.
    int GetString(bool allowSpaces, const CLuString& prompt, const CLuString& defaultValue, CLuString* result,
                  CLuEdInputTracker* preview = nullptr, Trackers* trackers = nullptr);

    int GetPoint(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                 OdGePoint3d* result, CLuEdInputTracker* preview = nullptr, const CLuString& defaultKeyword = {},
                 bool rubberBand = true, Trackers* trackers = nullptr, const OdGePlane* plane = nullptr);
    int GetCorner(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                  OdGePoint3d* result, CLuEdInputTracker* preview = nullptr, const CLuString& defaultKeyword = {},
                  Trackers* trackers = nullptr, const OdGePlane* plane = nullptr);

    // These three are typed, or shown by a point; without a base point, by two.

    int GetDist(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                const CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                const OdGePlane* plane = nullptr);
    /// An amount of turn, in radians counter-clockwise: the drawing's base angle does not count.
    int GetAngle(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                 const CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                 const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                 const OdGePlane* plane = nullptr);
    /// A direction, in radians counter-clockwise from the x axis of the plane.
    int GetOrient(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                  const CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                  const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                  const OdGePlane* plane = nullptr);

    // These three add to the set, within its filters, and answer kNone for Enter with nothing selected.
    // The options are of CLuSelectionSet::Option.

    /// One entity. `byPoint` tells whether it was picked at a point, and not named.
    int DoEntsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                 bool& byPoint, int options = 0, Trackers* trackers = nullptr);
    /// The innermost entity, with the block references around it, outermost first, and their transformation.
    int DoNentsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                  OdGeMatrix3d& transform, OdDbObjectIdArray& containers, int options = 0,
                  Trackers* trackers = nullptr);
    /// Any number of entities. What was selected before the command is taken without asking.
    int DoSSGet(_SelectMode mode, CLuSelectionSet* set, const CLuString& prompt = {},
                const CLuString& removePrompt = {}, const OdResBuf* filter = nullptr, int options = 0,
                Trackers* trackers = nullptr);

    /// In a dialog when FILEDIA is on, a person is at work and no answer is queued; else on the command line.
    /// The filter reads "Drawings (*.dxf)". A name without an extension gets the default one.
    int GetFileName(const CLuString& prompt, const CLuString& defaultPath, CLuString* result, _FileNameType type,
                    const CLuString& filter, const CLuString& defaultExtension);
    /// Whether a file-name request would show a dialog now: FILEDIA is on, a person is at work (the host has a frame)
    /// and no answer is queued or comes from a driver.
    bool IsFileDialogShown() const;
    /// The same where the user also chooses a kind of file. `filters` pairs a description with its pattern, each part
    /// followed by "&" and the whole closed by "&&" ("Drawing (*.dxf)&*.dxf&&"). In the dialog, which is shown only
    /// when `useDialog` is set besides, the user picks a kind, starting with the one at `filterIndex`; `filterIndex`
    /// and `extension` then tell the one picked. Asked on the command line, they stay, and `useDialog` becomes false.
    /// A name without an extension gets `extension`.
    int GetFileName(bool& useDialog, const CLuString& prompt, const CLuString& title, const CLuString& defaultPath,
                    CLuString* result, _FileNameType type, const CLuString& filters, int& filterIndex,
                    CLuString& extension);

    /// Waits, with no value in mind, until any answer arrives; usually one of the trackers sends it.
    int WaitForTrackers(const CLuString& prompt, Trackers* trackers);
    /// Edits a text in place: the tracker draws among the request's trackers and sees every event of the application,
    /// once, while this is the innermost request; whatever runs inside it (a message box, a dialog, a request that
    /// picks in the drawing) may nest. Returns the type of the one result that the tracker gives: kNormal, kCancel, or
    /// `OdResBuf::kRtPoint3d` for a table's next cell; kCancel also when the application quits. A line that waits on
    /// the command line is told to the tracker as a LuEvent::kCommandLineToken and stays queued. The caller owns the
    /// tracker and deletes it afterwards.
    int GetEdit(const CLuString& prompt, CLuEditTracker* tracker, Trackers* trackers = nullptr);
    /// Whether a request waits that is not an edit in place: an edit runs inside its command's own request.
    bool IsInputBusy() const;

    /// After kKeyword: the global name, or the text of an arbitrary input.
    const CLuString& GetEnteredKeyword() const { return m_enteredKeyword; }
    /// What the last request was answered with: after kKeyword the same as `GetEnteredKeyword`, after kNormal the text
    /// that was typed, and nothing after a pick or Enter.
    const CLuString& GetTypedText() const { return m_typedText; }

    // The request that waits

    /// The innermost; null when there is none.
    const CLuRequest* GetRequest() const;
    /// Changes its prompt, and its keywords to those that are set, if any are.
    void SetPrompt(const CLuString& prompt);

    /// The working copies that a drag shows, so that others can find the copy of an object by its id. Whoever
    /// registers one withdraws it (with null) before it goes.
    CLuDraggingPreview* GetDraggingPreview() const { return m_draggingPreview; }
    void SetDraggingPreview(CLuDraggingPreview* preview) { m_draggingPreview = preview; }

    /// Takes a click outside a command: it selects, or begins a selection window.
    void SelectWhileIdle(const CLuAnswer& click);

private:
    friend class CLuWaitingRequest;

    int GetMeasure(CLuRequest request, const double* defaultValue, double* result, const CLuRange<double>* range);
    int GetLocation(CLuRequest request, const OdGePoint3d* defaultValue, OdGePoint3d* result);

    CLuDocument* m_document;
    int m_nextFlags = 0;
    CLuKeywordArray m_nextKeywords;
    CLuString m_nextHint;
    CLuString m_enteredKeyword;
    CLuString m_typedText;
    std::vector<CLuWaitingRequest*> m_waiting;
    CLuDraggingPreview* m_draggingPreview = nullptr;
};
