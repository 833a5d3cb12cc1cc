#include "Classes/level/ConstrainedTriangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <cmath>
#include <utility>

namespace {

// Depth of a face below the outline: 0 outside, odd inside.
struct FaceDepth {
    int depth = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using InfoFaceBase = CGAL::Triangulation_face_base_with_info_2<FaceDepth, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, InfoFaceBase>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Crossing or overlapping outline edges (a careless or hostile drawing) are
// split where they meet, at points computed as approximately as the kernel's
// constructions; exact intersections would need an exact number type and
// leave this kernel's triangulation inconsistent.
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;
// Before any outline edge is added the triangulation is the Delaunay
// triangulation of the points, which the unconstrained class builds with the
// same flips but without restoring constraint marks after each one. Both
// share this base and its data structure.
using PointTriangulation = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;
using TriangulationBase = CGAL::Triangulation_2<Kernel, DataStructure>;
using FaceHandle = Triangulation::Face_handle;
using Edge = Triangulation::Edge;

// An outline point and its place in the outline, sorted together.
using IndexedPoint = std::pair<Kernel::Point_2, std::size_t>;
using PointOfIndexed = CGAL::First_of_pair_property_map<IndexedPoint>;

// Makes the segment between two vertices an outline edge.
void constrain(Triangulation& triangulation, Triangulation::Vertex_handle from, Triangulation::Vertex_handle to) {
    if (from == to) {
        return;
    }
    FaceHandle face;
    int index = 0;
    if (triangulation.dimension() == 2 && triangulation.is_edge(from, to, face, index)) {
        face->set_constraint(index, true);
        face->neighbor(index)->set_constraint(triangulation.mirror_index(face, index), true);
        return;
    }
    triangulation.insert_constraint(from, to);
}

bool allFinite(const std::vector<engine::Point>& outline) {
    for (const engine::Point& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
    }
    return true;
}

// Inserts the points in one spatially sorted pass, each located from the
// last one, into a Delaunay triangulation that then becomes `triangulation`;
// then the outline edges between consecutive distinct points. Most outline
// edges are already edges of the Delaunay triangulation of the points and
// are only marked; the others go through the triangulation's own constraint
// insertion, which flips or splits what they cross.
void insertOutline(Triangulation& triangulation, const std::vector<engine::Point>& outline) {
    std::vector<IndexedPoint> points;
    points.reserve(outline.size());
    for (const engine::Point& p : outline) {
        points.emplace_back(Kernel::Point_2(p.x, p.y), points.size());
    }
    CGAL::spatial_sort(points.begin(), points.end(), CGAL::Spatial_sort_traits_adapter_2<Kernel, PointOfIndexed>());
    std::vector<Triangulation::Vertex_handle> vertices(points.size());
    PointTriangulation delaunay;
    FaceHandle hint;
    for (const IndexedPoint& point : points) {
        Triangulation::Vertex_handle vertex = delaunay.insert(point.first, hint);
        vertices[point.second] = vertex;
        hint = vertex->face();
    }
    static_cast<TriangulationBase&>(triangulation).swap(delaunay);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        constrain(triangulation, vertices[i], vertices[(i + 1) % vertices.size()]);
    }
}

// Gives every face reachable from `start` without crossing an outline edge
// the depth `depth`; the outline edges met are queued for the next depth.
// Which region gets which depth does not depend on the order a region's own
// faces are visited in, so they are visited from a stack.
void fillRegion(Triangulation& triangulation, FaceHandle start, int depth, std::vector<Edge>& borders,
                std::vector<FaceHandle>& stack) {
    if (start->info().depth != -1) {
        return;
    }
    start->info().depth = depth;
    stack.assign(1, start);
    while (!stack.empty()) {
        FaceHandle face = stack.back();
        stack.pop_back();
        for (int i = 0; i < 3; ++i) {
            FaceHandle neighbour = face->neighbor(i);
            if (neighbour->info().depth != -1) {
                continue;
            }
            if (triangulation.is_constrained(Edge(face, i))) {
                borders.push_back(Edge(face, i));
            } else {
                neighbour->info().depth = depth;
                stack.push_back(neighbour);
            }
        }
    }
}

// Regions in the order their first outline edge was met: each lies one
// outline edge deeper than the shallowest region next to it.
void markDepths(Triangulation& triangulation) {
    for (FaceHandle face : triangulation.all_face_handles()) {
        face->info().depth = -1;
    }
    std::vector<Edge> borders;
    std::vector<FaceHandle> stack;
    fillRegion(triangulation, triangulation.infinite_face(), 0, borders, stack);
    for (std::size_t next = 0; next < borders.size(); ++next) {
        const Edge border = borders[next];
        FaceHandle across = border.first->neighbor(border.second);
        fillRegion(triangulation, across, border.first->info().depth + 1, borders, stack);
    }
}

engine::Point toPoint(const Kernel::Point_2& p) {
    return engine::Point{static_cast<float>(CGAL::to_double(p.x())), static_cast<float>(CGAL::to_double(p.y()))};
}

}  // namespace

bool ConstrainedTriangulation::triangulate(const std::vector<engine::Point>& outline, std::vector<engine::Point>& corners) {
    if (outline.size() < 3 || !allFinite(outline)) {
        return false;
    }
    Triangulation triangulation;
    insertOutline(triangulation, outline);
    if (triangulation.dimension() < 2) {
        return false;
    }
    markDepths(triangulation);
    const size_t before = corners.size();
    corners.reserve(before + 3 * triangulation.number_of_faces());
    for (FaceHandle face : triangulation.finite_face_handles()) {
        if (face->info().depth % 2 == 1) {
            for (int i = 0; i < 3; ++i) {
                corners.push_back(toPoint(face->vertex(i)->point()));
            }
        }
    }
    return corners.size() > before;
}
