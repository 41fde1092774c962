#pragma once

#include "trackers/previews/text/LuQtMTextTracker.h"

/// A frame to the cursor, with a sample text in it. It moves the command's text, for good, to where the frame and
/// the text's attachment put it.
class CLuQtMTextCornerPointTracker : public CLuQtMTextTracker {
public:
    CLuQtMTextCornerPointTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                                 OdGePoint3d secondPoint, double angle, OdDbMTextPtr text);

    void setValue(const OdGePoint3d& cursor) override;

    /// The top left corner and the size of a frame with sides along the two unit vectors.
    static void GetMTextRect(const OdGePoint3d& firstCorner, const OdGePoint3d& otherCorner, const OdGeVector3d& xDir,
                             const OdGeVector3d& yDir, OdGePoint3d* corner, double* width, double* height);
    /// The insertion point of a text in the frame with that top left corner, whatever the text's height.
    static OdGePoint3d AdjustMTextLocationPoint(const OdGePoint3d& corner, OdGeVector3d xDir, OdGeVector3d yDir,
                                                double width, double height, double textHeight,
                                                OdDbMText::AttachmentPoint attachment);
};
