/*
 * Builds and combines 4x4 matrices and keeps a stack of them whose last entry is the current
 * transform. The stack starts with one identity entry and pop never removes the last one, so
 * back() has an entry to work on.
 */
#include "engine/MatrixStack.h"

namespace engine {

MatrixStack::Matrix MatrixStack::identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

MatrixStack::Matrix MatrixStack::orthographic(float left, float right, float bottom, float top)
{
    const float nearPlane = -1024;
    const float farPlane = 1024;
    Matrix m = identity();
    // With left 0 and right 480, x = 0 maps to -1 and x = 480 to 480 * 2 / 480 - 1 = 1. Opposite
    // bounds must differ, or this divides by zero.
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -2 / (farPlane - nearPlane);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

MatrixStack::Matrix MatrixStack::fromAffine(const AffineTransform& t)
{
    Matrix m = identity();
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
    return m;
}

MatrixStack::Matrix MatrixStack::multiply(const Matrix& a, const Matrix& b)
{
    Matrix out{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Element (row, column) lies at column * 4 + row, so k walks along a row of a and
                // down a column of b.
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
    return out;
}

MatrixStack::MatrixStack() : stack_(1, identity()) {}

void MatrixStack::multiplyTop(const Matrix& matrix)
{
    stack_.back() = multiply(stack_.back(), matrix);
}

void MatrixStack::push()
{
    stack_.push_back(stack_.back());
}

void MatrixStack::pop()
{
    if (stack_.size() > 1) {
        stack_.pop_back();
    } else {
        stack_.back() = identity();
    }
}

}  // namespace engine
