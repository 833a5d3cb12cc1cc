#pragma once

#include <array>
#include <vector>

#include "engine/Types.h"

namespace engine {

// A stack of column-major 4x4 matrices (the layout GL uniforms take), used
// for the renderer's projection and model-view.
class MatrixStack {
public:
    using Matrix = std::array<float, 16>;

    static Matrix identity();
    // Orthographic projection of the box [left,right] x [bottom,top] x [-1024,1024].
    static Matrix orthographic(float left, float right, float bottom, float top);
    // The 2D affine transform as a 4x4 matrix.
    static Matrix fromAffine(const AffineTransform& transform);
    // a then b: the matrix of applying `b` first, then `a` (a * b).
    static Matrix multiply(const Matrix& a, const Matrix& b);

    MatrixStack();

    void loadIdentity() { stack_.back() = identity(); }
    void loadMatrix(const Matrix& matrix) { stack_.back() = matrix; }
    // Post-multiplies the top: `matrix` applies before what is already there.
    void multiplyTop(const Matrix& matrix);
    void push();
    // The bottom entry always stays; popping it resets it to identity.
    void pop();
    const Matrix& top() const { return stack_.back(); }
    size_t depth() const { return stack_.size(); }

private:
    std::vector<Matrix> stack_;
};

}  // namespace engine
