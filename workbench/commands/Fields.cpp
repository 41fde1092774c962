/*
 * Places notes that show a field, and evaluates the fields of chosen entities again. placeField
 * gets its field from the dialog, or from askField when answers do not come through dialogs, then
 * asks for a point and builds the note on the working plane. The note does not hold that field
 * directly but a text field wrapped around it.
 */
#include "fields/LuDlgField.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbMText.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Placing.h"

namespace workbench {
namespace {

// A field typed as its code, which must evaluate: the way in for scripts and answers given ahead.
OdDbFieldPtr askField(CLuUserIO& io, CLuDatabase& database)
{
    for (;;) {
        const CLuString code = askText(io, "Enter field code");
        // Each try gets a new field, so a refused code leaves nothing behind in the next one.
        const OdDbFieldPtr field = OdDbField::createObject();
        if (field->setFieldCode(code) != eOk || field->evaluatorId().isEmpty()) {
            io.PrintMessage(QString("\"%1\" is no field code.").arg(code).toHtmlEscaped());
            continue;
        }
        // Evaluating at once catches a code that is accepted as written but yields no result; the
        // error is shown and the code asked for again.
        if (field->evaluate(OdDbField::kOnDemand, &database) == eOk)
            return field;
        io.PrintMessage(field->evaluationError().toHtmlEscaped());
    }
}

int placeField(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    OdDbFieldPtr field;
    if (answersInDialogs(context)) {
        CLuDlgField dialog(nullptr, nullptr, CLuDlgField::eModeNormal);
        field = OdDbField::createObject();
        // Leaving the dialog cancels the command before a note is created.
        if (CLuDlgField::FieldProcess(dialog, field) != LuResult::kNormal)
            return LuResult::kCancel;
    } else {
        field = askField(io, database);
    }
    const OdGePoint3d at = askPoint(io, "Specify insertion point");

    const OdGePlane plane = database.GetWorkingPlane();
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGePoint3d origin;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(&database);
    note->setNormal(plane.normal());
    // With the plane's normal and x axis the note lies in the working plane and reads along its x
    // axis, even if that plane is tilted.
    note->setDirection(xAxis);
    note->setLocation(at);
    note->setAttachment(OdDbMText::kTopLeft);
    note->setTextStyle(database.get(OdVar::TEXTSTYLE));
    note->setTextHeight(database.get(OdVar::TEXTSIZE));

    const OdDbFieldPtr text = OdDbField::createObject();
    const OdDbFieldArray children{field};
    // Index 0 in the code refers to the first entry of children, the field chosen above, so the
    // array must be passed along with it.
    text->setFieldCode("%<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    // Evaluated before it is attached, so that the note receives a field that already has its
    // result.
    text->evaluate(OdDbField::kOnDemand, &database);
    note->setField("TEXT", text);
    appendInItsStyle(database, note);
    return LuResult::kNormal;
}

int updateFields(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    // An empty selection is not treated apart: the evaluation gets an empty list and the totals
    // are still printed.
    const OdFieldEvaluation evaluation = oddbEvaluateFields(ids, OdDbField::kOnDemand);
    CLuUserIO& io = *context.GetUserIO();
    for (const OdString& problem : evaluation.problems)
        io.PrintMessage(problem.toHtmlEscaped());
    // Problems come first and the totals last; three fields of which one changed read "3 field(s)
    // found, 1 updated."
    io.PrintMessage(QString("%1 field(s) found, %2 updated.").arg(evaluation.fields).arg(evaluation.changed));
    return LuResult::kNormal;
}

const CommandGroup group("Fields", {
                                       {"FIELD", "Field", "Places a note that shows a field", placeField},
                                       {"UPDATEFIELD", "Update fields", "Evaluates the fields of entities anew",
                                        updateFields, CLuCommand::kUsesSelection},
                                   });

} // namespace
} // namespace workbench
