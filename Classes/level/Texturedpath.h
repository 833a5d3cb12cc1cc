#pragma once

#include "engine/GLVertexBuffer.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

#include <string>
#include <vector>

class b2Body;

// A piece of textured ground: the triangulated inside of a static body's
// edge outline with a fill texture, and a 2 m deep border strip with the
// edge texture, both in static vertex buffers built once. The body keeps the
// physics; this node only draws (see TerrainGeometry for the geometry and
// the winding the tracks use).
class Texturedpath : public engine::Node {
public:
    using PointList = std::vector<engine::Point>;

    Texturedpath() = default;
    ~Texturedpath() override;

    // Builds the ground of `body`, whose fixtures must all be edges, for the
    // race `level` (which picks the textures); `value` is the lower-cased
    // object kind of the drawing. False, drawing nothing, when a fixture is
    // not an edge or the outline encloses nothing.
    virtual bool initWithBody(b2Body* body, int level, const std::string& value);

    // Takes finished vertex lists (fill positions, fill texture coordinates,
    // strip positions, strip texture coordinates) as the level path cache
    // keeps them. False when a list pair differs in length.
    virtual bool initWithTexturedPathObject(const std::vector<PointList>& lists, const std::string& name, int level,
                                            b2Body* body);

    // Fills the vertex buffers from the point lists, which are emptied.
    virtual void buildVBOs();
    virtual void destroyAllFixturesFromBody(b2Body* body);
    // Switches the body off when x is more than 100 past the ground's right
    // end, and on again when x comes back within 100 of it.
    virtual void updatePhysicsForX(float x);
    // Fill and edge textures of a level group: type = (level - 1) / 3.
    virtual void checkMaterialString(int type);
    // The four point lists (empty once the buffers are built).
    virtual std::vector<PointList> getAsArrayObject() const;

    virtual engine::Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTexture(engine::Texture2D* texture) { texture_ = texture; }
    virtual engine::Texture2D* getEdgetexture() const { return edgeTexture_.get(); }
    virtual void setEdgetexture(engine::Texture2D* texture) { edgeTexture_ = texture; }

    const std::string& getMaterialString() const { return materialString_; }
    const std::string& getPathName() const { return pathName_; }
    bool isActive() const { return active_; }

    // Packed vertex data as uploaded: x, y pairs, three vertices a triangle.
    const std::vector<float>& getFillPositionData() const { return fillPositionData_; }
    const std::vector<float>& getFillTextureData() const { return fillTextureData_; }
    const std::vector<float>& getStripPositionData() const { return stripPositionData_; }
    const std::vector<float>& getStripTextureData() const { return stripTextureData_; }
    size_t getFillVertexCount() const { return fillPositionData_.size() / 2; }
    size_t getStripVertexCount() const { return stripPositionData_.size() / 2; }

    // Draws the fill, then the strip (two draw calls; nothing without GL).
    void draw(engine::Renderer& renderer) override;

private:
    // Pixels per metre: 40 x the application's tablet scale.
    static float tabletScale();
    void clearGeometry();
    // One draw of triangles; `blended` sets alpha blending first.
    void drawGroup(engine::Texture2D* texture, engine::GLVertexBuffer& positions, engine::GLVertexBuffer& coordinates,
                   const std::vector<float>& positionData, const std::vector<float>& coordinateData, bool blended);

    std::string materialString_;
    std::string pathName_;
    engine::RefPtr<engine::Texture2D> texture_;
    engine::RefPtr<engine::Texture2D> edgeTexture_;

    PointList fillPositions_;
    PointList fillTextureCoordinates_;
    PointList stripPositions_;
    PointList stripTextureCoordinates_;

    std::vector<float> fillPositionData_;
    std::vector<float> fillTextureData_;
    std::vector<float> stripPositionData_;
    std::vector<float> stripTextureData_;

    engine::GLVertexBuffer fillPositionBuffer_;
    engine::GLVertexBuffer fillTextureBuffer_;
    engine::GLVertexBuffer stripPositionBuffer_;
    engine::GLVertexBuffer stripTextureBuffer_;

    float minX_ = 0;
    float maxX_ = 0;
    bool active_ = false;
    b2Body* body_ = nullptr;
};
