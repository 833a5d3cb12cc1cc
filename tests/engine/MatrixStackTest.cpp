/*
 * Checks the matrix stack by sending points through its matrices and comparing the results with
 * hand-computed values or with the engine's affine transforms.
 */
#include <gtest/gtest.h>

#include "engine/MatrixStack.h"

namespace {

using engine::MatrixStack;

// Applies a column-major matrix to (x, y, 0, 1).
engine::Point apply(const MatrixStack::Matrix& m, float x, float y)
{
    // The bottom matrix row gives w, and dividing by it turns the homogeneous result back into a
    // plane point.
    float w = m[3] * x + m[7] * y + m[15];
    return engine::Point((m[0] * x + m[4] * y + m[12]) / w, (m[1] * x + m[5] * y + m[13]) / w);
}

TEST(MatrixStackTest, OrthographicProjectionMapsTheDesignBoxToClipSpace)
{
    MatrixStack::Matrix projection = MatrixStack::orthographic(0, 480, 0, 320);
    const struct {
        float x, y, clipX, clipY;
    } cases[] = {{0, 0, -1, -1}, {480, 320, 1, 1}, {240, 160, 0, 0}, {480, 0, 1, -1}};
    for (const auto& c : cases) {
        engine::Point clip = apply(projection, c.x, c.y);
        EXPECT_NEAR(clip.x, c.clipX, 1e-5);
        EXPECT_NEAR(clip.y, c.clipY, 1e-5);
    }
}

TEST(MatrixStackTest, AffineTransformsComposeLikeTheNodeTree)
{
    engine::AffineTransform move = engine::AffineTransform::translation(10, 20);
    engine::AffineTransform turn = engine::AffineTransform::rotation(1.5707963f);
    MatrixStack::Matrix combined = MatrixStack::multiply(MatrixStack::fromAffine(move), MatrixStack::fromAffine(turn));
    // The right-hand factor acts first: the point is turned about the origin and then moved. The
    // product in the other order would also rotate the translation.
    engine::Point expected = move.apply(turn.apply(engine::Point(3, 0)));
    engine::Point actual = apply(combined, 3, 0);
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(MatrixStackTest, PushAndPopRestoreTheTop)
{
    MatrixStack stack;
    stack.multiplyTop(MatrixStack::fromAffine(engine::AffineTransform::translation(5, 0)));
    stack.push();
    stack.multiplyTop(MatrixStack::fromAffine(engine::AffineTransform::scaling(2, 2)));
    // The stack starts with one entry, so a single push makes two.
    EXPECT_EQ(stack.depth(), 2u);
    // The newer matrix applies first: 1 * 2 + 5 = 7. After the pop only the translation is left,
    // giving 1 + 5 = 6.
    EXPECT_NEAR(apply(stack.top(), 1, 1).x, 7, 1e-5);
    stack.pop();
    EXPECT_NEAR(apply(stack.top(), 1, 1).x, 6, 1e-5);
    stack.pop();  // the bottom entry stays, reset to identity
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_EQ(stack.top(), MatrixStack::identity());
}

}  // namespace
