// The render engine of a widget with a GL context. A build turns the display lists into triangles, lines and points
// in one vertex buffer and pictures into textures, uploaded once; a frame only draws them with the projection of the
// moment, the depth test hiding what lies behind, into a frame buffer of its own. Surfaces are lit as the software
// engine lights them.
//
// Vertices are stored as single floats about the middle of the scene, so that a drawing far from the origin keeps its
// digits; the matrices are made in doubles.

#include "core/host/LuDisplayContext.h"
#include "core/host/LuRenderEngines.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/runtime/OdError.h"
#include "sdk/text/OdGiTextShape.h"

#include <GL/glu.h>

#include <QMatrix3x3>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <deque>

namespace {

// Colours, lights and places each vertex of surfaces, lines and points. Roles are the floats 0, 1
// and 2, told apart at the halfway marks 0.5 and 1.5; role 1 keeps the alpha of its own colour. A
// normal is either of unit length or zero, so the test against 0.25 leaves lines, points and text
// unlit. The abs lights both sides of a surface alike. With an ambient of 0.4 and a facing of 0.5,
// a colour would be scaled by 0.4 + 0.6 * 0.5 = 0.7.
constexpr const char* kVertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
attribute vec4 color;
attribute float role;
uniform mat4 toClip;
uniform mat3 toEye;
uniform vec3 light;
uniform float ambient;
uniform float shaded;
uniform vec4 foreground;
uniform vec4 background;
varying vec4 shade;
void main()
{
    gl_Position = toClip * vec4(position, 1.0);
    gl_PointSize = 3.0;
    vec4 base = role < 0.5 ? color : (role < 1.5 ? vec4(foreground.rgb, color.a) : background);
    if (shaded > 0.5 && dot(normal, normal) > 0.25) {
        float facing = abs(dot(normalize(toEye * normal), light));
        base.rgb *= ambient + (1.0 - ambient) * facing;
    }
    shade = base;
}
)";

constexpr const char* kFragmentShader = R"(
varying vec4 shade;
void main()
{
    gl_FragColor = shade;
}
)";

// Pictures are never lit and have no role, so their vertices carry only a place and a texel, and
// they need a program of their own.
constexpr const char* kPictureVertexShader = R"(
attribute vec3 position;
attribute vec2 texel;
uniform mat4 toClip;
varying vec2 at;
void main()
{
    gl_Position = toClip * vec4(position, 1.0);
    at = texel;
}
)";

constexpr const char* kPictureFragmentShader = R"(
uniform sampler2D picture;
varying vec2 at;
void main()
{
    gl_FragColor = texture2D(picture, at);
}
)";

/// Lets the vertex shader set the size of points, where the context leaves that to a switch.
constexpr GLenum kProgramPointSize = 0x8642;
/// Samples each pixel several times, in a frame buffer that has them; a painter may have turned it off.
constexpr GLenum kMultisample = 0x809D;
// The number asked for; the frame buffer's format tells afterwards what the context granted.
constexpr int kSmoothingSamples = 4;
/// Draws what lies nearer or farther than the depth range at its edge, instead of cutting it off: an endless line
/// leaves the depth of the scene, and must still cross the view.
constexpr GLenum kDepthClamp = 0x864F;
/// How far an endless line reaches, in sizes of the scene.
constexpr double kEndlessReach = 1e3;
/// The depth of the nearest point a perspective shows, in distances of the target.
constexpr double kNearestDepth = 1e-3;

class OpenGLFrameBuffer;

// Shares the two shader programs, and the note of which frame buffer is being drawn into, among
// the frame buffers and scene caches made from it. These keep a reference to it and use it in
// their destructors, so they must be destroyed before it.
class OpenGLContext : public CLuEngineContext {
public:
    explicit OpenGLContext(QOpenGLContext* context) : m_context(context) {}
    ~OpenGLContext() override { DropCachedData(); }

    /// The programs are made again when next needed.
    void DropCachedData() override
    {
        bound = nullptr;
        // Programs can be deleted only while their context is current. When it cannot be made so,
        // they are kept, and the members go on pointing at them.
        if ((m_program || m_pictureProgram) && MakeCurrent()) {
            m_program.reset();
            m_pictureProgram.reset();
        }
    }

    std::unique_ptr<CLuRenderFrameBuffer> CreateFrameBuffer(CLuDisplayContext& window, int width, int height,
                                                            int smoothing) override;
    std::unique_ptr<CLuRenderSceneCache> CreateSceneCache() override;
    std::unique_ptr<CLuRenderSetUp> CreateSetUp(CLuDisplayContext& window) override;

    /// Current already in a paint; the widget's own surface otherwise.
    bool MakeCurrent() const
    {
        // Asking first keeps a paint in progress on the surface it already has. A context without
        // a surface gives false, and callers that free or upload GL objects must then leave GL
        // alone.
        if (QOpenGLContext::currentContext() == m_context)
            return true;
        return m_context->surface() && m_context->makeCurrent(m_context->surface());
    }
    QOpenGLFunctions& Functions() const { return *m_context->functions(); }
    /// Of lines, points and surfaces. Throws eNotApplicable when the context cannot run it.
    QOpenGLShaderProgram& Program() { return Made(m_program, kVertexShader, kFragmentShader); }
    /// Of pictures, the same.
    QOpenGLShaderProgram& PictureProgram()
    {
        return Made(m_pictureProgram, kPictureVertexShader, kPictureFragmentShader);
    }

    // Set from BeginDrawing to EndDrawing and null otherwise; not owned. Scene caches draw only
    // while it is set and take the background and the smoothing from it. The frame buffer's
    // destructor clears it, so that it never outlives what it points to.
    OpenGLFrameBuffer* bound = nullptr;

private:
    // Builds a program on first use and hands out the same one afterwards. The context must be
    // current, as the shaders are compiled in it.
    static QOpenGLShaderProgram& Made(std::unique_ptr<QOpenGLShaderProgram>& made, const char* vertex,
                                      const char* fragment)
    {
        if (!made) {
            auto program = std::make_unique<QOpenGLShaderProgram>();
            if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
                !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program->link())
                throw OdError(eNotApplicable, "The GL context cannot run the 3D view's shaders: " + program->log());
            // Stored only once it has linked: after a failure the member stays null, and the next
            // call tries again instead of handing out a broken program.
            made = std::move(program);
        }
        return *made;
    }

    // Not owned. It must outlive this object, whose destructor may still ask it for its surface.
    QOpenGLContext* m_context;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::unique_ptr<QOpenGLShaderProgram> m_pictureProgram;
};

/// Has the shaders built while the window sets up rather than at its first frame, where the context was not current
/// to build them when it was made, or has dropped them since.
class OpenGLSetUp : public CLuRenderSetUp {
public:
    OpenGLSetUp(CLuDisplayContext& window, OpenGLContext& context)
    {
        // The programs are compiled in whichever context is current, so this comes first. A
        // failure leaves the constructor as an OdError; programs that exist already are just
        // looked up.
        window.makeCurrent();
        context.Program();
        context.PictureProgram();
    }
};

// An off-screen colour, depth and stencil buffer of a fixed size. Drawing goes BeginDrawing,
// Clear, the scene caches' Draw, EndDrawing; Clear and Draw do nothing outside that pair.
class OpenGLFrameBuffer : public CLuPictureFrameBuffer {
public:
    OpenGLFrameBuffer(OpenGLContext& context, CLuDisplayContext& window, int width, int height, int smoothing)
        : m_context(context), m_window(window), m_width(std::max(width, 0)), m_height(std::max(height, 0))
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(smoothing > 0 ? kSmoothingSamples : 0);
        m_window.makeCurrent();
        // GL has no frame buffers of zero size, so an empty window gets one of 1 by 1 pixel, while
        // Width and Height still report 0 and Draw, given those, returns at once.
        m_frame = std::make_unique<QOpenGLFramebufferObject>(std::max(m_width, 1), std::max(m_height, 1), format);
        if (!m_frame->isValid())
            throw OdError(eNotApplicable, "The GL context gives no frame buffer for the 3D view.");
    }
    ~OpenGLFrameBuffer() override
    {
        // Destroyed in the middle of a paint, it must not stay behind as the target of the next
        // Draw.
        if (m_context.bound == this)
            m_context.bound = nullptr;
        if (m_context.MakeCurrent())
            m_frame.reset();
        else
            m_frame.release(); // Its context is gone, and with it what it named.
    }

    void BeginDrawing() override
    {
        // The order matters: binding acts on the current context, and the viewport must cover this
        // frame rather than the widget. Only then is the frame announced to the scene caches.
        m_context.MakeCurrent();
        m_frame->bind();
        m_context.Functions().glViewport(0, 0, m_width, m_height);
        m_context.bound = this;
    }
    void EndDrawing() override
    {
        // An end without a beginning, or after another frame buffer has taken over, must not
        // unbind what is in use now.
        if (m_context.bound != this)
            return;
        m_frame->release();
        m_context.bound = nullptr;
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Clear(int) override
    {
        // Without this check the clear would wipe whichever frame buffer happens to be bound, such
        // as the widget's own.
        if (m_context.bound != this)
            return;
        const QColor background = Background();
        QOpenGLFunctions& gl = m_context.Functions();
        // The alpha is always 1, so the picture taken later is opaque where nothing was drawn. The
        // depth of 1 is the farthest, so that anything in range passes the first depth test.
        gl.glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
        gl.glClearDepthf(1.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    QImage TakePicture(int width, int height) const override
    {
        if (!m_context.MakeCurrent())
            return {};
        // GL counts rows from the bottom and QImage from the top, so toImage is told to flip them.
        // The copy then cuts the size asked for out of the upper left corner. Without a current
        // context the image is null.
        return m_frame->toImage(true).copy(0, 0, width, height);
    }

    // The alpha of the window's colour is dropped here. It is asked for anew at each use, so a
    // changed background shows in the next frame without a new build.
    QColor Background() const { return QColor::fromRgb(m_window.GetBackgroundColor()); }
    // Reads the samples the frame buffer really has, which may be none although smoothing was
    // asked for.
    bool IsSmoothing() const { return m_frame->format().samples() > 0; }

private:
    OpenGLContext& m_context;
    CLuDisplayContext& m_window;
    int m_width;
    int m_height;
    std::unique_ptr<QOpenGLFramebufferObject> m_frame;
};

struct PictureVertex {
    float position[3];
    float texel[2];
};

// The layout of the vertex buffer: SetUpAttributes passes these offsets and this size to GL, so a
// changed field needs a change there and in the vertex shader.
struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    /// 0 its own colour, 1 the foreground's, 2 the background's.
    float role;
};

float RoleOf(const OdGiPen& pen)
{
    // The background wins when a pen is marked as both. Storing the role instead of a final colour
    // lets the shader follow a change of background without a new build.
    return pen.isBackground ? 2.0f : pen.isForeground ? 1.0f : 0.0f;
}

/// Cuts loops into triangles by a winding rule.
class Tessellator {
public:
    Tessellator() : m_tessellator(gluNewTess())
    {
        if (!m_tessellator)
            throw OdError(eNotApplicable, "The GL utility library gives no tessellator.");
        using Callback = void (*)();
        // The _DATA kinds of callback also receive the pointer given to gluTessBeginPolygon, which
        // is how these static functions find their object.
        gluTessCallback(m_tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&Tessellator::OnVertex));
        gluTessCallback(m_tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&Tessellator::OnCombine));
        gluTessCallback(m_tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&Tessellator::OnError));
        // With an edge flag callback the tessellator gives triangles only, never fans or strips.
        gluTessCallback(m_tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&Tessellator::OnEdgeFlag));
    }
    ~Tessellator() { gluDeleteTess(m_tessellator); }
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    /// The corners of the triangles, three by three; none when the loops cannot be cut.
    std::vector<OdGePoint3d> Triangles(const std::vector<std::vector<OdGePoint3d>>& loops, const OdGeVector3d& normal,
                                       bool nonZero)
    {
        // The state of the last call is dropped first: its corners were moved out, and the points
        // made for its crossings are no longer referred to.
        m_corners.clear();
        m_made.clear();
        m_failed = false;
        // The rules differ where loops overlap. For a square inside a square, both running the
        // same way, the inner region has winding 2: non-zero fills it, odd leaves a hole.
        gluTessProperty(m_tessellator, GLU_TESS_WINDING_RULE,
                        nonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
        // Giving the normal spares the tessellator from guessing the plane, and fixes which way
        // round counts as positive.
        gluTessNormal(m_tessellator, normal.x, normal.y, normal.z);
        gluTessBeginPolygon(m_tessellator, this);
        for (const std::vector<OdGePoint3d>& loop : loops) {
            gluTessBeginContour(m_tessellator);
            // GLU keeps these pointers until gluTessEndPolygon and hands them back to OnVertex, so
            // the loops must neither move nor change before then. It reads three doubles from the
            // address of x, so y and z must follow it directly.
            for (const OdGePoint3d& point : loop)
                gluTessVertex(m_tessellator, const_cast<double*>(&point.x), const_cast<OdGePoint3d*>(&point));
            gluTessEndContour(m_tessellator);
        }
        gluTessEndPolygon(m_tessellator);
        // An error may come after some triangles were already given. Those are thrown away, so
        // that a surface is either whole or absent.
        if (m_failed || m_corners.size() % 3 != 0)
            return {};
        return std::move(m_corners);
    }

private:
    static void OnVertex(void* vertex, void* self)
    {
        // The vertex is a corner of the caller's loops or a point that OnCombine made. It is
        // copied, so the result does not depend on either.
        static_cast<Tessellator*>(self)->m_corners.push_back(*static_cast<const OdGePoint3d*>(vertex));
    }
    // Called where edges cross or points coincide. The neighbours and their weights are ignored,
    // as a corner here has nothing but a position; colour and normal are added later, the same for
    // the whole surface.
    static void OnCombine(const double coordinates[3], void* [4], const float[4], void** made, void* self)
    {
        auto& tessellator = *static_cast<Tessellator*>(self);
        *made = &tessellator.m_made.emplace_back(coordinates[0], coordinates[1], coordinates[2]);
    }
    static void OnError(GLenum, void* self) { static_cast<Tessellator*>(self)->m_failed = true; }
    static void OnEdgeFlag(GLboolean, void*) {}

    GLUtesselator* m_tessellator;
    std::vector<OdGePoint3d> m_corners;
    /// Where loops cross; its points stay put while more are added.
    std::deque<OdGePoint3d> m_made;
    bool m_failed = false;
};

// Holds a scene in two stages. Take gathers vertices and pictures in memory, Finish moves them
// into GL buffers and textures, and Draw reads only those, so it can run for many frames and
// cameras. Clear returns it to empty before another build. GL objects are touched only with the
// context current.
class OpenGLSceneCache : public CLuRecordedSceneCache {
public:
    explicit OpenGLSceneCache(OpenGLContext& context) : m_context(context) {}
    ~OpenGLSceneCache() override { Clear(); }

    void Draw(int width, int height, const OdGiProjection& projection) override;

private:
    // The values index m_vertices and m_counts, and their order is the order of the batches in the
    // vertex buffer.
    enum Batch { kTriangles, kLines, kPoints };

    /// Its corners counter-clockwise from the lower left.
    struct Picture {
        QImage image;
        std::array<OdGePoint3d, 4> corners;
    };

    // Kept aside until Finish, because its length depends on the size of the whole scene, which is
    // known only after the last list.
    struct Endless {
        OdGePoint3d start;
        OdGeVector3d direction;
        bool bothWays = false;
        OdGiPen pen;
    };

    void Take(OdGiDisplayList list) override;
    void Clear() override;
    void Finish() override;

    /// About the origin, which the first point fixes unless the build was told where to expect the scene.
    OdGeVector3d Local(const OdGePoint3d& point);
    void AddVertex(Batch batch, const OdGePoint3d& point, const OdGiPen& pen, const OdGeVector3d& normal = {});
    void AddPolyline(OdGiPointView points, const OdGiPen& pen);
    /// Lit unless `flat`, as text is.
    void AddSurface(const std::vector<std::vector<OdGePoint3d>>& loops, const OdGiPen& pen, bool nonZero,
                    bool flat = false);
    void AddGlyphs(OdGiPointView corners, const OdGiTextShape& shape, const OdGiPen& pen);
    void SetUpAttributes(QOpenGLShaderProgram& program);
    QOpenGLShaderProgram& BindProgram(const QMatrix4x4& toClip, const OdGiProjection& projection,
                                      const QColor& background);
    void ReleaseProgram(QOpenGLShaderProgram& program);
    void UploadPictures();
    void DrawPictures(const QMatrix4x4& toClip);
    QMatrix4x4 ClipMatrix(int width, int height, const OdGiProjection& projection) const;
    static bool ClampsDepth();

    OpenGLContext& m_context;
    std::unique_ptr<Tessellator> m_tessellator;
    // Subtracted from every stored position. A float near 1,000,000 has steps of 0.0625, so
    // 1,000,000.123 would be kept as 1,000,000.125; about an origin of 1,000,000 it is 0.123 with
    // all its digits. It must not move during a build, as vertices already stored refer to it.
    OdGePoint3d m_origin;
    bool m_hasOrigin = false;
    /// Round all that is finite, in world coordinates.
    OdGeExtents3d m_box;
    std::array<std::vector<Vertex>, 3> m_vertices;
    std::vector<Endless> m_endless;
    std::vector<Picture> m_pictures;
    QOpenGLBuffer m_buffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_pictureBuffer{QOpenGLBuffer::VertexBuffer};
    std::vector<std::unique_ptr<QOpenGLTexture>> m_textures;
    // Vertices in each batch, set by Finish. The start of a batch in the buffer is the sum of the
    // counts before it.
    std::array<int, 3> m_counts{};
};

void OpenGLSceneCache::Clear()
{
    for (std::vector<Vertex>& vertices : m_vertices)
        vertices.clear();
    m_endless.clear();
    m_pictures.clear();
    m_box = {};
    m_counts = {};
    m_hasOrigin = false;
    // The context is made current only when there is something in it to free, so clearing an empty
    // cache does not disturb the caller's GL state.
    if ((m_buffer.isCreated() || m_pictureBuffer.isCreated() || !m_textures.empty()) && m_context.MakeCurrent()) {
        m_buffer.destroy();
        m_pictureBuffer.destroy();
        m_textures.clear();
    }
    // Without their context the names they hold mean nothing.
    for (std::unique_ptr<QOpenGLTexture>& texture : m_textures)
        texture.release();
    m_textures.clear();
}

OdGeVector3d OpenGLSceneCache::Local(const OdGePoint3d& point)
{
    if (!m_hasOrigin) {
        // With an expected box from 100 to 300 along an axis the origin is at 200, and a point at
        // 250 is stored as 50.
        const OdGeExtents3d& expected = GetExpectedBox();
        m_origin =
            expected.isValidExtents() ? expected.minPoint() + (expected.maxPoint() - expected.minPoint()) / 2 : point;
        m_hasOrigin = true;
    }
    // Each point that passes through here widens the depth range, so a point that is to be stored
    // but not counted needs the box put back afterwards, as Finish does.
    m_box.addPoint(point);
    return point - m_origin;
}

void OpenGLSceneCache::AddVertex(Batch batch, const OdGePoint3d& point, const OdGiPen& pen, const OdGeVector3d& normal)
{
    const OdGeVector3d local = Local(point);
    m_vertices[batch].push_back({{float(local.x), float(local.y), float(local.z)},
                                 {float(normal.x), float(normal.y), float(normal.z)},
                                 {std::uint8_t(qRed(pen.color)), std::uint8_t(qGreen(pen.color)),
                                  std::uint8_t(qBlue(pen.color)), std::uint8_t(qAlpha(pen.color))},
                                 RoleOf(pen)});
}

void OpenGLSceneCache::AddPolyline(OdGiPointView points, const OdGiPen& pen)
{
    // A lone point goes to the points batch, and no points add nothing. Otherwise each segment
    // stores both its ends, so 4 points become 6 vertices; the pairs stand alone, which lets
    // unrelated polylines share one draw call.
    if (points.size() == 1) {
        AddVertex(kPoints, points.front(), pen);
        return;
    }
    for (std::size_t index = 1; index < points.size(); ++index) {
        AddVertex(kLines, points[index - 1], pen);
        AddVertex(kLines, points[index], pen);
    }
}

void OpenGLSceneCache::AddSurface(const std::vector<std::vector<OdGePoint3d>>& loops, const OdGiPen& pen, bool nonZero,
                                  bool flat)
{
    // Of the first loop that encloses anything: a glyph may begin with a dot.
    OdGeVector3d normal;
    for (std::size_t index = 0; index < loops.size() && normal.isZeroLength(); ++index)
        normal = LuShading::NormalOf(loops[index]);
    // No loop encloses an area, so there is no plane to cut triangles in.
    if (normal.isZeroLength())
        return;
    // Made for the first surface and reused until Finish, so a scene without surfaces needs none.
    if (!m_tessellator)
        m_tessellator = std::make_unique<Tessellator>();
    // All corners share the one normal, as the surface is taken to be plane. A flat surface gets a
    // zero normal, which the shader leaves unlit.
    for (const OdGePoint3d& corner : m_tessellator->Triangles(loops, normal, nonZero))
        AddVertex(kTriangles, corner, pen, flat ? OdGeVector3d() : normal);
}

void OpenGLSceneCache::AddGlyphs(OdGiPointView corners, const OdGiTextShape& shape, const OdGiPen& pen)
{
    // The corners of the ink, counter-clockwise from the lower left, give the plane and the scale of the text.
    const OdGeExtents2d& ink = shape.ink;
    if (corners.size() != 4 || !ink.isValidExtents())
        return;
    // The ink box must have a real width and height, as both are divisors below.
    const double width = ink.maxPoint().x - ink.minPoint().x, height = ink.maxPoint().y - ink.minPoint().y;
    if (width <= 0 || height <= 0)
        return;
    // World vectors for one unit of ink. If the ink runs from x = 1 to 5 and the lower corners are
    // 8 apart, across is 2 long, and an ink point at x = 3 lands 2 * (3 - 1) = 4 along from the
    // first corner. Slanted or stretched text comes out right because both vectors are taken from
    // the corners.
    const OdGeVector3d across = (corners[1] - corners[0]) / width, up = (corners[3] - corners[0]) / height;
    const auto toWorld = [&](const OdGePoint2d& point) {
        return corners[0] + across * (point.x - ink.minPoint().x) + up * (point.y - ink.minPoint().y);
    };
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        const OdGeMatrix2d placement = shape.placementOf(placed);
        std::vector<std::vector<OdGePoint3d>> loops;
        for (const std::vector<OdGePoint2d>& contour : placed.glyph->contours) {
            std::vector<OdGePoint3d>& loop = loops.emplace_back();
            for (const OdGePoint2d& point : contour)
                loop.push_back(toWorld(placement * point));
        }
        // Fewer than three points enclose nothing and would only trouble the tessellator.
        std::erase_if(loops, [](const std::vector<OdGePoint3d>& loop) { return loop.size() < 3; });
        AddSurface(loops, pen, true, true);
    }
    for (const OdGiTextShape::Line& line : shape.lines) {
        const OdGePoint3d ends[] = {toWorld(line[0]), toWorld(line[1])};
        AddPolyline(ends, pen);
    }
}

void OpenGLSceneCache::Take(OdGiDisplayList list)
{
    using Kind = OdGiDisplayList::Kind;
    const auto& primitives = list.primitives();
    for (std::size_t index = 0; index < primitives.size(); ++index) {
        const OdGiDisplayList::Primitive& primitive = primitives[index];
        const OdGiPointView points = list.pointsOf(primitive);
        switch (primitive.kind) {
        case Kind::Polyline:
            AddPolyline(points, primitive.pen);
            break;
        case Kind::Course:
        case Kind::FillLoop:
        case Kind::Smudge:
            // A course is not seen; a further loop goes with its fill; a smudge is only of a view's own lists.
            break;
        case Kind::Image:
            if (const auto* image = list.attachmentOf<QImage>(primitive); image && points.size() == 4) {
                // Called for its effects alone: it fixes the origin, which UploadPictures relies
                // on, and takes the picture into the depth range.
                for (const OdGePoint3d& corner : points)
                    Local(corner);
                m_pictures.push_back({*image, {points[0], points[1], points[2], points[3]}});
            }
            break;
        case Kind::Fill: {
            std::vector<std::vector<OdGePoint3d>> loops{{points.begin(), points.end()}};
            // Gathers the loops that directly follow the fill and moves the index past them. With
            // the fill at 3 and its loops at 4 and 5, the index ends at 5 and the outer loop goes
            // on at 6.
            for (; index + 1 < primitives.size() && primitives[index + 1].kind == Kind::FillLoop; ++index) {
                const OdGiPointView loop = list.pointsOf(primitives[index + 1]);
                loops.emplace_back(loop.begin(), loop.end());
            }
            // The odd rule makes an inner loop a hole whichever way it runs.
            AddSurface(loops, primitive.pen, false);
            if (HasEdges()) {
                for (std::vector<OdGePoint3d>& loop : loops) {
                    // Repeating the first point closes the outline. It is done only after the
                    // surface has been cut, which wants the loops without the repeat. Edges become
                    // part of the build, unlike the shading, which is chosen at each frame.
                    loop.push_back(loop.front());
                    AddPolyline(loop, primitive.pen);
                }
            }
            break;
        }
        case Kind::Glyphs:
            if (const auto* shape = list.attachmentOf<OdGiTextShape>(primitive))
                AddGlyphs(points, *shape, primitive.pen);
            break;
        case Kind::Ray:
        case Kind::Endless:
            // Two equal points give no direction. A Ray runs from the first point through the
            // second, an Endless line both ways.
            if (points.size() == 2 && points[0] != points[1]) {
                m_endless.push_back(
                    {points[0], (points[1] - points[0]).normal(), primitive.kind == Kind::Endless, primitive.pen});
            }
            break;
        }
    }
}

void OpenGLSceneCache::Finish()
{
    m_tessellator.reset();
    // Endless lines reach far beyond all that is finite, and do not widen the depth range.
    const OdGeExtents3d finite = m_box;
    // The diagonal of the box, but at least 1, so that a scene of one point or none still gives
    // its lines a length. A diagonal of 50 makes them reach 50,000 from their start.
    const double size = finite.isValidExtents() ? std::max((finite.maxPoint() - finite.minPoint()).length(), 1.0) : 1.0;
    for (const Endless& line : m_endless) {
        const OdGePoint3d ends[] = {line.bothWays ? line.start - line.direction * size * kEndlessReach : line.start,
                                    line.start + line.direction * size * kEndlessReach};
        AddPolyline(ends, line.pen);
    }
    m_endless.clear();
    // AddPolyline has widened the box by the far ends; putting it back keeps the depth precision
    // for the finite scene.
    m_box = finite;

    std::vector<Vertex> all;
    // The batches are laid end to end. With 6 triangle vertices and 4 line vertices, the lines
    // start at 6 and the points at 10, which is how Draw finds them.
    for (int batch = kTriangles; batch <= kPoints; ++batch) {
        m_counts[batch] = int(m_vertices[batch].size());
        all.insert(all.end(), m_vertices[batch].begin(), m_vertices[batch].end());
        m_vertices[batch] = {};
    }
    // Nothing is uploaded then, and Draw returns early because it finds neither a buffer nor
    // textures.
    if (!m_context.MakeCurrent())
        return;
    // Before the test for vertices, as a scene may consist of pictures alone.
    UploadPictures();
    if (all.empty())
        return;
    if (!m_buffer.create())
        throw OdError(eNotApplicable, "The GL context gives no vertex buffer for the 3D view.");
    m_buffer.bind();
    m_buffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_buffer.allocate(all.data(), int(all.size() * sizeof(Vertex)));
    m_buffer.release();
}

void OpenGLSceneCache::UploadPictures()
{
    if (m_pictures.empty())
        return;
    std::vector<PictureVertex> vertices;
    for (const Picture& picture : m_pictures) {
        // The rows of a picture run downwards, from its upper corners; two triangles cover it.
        constexpr int kCorners[] = {0, 1, 2, 0, 2, 3};
        constexpr float kTexels[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (const int corner : kCorners) {
            // The corners are kept in doubles until here and made relative to the same origin as
            // the other vertices, so that one clip matrix serves both.
            const OdGeVector3d local = picture.corners[std::size_t(corner)] - m_origin;
            vertices.push_back(
                {{float(local.x), float(local.y), float(local.z)}, {kTexels[corner][0], kTexels[corner][1]}});
        }
        auto texture = std::make_unique<QOpenGLTexture>(picture.image);
        texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
        // Without clamping, the smoothing at an edge would mix in pixels from the opposite edge.
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        // Textures and groups of six vertices are added in the same order; DrawPictures pairs them
        // by index alone.
        m_textures.push_back(std::move(texture));
    }
    m_pictures = {};
    if (!m_pictureBuffer.create())
        throw OdError(eNotApplicable, "The GL context gives no vertex buffer for the 3D view.");
    m_pictureBuffer.bind();
    m_pictureBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_pictureBuffer.allocate(vertices.data(), int(vertices.size() * sizeof(PictureVertex)));
    m_pictureBuffer.release();
}

void OpenGLSceneCache::DrawPictures(const QMatrix4x4& toClip)
{
    if (m_textures.empty() || !m_pictureBuffer.isCreated())
        return;
    QOpenGLShaderProgram& program = m_context.PictureProgram();
    program.bind();
    m_pictureBuffer.bind();
    program.enableAttributeArray("position");
    program.setAttributeBuffer("position", GL_FLOAT, offsetof(PictureVertex, position), 3, sizeof(PictureVertex));
    program.enableAttributeArray("texel");
    program.setAttributeBuffer("texel", GL_FLOAT, offsetof(PictureVertex, texel), 2, sizeof(PictureVertex));
    program.setUniformValue("toClip", toClip);
    // The number of the texture unit that each texture is bound to below, not a texture name.
    program.setUniformValue("picture", 0);
    for (std::size_t index = 0; index < m_textures.size(); ++index) {
        m_textures[index]->bind(0);
        // Each picture has its own texture and so its own call; the third one starts at vertex 12.
        m_context.Functions().glDrawArrays(GL_TRIANGLES, GLint(index * 6), 6);
        m_textures[index]->release(0);
    }
    program.disableAttributeArray("position");
    program.disableAttributeArray("texel");
    m_pictureBuffer.release();
    program.release();
}

QMatrix4x4 OpenGLSceneCache::ClipMatrix(int width, int height, const OdGiProjection& projection) const
{
    // Stored positions are relative to the origin, so it is added back inside the matrix. The
    // large numbers cancel in doubles, before anything is rounded to floats.
    const OdGeMatrix3d device = projection.worldToDevice() * OdGeMatrix3d::translation(m_origin.asVector());
    const auto row = [&](int index) {
        return std::array{device(index, 0), device(index, 1), device(index, 2), device(index, 3)};
    };
    const auto sum = [](const std::array<double, 4>& first, double a, const std::array<double, 4>& second, double b) {
        return std::array{first[0] * a + second[0] * b, first[1] * a + second[1] * b, first[2] * a + second[2] * b,
                          first[3] * a + second[3] * b};
    };
    // As a row of the matrix, this adds a constant to a coordinate.
    const std::array<double, 4> one{0, 0, 0, 1};
    const std::array<double, 4> w = row(3);

    // The depth range: the eye's distances to the box, with a little room.
    const OdGeMatrix3d toEye = projection.getWorldToEyeTransform();
    // The range used when nothing finite was recorded, such as a scene of endless lines only. Eye
    // z grows towards the viewer, so the nearest is the largest.
    double nearest = -1, farthest = 1;
    if (m_box.isValidExtents()) {
        nearest = -std::numeric_limits<double>::infinity();
        farthest = std::numeric_limits<double>::infinity();
        for (int corner = 0; corner < 8; ++corner) {
            const OdGePoint3d point((corner & 1 ? m_box.maxPoint() : m_box.minPoint()).x,
                                    (corner & 2 ? m_box.maxPoint() : m_box.minPoint()).y,
                                    (corner & 4 ? m_box.maxPoint() : m_box.minPoint()).z);
            // The box is in world coordinates, so the plain world-to-eye transform applies,
            // without the origin.
            const double z = (toEye * point).z;
            nearest = std::max(nearest, z);
            farthest = std::min(farthest, z);
        }
        // One hundredth of the depth on either side, with a floor for flat scenes: a plane seen
        // face on at z = 0 has no depth, and gets 0.000001 on each side, so the divisions below
        // never meet zero.
        const double room = std::max((nearest - farthest) * 0.01, 1e-6 * std::max(1.0, std::abs(nearest)));
        nearest += room;
        farthest -= room;
    }

    std::array<double, 4> depth;
    if (projection.camera().perspective) {
        // w is 1 - z / distance; the depth goes from -1 at the nearest w to 1 at the farthest, as 1 / w does.
        const double distance = projection.camera().direction().length();
        // At the eye w is 0 and behind it negative, where 1 / w is useless. The nearest w is
        // therefore held at 0.001 or more, and the farthest kept just beyond it.
        const double wNear = std::max(1 - nearest / distance, kNearestDepth);
        const double wFar = std::max(1 - farthest / distance, wNear * (1 + 1e-6));
        // After the division by w the depth is 1 - b / wFar + b / w. With wNear = 0.5 and wFar =
        // 2, b is -4/3: w = 0.5 gives -1, w = 1 gives 1/3 and w = 2 gives 1.
        const double b = -2 / (1 / wNear - 1 / wFar);
        depth = sum(w, 1 - b / wFar, one, b);
    } else {
        // Device z is the eye's z times the pixels per unit.
        const double a = -2 / (nearest - farthest);
        depth = sum(row(2), a / projection.pixelsPerUnit(), one, -1 - a * nearest);
    }
    // Pixels become clip coordinates from -1 to 1. In a width of 800, x = 0, 400 and 800 give -1,
    // 0 and 1. Device y runs downwards, so its sign is turned: the top row gives 1. The offsets
    // are multiples of w so that they survive the division by it.
    const std::array<std::array<double, 4>, 4> clip{sum(row(0), 2.0 / width, w, -1), sum(row(1), -2.0 / height, w, 1),
                                                    depth, w};
    float values[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            values[r * 4 + c] = float(clip[r][c]);
    return QMatrix4x4(values);
}

void OpenGLSceneCache::SetUpAttributes(QOpenGLShaderProgram& program)
{
    constexpr int stride = sizeof(Vertex);
    // The attributes refer to the buffer bound at this moment, so m_buffer must be bound before
    // this is called.
    program.enableAttributeArray("position");
    program.setAttributeBuffer("position", GL_FLOAT, offsetof(Vertex, position), 3, stride);
    program.enableAttributeArray("normal");
    program.setAttributeBuffer("normal", GL_FLOAT, offsetof(Vertex, normal), 3, stride);
    program.enableAttributeArray("color");
    program.setAttributeBuffer("color", GL_UNSIGNED_BYTE, offsetof(Vertex, color), 4, stride);
    program.enableAttributeArray("role");
    program.setAttributeBuffer("role", GL_FLOAT, offsetof(Vertex, role), 1, stride);
}

void OpenGLSceneCache::Draw(int width, int height, const OdGiProjection& projection)
{
    OpenGLFrameBuffer* target = m_context.bound;
    // Without a target the drawing would land in whatever is bound, and a width or height of 0
    // would be divided by in ClipMatrix.
    if (!target || width <= 0 || height <= 0 || (!m_buffer.isCreated() && m_textures.empty()))
        return;
    QOpenGLFunctions& gl = m_context.Functions();
    const QMatrix4x4 toClip = ClipMatrix(width, height, projection);
    gl.glEnable(GL_DEPTH_TEST);
    const bool clampsDepth = ClampsDepth();
    if (clampsDepth)
        gl.glEnable(kDepthClamp);
    // At equal depth the later one wins, so coplanar things keep the order in which they were
    // recorded within a batch.
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDepthMask(GL_TRUE);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Surfaces are seen from both sides, whichever way their loops run.
    gl.glDisable(GL_CULL_FACE);
    gl.glEnable(kProgramPointSize);
    if (target->IsSmoothing())
        gl.glEnable(kMultisample);
    // Surfaces and pictures give way to the edges and lines that lie on them.
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(1, 1);
    if (m_buffer.isCreated()) {
        QOpenGLShaderProgram& program = BindProgram(toClip, projection, target->Background());
        gl.glDrawArrays(GL_TRIANGLES, 0, m_counts[kTriangles]);
        ReleaseProgram(program);
    }
    DrawPictures(toClip);
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    if (m_buffer.isCreated()) {
        // Bound a second time because DrawPictures has bound its own program and buffer in
        // between.
        QOpenGLShaderProgram& program = BindProgram(toClip, projection, target->Background());
        gl.glDrawArrays(GL_LINES, m_counts[kTriangles], m_counts[kLines]);
        gl.glDrawArrays(GL_POINTS, m_counts[kTriangles] + m_counts[kLines], m_counts[kPoints]);
        ReleaseProgram(program);
    }
    // These switches belong to the context, not to this cache, so they are turned off again for
    // whoever draws in it next.
    gl.glDisable(kProgramPointSize);
    gl.glDisable(kMultisample);
    gl.glDisable(GL_BLEND);
    if (clampsDepth)
        gl.glDisable(kDepthClamp);
    gl.glDisable(GL_DEPTH_TEST);
}

bool OpenGLSceneCache::ClampsDepth()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // Versions compare as pairs: 3.1 falls short and needs the extension, 4.0 does not. Enabling
    // the clamp where it is unknown would raise a GL error, so Draw asks here first.
    return context && !context->isOpenGLES() &&
           (context->format().version() >= qMakePair(3, 2) || context->hasExtension("GL_ARB_depth_clamp"));
}

QOpenGLShaderProgram& OpenGLSceneCache::BindProgram(const QMatrix4x4& toClip, const OdGiProjection& projection,
                                                    const QColor& background)
{
    QOpenGLShaderProgram& program = m_context.Program();
    program.bind();
    m_buffer.bind();
    SetUpAttributes(program);
    // Colours come as bytes; the shader wants them from 0 to 1.
    m_context.Functions().glVertexAttribPointer(GLuint(program.attributeLocation("color")), 4, GL_UNSIGNED_BYTE,
                                                GL_TRUE, sizeof(Vertex),
                                                reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Only the turning part is taken, as a normal has no place. Any scale in it is harmless, since
    // the shader brings the normal back to unit length. The light is compared in eye space, so it
    // stays with the viewer while the scene turns.
    const OdGeMatrix3d toEye = projection.getWorldToEyeTransform();
    float rotation[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation[r * 3 + c] = float(toEye(r, c));
    program.setUniformValue("toClip", toClip);
    program.setUniformValue("toEye", QMatrix3x3(rotation));
    program.setUniformValue(
        "light", QVector3D(float(LuShading::kLight[0]), float(LuShading::kLight[1]), float(LuShading::kLight[2])));
    program.setUniformValue("ambient", float(LuShading::kAmbient));
    program.setUniformValue("shaded", IsShaded() ? 1.0f : 0.0f);
    // Chosen against the background of this frame, so vertices with the foreground role stay
    // readable after it changes.
    program.setUniformValue("foreground", OdGiPainter::foregroundOn(background));
    program.setUniformValue("background", background);
    return program;
}

void OpenGLSceneCache::ReleaseProgram(QOpenGLShaderProgram& program)
{
    // An array left enabled would still be read by the next draw call, although that one uses
    // another program and another buffer.
    for (const char* name : {"position", "normal", "color", "role"})
        program.disableAttributeArray(name);
    m_buffer.release();
    program.release();
}

std::unique_ptr<CLuRenderFrameBuffer> OpenGLContext::CreateFrameBuffer(CLuDisplayContext& window, int width, int height,
                                                                       int smoothing)
{
    return std::make_unique<OpenGLFrameBuffer>(*this, window, width, height, smoothing);
}

std::unique_ptr<CLuRenderSceneCache> OpenGLContext::CreateSceneCache()
{
    return std::make_unique<OpenGLSceneCache>(*this);
}

std::unique_ptr<CLuRenderSetUp> OpenGLContext::CreateSetUp(CLuDisplayContext& window)
{
    return std::make_unique<OpenGLSetUp>(window, *this);
}

} // namespace

std::unique_ptr<CLuEngineContext> CreateOpenGLEngineContext(QOpenGLContext* context)
{
    if (!context || !context->isValid() || !QOpenGLShaderProgram::hasOpenGLShaderPrograms(context))
        return nullptr;
    auto openGL = std::make_unique<OpenGLContext>(context);
    // A context that cannot build the programs is left to the software engine. Only a current one can try.
    if (QOpenGLContext::currentContext() == context) {
        // Building the programs now turns a failure into a null result. If the context is not
        // current the attempt is put off, and a failure then reaches the caller of Program as an
        // exception.
        try {
            openGL->Program();
            openGL->PictureProgram();
        } catch (const OdError&) {
            return nullptr;
        }
    }
    return openGL;
}
