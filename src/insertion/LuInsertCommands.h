#pragma once

#include "kernel/commands/LuCommand.h"
#include "kernel/core/LuString.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/geometry/OdGeScale3d.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class CLuDatabase;
class CLuDocument;
class CLuEdInputTracker;
class CLuUserIO;
class OdDbBlockTableRecord;
class OdDbRasterImageDef;
class QWidget;

/// The base of the host's block-insertion commands. It keeps no state: every member is one complete step of an
/// insertion (the block's name, a drawing file brought in as a block, the placement with its previews and options,
/// the final scale and rotation, the rows and columns of an array), and a host command's body usually calls
/// `InsertBlock`, which runs them all. Every step returns a LuResult.
class CLuInsertCommands : public CLuCommand {
    Q_DECLARE_TR_FUNCTIONS(CLuInsertCommands)

public:
    /// The axes that `SetScalingFactors` sets.
    enum _SetMode { kSetXYZ = 0, kSetX = 1, kSetY = 2, kSetZ = 3 };

    explicit CLuInsertCommands(const OdString& globalName, int flags = 0) : CLuCommand(globalName, flags) {}
    ~CLuInsertCommands() override = default;

    // The whole insertion

    /// Asks for a block and places one reference to it in the active space.
    int InsertBlock(CLuCommandContext* ctx);
    /// The same, as an array of rows and columns when `multiple`. On kNormal `ref` holds the new reference, also an
    /// erased one when the block's name asked for it to be exploded.
    int InsertBlock(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockReference>& ref, bool multiple);

    /// Places a new reference to `blockId` interactively: the preview follows the cursor while the destination and
    /// the options are asked, then the scale and the rotation are asked as the flags say, then the array, and the
    /// reference is appended to `ownerId` (the active space when null) with its attributes, and kept, exploded into
    /// its parts or, for any result but kNormal, erased again. `angle` is measured in the working plane;
    /// `unitFactor` is the size of one block unit in drawing units.
    static int DoInsert(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockReference>& ref, OdDbObjectId blockId,
                        bool multiple, bool explode, bool askPoint, bool askScale, bool uniformOnly, bool askRotation,
                        bool offerLayer, OdGePoint3d point, OdGeScale3d scale, double unitFactor, double angle,
                        bool hidePlacementKeywords, bool withAttributes, OdDbObjectId ownerId);

    // The block

    /// Asks which block to insert: a block of the drawing or a drawing file, which becomes one. A leading "*" asks
    /// for the reference to be exploded. kKeyword when no block was wanted, as after the listing. The double is not
    /// used.
    int GetBlockId(CLuCommandContext* ctx, OdDbObjectId& blockId, bool& explode, double&, CLuEdInputTracker* tracker);

    /// Asks for a drawing file in the dialog until the file exists or the user gives up.
    static int SelectFileByDialog(CLuUserIO* userIO, CLuString& path, QWidget* parent);
    /// The block name for a typed name or file name: without its folder and without a drawing file's extension.
    static CLuString DiscardBlockNameExtension(CLuString name);
    /// The absolute path of the drawing file that `path` names, trying the drawing extensions; empty when none is
    /// found.
    static CLuString FindDrawingPath(const CLuString& path);
    /// Copies `source` (its model space, or with a `destinationName` its block `name`) into `destination` as the block
    /// `name` (or `destinationName`), redefining a block of that name, and gives it the source's units. kError when
    /// the copy failed, which has then changed nothing.
    static int CopyFrom(OdDbDatabase* source, const CLuString& name, OdDbDatabase* destination, OdDbObjectId& blockId,
                        const CLuString& destinationName);

    // Scale and rotation

    /// The final scale and rotation of a reference whose position is `insertionPoint`. `baseVector` is the point of
    /// the block, in the block's coordinates, that was put on the picked point; it stays there whatever the scale
    /// and the rotation become. `unitFactor` only shapes what the previews show and where the block is placed: the
    /// scale written is the user's.
    static int SetBlockReferenceParam(CLuDocument* document, OdSmartPtr<OdDbBlockReference> reference,
                                      CLuUserIO* userIO, OdGePoint3d& insertionPoint, bool askRotation,
                                      bool uniformScale, const OdGeVector3d& baseVector, bool scaleGiven,
                                      double unitFactor);
    /// Asks one scale factor and writes it into the axes that `mode` names. `preview` only changes the wording.
    static int SetScalingFactors(CLuDatabase* database, OdSmartPtr<OdDbBlockReference> reference, CLuUserIO* userIO,
                                 OdGePoint3d& point, _SetMode mode, bool preview);

    /// Asks the rows, the columns and their spacing of a multiple insert, writing each answer at once. Throws
    /// OdError_NotThatKindOfClass for a reference that is no multiple insert.
    static int handleMInsert(CLuUserIO* userIO, OdSmartPtr<OdDbBlockReference> reference);

    /// The solids of the block as the document's view sees them, laid into the XY plane: each by itself, also those
    /// inside references, or with bit 24 of the option word all together, hiding each other, with the regions.
    /// Shows `message` where nothing could be shot. Returns how many solids were shot, or with hidden lines how many
    /// pieces came of them.
    static int FlatShot(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockTableRecord> block,
                        OdSmartPtr<CLuDocument> document, const CLuString& message,
                        OdArray<OdSmartPtr<OdDbEntity>>& result);

    // Pictures and the clipboard

    /// Places the picture file in the active space at a picked point, in its size in drawing units: the file's
    /// definition in the drawing is made, or the one under the file's name up to its first dot is taken. A definition
    /// made here goes again when no image is placed. kError when the file gives no picture.
    static int InsertImage(CLuCommandContext* context, const CLuString& fileName);
    /// Erases the definition and the images that show it; nothing for null. Throws OdError_NotThatKindOfClass, and
    /// then keeps the definition, where one of its reactors is owned by something other than an image.
    static void RemoveImageDef(OdSmartPtr<OdDbRasterImageDef> definition);
    /// Draws the drawing that the clipboard's record names, 800 by 600 pixels, into a picture file of the kind that
    /// the path's extension names. kError, after at most one message, when no picture was written: a clipboard
    /// without such a record, or a file that cannot be written. The context is not used.
    static int WriteDWGtoBitmap(CLuCommandContext* context, const CLuString& bitmapPath);
    /// The drawing that the clipboard's record names; null, after at most one message, when there is none.
    static OdSmartPtr<CLuDatabase> GetClipboardDrawing();
    /// A new empty file of its own name, left on disk: the prefix with its folder, six characters and the suffix after
    /// a dot. Empty when none could be made.
    static CLuString GetTempFileName(const CLuString& prefix, const CLuString& suffix);
    /// The corners of the rectangle that two points span: top left, top right, bottom left, bottom right. The two
    /// points are two of them, and each other corner is level with one of the points.
    static OdGePoint3dArray GetRectFromPoints(const OdGePoint3d& first, const OdGePoint3d& second);
    /// Objects of other programs are not embedded: null, and nothing changes.
    static OdRxObjectPtr CreateOleFrameFromClipData(long& first, long& second, const CLuString& text, bool, bool, bool);

    // The content

    /// Puts every entity of the block onto the layer; nothing for a null layer.
    static void ApplyLayerToBlock(const OdDbObjectId& blockId, const OdDbObjectId& layerId);
    /// Makes the annotative entities of model space and of the ordinary blocks non-annotative, before the drawing
    /// becomes an annotative block of another.
    static void setSubEntitiesToNonAnnotative(OdDbDatabase* database);
    /// The extensions of the files that can become blocks, without their dots: "dwg", "dxf", and the native one where
    /// the product has it.
    static QList<QString> GetDrawingExtensions();
};
