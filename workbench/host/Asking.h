#pragma once

#include "kernel/input/LuUserIO.h"
#include "workbench/host/EntityPreview.h"

#include <functional>
#include <optional>

class CLuCommandContext;

/// Requests for the answers without which a command cannot go on. They take no Enter, and Escape ends the command
/// with OdEdCancel.
namespace workbench {

inline constexpr const char* kSamePoint = "The points must differ.";
inline constexpr const char* kPointsInRow = "The three points must not lie in a row.";
/// The input flags of a request for a size.
inline constexpr int kPositive = CLuUserIO::kNoEmpty | CLuUserIO::kNoZero | CLuUserIO::kNoNegative;

/// As file requests do: a person at work with FILEDIA on gets a dialog, answers given ahead the command line.
bool answersInDialogs(CLuCommandContext& context);

/// Passes on any result of a request but kCancel.
int unlessCancelled(int result);

/// With a base point, a rubber band leads from it.
OdGePoint3d askPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d* base = nullptr);
OdGePoint3d askOtherPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base);

// These three give nothing when one of the keywords was entered.

std::optional<OdGePoint3d> askPointOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                      const OdGePoint3d* base = nullptr, CLuEdInputTracker* preview = nullptr,
                                      bool rubberBand = true);
/// Above zero.
std::optional<double> askLengthOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                  const OdGePoint3d& base, CLuEdInputTracker* preview);
/// Counter-clockwise. A picked one is the turn from the direction `zero` to the point.
std::optional<double> askAngleOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                 const OdGePoint3d& base, CLuEdInputTracker* preview, const OdGeVector3d& zero);

/// From the x axis of the working plane.
double askDirection(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base, CLuEdInputTracker* preview);
/// Shows the entity under way, and asks again with the complaint after a point that makes none.
OdDbEntityPtr askPointFor(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base,
                          const EntityPreview::Maker& make, const CLuString& complaint);
CLuString askText(CLuUserIO& io, const CLuString& prompt);

/// A name given for a new record, and the record that has it already, if any.
struct NewName {
    CLuString name;
    OdDbObjectId existing;
};
/// Finds the record of a name: among a symbol table's records or a dictionary's entries. Null when there is none.
using RecordLookup = std::function<OdDbObjectId(const CLuString& name)>;

/// A valid name, without blanks around it, and what `lookup` finds of that name. Enter gives none, and so does an
/// invalid name, which is said so. The caller refuses a name in use or offers to redefine its record.
std::optional<NewName> askNewName(CLuUserIO& io, const CLuString& prompt, const RecordLookup& lookup);
/// A valid name that no record of the table has, asked for until one is given.
CLuString askNewName(CLuUserIO& io, const CLuString& prompt, OdDb::Table table);
/// The record named at the prompt, as `lookup` finds it; null after Enter. "?" calls `list` and asks again, and so
/// does a name that no record has, which is said so with the `kind` of record asked for ("dimension style").
OdDbObjectId askRecord(CLuUserIO& io, const CLuString& prompt, const RecordLookup& lookup,
                       const std::function<void()>& list, const QString& kind);

/// The entities that were selected before the command, or else those asked for now, without those on locked layers;
/// empty when none were chosen. They are no longer highlighted.
OdDbObjectIdArray askEntitiesToEdit(CLuCommandContext& context);

} // namespace workbench
