#pragma once

#include "engine/Types.h"

#include <utility>
#include <vector>

// The vertex lists of one piece of textured ground, computed once at load:
// the triangulated fill and a 2 m deep border strip with mitred corners,
// both in pixels with their texture coordinates.
//
// Winding: ground outlines run clockwise in world space (y up; counter-
// clockwise as drawn, y down): the visible surface runs towards larger x,
// which is why those quads are drawn last, over the others. For them a
// segment's left normal points out of the ground, into the sky, so the strip
// is not simply built along the left normal: its side follows the outline's
// signed area (right normal for clockwise outlines, left for counter-
// clockwise ones), and the strip always lies inside the fill.
class TerrainGeometry {
public:
    using Segment = std::pair<engine::Point, engine::Point>;

    // Corners of one strip quad with their texture coordinates, before they
    // are split into triangles. The near side lies on the outline.
    struct StripQuad {
        engine::Point nearA, nearB, farB, farA;
        engine::Point uvNearA, uvNearB, uvFarB, uvFarA;
    };

    // Points closer than this in both axes (metres) are merged.
    static constexpr float kThinning = 0.25f;
    // Depth of the strip in metres.
    static constexpr float kStripDepth = 2.0f;

    // The outline of a chain of edges in the order they were made: the end
    // of every edge, then the start of the last edge unless it repeats a
    // point already listed (it always does for a connected chain).
    static std::vector<engine::Point> outlineFromEdges(const std::vector<Segment>& edges);

    // Drops every point within kThinning of the last kept point in both axes
    // (the first point is always kept), then trailing points that repeat the
    // first one the same way.
    static std::vector<engine::Point> thinOutline(const std::vector<engine::Point>& outline);

    // Texture coordinates of fill triangles: (x, y) / textureWidth, then per
    // triangle the integer parts of the smallest u and v are subtracted.
    static std::vector<engine::Point> fillTextureCoordinates(const std::vector<engine::Point>& positions, float textureWidth);

    // Per triangle (three entries), subtracts the integer part of the
    // smallest x from every x; with `alsoY`, the same for y.
    static void shiftTriangles(std::vector<engine::Point>& coordinates, bool alsoY);

    // Strip quads along a closed pixel outline, `depth` pixels deep towards
    // the inside. Quads of segments running towards larger x come last, so
    // they are drawn over the others; quads beyond the coordinate bounds
    // (scaled by tabletScale) are dropped.
    static std::vector<StripQuad> stripQuads(const std::vector<engine::Point>& outline, float depth, float tabletScale);

    // Starts triangulating, on a worker thread, the outline of a chain of
    // edges (in metres, as outlineFromEdges takes them) that build will get
    // later; see TriangulationPrefetch.
    static void prefetch(const std::vector<Segment>& edges);

    // Builds everything from an outline in metres. pixelsPerMetre is
    // 40 x tabletScale. Fewer than three distinct points build nothing.
    bool build(const std::vector<engine::Point>& outlineMetres, float tabletScale, float fillTextureWidth);

    const std::vector<engine::Point>& getFillPositions() const { return fillPositions_; }
    const std::vector<engine::Point>& getFillTextureCoordinates() const { return fillTextureCoordinates_; }
    const std::vector<engine::Point>& getStripPositions() const { return stripPositions_; }
    const std::vector<engine::Point>& getStripTextureCoordinates() const { return stripTextureCoordinates_; }
    const std::vector<engine::Point>& getOutlinePixels() const { return outlinePixels_; }

    // Hands over the four vertex lists (fill positions, fill texture
    // coordinates, strip positions, strip texture coordinates), leaving
    // this geometry empty.
    std::vector<std::vector<engine::Point>> takeVertexLists();

private:
    void appendStripTriangles(const std::vector<StripQuad>& quads, float pixelsPerMetre);

    std::vector<engine::Point> outlinePixels_;
    std::vector<engine::Point> fillPositions_;
    std::vector<engine::Point> fillTextureCoordinates_;
    std::vector<engine::Point> stripPositions_;
    std::vector<engine::Point> stripTextureCoordinates_;
};
