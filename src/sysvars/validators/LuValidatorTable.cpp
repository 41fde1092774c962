/*
 * Lists the rule and the value type of each known system variable as data, from which the
 * validator registry is built. A row joins a rule, a type and a string of names; the rule is a
 * callable that sets up a validator and does not see a value itself. Rules without arguments are
 * given as pointers to member functions, while those with arguments come from the small factory
 * functions, which wrap the call in a lambda. The registry's constructor walks the rows in order,
 * so their order decides which rule a repeated name ends up with.
 */
#include "sysvars/validators/LuValidatorTable.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sysvars/validators/LuVariableValidatorImpl.h"

#include <cfloat>

namespace {

using V = CLuVariableValidatorImpl;
using Rule = LuValidatorRow::Rule;

// Enumerations and lineweights count as 16-bit integers, dates as reals, and vectors as points.
constexpr int kBool = OdResBuf::kDxfBool;
// The ranges given with this type stay within 0 to 127, the widest being that of COMPAREPROPS, so
// their bounds fit into 8 bits whether signed or not. A small range alone does not call for this
// type: AcisProxyMode and ATTIPE both run from 0 to 1, but the first is an 8-bit value and the
// second a 16-bit one.
constexpr int kInt8 = OdResBuf::kDxfInt8;
// Bounds in rows of this type have to stay within -32768 to 32767, the limits of a signed 16-bit
// integer. VSAZEBRASIZE uses that span in full, and GRIPOBJLIMIT reaches its upper end. The limit
// of OPENGLTEXTURESIZEMAX, 32768, is one too many, so that row needs kInt32.
constexpr int kInt16 = OdResBuf::kRtInt16;
// The type cannot be read off the range. POINTCLOUDPOINTMAXLEGACY needs 32 bits for its 10000000,
// but MEASUREMENT, with only 0 and 1, and EXPERT, with 0 to 5, are listed as 32-bit values too.
// When a range is narrowed or widened, the type therefore stays as it is unless the variable
// itself changes.
constexpr int kInt32 = OdResBuf::kRtInt32;
// A range in a row of this type admits fractions: GFCLRLUM may be 0.5, whereas an integer variable
// with the same range(0, 1) has just two values. Bounds are in the unit of the variable, which
// differs between angles: POLARANG runs from 0 to 360, but HPANG from 0 to kTwoPi, about 6.283.
constexpr int kReal = OdResBuf::kRtDouble;
// Numeric rules are not used with text. Its rows either leave the content open with ValidateNone
// or name a rule made for one kind of text, such as ValidateDirPath for LOGFILEPATH. Some settings
// that sound numeric belong here as well: CETRANSPARENCY is text with a rule of its own, and
// HPTRANSPARENCY is text without a check.
constexpr int kText = OdResBuf::kRtString;
// The rows of this type use ValidateNone, so they add no check but still record the type under the
// name. LIMMAX and LIMMIN stand in two of them, with the same type and rule, so it makes no
// difference which one is applied last. CLuValuePrompt::AskPoint2d is the request that stores such
// a value.
constexpr int kPoint2d = OdResBuf::kRtPoint2d;
// Positions such as INSBASE and directions such as UCSXDIR share this type, so the type does not
// tell whether moving the origin should affect a value. Their rows use ValidateNone; a direction
// gets no check of its length here. The matching request is CLuValuePrompt::AskPoint3d, which
// stores the point in world coordinates.
constexpr int kPoint3d = OdResBuf::kRtPoint3d;
// A variable with COLOR in its name need not have this type. HIGHLIGHTCOLOR is a 16-bit integer
// from 0 to 254, CDEFAULTCOLOR a 32-bit integer and COMPARECOLOR1 a text, while CECOLOR and
// DIMCLRD hold colour values. Those two also differ in their rules, ValidateCmColor and
// ValidateColor, so a new colour variable needs a choice of both type and rule.
constexpr int kColor = OdResBuf::kRtColor;
// An id refers to an object in a drawing without owning it, so a number range says nothing about
// it. The rows choose a rule by the kind of object instead, such as ValidateLayer for CLAYER or
// ValidateDimStyle for DIMSTYLE. IsValid passes the database along with the value, because an id
// has a meaning only within its drawing.
constexpr int kId = OdResBuf::kDxfSoftPointerId;

// Stands for allowEmpty = true in textStyle and linetype, so that a row reads
// linetype(kMayBeEmpty) and not linetype(true). DIMTXSTY uses it for its text style, and DIMLTEX1,
// DIMLTEX2 and DIMLTYPE use it for their linetypes.
constexpr bool kMayBeEmpty = true;
// This one is false, because it is passed as allowEmpty: it asks for a text style or linetype that
// is not empty. TEXTSTYLE and CELTYPE use it. Setting it to true would make it equal to
// kMayBeEmpty and remove the difference between the rows of CELTYPE and DIMLTYPE.
constexpr bool kNamed = false;

// The bounds are doubles for integer variables too; a double holds every 32-bit integer exactly,
// so 16777215 or -32768 loses nothing. A row such as range(0, 0) for DTTOOLAREA admits a value
// only if both bounds belong to the range. DBL_MIN is the smallest normal positive double and not
// the most negative one, so range(DBL_MIN, DBL_MAX) keeps PSOLWIDTH above zero. Bounds may be
// computed: range(kPi / 36, kHalfPi) for DIMJOGANG means 5 to 90 degrees, from about 0.0873 to
// 1.5708 in radians.
Rule range(double min, double max)
{
    // The capture must be by value. The rule is kept in the static table and runs long after range
    // has returned, so references to min and max would dangle. For LAYLOCKFADECTL and XDWGFADECTL
    // the call is ValidateRange(-90, 90), made once on the row's model before it is copied for the
    // two names.
    return [=](V& validator) { validator.ValidateRange(min, max); };
}

// For values with a lower bound only, where the bound itself is allowed: with atLeast(0) a
// FILLETRAD of 0 passes and -1 does not. Where zero has to be refused as well, above is the one to
// use. A range up to DBL_MAX, as for DIMASZ, also leaves the upper side open to any finite number.
Rule atLeast(double min)
{
    // ValidateEqGr needs an argument, which a bare pointer to member in a row could not supply, so
    // the lambda carries min along until the registry is built.
    return [=](V& validator) { validator.ValidateEqGr(min); };
}

// The strict counterpart of atLeast, for values that must not reach the bound: with above(0) a
// CELTSCALE of 0 is refused, while 0.001 passes. TEXTSIZE shares the row but comes again further
// down with ValidatePositiveNonZero. That later row is the one in force, so a change to the rule
// of TEXTSIZE has to be made there.
Rule above(double bound)
{
    // Here bound is excluded, unlike min in the lambda of atLeast. Swapping the two calls would
    // still compile and would show only for a value equal to the bound.
    return [=](V& validator) { validator.ValidateGr(bound); };
}

// The flag decides whether a variable may go without a text style: TEXTSTYLE is listed with kNamed
// and DIMTXSTY with kMayBeEmpty. TEXTSTYLE stands in two rows with the same rule. Both need the
// same change, because the later one replaces the earlier one when the registry is built.
Rule textStyle(bool allowEmpty)
{
    // The flag is fixed when the table is built. Changing it for a variable means changing its
    // row, or giving the registry another validator through SetValidator.
    return [=](V& validator) { validator.ValidateTextStyle(allowEmpty); };
}

// Works like textStyle, but for ids of linetypes. CELTYPE must have one, whereas the three
// dimension variables DIMLTEX1, DIMLTEX2 and DIMLTYPE may be empty. CENTERLTYPE is not covered by
// this rule although its name suggests it: it is listed as text, with ValidateNone.
Rule linetype(bool allowEmpty)
{
    // This runs once for a row each time a registry is built, not once for each name. DIMLTEX1,
    // DIMLTEX2 and DIMLTYPE thus receive copies of one model that has been set up here.
    return [=](V& validator) { validator.ValidateLinetype(allowEmpty); };
}

} // namespace

// The table is built on the first call and shared from then on, so a recreated registry reads the
// same rows. Names are split at single spaces, and adjacent literals are joined without one: every
// piece but a row's last must end in a space. Without it, RTDISPLAY and SHOWHYPERLINKCURSOR would
// merge into one unknown name, and both variables would accept any value. A doubled or trailing
// space would add an entry with an empty name. Spelling must match LuVariableNames::lookupForm,
// including mixed case as in AcisProxyMode. If a name is repeated, its last row counts.
const std::vector<LuValidatorRow>& luValidatorTable()
{
    // clang-format off
    static const std::vector<LuValidatorRow> table = {
        // The application's settings
        {&V::ValidateNone,              kBool,   "APBOX AUTONEW DIMENSIONPREVIEW IMAGEHLT ISAVEBAK MSTOPONERR "
                                                 "PAGESETUPMANAGER PROXYNOTICE RASTERPREVIEW RTDISPLAY "
                                                 "SHOWHYPERLINKCURSOR SOLIDCHECK SPLPERIODIC TOUCHSCREENMODE "
                                                 "UNDOZOOMPANGROUPING"},
        {&V::ValidateNone,              kInt16,  "CMDINPUTHISTORYMAX DRAGP1 DRAGP2 R12SaveAccuracy SELECTSIMILARMODE "
                                                 "UCSAXISANG VSHIDEPRECISION"},
        {&V::ValidateNone,              kInt32,  "DEBUGMODE DEBUGMODE2 DEVOPTIONS DGNIMPORTMAX DISPLAYOPTIONS "
                                                 "HEADUPTIME HPCUTPOINTSLIMIT HPMAXCONTOURPOINTS HPOBJWARNING "
                                                 "MAXHATCHDENSITY OSNAPZ POINTCLOUDPOINTMAX SELECTBOX TREEMAX "
                                                 "VerticalApplicationsMode"},
        {&V::ValidateNone,              kReal,   "OFFSETDIST R12SaveDeviation"},
        {&V::ValidateNone,              kText,   "ACTPATH APIPATH AUTONEWNAME BACTIONCOLOR BGRIPOBJCOLOR BIGFONTALT "
                                                 "BPARAMETERCOLOR BPARAMETERFONT CMDLNTEXT DCTCUST DCTMAIN "
                                                 "DEFLPLSTYLE DEFPLSTYLE DEFPLSTYLETABLE FCTEMPLATE FONTALT FONTMAP "
                                                 "GFCLR1 GFCLR2 HPNAME INETLOCATION INIFILENAME INSNAME "
                                                 "LOCALROOTPREFIX LSPALOAD MODEMACRO MTEXTED MTJIGSTRING "
                                                 "PDFIMPORTIMAGEPATH PLOTTER POLARADDANG PSPROLOG SHAPEALT SHPNAME "
                                                 "TRUSTEDPATHS WENSTRAKSTORAGESERVER WSCURRENT XLOADPATH"},
        {&V::ValidateNone,              kPoint3d, "LASTPOINT"},
        {range(-90, 90),                kInt16,  "LAYLOCKFADECTL XDWGFADECTL"},
        {range(-7, 7),                  kInt32,  "PICKAUTO"},
        {range(-4, 4),                  kInt16,  "ANNOAUTOSCALE"},
        {range(-3, 3),                  kInt16,  "DYNMODE"},
        {range(-2, 2),                  kInt16,  "SELECTIONCYCLING"},
        {range(0, 0),                   kInt16,  "DTTOOLAREA DTTOOLAREASTYLE"},
        {range(0, 1),                   kBool,   "ACADLSPASDOC FILEPREVIEW LEGACYCODESEARCH SDI SECUREREMOTEACCESS"},
        {range(0, 1),                   kInt8,   "AcisProxyMode"},
        {range(0, 1),                   kInt16,  "ARRAYASSOCIATIVITY ATTIPE ATTMULTI AUDITCTL AcisSaveAsMode "
                                                 "BDEPENDENCYHIGHLIGHT BLOCKEDITLOCK BPTEXTHORIZONTAL BTMARKDISPLAY "
                                                 "BVMODE CALCINPUT CCONSTRAINTFORM CENTERMT CHAMMODE CMDDIA CMDECHO "
                                                 "COLORTHEME COMPAREHATCH COMPARERCSHAPE COMPARESHOW1 COMPARESHOW2 "
                                                 "COMPARESHOWCOMMON COMPARESHOWRC COMPARETEXT COMPASS "
                                                 "CONSTRAINTSOLVEMODE COPYMODE DBLCLKEDIT DIMRAILSENABLED "
                                                 "DYNASNAPPOLARMODE DYNCONSTRAINTMODE DYNPICOORDS DYNPIFORMAT "
                                                 "DYNPROMPT DYNTOOLTIPS EDGEMODE EXPLMODE FACETRATIO FCMULTISEL "
                                                 "FIELDDISPLAY FILETABPREVIEW FILETABSTATE FULLPLOTPATH GFANG "
                                                 "GFCLRSTATE GFNAME GFSHIFT GRIPBLOCK GRIPTIPS GTAUTO GTDEFAULT "
                                                 "GTLOCATION HIDEPRECISION HIGHLIGHT HPANNOTATIVE HPASSOC HPBOUND "
                                                 "HPDOUBLE HPLINETYPE HPQUICKPREVIEW HPSEPARATE IMPLIEDFACE "
                                                 "LAYERDLGMODE LINESMOOTHING LISPINIT LOGFILEMODE LWUNITS MBUTTONPAN "
                                                 "MEASUREINIT MENUCTL NOMUTT OBJECTISOLATIONMODE OPENPARTIAL "
                                                 "ORBITAUTOTARGET PAPERUPDATE PEDITACCEPT PLINECONVERTMODE "
                                                 "PLOTOFFSET POINTCLOUDAUTOUPDATE POINTCLOUDBOUNDARY POINTCLOUDLOCK "
                                                 "PRESELECTIONEFFECT PROXYWEBSEARCH PUBLISHALLSHEETS PUBLISHHATCH "
                                                 "REMEMBERFOLDERS REPORTERROR REVCLOUDGRIPS SAVEFIDELITY "
                                                 "SELECTIONANNODISPLAY SELECTIONAREA SELECTIONEFFECT SHOWLAYERUSAGE "
                                                 "SIGWARN SNAPTYPE SPACESWITCH SPLMETHOD SSLOCATE SSMAUTOOPEN "
                                                 "STARTUP SUNSTATUS TABDEVICEMODE TABLEINDICATOR TABMODE TASKBAR "
                                                 "TBCUSTOMIZE TEMPOVERRIDES TEXTEVAL TOOLTIPMERGE TOOLTIPS TRAYICONS "
                                                 "TRAYNOTIFY TRIMMODE UCSDETECT UCSORTHO UCSVIEW UOSNAP WHIPARC "
                                                 "WMFBKGND WMFFOREGND XREFCTL XREFTYPE ZOOMWHEEL"},
        {range(0, 1),                   kInt32,  "OSNAPHATCH OSNAPNODELEGACY OSNAPOVERRIDE PLQUIET PSTYLEPOLICY "
                                                 "TRANSPARENCYDISPLAY"},
        {range(0, 1),                   kReal,   "GFCLRLUM"},
        {range(0, 2),                   kInt16,  "ARLINEDISP ARRAYTYPE CONSTRAINTNAMEFORMAT CURSORMODE DRAGMODE "
                                                 "DTEXTED DYNDIVIS DYNPIVIS GRIPS GROUPDISPLAYMODE INITGETFLAG "
                                                 "MTEXTFIXED OFFSETGAPTYPE PICKADD PLINETYPE PLOTROTMODE PROJMODE "
                                                 "PROXYSHOW PSQUALITY RECOVERYMODE REVCLOUDCREATEMODE SECURELOAD "
                                                 "SPLKNOTS SSMSHEETSTATUS STANDARDSVIOLATION TABLETOOLBAR TEXTED "
                                                 "XLOADCTL XREFNOTIFY"},
        {range(0, 2),                   kInt32,  "LAYOUTREGENCTL OSNAPCOORD PICKDRAG"},
        {range(0, 3),                   kInt8,   "OLEHIDE OLEQUALITY"},
        {range(0, 3),                   kInt16,  "BACKGROUNDPLOT CONSTRAINTBARDISPLAY COORDS DEMANDLOAD "
                                                 "DIMCONSTRAINTICON GRIPMULTIFUNCTIONAL MtMode PALETTEOPAQUE "
                                                 "PICKSTYLE PREVIEWEFFECT SELECTIONPREVIEW TRACKPATH WHIPTHREAD"},
        {range(0, 3),                   kInt32,  "LAYERFILTERALERT"},
        {range(0, 4),                   kInt16,  "HPDRAWORDER PARAMETERCOPYMODE"},
        {range(0, 5),                   kInt16,  "DIMFIT RENDERENGINE"},
        {range(0, 5),                   kInt32,  "EXPERT"},
        {range(0, 6),                   kInt32,  "OPENFILTERINDEX"},
        {range(0, kTwoPi),              kReal,   "HPANG"},
        {range(0, 7),                   kInt16,  "VTENABLE"},
        {range(0, 7),                   kInt32,  "OSOPTIONS"},
        {range(0, 8),                   kInt16,  "THUMBSIZE"},
        {range(0, 10),                  kInt16,  "TRAYTIMEOUT"},
        {range(0, 11),                  kInt16,  "TEXTALIGNMODEMODE"},
        {range(0, 14),                  kInt16,  "COMPARETOLERANCE"},
        {range(0, 15),                  kInt16,  "HPORIGINMODE INPUTHISTORYMODE LOCKUI POLARMODE"},
        {range(0, 16),                  kInt16,  "DXFPREC MENUECHO RE_INIT"},
        {range(0, 20),                  kInt16,  "INSUNITSDEFSOURCE INSUNITSDEFTARGET"},
        {range(0, 24),                  kInt32,  "LANGUAGE"},
        {range(0, 29),                  kInt32,  "SAVEFILTERINDEX"},
        {range(0, 31),                  kInt16,  "3DMOPTIONS DYNDIGRIP"},
        {range(0, 50),                  kInt16,  "PICKBOX"},
        {range(0, 63),                  kInt16,  "AFLAGS AUTOSNAP DYNASNAP PREVIEWFILTER SHORTCUTMENU"},
        {range(0, 90),                  kInt16,  "XFADECTL"},
        {range(0, 90),                  kInt32,  "PREVIEWCREATIONTRANSPARENCY"},
        {range(0, 100),                 kInt16,  "3DMSENSITIVITY INTELLIGENTUPDATE ISAVEPERCENT SELECTIONAREAOPACITY"},
        {range(0, 127),                 kInt8,   "COMPAREPROPS"},
        {range(0, 254),                 kInt16,  "HIGHLIGHTCOLOR"},
        {range(0, 255),                 kInt16,  "SETBYLAYERMODE"},
        {range(0, 360),                 kReal,   "POLARANG"},
        {range(0, 600),                 kInt32,  "SAVETIME"},
        {range(0, 2000),                kInt16,  "RASTERTHRESHOLD"},
        {range(0, 4095),                kInt16,  "CONSTRAINTBARMODE"},
        {range(0, 5000),                kInt16,  "VTDURATION"},
        {range(0, 5000),                kReal,   "HPGAPTOL"},
        {range(0, 10000),               kInt16,  "ABORTINTERVALMAX ABORTINTERVALMIN"},
        {range(0, 32767),               kInt16,  "GRIPOBJLIMIT OSMODE QAFLAGS"},
        {range(0, 16777215),            kInt32,  "CDEFAULTCOLOR COPTIONSCOLOR"},
        {range(0.1, 1),                 kReal,   "LWDISPSCALE"},
        {range(0.25, 4),                kReal,   "TSPACEFAC"},
        {range(1, 2),                   kInt16,  "COMPAREFRONT TSPACETYPE"},
        {range(1, 10),                  kInt16,  "NUDGEFACTOR POINTCLOUDLOD"},
        {range(1, 20),                  kInt16,  "DYNASNAPSIZE"},
        {range(1, 25),                  kInt16,  "COMPARERCMARGIN"},
        {range(1, 30),                  kInt16,  "VTFPS"},
        {range(1, 50),                  kInt16,  "APERTURE"},
        {range(1, 100),                 kInt16,  "3DMVELOCITY CURSORSIZE POINTCLOUDDENSITY POINTCLOUDRTDENSITY"},
        {range(1, 127),                 kInt16,  "3DOSMODE"},
        {range(1, 255),                 kInt16,  "BGRIPOBJSIZE BPARAMETERSIZE CROSSINGAREACOLOR GRIPCOLOR "
                                                 "GRIPDYNCOLOR GRIPHOT GRIPHOVER GRIPSIZE WINDOWAREACOLOR"},
        {range(3, 100),                 kInt16,  "ZOOMFACTOR"},
        {range(3, 1024),                kInt16,  "POLYSIDES"},
        {range(20, 600),                kInt16,  "SSMPOLLTIME"},
        {range(100, 10000),             kInt16,  "INPUTSEARCHDELAY RCLICKCONTEXTMENUTIME"},
        {range(100, 32767),             kInt16,  "RASTERDPI"},
        {range(512, 32768),             kInt32,  "OPENGLTEXTURESIZEMAX"},
        {range(1500000, 10000000),      kInt32,  "POINTCLOUDPOINTMAXLEGACY"},
        {&V::ValidatePositive,          kInt16,  "APILANGUAGE APILEVEL MAXSORT VSTALANGUAGE"},
        {&V::ValidatePositive,          kReal,   "CIRCLERAD CLEXTENSION DIMRAILANGLE DIMRAILFIRSTOFFSET "
                                                 "DIMRAILOFFSET DONUTID DONUTOD FILLETRAD3D HPSCALE HPSPACE "
                                                 "NUDGECONSTMULTIPLIER NUDGEOFFSET PANSCALE POLARDIST ZINSCALE "
                                                 "ZOUTSCALE"},
        {&V::ValidateBOOL,              kBool,   "ATTDIA ATTREQ AllowSavingEmptyAcisObjects BLIPMODE DELOBJ DGNOSNAP "
                                                 "DWFOSNAP DxfTextAdjustAlignment FILEDIA LTGAPSELECTION PDFOSNAP "
                                                 "PICKFIRST PLINECACHE PersistentUndoMode RecomputeDimBlocksRequired "
                                                 "RestoreHatchFromBlkRef SAVEROUNDTRIP TEXTFILL"},
        {&V::ValidateLineWeight,        kInt16,  "LWDEFAULT"},
        {&V::ValidateACISOUTVER,        kInt16,  "ACISOUTVER"},
        {&V::ValidateDirPath,           kText,   "LOGFILEPATH SAVEFILEPATH"},
        {&V::ValidateStringColor,       kText,   "COMPARECOLOR1 COMPARECOLOR2 COMPARECOLORCLOUD COMPARECOLORCOMMON"},

        // The drawing's settings
        {&V::ValidateNone,              kBool,   "DIMSHO"},
        {&V::ValidateNone,              kInt16,  "CEPSNTYPE HALOGAP SURFTAB1 SURFTAB2 TREEDEPTH USERI1 USERI2 USERI3 "
                                                 "USERI4 USERI5"},
        {&V::ValidateNone,              kInt32,  "REQUIREDVERSIONS"},
        {&V::ValidateNone,              kReal,   "ANGBASE CAMERAHEIGHT CENTEREXE CHAMFERD CMLSCALE ELEVATION "
                                                 "LENSLENGTH NORTHDIRECTION PDSIZE PELEVATION PLINEWID "
                                                 "SECTIONOFFSETINC SECTIONTHICKNESSINC SHADOWPLANELOCATION SKETCHINC "
                                                 "TDINDWG TDUCREATE TDUSRTIMER TDUUPDATE THICKNESS USERR1 USERR2 "
                                                 "USERR3 USERR4 USERR5 VSACURVATUREHIGH VSACURVATURELOW"},
        {&V::ValidateNone,              kText,   "CANNOSCALE CENTERCROSSGAP CENTERCROSSSIZE CENTERLAYER CENTERLTYPE "
                                                 "CENTERLTYPEFILE DWGCODEPAGE FINGERPRINTGUID HPLAYER HPTRANSPARENCY "
                                                 "HYPERLINKBASE MENUNAME PROJECTNAME STYLESHEET VERSIONGUID "
                                                 "VSAZEBRACOLOR1 VSAZEBRACOLOR2"},
        {&V::ValidateNone,              kPoint2d, "HPORIGIN LIMMAX LIMMIN PLIMMAX PLIMMIN"},
        {&V::ValidateNone,              kPoint3d, "EXTMAX EXTMIN INSBASE PEXTMAX PEXTMIN PINSBASE PUCSORG PUCSORGBACK "
                                                 "PUCSORGBOTTOM PUCSORGFRONT PUCSORGLEFT PUCSORGRIGHT PUCSORGTOP "
                                                 "PUCSXDIR PUCSYDIR UCSORG UCSORGBACK UCSORGBOTTOM UCSORGFRONT "
                                                 "UCSORGLEFT UCSORGRIGHT UCSORGTOP UCSXDIR UCSYDIR"},
        {&V::ValidateNone,              kColor,  "HPBACKGROUNDCOLOR HPCOLOR INTERFERECOLOR"},
        {range(-32768, 32767),          kInt16,  "VSAZEBRASIZE"},
        {range(-12000, 13000),          kInt32,  "TIMEZONE"},
        {range(-180, 180),              kReal,   "LONGITUDE"},
        {range(-90, 90),                kReal,   "LATITUDE VSADRAFTANGLEHIGH VSADRAFTANGLELOW"},
        {range(-63, 63),                kInt16,  "LAYERNOTIFY"},
        {range(0, 1),                   kInt8,   "LIGHTGLYPHDISPLAY SOLIDHIST TILEMODELIGHTSYNCH"},
        {range(0, 1),                   kInt16,  "DBCSTATE EXPORTPAGESETUP EXPORTPAPERSPACE GEOLATLONGFORMAT "
                                                 "GEOMARKERVISIBILITY LIGHTSINBLOCKS MESHTYPE MIRRHATCH PREVIEWTYPE "
                                                 "PROXYGRAPHICS UNITMODE VIEWUPDATEAUTO VSAZEBRATYPE XREFOVERRIDE"},
        {range(0, 1),                   kInt32,  "MEASUREMENT"},
        {range(0, 2),                   kInt8,   "DGNFRAME DWFFRAME SHOWHIST"},
        {range(0, 2),                   kInt16,  "ATTMODE CMLJUST DIMASSOC EXPORTMODELSPACE LAYEREVAL LIGHTINGUNITS "
                                                 "PDFFRAME POINTCLOUDCLIPFRAME SKYSTATUS WIPEOUTFRAME XCLIPFRAME"},
        {range(0, 2),                   kInt32,  "PLOTTRANSPARENCYOVERRIDE TSTACKALIGN"},
        {range(0, 3),                   kInt8,   "DRAWORDERCTL"},
        {range(0, 3),                   kInt16,  "ENDCAPS FRAME INDEXCTL JOINSTYLE SHADEDGE VSACURVATURETYPE"},
        {range(0, 3),                   kInt32,  "CSHADOW"},
        {range(0, 4),                   kInt16,  "AUNITS"},
        {range(0, 6),                   kInt16,  "PUCSORTHOVIEW UCSORTHOVIEW"},
        {range(0, 6),                   kInt32,  "LOFTNORMALS"},
        {range(0, kTwoPi),              kReal,   "LOFTANG1 LOFTANG2"},
        {range(0, 8),                   kInt16,  "AUPREC LUPREC"},
        {range(0, 11),                  kInt16,  "OBSCUREDLTYPE"},
        {range(0, 15),                  kInt32,  "LOFTPARAM"},
        {range(0, 20),                  kInt32,  "INSUNITS"},
        {range(0, 31),                  kInt16,  "FIELDEVAL UPDATETHUMBNAIL"},
        {range(0, 90),                  kInt16,  "VSAZEBRADIRECTION"},
        {range(0, 100),                 kInt16,  "SHADEDIF"},
        {range(0, 100),                 kInt32,  "TEXTQLTY"},
        {range(0, 127),                 kInt16,  "SORTENTS"},
        {range(0, 200),                 kInt16,  "SURFU SURFV"},
        {range(0, 257),                 kInt16,  "INTERSECTIONCOLOR OBSCUREDCOLOR"},
        {range(0, 511),                 kInt16,  "DXEVAL"},
        {range(0, 2047),                kInt32,  "ISOLINES"},
        {range(0, 1e100),               kReal,   "LOFTMAG1 LOFTMAG2"},
        {range(DBL_MIN, DBL_MAX),       kReal,   "PSOLHEIGHT PSOLWIDTH"},
        {range(0.000001, 1000000),      kReal,   "STEPSIZE"},
        {range(0.01, 10),               kReal,   "FACETRES"},
        {range(1, 5),                   kInt16,  "LUNITS"},
        {range(1, 6),                   kReal,   "3DDWFPREC"},
        {range(1, 10),                  kInt16,  "POINTCLOUDPOINTSIZE"},
        {range(1, 30),                  kReal,   "STEPSPERSEC"},
        {range(2, 64),                  kInt16,  "MAXACTVP"},
        {range(5, 6),                   kInt16,  "SPLINETYPE"},
        {range(5, 8),                   kInt16,  "SURFTYPE"},
        {range(25, 125),                kInt32,  "TSTACKSIZE"},
        {&V::ValidatePositiveNonZero,   kReal,   "CENTERLTSCALE LTSCALE"},
        {&V::ValidateBOOL,              kBool,   "ANGDIR ANNOALLVISIBLE CAMERADISPLAY CENTERMARKEXE DIMASO DISPSILH "
                                                 "DYNCONSTRAINTDISPLAY EXTNAMES FILLMODE HIDETEXT HPINHERIT "
                                                 "INTERSECTIONDISPLAY LIMCHECK LWDISPLAY MIRRTEXT MSLTSCALE "
                                                 "OLESTARTUP ORTHOMODE PELLIPSE PLIMCHECK PLINEGEN PSLTSCALE "
                                                 "PSTYLEMODE QTEXTMODE REALWORLDSCALE REGENMODE SKPOLY SPLFRAME "
                                                 "TILEMODE USRTIMER VISRETAIN WORLDVIEW XEDIT"},
        {textStyle(kNamed),             kId,     "TEXTSTYLE"},
        {&V::ValidateLayer,             kId,     "CLAYER DIMLAYER"},
        {&V::ValidateMaterial,          kId,     "CMATERIAL"},
        {linetype(kNamed),              kId,     "CELTYPE"},
        {&V::ValidateDimStyle,          kId,     "DIMSTYLE"},
        {&V::ValidateUcsRec,            kId,     "PUCSBASE PUCSNAME UCSBASE UCSNAME"},
        {&V::ValidateMLStyle,           kId,     "CMLSTYLE"},
        {&V::ValidatePSName,            kId,     "CEPSNID"},
        {&V::ValidateTableStyle,        kId,     "CTABLESTYLE"},
        {&V::ValidateMLeaderStyle,      kId,     "CMLEADERSTYLE"},
        {&V::ValidateLineWeight,        kInt16,  "CELWEIGHT"},
        {atLeast(0),                    kReal,   "CHAMFERA CHAMFERB CHAMFERC FILLETRAD GEOMARKPOSITIONSIZE "
                                                 "MSOLESCALE PSVPSCALE TRACEWID"},
        {&V::ValidateVisualStyle,       kId,     "DRAGVS INTERFEREOBJVS INTERFEREVPVS"},
        {&V::ValidatePDMODE,            kInt16,  "PDMODE"},
        {above(0),                      kReal,   "CELTSCALE TEXTSIZE"},
        {&V::ValidateViewDetailStyle,   kId,     "CVIEWDETAILSTYLE"},
        {&V::ValidateViewSectionStyle,  kId,     "CVIEWSECTIONSTYLE"},
        {&V::ValidateANNOTATIVEDWG,     kInt8,   "ANNOTATIVEDWG"},
        {&V::ValidateTransparency,      kText,   "CETRANSPARENCY"},
        {&V::ValidateCmColor,           kColor,  "CECOLOR"},
        {&V::ValidateNonZero,           kInt16,  "SPLINESEGS"},
        {&V::ValidateMeaderScale,       kReal,   "MLEADERSCALE"},

        // Dimensions, viewports and visual styles
        {&V::ValidateNone,              kBool,   "DIMALT DIMANNO DIMLIM DIMSAH DIMSD1 DIMSD2 DIMSE1 DIMSE2 DIMSOXD "
                                                 "DIMTIH DIMTIX DIMTOFL DIMTOH DIMTOL DIMUPT DWGTITLED PERSPECTIVE"},
        {&V::ValidateNone,              kInt8,   "DWFFRAME OLEFRAME"},
        {&V::ValidateNone,              kInt16,  "CVPORT DIMUNIT FRAME GRIDDISPLAY GRIDMAJOR IMAGEFRAME PDFFRAME "
                                                 "POINTCLOUDCLIPFRAME SNAPISOPAIR UCSICON VIEWMODE VSBACKGROUNDS "
                                                 "VSEDGEJITTER VSEDGELEX VSEDGEOVERHANG VSEDGES VSEDGESMOOTH "
                                                 "VSFACECOLORMODE VSFACEHIGHLIGHT VSFACEOPACITY VSFACESTYLE "
                                                 "VSHALOGAP VSINTERSECTIONEDGES VSINTERSECTIONLTYPE VSISOONTOP "
                                                 "VSLIGHTINGQUALITY VSMATERIALMODE VSOBSCUREDEDGES VSOBSCUREDLTYPE "
                                                 "VSOCCLUDEDEDGES VSOCCLUDEDLTYPE VSSHADOWS VSSILHEDGES VSSILHWIDTH "
                                                 "WIPEOUTFRAME WORLDUCS XCLIPFRAME"},
        {&V::ValidateNone,              kReal,   "BACKZ CANNOSCALEVALUE CDATE DATE DIMALTMZF DIMCEN DIMFXL DIMGAP "
                                                 "DIMLFAC DIMMZF DIMTM DIMTP DIMTVP ELEVATION FRONTZ LENSLENGTH "
                                                 "SNAPANG VIEWSIZE VIEWTWIST"},
        {&V::ValidateNone,              kText,   "CPLOTSTYLE DIMALTMZS DIMAPOST DIMMZS DIMPOST DWGNAME DWGPREFIX "
                                                 "LOGINNAME SYSCODEPAGE VSEDGECOLOR VSINTERSECTIONCOLOR VSMONOCOLOR "
                                                 "VSOBSCUREDCOLOR VSOCCLUDEDCOLOR"},
        {&V::ValidateNone,              kPoint2d, "GRIDUNIT LIMMAX LIMMIN SNAPBASE SNAPUNIT"},
        {&V::ValidateNone,              kPoint3d, "EXTMAX EXTMIN INSBASE TARGET UCSORG UCSXDIR UCSYDIR VIEWCTR "
                                                 "VIEWDIR"},
        {&V::ValidateNone,              kId,     "UCSNAME"},
        {&V::ValidateNone,              kColor,  "DIMTFILLCLR"},
        {range(0, 1),                   kInt16,  "DEFAULTLIGHTING DEFAULTLIGHTINGTYPE"},
        {range(0, 2),                   kInt8,   "DGNFRAME"},
        {range(0, 2),                   kInt16,  "DIMARCSYM DIMFRAC DIMTFILL DIMTMOVE"},
        {range(0, 2),                   kInt32,  "DIMTOLJ"},
        {range(0, 3),                   kInt16,  "DIMATFIT DIMAZIN NAVVCUBEDISPLAY"},
        {range(0, 4),                   kInt16,  "DIMAUNIT DIMTAD"},
        {range(0, 4),                   kInt32,  "DIMJUST"},
        {range(0, 8),                   kInt16,  "DIMADEC DIMALTTD DIMDEC DIMTDEC"},
        {range(0, 8),                   kInt32,  "DIMALTD"},
        {range(0, 15),                  kInt32,  "DIMALTTZ DIMALTZ DIMTZIN DIMZIN"},
        {range(0, DBL_MAX),             kReal,   "DIMALTRND DIMASZ DIMDLE"},
        {range(DBL_EPSILON, DBL_MAX),   kReal,   "DIMALTF"},
        {range(kPi / 36, kHalfPi),      kReal,   "DIMJOGANG"},
        {range(1, 6),                   kInt16,  "DIMLUNIT"},
        {range(1, 8),                   kInt16,  "DIMALTU"},
        {&V::ValidatePositive,          kReal,   "DIMDLI DIMEXE DIMEXO DIMRND DIMSCALE DIMTSZ"},
        {&V::ValidatePositiveNonZero,   kReal,   "DIMTFAC DIMTXT TEXTSIZE"},
        {&V::ValidateBOOL,              kBool,   "DIMFXLON DIMTXTDIRECTION GRIDMODE LIMCHECK SNAPMODE SNAPSTYL "
                                                 "UCSFOLLOW UCSVP"},
        {textStyle(kNamed),             kId,     "TEXTSTYLE"},
        {textStyle(kMayBeEmpty),        kId,     "DIMTXSTY"},
        {linetype(kMayBeEmpty),         kId,     "DIMLTEX1 DIMLTEX2 DIMLTYPE"},
        {&V::ValidateDimBlock,          kId,     "DIMBLK DIMBLK1 DIMBLK2 DIMLDRBLK"},
        {&V::ValidateDecSep,            kInt16,  "DIMDSEP"},
        {&V::ValidateLineWeight,        kInt16,  "DIMLWD DIMLWE"},
        {&V::ValidateLayout,            kId,     "CTAB"},
        {&V::ValidateColor,             kColor,  "DIMCLRD DIMCLRE DIMCLRT"},
    };
    // clang-format on
    return table;
}
