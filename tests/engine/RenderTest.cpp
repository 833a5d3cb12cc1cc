/*
 * Draws real frames with OpenGL ES into an offscreen EGL context, reads the pixels back and
 * samples single points for the colour expected there. The fixture swaps its GL renderer into the
 * shared director and swaps the rig's own one back afterwards, so that other tests are not
 * affected. One common scene holds a node of each main kind at a known place, and several tests
 * reuse it: for a plain frame, for screenshots saved as PNG and JPEG, and for a context that is
 * lost and made again. Without an EGL display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Director.h"
#include "engine/EGLOffscreenContext.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/ParallaxNode.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"
#include "tests/engine/VisualFixtures.h"
#include "tests/support/EngineTestRig.h"

namespace {

using engine::Color4B;
using engine::Point;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

struct Pixel {
    int r, g, b;
};

// Decodes a JPEG file with libjpeg into RGB rows from the top.
bool decodeJPEG(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    // The error manager has to be in place before jpeg_create_decompress, which may already report
    // through it.
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    if (ok) {
        // jpeg_read_header picks a default colour space, so the choice of RGB must come after it
        // and before decompression starts. It is what makes three bytes per pixel hold below.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        width = static_cast<int>(info.output_width);
        height = static_cast<int>(info.output_height);
        rgb.resize(static_cast<size_t>(width) * height * 3);
        // Each call reads one row and advances output_scanline, which therefore also selects the
        // target row. All rows must be read before jpeg_finish_decompress is called.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = &rgb[static_cast<size_t>(info.output_scanline) * width * 3];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return ok;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!context.create(kWidth, kHeight)) {
            // GoogleTest still calls TearDown after a skip here, so TearDown has to work without a
            // context as well.
            GTEST_SKIP() << "no EGL display can be opened on this machine";
        }
        renderer.setFramebufferSize(kWidth, kHeight);
        engine::Director::shared()->setRenderer(&renderer);
        // Screenshots are saved by bare file name, so this is the folder in which the tests look
        // for them.
        engine::FileUtils::shared()->setWritablePath(files.path(""));
        srand48(3);
    }

    void TearDown() override
    {
        // An empty scene replaces the drawn one first, so its nodes let go of their textures
        // before the caches are cleared. The director must also give up the fixture's renderer,
        // which is about to be destroyed with the fixture. All of this happens while the context
        // member still exists.
        rig.show(engine::Scene::create());
        engine::Director::shared()->setRenderer(&rig.renderer());
        testing_support::VisualFixtures::clearCaches();
    }

    // A frame with a colour layer, an atlas sprite, a batch, a label, particles,
    // a tile map, a menu and a parallax node.
    engine::Scene* buildScene()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)), -10);

        EXPECT_TRUE(engine::SpriteFrameCache::shared()->addSpriteFramesWithFile(files.atlas()));
        engine::Sprite* red = engine::Sprite::createWithSpriteFrameName("red.png");
        red->setPosition(Point(100, 100));
        scene->addChild(red);

        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(files.sheet());
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* green = engine::Sprite::createWithSpriteFrameName("red.png");
            // The sprites start with the red frame and are switched to green, so green pixels also
            // prove that a frame change reaches the batch.
            green->setDisplayFrameWithName("green.png");
            // The three sprites stand at x = 60, 110 and 160.
            green->setPosition(Point(60 + 50 * i, 250));
            batch->addChild(green);
        }
        scene->addChild(batch);

        engine::LabelBMFont* label = engine::LabelBMFont::create("AAA", files.font());
        label->setColor(engine::Color3B(255, 255, 0));
        label->setScale(3);
        label->setPosition(Point(340, 200));
        scene->addChild(label);

        engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::createWithTotalParticles(20);
        std::string dot = files.writeSolidPNG("dot.png", 8, 255, 255, 255);
        particles->setTexture(engine::TextureCache::shared()->addImage(dot));
        particles->setEmissionRate(100);
        particles->setLife(10);
        particles->setStartSize(40);
        particles->setStartColor(engine::Color4F(0, 1, 0, 1));
        particles->setEndColor(engine::Color4F(0, 1, 0, 1));
        particles->setPosition(Point(400, 70));
        scene->addChild(particles);

        engine::TMXTiledMap* map = engine::TMXTiledMap::create(files.tileMap());
        map->setPosition(Point(200, 0));
        scene->addChild(map, -5);

        engine::Menu* menu = engine::Menu::create(
            {engine::MenuItemSprite::createWithFrameNames("green.png", "red.png", "", nullptr)});
        // The position is relative to the menu, which sits in the middle of the window: (240, 160)
        // + (0, -40) = (240, 120).
        menu->getChildren()[0]->setPosition(Point(0, -40));
        scene->addChild(menu);

        engine::ParallaxNode* parallax = engine::ParallaxNode::create();
        // The parallax node itself stays at the origin, so the ratio adds nothing and the child
        // appears exactly at its offset.
        parallax->addChild(engine::Sprite::createWithSpriteFrameName("red.png"), 0, Point(0.5f, 0.5f),
                           Point(440, 290));
        scene->addChild(parallax);
        return scene;
    }

    static Pixel at(const std::vector<unsigned char>& rgba, int x, int yUp)
    {
        // Rows are stored from the top while scene coordinates count from the bottom. For (100,
        // 100) the row is 319 - 100 = 219 and the byte offset (219 * 480 + 100) * 4 = 420880.
        const unsigned char* p = &rgba[(static_cast<size_t>(kHeight - 1 - yUp) * kWidth + x) * 4];
        return Pixel{p[0], p[1], p[2]};
    }

    // Both sizes are equal, so one scene unit is one pixel and node positions can be used directly
    // as sample points. As the first member, the rig is built before the context and renderer and
    // destroyed after them.
    testing_support::EngineTestRig rig{engine::Size(kWidth, kHeight), engine::Size(kWidth, kHeight)};
    testing_support::VisualFixtures files;
    engine::EGLOffscreenContext context;
    engine::GLRenderer renderer;
};

TEST_F(RenderTest, FrameShowsEveryNodeWhereItBelongs)
{
    rig.show(buildScene());
    rig.step(3);
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(context.readPixels(rgba));
    EXPECT_GT(renderer.getDrawCount(), 0u);

    engine::Image frame;
    ASSERT_TRUE(frame.initWithRGBA(kWidth, kHeight, rgba));
    // Leaves the frame in the build folder, where it can be looked at when a sample below fails.
    EXPECT_TRUE(frame.saveToFile(VORN_BINARY_DIR "/render-sample.png", engine::Image::FileFormat::PNG));

    // Samples lie inside a node rather than on its rim. The two points at x = 115 and 120 bracket
    // the right edge of the sprite centred on 100. The label point is 340 - 54 + 18 = 304, with
    // both distances multiplied by the label's scale of 3. The tile points lie 16, 80 and 112 to
    // the right of the map's position at x = 200.
    const struct {
        const char* what;
        int x, y;
        Pixel expected;
    } samples[] = {
        {"colour layer", 20, 20, {0, 0, 255}},
        {"atlas sprite", 100, 100, {255, 0, 0}},
        {"atlas sprite edge", 115, 115, {255, 0, 0}},
        {"beside the sprite", 120, 100, {0, 0, 255}},
        {"batched sprite", 110, 250, {0, 255, 0}},
        {"label glyph", 340 - 3 * 18 + 3 * 6, 200, {255, 255, 0}},
        {"particles", 400, 70, {0, 255, 0}},
        {"tile map, green tile", 216, 16, {0, 255, 0}},
        {"tile map, red tile", 280, 16, {255, 0, 0}},
        {"tile map, upper layer", 312, 48, {255, 0, 0}},
        {"menu item", 240, 120, {0, 255, 0}},
        {"parallax child", 440, 290, {255, 0, 0}},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.what);
        Pixel p = at(rgba, s.x, s.y);
        EXPECT_NEAR(p.r, s.expected.r, 8);
        EXPECT_NEAR(p.g, s.expected.g, 8);
        EXPECT_NEAR(p.b, s.expected.b, 8);
    }
}

TEST_F(RenderTest, RenderTextureScreenshotIsWrittenAndDecodesAgain)
{
    rig.show(buildScene());
    rig.step();
    engine::RenderTexture* shot = engine::RenderTexture::create(kWidth, kHeight);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->renderNode());
    ASSERT_TRUE(shot->saveToFile("shot.png"));
    ASSERT_TRUE(shot->saveToFile("raceshot.jpg"));
    // A name that leads out of the writable folder is refused.
    EXPECT_FALSE(shot->saveToFile("../escape.png"));

    engine::Image png;
    ASSERT_TRUE(png.initWithPNGFile(files.path("shot.png")));
    ASSERT_EQ(png.getWidth(), kWidth);
    ASSERT_EQ(png.getHeight(), kHeight);
    Pixel red = at(png.getData(), 100, 100);
    EXPECT_NEAR(red.r, 255, 8);
    EXPECT_NEAR(red.b, 0, 8);

    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    ASSERT_TRUE(decodeJPEG(files.path("raceshot.jpg"), width, height, rgb));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // The same flip as in at(), but with three bytes per pixel. The point (20, 20) shows only the
    // blue layer.
    const unsigned char* layer = &rgb[(static_cast<size_t>(kHeight - 1 - 20) * kWidth + 20) * 3];
    // JPEG is lossy, so the tolerance is three times that of the PNG check.
    EXPECT_NEAR(layer[2], 255, 24);
    EXPECT_NEAR(layer[0], 0, 24);
}

TEST_F(RenderTest, SixteenBitTexturesDrawTheirColours)
{
    const struct {
        engine::PixelFormat format;
        const char* file;
        Pixel colour;
    } cases[] = {
        {engine::PixelFormat::RGB565, "ochre565.png", {200, 120, 40}},
        {engine::PixelFormat::RGBA4444, "ochre4444.png", {200, 120, 40}},
    };
    engine::Scene* scene = engine::Scene::create();
    float x = 100;
    for (const auto& c : cases) {
        engine::Texture2D::setDefaultPixelFormat(c.format);
        engine::Sprite* sprite = engine::Sprite::create(files.writeSolidPNG(c.file, 16, 200, 120, 40));
        // The default format is global, so it is put back right after the texture is made and
        // before the assertion, which could leave the test early.
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
        ASSERT_EQ(sprite->getTexture()->getPixelFormat(), c.format);
        sprite->setPosition(Point(x, 100));
        scene->addChild(sprite);
        x += 100;
    }
    rig.show(scene);
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(context.readPixels(rgba));
    x = 100;
    for (const auto& c : cases) {
        Pixel p = at(rgba, static_cast<int>(x), 100);
        // With 4 bits a channel has steps of 255 / 15 = 17. For example, 200 can only become 187
        // or 204.
        EXPECT_NEAR(p.r, c.colour.r, 17);  // 4 bits per channel at worst
        EXPECT_NEAR(p.g, c.colour.g, 17);
        EXPECT_NEAR(p.b, c.colour.b, 17);
        x += 100;
    }
}

TEST_F(RenderTest, RecreatedContextRebuildsShadersAndTextures)
{
    engine::Scene* scene = buildScene();
    // A texture made in memory and kept outside the texture cache.
    engine::Image image;
    image.initWithRGBA(8, 8, std::vector<unsigned char>(8 * 8 * 4, 255));
    engine::Texture2D* loose = new engine::Texture2D();
    ASSERT_TRUE(loose->initWithImage(image));
    engine::Sprite* white = engine::Sprite::createWithTexture(loose);
    // Gives up the test's own reference, so from here on the sprite keeps the texture alive.
    loose->release();
    white->setPosition(Point(30, 300));
    scene->addChild(white);
    rig.show(scene);
    rig.step();
    context.destroy();
    // The program object stays in the cache when the context goes; only its GL side is lost.
    // Creating the context again must rebuild it at once, before the next frame is drawn.
    EXPECT_FALSE(engine::ShaderCache::shared()->programForKey("ShaderPositionTexture")->isBuilt());
    rig.step();  // drawing without a context does nothing
    ASSERT_TRUE(context.create(kWidth, kHeight));
    EXPECT_TRUE(engine::ShaderCache::shared()->programForKey("ShaderPositionTexture")->isBuilt());
    rig.step();
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(context.readPixels(rgba));
    EXPECT_NEAR(at(rgba, 100, 100).r, 255, 8);
    EXPECT_NEAR(at(rgba, 110, 250).g, 255, 8);
    EXPECT_NEAR(at(rgba, 30, 300).b, 255, 8);
    // The layer behind this point is blue, so blue alone would also pass with the white sprite
    // missing. Red proves that the texture without a file came back.
    EXPECT_NEAR(at(rgba, 30, 300).r, 255, 8);
}

TEST_F(RenderTest, DepthTestIsTheDirectorsAndTheGLDefaultsTurnItOff)
{
    rig.show(engine::Scene::create());
    engine::Director* director = engine::Director::shared();
    director->setDepthTest(true);
    rig.step();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Must switch depth testing off in GL at once and also clear the director's own setting, or
    // the next frame would turn it on again.
    director->setGLDefaultValues();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    rig.step();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
