/*
 * Draws a piece of ground as two textured triangle groups, the fill and then its border strip. The
 * vertex lists come either from a body's edges by way of TerrainGeometry or ready-made from the
 * caller. Both routes load the textures for the level and end in buildVBOs, which packs the lists
 * into float arrays and uploads them. The arrays are kept so that draw can fill the buffers again
 * in a new GL context. Only the ready-made route stores the body and the x range that
 * updatePhysicsForX uses to switch physics on and off.
 */
#include "Classes/level/Texturedpath.h"

#include "Classes/app/GameApplication.h"
#include "Classes/level/TerrainGeometry.h"
#include "engine/GLProgram.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"

#include <box2d/b2_body.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// The object kind and its separator ("texturedpath" and one character).
constexpr size_t kKindLength = 13;
// How far past either end of the ground its body stays switched on.
constexpr float kPhysicsMargin = 100;

// Both pointers refer to string literals, so there is nothing to free.
struct Materials {
    const char* fill;
    const char* edge;
};

// With type = (level - 1) / 3, levels 1 to 3 use type 0, 4 to 6 type 1 and 7 to 9 type 2; level 10
// and above get the beach pair.
Materials materialsForType(int type) {
    switch (type) {
    case 0:
        return {"testvorn7.png", "testvornedge1.png"};
    case 1:
        return {"testvorn8.png", "vornsand2.png"};
    case 2:
        return {"testvorn6.png", "testvornedge2.png"};
    default:
        return {"beachfill.png", "beachedge.png"};
    }
}

// A point is two floats, x then y, so the list copies over as it is.
static_assert(sizeof(engine::Point) == 2 * sizeof(float) && std::is_trivially_copyable_v<engine::Point>);

// Takes the list, so that its memory is free again before the next list is
// packed (which can then reuse it).
std::vector<float> packed(std::vector<engine::Point>&& list) {
    // Moving into a local is what frees the memory on return; the rvalue reference alone would
    // leave the caller's list allocated.
    const std::vector<engine::Point> points = std::move(list);
    std::vector<float> data(points.size() * 2);
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
    if (!points.empty()) {
        std::memcpy(data.data(), points.data(), points.size() * sizeof(engine::Point));
    }
    return data;
}

// The edges of the body in the order they were made (the body lists its
// newest fixture first), in world coordinates; false for any other shape.
bool edgesOf(b2Body* body, std::vector<TerrainGeometry::Segment>& edges) {
    // A body without fixtures returns true with no edges, and TerrainGeometry::build then refuses
    // the empty outline. On false, the edges read so far remain in the list.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetType() != b2Shape::e_edge) {
            return false;
        }
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        const b2Vec2 from = body->GetWorldPoint(edge->m_vertex1);
        const b2Vec2 to = body->GetWorldPoint(edge->m_vertex2);
        edges.emplace_back(engine::Point{from.x, from.y}, engine::Point{to.x, to.y});
    }
    // Only the order of the edges is turned round; each one keeps its own start and end, which
    // outlineFromEdges relies on.
    std::reverse(edges.begin(), edges.end());
    return true;
}

}  // namespace

Texturedpath::~Texturedpath() = default;

// Gives the bare scale; the factor 40 is applied in TerrainGeometry::build. Without an
// application, or with a scale that is not positive, it is 1, since a scale of 0 would collapse
// the outline to a point.
float Texturedpath::tabletScale() {
    const GameApplication* application = GameApplication::sharedApplication();
    const float scale = application ? application->getTabletScale() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

bool Texturedpath::initWithBody(b2Body* body, int level, const std::string& value) {
    if (!init()) {
        return false;
    }
    // The text after the separator, so "texturedpath_sand" gives "sand". With 13 characters or
    // fewer it is empty. It is kept for getMaterialString; the textures follow the level alone.
    materialString_ = value.size() > kKindLength ? value.substr(kKindLength) : std::string();
    // Has to come before the geometry is built, which needs the fill texture's width.
    checkMaterialString((level - 1) / 3);
    setAnchorPoint({0, 1});
    std::vector<TerrainGeometry::Segment> edges;
    if (!body || !edgesOf(body, edges)) {
        engine::log("Texturedpath: body has a fixture that is not an edge, nothing to draw");
        return false;
    }
    TerrainGeometry geometry;
    // Without a texture the width is 0 and the fill's texture coordinates all stay 0; the
    // positions are still built.
    const float fillWidth = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 0.0f;
    if (!geometry.build(TerrainGeometry::outlineFromEdges(edges), tabletScale(), fillWidth)) {
        return false;
    }
    std::vector<PointList> lists = geometry.takeVertexLists();
    fillPositions_ = std::move(lists[0]);
    fillTextureCoordinates_ = std::move(lists[1]);
    stripPositions_ = std::move(lists[2]);
    stripTextureCoordinates_ = std::move(lists[3]);
    buildVBOs();
    return true;
}

// The lists are copied, so the caller can use them again. The body is not owned: the pointer is
// kept as it is and must stay valid as long as updatePhysicsForX is called.
bool Texturedpath::initWithTexturedPathObject(const std::vector<PointList>& lists, const std::string& name, int level,
                                              b2Body* body) {
    if (!init()) {
        return false;
    }
    if (lists.size() != 4) {
        engine::log("Texturedpath: %zu point lists instead of 4", lists.size());
        return false;
    }
    // drawGroup takes its vertex count from the positions, so a shorter coordinate list would be
    // read past its end.
    if (lists[0].size() != lists[1].size()) {
        engine::log("ERROR PATH COORDS SIZE DON'T MATCH");
        return false;
    }
    if (lists[2].size() != lists[3].size()) {
        engine::log("ERROR EDGE COORDS SIZE DON'T MATCH");
        return false;
    }
    fillPositions_ = lists[0];
    fillTextureCoordinates_ = lists[1];
    stripPositions_ = lists[2];
    stripTextureCoordinates_ = lists[3];
    // Reversed start values, so the first point sets both. With an empty fill they stay reversed,
    // no x lies in range, and the body is never switched on from here.
    minX_ = 9999999;
    maxX_ = -999999;
    for (const engine::Point& p : fillPositions_) {
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
    }
    checkMaterialString((level - 1) / 3);
    setAnchorPoint({0, 1});
    // The body itself is not touched here; the first updatePhysicsForX call within range enables
    // it.
    active_ = false;
    body_ = body;
    pathName_ = name;
    buildVBOs();
    return true;
}

// Repeat wrapping is required because texture coordinates run beyond 1. A texture that did not
// load stays null, and drawGroup then skips its group.
void Texturedpath::checkMaterialString(int type) {
    const Materials materials = materialsForType(type);
    texture_ = engine::TextureCache::shared()->addImage(materials.fill);
    edgeTexture_ = engine::TextureCache::shared()->addImage(materials.edge);
    for (engine::Texture2D* texture : {texture_.get(), edgeTexture_.get()}) {
        if (texture) {
            texture->setLinearFiltering(true);
            texture->setRepeatWrapping(true);
        }
    }
}

// Meant to run once for each filling of the lists: a second call would pack empty lists, replace
// the kept data with nothing and leave the ground undrawn.
void Texturedpath::buildVBOs() {
    fillPositionData_ = packed(std::move(fillPositions_));
    fillTextureData_ = packed(std::move(fillTextureCoordinates_));
    stripPositionData_ = packed(std::move(stripPositions_));
    stripTextureData_ = packed(std::move(stripTextureCoordinates_));
    // Without a GL context these do nothing; draw() uploads once one exists.
    fillPositionBuffer_.upload(fillPositionData_.data(), fillPositionData_.size() * sizeof(float));
    fillTextureBuffer_.upload(fillTextureData_.data(), fillTextureData_.size() * sizeof(float));
    stripPositionBuffer_.upload(stripPositionData_.data(), stripPositionData_.size() * sizeof(float));
    stripTextureBuffer_.upload(stripTextureData_.data(), stripTextureData_.size() * sizeof(float));
    clearGeometry();
}

void Texturedpath::clearGeometry() {
    fillPositions_ = {};
    fillTextureCoordinates_ = {};
    stripPositions_ = {};
    stripTextureCoordinates_ = {};
}

// Same order as initWithTexturedPathObject expects.
std::vector<Texturedpath::PointList> Texturedpath::getAsArrayObject() const {
    return {fillPositions_, fillTextureCoordinates_, stripPositions_, stripTextureCoordinates_};
}

// Box2D does not allow fixtures to be destroyed while the world is stepping, so a call from a
// contact callback does nothing and the fixtures stay.
void Texturedpath::destroyAllFixturesFromBody(b2Body* body) {
    if (!body || body->GetWorld()->IsLocked()) {
        return;
    }
    // The list head is read afresh each time, because the destroyed fixture's memory is gone and
    // its next pointer with it.
    while (b2Fixture* fixture = body->GetFixtureList()) {
        body->DestroyFixture(fixture);
    }
}

// For ground from 1000 to 3000 the body goes on when x is between 900 and 3100 and off above 3100.
// Moving out to the left does not switch it off. Despite the log texts the fixtures are kept; only
// the enabled flag changes. Box2D forbids that change during a world step, so call this between
// steps.
void Texturedpath::updatePhysicsForX(float x) {
    if (!body_) {
        return;
    }
    if (active_ && x > maxX_ + kPhysicsMargin) {
        body_->SetEnabled(false);
        active_ = false;
        engine::log("Destroyed Path");
    } else if (!active_ && x > minX_ - kPhysicsMargin && x < maxX_ + kPhysicsMargin) {
        body_->SetEnabled(true);
        active_ = true;
        engine::log("Created Path");
    }
}

void Texturedpath::draw(engine::Renderer& renderer) {
    auto* glRenderer = dynamic_cast<engine::GLRenderer*>(&renderer);
    engine::GLStateCache* state = engine::GLStateCache::shared();
    engine::GLProgram* program = engine::ShaderCache::shared()->programForKey(engine::ShaderCache::PositionTexture);
    if (!glRenderer || !state->hasContext() || !program || !program->isBuilt()) {
        return;
    }
    state->useProgram(program->getName());
    const engine::MatrixStack::Matrix mvp =
        engine::MatrixStack::multiply(glRenderer->getProjection(), engine::MatrixStack::fromAffine(renderer.currentTransform()));
    program->setModelViewProjection(mvp.data());
    state->enableVertexAttribs(engine::GLStateCache::FlagPosition | engine::GLStateCache::FlagTexCoord);
    // The strip goes second so that it lies on top of the fill it overlaps.
    drawGroup(texture_.get(), fillPositionBuffer_, fillTextureBuffer_, fillPositionData_, fillTextureData_, false);
    drawGroup(edgeTexture_.get(), stripPositionBuffer_, stripTextureBuffer_, stripPositionData_, stripTextureData_, true);
    // While a buffer is bound, GL reads vertex pointers as offsets into it, which would break
    // later drawing from plain memory.
    engine::GLVertexBuffer::unbind();
    glRenderer->countDrawCall();
}

void Texturedpath::drawGroup(engine::Texture2D* texture, engine::GLVertexBuffer& positions, engine::GLVertexBuffer& coordinates,
                             const std::vector<float>& positionData, const std::vector<float>& coordinateData,
                             bool blended) {
    if (!texture || positionData.empty()) {
        return;
    }
    // A new context drops the buffers: upload the kept data again.
    if (!positions.isValid() || !coordinates.isValid()) {
        positions.upload(positionData.data(), positionData.size() * sizeof(float));
        coordinates.upload(coordinateData.data(), coordinateData.size() * sizeof(float));
    }
    // Name 0 means the texture is not in GL yet, so it is uploaded on first use; if that fails the
    // group is left out for this frame.
    if ((texture->getName() == 0 && !texture->upload()) || !positions.bind()) {
        return;
    }
    engine::GLStateCache* state = engine::GLStateCache::shared();
    // The strip's edge art is see-through; the fill is drawn as it comes.
    if (blended) {
        state->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    state->bindTexture2D(texture->getName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The null pointer means offset 0 in the buffer bound at this moment, so the positions must
    // still be bound here and the coordinates only afterwards.
    glVertexAttribPointer(engine::GLStateCache::AttribPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    if (!coordinates.bind()) {
        return;
    }
    glVertexAttribPointer(engine::GLStateCache::AttribTexCoord, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Two floats a vertex: one strip quad has 12 floats and so 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positionData.size() / 2));
}
