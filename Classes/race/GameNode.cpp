/*
 * Runs one race, from building the world and track to leaving the screen. finalizeScene()
 * assembles the scene and calls init(), which loads the track; physicsCallbackWithBody() then
 * makes ground, decorations and physics nodes from the track's object texts. A frame removes
 * queued nodes, steps the world unless the race is waiting, destroys queued bodies, moves the
 * nodes to their bodies and feeds the camera. Removals are queued because Box2D forbids destroying
 * bodies during a step. Bodies and nodes point at each other, so code that drops one must clear
 * the other's link.
 */
#include "Classes/race/GameNode.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/SaveFileIO.h"
#include "Classes/app/GameApplication.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGText.h"
#include "Classes/level/TerrainGeometry.h"
#include "Classes/level/Texturedpath.h"
#include "Classes/level/TriangulationPrefetch.h"
#include "Classes/live/VornLiveManager.h"
#include "Classes/race/HeroVorn.h"
#include "Classes/race/VornWeapons.h"
#include "Classes/menus/LoadingScene.h"
#include "Classes/menus/SelectLevelWorld.h"
#include "Classes/menus/SelectWorldScene.h"
#include "Classes/menus/VornMenu.h"
#include "Classes/race/BodyNode.h"
#include "Classes/race/BodyUserData.h"
#include "Classes/race/CameraFollow.h"
#include "Classes/race/Hero.h"
#include "Classes/race/LevelObjectFactory.h"
#include "Classes/race/LevelTable.h"
#include "Classes/race/MyContactListener.h"
#include "Classes/race/MyDestructionListener.h"
#include "Classes/race/RaceMetrics.h"
#include "Classes/race/RaceParallaxNode.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Place.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TMXTiledMap.h"
#include "engine/Texture2D.h"
#include "engine/TransitionFade.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Stands in as the goal distance until a Goal object in the track sets the real one.
constexpr float kNoGoalDistancePoints = 100000;
constexpr float kPerfectLandingSpeed = -15;
constexpr unsigned kLevelsPerWorld = 15;
constexpr unsigned kLastWorld = 5;
constexpr float kLeaveFadeSeconds = 0.5f;

GameApplication* application()
{
    return GameApplication::sharedApplication();
}

std::string lowerCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), GameNode::easytolower);
    return text;
}

}  // namespace

GameNode::GameNode() = default;

GameNode::~GameNode()
{
    if (world_) {
        // Nodes may outlive the world (they are released later): unlink them.
        for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
            if (BodyNode* node = BodyUserData::node(body)) {
                node->setBody(nullptr);
                BodyUserData::setNode(body, nullptr);
            }
        }
    }
    // The world goes first, because it holds raw pointers to both listeners.
    world_.reset();
    contactListener_.reset();
    destructionListener_.reset();
    // The application may already point at another race, whose registration must stay.
    if (GameApplication* app = application(); app && app->getGame() == this) {
        app->setGame(nullptr);
    }
    if (GameApplication* app = application(); app && m_ParaiPadScale && app->getParalayer() == m_ParaiPadScale) {
        app->setParalayer(nullptr);
    }
}

// Adopts a layer on which the caller holds a reference: the scene retains it as a child, and
// autorelease() gives up the caller's reference.
engine::Scene* GameNode::sceneWithLayer(GameNode* layer)
{
    engine::Scene* scene = engine::Scene::create();
    layer->finalizeScene(scene);
    layer->autorelease();
    return scene;
}

// Builds the scene around this layer. The background layer comes before init(), since addScenery()
// skips its work without one. From back to front the z orders are -9990 for the disco layer, -5
// for the background, 0 for the race, 10 for the overlay and 75 for the whiteout.
void GameNode::finalizeScene(engine::Scene* scene)
{
    engine::Layer* background = engine::Layer::create();
    scene->addChild(background, -5);
    if (GameApplication* app = application()) {
        app->setParalayer(background);
    }
    m_ParaiPadScale = background;
    nukeFlash_ = nullptr;
    timeStep_.reset();

    init();

    if (VornHUD* hud = VornHUD::VornHUDWithGameNode(this)) {
        scene->addChild(hud, 10);
        m_Hud = hud;
    }
    engine::LayerColor* whiteout = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    scene->addChild(whiteout, 75);
    // Present from the start but fully transparent; the runWhiteout methods raise its opacity.
    whiteout->setOpacity(0);
    m_Whiteout = whiteout;
    engine::LayerColor* disco = engine::LayerColor::create(engine::Color4B(55, 255, 255, 255));
    scene->addChild(disco, -9990);
    disco->setVisible(false);
    m_Disco = disco;

    scene->addChild(this, 0);
    if (GameApplication* app = application()) {
        app->setGame(this);
    }
}

bool GameNode::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchEnabled(false);
    camera_ = nullptr;
    followed_ = nullptr;
    m_GoalDistance = kNoGoalDistancePoints / RaceMetrics::pointsPerMetre();
    m_Score = 0;
    m_Stars = 0;
    m_Fireflies = 0;
    m_TimeBonus = 0;

    const int plays = application() ? application()->getPlays() : 0;
    // Gives 1 to 3: after 7 plays it is 7 % 3 + 1 = 2. finishSwapBackgrounds() advances the number
    // before using it, so the first swap then shows backdrop 3.
    backgroundNumber_ = std::max(plays, 0) % 3 + 1;
    engine::log("BACKGROUND START %d", backgroundNumber_);

    paused_ = false;
    nodeQueue_.clear();
    m_InLevelEndAnimation = false;
    m_Lives = 1;
    readFuelGauges();

    m_BurnType = 0;
    m_Hero = nullptr;
    m_UsedDash = m_UsedFly = m_UsedFloat = false;
    m_GameState = GameStateWaiting;
    m_CameraOffset = engine::Point(0, 0);
    m_ScorePar = kDefaultScorePar;
    m_TimePar = kDefaultTimePar;
    winSize_ = engine::Director::shared()->getWinSize();

    // Both must come before loadTrack(): the parser makes its bodies in this world, and the nodes
    // made for them need the sprite batches as parents.
    initPhysics();
    initGraphics();
    if (GameApplication* app = application()) {
        app->setIsPlaying(true);
    }
    loadTrack();
    // Removal requests queued while the track was loading are dropped here.
    bodyQueue_.clear();
    if (GameApplication* app = application()) {
        app->setLastLevelPlayed(static_cast<int>(m_Level));
    }
    scheduleUpdateWithPriority(-1);
    return true;
}

void GameNode::readFuelGauges()
{
    const GameApplication* app = application();
    if (!app) {
        return;
    }
    // An item the player doesn't own gives a gauge with capacity 0, so the first use already finds
    // it empty. Without an application the gauges keep their former values.
    m_BurnCapacity = m_BurnRemaining = app->getItemBurn() ? app->getBurnCapacity() : 0;
    m_ABurnCapacity = m_ABurnRemaining = app->getItemAngledBurn() ? app->getABurnCapacity() : 0;
    m_VBurnCapacity = m_VBurnRemaining = app->getItemVerticalBurn() ? app->getVBurnCapacity() : 0;
    m_MagicCapacity = m_MagicRemaining = app->getCrystalBall() ? app->getMagicCapacity() : 0;
}

void GameNode::initPhysics()
{
    // Gravity in m/s², with y pointing up.
    world_ = std::make_unique<b2World>(b2Vec2(0, -10));
    world_->SetContinuousPhysics(true);
    contactListener_ = std::make_unique<MyContactListener>();
    destructionListener_ = std::make_unique<MyDestructionListener>();
    world_->SetContactListener(contactListener_.get());
    world_->SetDestructionListener(destructionListener_.get());
}

// Reads the track into the world. The parser is handed this node and calls back into it, so
// ground, decorations, hero and goal exist when the parser returns. A track that can't be parsed
// leaves trackLoaded_ false, and onEnterTransitionDidFinish() then leaves the race.
void GameNode::loadTrack()
{
    SVGParserSettings settings;
    settings.restitution = 0;
    settings.friction = 0.2f;
    settings.density = 0;
    settings.bezierSamples = 20;
    settings.gravity = engine::Point(0, -10);
    settings.tabletScale = RaceMetrics::tabletScale();
    settings.pixelsPerMetre = RaceMetrics::pointsPerMetre();
    // Emptied before parsing, because makeGround() appends to it in track order and
    // createPathsFromTextureArray() relies on those positions.
    terrainBodies_.clear();

    const std::string fileName = SVGFileName();
    SVGParser* parser = SVGParser::parserWithSVGFilename(fileName, world_.get(), settings, this);
    trackLoaded_ = parser->didParse();
    parser->release();
    // Drops triangulations that were started by pathRead() and not picked up while the ground was
    // made.
    TriangulationPrefetch::shared()->clear();
    if (!trackLoaded_) {
        engine::log("GameNode: track %s could not be read", fileName.c_str());
    }
}

bool GameNode::inLoopArea(const engine::Point&)
{
    return false;
}

void GameNode::initGraphics() {}

std::string GameNode::SVGFileName()
{
    return "";
}

engine::Rect GameNode::contentRect()
{
    // CameraFollow moves the layer just when this rect is larger than the window in at least one
    // direction; with an empty one it stands still.
    return engine::Rect(0, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// Frame update

void GameNode::update(float dt)
{
    removeQueuedNodes();
    // Resets the record, so a waiting frame doesn't report the steps of the frame before.
    lastSteps_ = AdaptiveTimeStep::Steps();
    if (m_GameState != GameStateWaiting) {
        stepWorld(dt);
    }
    // Runs after the step, when the world is unlocked and bodies may be destroyed, and before
    // updateSprites(), so that no node is moved to a body about to go.
    removeB2Bodies();
    updateSprites();
    updateCamera();
}

void GameNode::stepWorld(float dt)
{
    // One frame may become several physics steps or none, depending on how timeStep_ splits dt.
    lastSteps_ = timeStep_.next(dt);
    for (size_t i = 0; i < lastSteps_.count; ++i) {
        world_->Step(lastSteps_.seconds[i], kVelocityIterations, kPositionIterations);
    }
}

void GameNode::removeNodeCallback(engine::Node* node)
{
    if (node) {
        // The queue holds a reference, so the node survives until removeQueuedNodes() runs in the
        // next update.
        nodeQueue_.emplace_back(node);
    }
}

void GameNode::removeQueuedNodes()
{
    std::vector<engine::RefPtr<engine::Node>> queued;
    // Working on a swapped-out list lets removals queue further nodes without disturbing the loop;
    // those wait for the next frame.
    queued.swap(nodeQueue_);
    for (const engine::RefPtr<engine::Node>& node : queued) {
        // A node that has since moved to another parent, or was never a direct child, is left
        // where it is.
        if (node->getParent() == this) {
            removeChild(node.get(), true);
        }
    }
}

void GameNode::removeB2Body(b2Body* body)
{
    // Queues without checking, so this can be called from contact callbacks, where the world is
    // locked. Null, repeated and outdated pointers are sorted out in removeB2Bodies().
    bodyQueue_.push_back(body);
}

void GameNode::removeB2Bodies()
{
    if (bodyQueue_.empty()) {
        return;
    }
    std::vector<b2Body*> queued;
    queued.swap(bodyQueue_);
    std::sort(queued.begin(), queued.end());
    // A body queued twice in a frame must appear once: the set of live bodies below is not updated
    // during the loop, so a repeat would be destroyed again.
    queued.erase(std::unique(queued.begin(), queued.end()), queued.end());

    // Only bodies still in the world are destroyed: a pointer queued after its
    // body went away (or null) is skipped.
    std::set<b2Body*> live;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        live.insert(body);
    }
    for (b2Body* body : queued) {
        if (!body || live.count(body) == 0) {
            continue;
        }
        // Read first, because DestroyBody() frees the body and its user data.
        BodyNode* node = BodyUserData::node(body);
        world_->DestroyBody(body);
        if (node) {
            // The node must forget the freed body before its removal runs any cleanup.
            node->setBody(nullptr);
            node->removeFromParentAndCleanup(true);
        }
    }
}

void GameNode::updateSprites()
{
    const float scale = RaceMetrics::pointsPerMetre();
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        BodyNode* node = BodyUserData::node(body);
        // Nodes without the follow flag keep the position they were given, even though a body is
        // linked to them.
        if (!node || !(node->getProperties() & BodyNode::kPropertyFollowsBody)) {
            continue;
        }
        const b2Vec2& position = body->GetPosition();
        node->setPosition(position.x * scale, position.y * scale);
        // For fixed-rotation bodies, such as boost pads and mystery boxes, the rotation set on the
        // node stays.
        if (!body->IsFixedRotation()) {
            // The sign changes because nodes turn clockwise: a body at 0.5 rad is shown at about
            // -28.6 degrees.
            node->setRotation(-body->GetAngle() * kDegreesPerRadian);
        }
    }
}

// ---------------------------------------------------------------------------
// Camera

void GameNode::updateCamera()
{
    if (!m_Hero) {
        return;
    }
    if (camera_) {
        b2Body* chassis = m_Hero->getChassisBody();
        // Just the horizontal speed counts, so a fast fall doesn't zoom out and driving backwards
        // reads as slow. It is set each frame because CameraFollow::step() lowers the stored
        // value.
        camera_->setVelocityMag(chassis ? chassis->GetLinearVelocity().x : 0);
        camera_->setTouchingGround(m_Hero->touchingGround());
    }
    // Adds to the layer's present position, so a nonzero offset builds up from frame to frame
    // unless the camera has set the position anew.
    setPosition(getPosition() + m_CameraOffset);
}

void GameNode::followHero()
{
    if (!camera_ && m_Hero) {
        startCamera(m_Hero);
    }
}

void GameNode::followSprite(engine::Node* sprite)
{
    // Asking again for the node already being followed keeps the camera and its zoom state.
    if (!sprite || (camera_ && followed_ == sprite)) {
        return;
    }
    if (camera_) {
        // Without this the old action would go on and both cameras would move the layer.
        stopAction(camera_.get());
        camera_ = nullptr;
    }
    startCamera(sprite);
}

void GameNode::startCamera(engine::Node* followed)
{
    CameraFollow* camera = CameraFollow::actionWithTarget(followed, contentRect());
    if (!camera) {
        return;
    }
    camera->setTag(kCameraTag);
    camera->setTabletScale(RaceMetrics::tabletScale());
    camera->setTabletRatio(RaceMetrics::tabletRatio());
    camera_ = camera;
    followed_ = followed;
    runAction(camera);
}

// ---------------------------------------------------------------------------
// Pause and race start

void GameNode::pause()
{
    if (paused_) {
        return;
    }
    // A pause is the layer's exit run by hand while it stays in the scene. unpause() runs the
    // matching enter, and the flag keeps repeated calls from doing either twice.
    engine::Layer::onExit();
    paused_ = true;
}

void GameNode::unpause()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    engine::Layer::onEnter();
}

void GameNode::onEnter()
{
    // A paused layer has already had its exit, so enter and exit calls from the scene are held
    // back here and in onExit(). unpause() then makes up the enter.
    if (!paused_) {
        engine::Layer::onEnter();
    }
}

void GameNode::onExit()
{
    if (!paused_) {
        engine::Layer::onExit();
    }
}

void GameNode::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Checked here and not in init(), once the transition into this scene is over and another
    // scene may replace it.
    if (!trackLoaded_) {
        leaveForMainMenu();
        return;
    }
    if (GameApplication* app = application()) {
        app->setIsPlaying(true);
    }
    if (m_GotoLevelSelect) {
        leaveFading(SelectLevelWorld::scene(static_cast<int>(m_LevelWorld)));
    } else if (m_NextLevelGoNow) {
        gotoNextLevel();
    }
    startRace();
}

// The single-player flow: at the end of a world the world carousel, else
// the next level's loading screen.
void GameNode::gotoNextLevel()
{
    GameApplication* app = application();
    const unsigned level = m_Level;
    // Levels 15, 30, 45 and so on end a world; the second test keeps level 0 from counting as one.
    const bool worldEnds = level % kLevelsPerWorld == 0 && level >= kLevelsPerWorld;
    if (worldEnds) {
        if (app) {
            // Selects the world after the finished one: level 30 gives 30 / 15 + 1 = 3. Level 75
            // would give 6 and is held at 5.
            app->setSelectWorldItem(static_cast<int>(std::min(level / kLevelsPerWorld + 1, kLastWorld)));
        }
        engine::AudioEngine::shared()->stopBackgroundMusic();
        engine::AudioEngine::shared()->playBackgroundMusic("music-title.mp3", true);
        leaveFading(SelectWorldScene::scene());
        return;
    }
    // After the last level there is no next one, and this does nothing.
    if (level < LevelTable::kLevelCount) {
        if (engine::Scene* next = LoadingScene::scene(static_cast<int>(level) + 1)) {
            engine::Director::shared()->replaceScene(next);
        }
    }
}

void GameNode::leaveFading(engine::Scene* scene)
{
    if (!scene) {
        engine::log("GameNode: no screen to leave level %u for", m_Level);
        return;
    }
    engine::Director::shared()->replaceScene(
        engine::TransitionFade::create(kLeaveFadeSeconds, scene, engine::Color3B::black()));
}

void GameNode::startRace()
{
    // A race that is over must not return to the racing state when the screen is entered again.
    if (m_GameState == GameStateFinished || m_GameState == GameStateGaveUp) {
        return;
    }
    m_GameState = GameStateRacing;
    const GameApplication* app = application();
    const int matchType = app ? app->getMatchType() : 0;
    if (matchType == GameApplication::kMatchTypeLive) {
        // The state is already racing, but the paused layer holds the live race until unpause() is
        // called.
        pause();
    } else if (!paused_ && getHud() && (m_Level != 1 || matchType != 0)) {
        // Held until the player touches the screen.
        getHud()->createTouchToStartMenu();
    }
}

// A race without its track has no car to drive: back to the main menu. A
// live race is given up first, so the room learns that this racer is out.
void GameNode::leaveForMainMenu()
{
    engine::log("GameNode: no track for level %u; back to the main menu", m_Level);
    const GameApplication* app = application();
    if (app && app->getMatchType() == GameApplication::kMatchTypeLive && m_Hud) {
        m_Hud->giveUp(nullptr);
        return;
    }
    if (engine::Scene* menu = VornMenu::scene()) {
        engine::Director::shared()->replaceScene(menu);
    }
}

// ---------------------------------------------------------------------------
// Race events

void GameNode::gameOverWin()
{
    m_GameState = GameStateFinished;
    // The scheduler is shared and outlives this race, so a changed time scale would carry over to
    // the next screen.
    engine::Director::shared()->getScheduler()->setTimeScale(1);
    if (!m_Hero) {
        return;
    }
    m_Hero->stopSounds();
    m_Hero->onGameOver(true);
    // Reports the hero's race time; a race that was given up sends kGaveUpTime instead, in
    // increaseLife().
    VornLiveManager::sharedManager()->sendEndGameMessage(m_Hero->getGameTime());
}

// Ends the race as given up, whatever the two arguments are: the sounds stop, kGaveUpTime is sent
// as the result and the state changes. startRace() then refuses to start this race again.
void GameNode::increaseLife(int, bool)
{
    if (m_Hero) {
        m_Hero->stopSounds();
    }
    VornLiveManager::sharedManager()->sendEndGameMessage(kGaveUpTime);
    m_GameState = GameStateGaveUp;
}

// Notes a landing after a long flight. The hero must be falling at 15 m/s or more at this moment,
// and the time in the air picks the award: over 3 s the amazing one, over 1.5 s up to 3 s the
// perfect one.
void GameNode::perfectLanding()
{
    if (!m_Hero || !m_Hero->getBody() || m_Hero->getBody()->GetLinearVelocity().y > kPerfectLandingSpeed) {
        return;
    }
    GameApplication* app = application();
    const float airTime = m_Hero->airTime();
    if (airTime > 3) {
        // The application's flag makes this a single award: once set, later landings change
        // nothing here. A flight of over 3 s that fails this test doesn't fall back to the perfect
        // landing.
        if (app && !app->getAmazingLandingRoll() && app->getRollGravity() >= 4) {
            amazingFlag_ = true;
            app->setAmazingLandingRoll(true);
        }
    } else if (airTime > 1.5f) {
        if (app && !app->getPerfectLandingRoll() && app->getRollGravity() >= 1) {
            perfectFlag_ = true;
            app->setPerfectLandingRoll(true);
        }
    }
}

void GameNode::liveData(const std::string& text)
{
    if (m_Hero) {
        m_Hero->liveData(text);
    }
}

// Takes an amount from a gauge (empty at 0) and shows it on the overlay
// unless the overlay is animating its gauge; false when it ran out.
template <class Amount>
static bool drainGauge(Amount& remaining, Amount amount, VornHUD* hud, void (VornHUD::*show)())
{
    remaining -= amount;
    // Using up exactly the rest still counts as success: 5 - 5 leaves 0 and gives true, while 3 -
    // 5 gives false and the gauge is set to 0. The check has to come before the clamp, and Amount
    // has to be signed.
    const bool left = remaining >= 0;
    remaining = std::max(remaining, Amount(0));
    if (hud && !hud->getUpdatingBurnAnimation()) {
        (hud->*show)();
    }
    return left;
}

bool GameNode::decreaseBurn(float amount)
{
    return drainGauge(m_BurnRemaining, amount, m_Hud, &VornHUD::onUpdateBurn);
}

bool GameNode::decreaseBurnA(float amount)
{
    return drainGauge(m_ABurnRemaining, amount, m_Hud, &VornHUD::onUpdateBurnA);
}

bool GameNode::decreaseBurnV(float amount)
{
    return drainGauge(m_VBurnRemaining, amount, m_Hud, &VornHUD::onUpdateBurnV);
}

bool GameNode::decreaseMagic(int amount)
{
    return drainGauge(m_MagicRemaining, amount, m_Hud, &VornHUD::onUpdateMagic);
}

void GameNode::increaseBurn(float amount)
{
    // The limit is kFullBurn, not the burn capacity read at the start of the race.
    m_BurnRemaining = std::min(m_BurnRemaining + amount, kFullBurn);
    if (m_Hud) {
        m_Hud->onUpdateBurnAnimated();
    }
}

void GameNode::increaseScore(unsigned points)
{
    m_Score += points;
    if (m_Hud) {
        m_Hud->onUpdateScore();
    }
}

void GameNode::increaseFireflies(unsigned count)
{
    m_Fireflies += count;
}

// Leaves the body in the world without a shape. Box2D doesn't allow this during a step.
void GameNode::destroyAllFixturesFromBody(b2Body* body)
{
    if (!body) {
        return;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture;) {
        // DestroyFixture() frees the fixture, so its successor must be read beforehand.
        b2Fixture* next = fixture->GetNext();
        body->DestroyFixture(fixture);
        fixture = next;
    }
}

// ---------------------------------------------------------------------------
// Effects

void GameNode::shakeScreen(bool on)
{
    engine::Layer* background = m_ParaiPadScale;
    if (!background) {
        return;
    }
    if (!on) {
        background->setPosition(0, 0);
        // Stops whatever runs on the background layer, so several shakes started on top of one
        // another end together.
        background->stopAllActions();
        return;
    }
    // Jumps between (3, 3) and (-3, -3) every 0.05 s, ten full cycles a second, until the shake is
    // switched off.
    background->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(engine::Point(3, 3)), engine::DelayTime::create(0.05f),
        engine::Place::create(engine::Point(-3, -3)), engine::DelayTime::create(0.05f))));
}

void GameNode::runNuke()
{
    if (!nukeFlash_) {
        return;
    }
    const bool wide = RaceMetrics::tabletRatio().x > 2;
    nukeFlash_->setOpacity(255);
    nukeFlash_->setScale(wide ? 1.5f : 1.3f);
    nukeFlash_->runAction(engine::ScaleTo::create(3, wide ? 1.8f : 1.6f));
    // Full brightness for 1.5 s and a fade of 1.5 s end together with the 3 s growth started
    // above.
    nukeFlash_->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeOut::create(1.5f)));
}

void GameNode::runWhiteout()
{
    if (m_Whiteout) {
        m_Whiteout->setOpacity(255);
        m_Whiteout->runAction(engine::FadeOut::create(0.25f));
    }
}

void GameNode::runWhiteoutNuke()
{
    if (m_Whiteout) {
        m_Whiteout->setOpacity(255);
        m_Whiteout->runAction(engine::FadeOut::create(1.25f));
    }
}

// Hides a change of backdrop behind white. The screen is white at 0.5 s, when swapBackgrounds()
// removes the old map; the new one loads 0.5 s later, at 1.0 s. The white holds until 1.5 s, so a
// shorter delay here could uncover the change.
void GameNode::runWhiteoutSlow()
{
    if (!m_Whiteout) {
        return;
    }
    m_Whiteout->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                                   engine::CallFunc::create([this] { swapBackgrounds(); }),
                                                   engine::DelayTime::create(1), engine::FadeOut::create(0.5f)));
}

void GameNode::blackoutScreen()
{
    // Hides the race layer and its children; the background and the overlay are siblings in the
    // scene and stay visible.
    setVisible(false);
}

// ---------------------------------------------------------------------------
// The overlay's view of the race

float GameNode::getVehicleX() const
{
    // In layer points, not metres, as updateSprites() scales body positions before setting them on
    // nodes.
    return m_Hero ? m_Hero->getPositionX() : 0;
}

float GameNode::getElapsedTime() const
{
    return m_Hero ? m_Hero->getGameTime() : 0;
}

void GameNode::setVehicleJoystick(JoystickTouch* joystick)
{
    if (m_Hero) {
        m_Hero->setJoystick(joystick);
    }
}

// Null when there is no hero or when it is a car of a class other than HeroVorn.
VornWeapons* GameNode::vehicleWeapons() const
{
    auto* car = dynamic_cast<HeroVorn*>(m_Hero);
    return car ? car->getWeapons() : nullptr;
}

// A car without weapons refuses the stock buttons.
bool GameNode::fireStingers()
{
    VornWeapons* weapons = vehicleWeapons();
    if (!weapons) {
        return false;
    }
    weapons->fireStingers();
    return true;
}

bool GameNode::fireSuper()
{
    VornWeapons* weapons = vehicleWeapons();
    // False both without weapons and when the weapons themselves refuse the shot.
    return weapons && weapons->fireSuper();
}

// The local racer's place in the live standings; outside a live race it counts as last.
int GameNode::getLocalStandingsPlace() const
{
    const GameApplication* app = application();
    VornLiveManager* live = app ? VornLiveManager::sharedManager() : nullptr;
    if (!live || app->getMatchType() != GameApplication::kMatchTypeLive || !live->getMyLivePlayer()) {
        return kLastPlace;
    }
    return live->getPlayerPos(live->getMyLivePlayer());
}

bool GameNode::isRacerAheadOfMe() const
{
    auto* car = dynamic_cast<HeroVorn*>(m_Hero);
    return car && car->getRacerAheadOfMe() != nullptr;
}

// ---------------------------------------------------------------------------
// Shared text operations

void GameNode::format_commas(long long value, char* buffer, size_t size)
{
    // With a size of at least 1 the result is zero-terminated, even when it had to be cut.
    if (!buffer || size == 0) {
        return;
    }
    // The magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // The longest result has 19 digits, 6 commas and a sign, 26 characters in all.
    char reversed[40];
    size_t length = 0;
    int digits = 0;
    do {
        // Digits come out last first, so a comma goes in after each third one: 1234567 is
        // collected as "765,432,1" and copied backwards as "1,234,567". The do loop makes 0 come
        // out as "0".
        if (digits > 0 && digits % 3 == 0) {
            reversed[length++] = ',';
        }
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0) {
        reversed[length++] = '-';
    }
    size_t written = 0;
    // One place is kept for the terminator. A small buffer loses the end of the number, not its
    // start: 12345 in 4 bytes becomes "12,".
    while (length > 0 && written + 1 < size) {
        buffer[written++] = reversed[--length];
    }
    buffer[written] = '\0';
}

std::string GameNode::format_commas(long long value)
{
    char buffer[40];
    format_commas(value, buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> GameNode::componentsSeparatedByChar(char separator, const std::string& text)
{
    return SVGText::split(text, separator);
}

bool GameNode::hasPrefix(const std::string& prefix, const std::string& text)
{
    // A text shorter than the prefix compares as different, and an empty prefix fits any text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

char GameNode::easytolower(char character)
{
    // Changes just A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, pass
    // through unchanged.
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

// Reads the number that follows a prefix and one separating character. The prefix is used for its
// length alone and isn't compared with the text. The caller's text is overwritten with the
// lower-cased remainder, so pass a copy if the original is still needed.
float GameNode::getAngleFromString(std::string& text, const std::string& prefix)
{
    if (text.size() <= prefix.size() + 1) {
        engine::log("Warning: No angle specified for BOOST\n");
        return -45;
    }
    text = lowerCased(text.substr(prefix.size() + 1));
    const size_t separator = text.find(';');
    if (separator != std::string::npos && separator + 1 == text.size()) {
        engine::log("ERROR BAD SPRITE format in SVG!!   SpriteBG\n");
    }
    // Without a ';' the position is npos and the whole remainder is taken; "30;x" gives "30". Text
    // that doesn't start with a number reads as 0.
    const std::string number = text.substr(0, separator);
    return std::strtof(number.c_str(), nullptr);
}

// ---------------------------------------------------------------------------
// Level object factory

void GameNode::physicsCallbackWithBody(b2Body* body, const std::string& gameData)
{
    if (!body) {
        return;
    }
    BodyNode* current = nullptr;
    for (const std::string& piece : componentsSeparatedByChar(',', gameData)) {
        const auto [key, value] = keyAndValue(piece);
        if (key == "object") {
            bool madeGround = false;
            BodyNode* made = makeObject(body, lowerCased(value), madeGround);
            if (madeGround) {
                // Ground takes no parameters, and any that follow must not reach the object made
                // before it.
                current = nullptr;
            } else if (made) {
                // A decoration, or an object that couldn't be made, leaves the earlier node as the
                // target for parameters.
                current = made;
            }
        } else if (key == "objectparams") {
            if (current) {
                current->setParameters(readParameters(value));
            }
        } else {
            engine::log("Game Scene callback: unrecognized key: %s", key.c_str());
        }
    }
}

// Ground is triangulated from the moment its outline is read, while the
// rest of the track is read and its bodies made.
void GameNode::pathRead(const std::vector<Edge>& worldEdges, const std::string& gameData)
{
    for (const std::string& piece : componentsSeparatedByChar(',', gameData)) {
        const auto [key, value] = keyAndValue(piece);
        if (key == "object" && LevelObjectFactory::kindForValue(lowerCased(value)) == LevelObjectFactory::Kind::TexturedPath) {
            TerrainGeometry::prefetch(worldEdges);
            // One ground piece is enough, since the same outline would be triangulated again for a
            // second one.
            return;
        }
    }
}

// Splits at the first '=', so the value may contain more of them. The key is lower-cased but the
// value keeps its case, which parameter names such as respawnTime depend on. A piece without '='
// becomes a key with an empty value.
std::pair<std::string, std::string> GameNode::keyAndValue(const std::string& piece)
{
    const size_t equals = piece.find('=');
    return {lowerCased(piece.substr(0, equals)), equals == std::string::npos ? std::string() : piece.substr(equals + 1)};
}

BodyNode::Parameters GameNode::readParameters(const std::string& text)
{
    BodyNode::Parameters parameters;
    for (const std::string& piece : componentsSeparatedByChar(';', text)) {
        const size_t colon = piece.find(':');
        if (colon != std::string::npos) {
            // Names are taken as written, without trimming or lower-casing, and a repeated name
            // keeps its last value. Pieces without a colon are skipped.
            parameters[piece.substr(0, colon)] = piece.substr(colon + 1);
        }
    }
    return parameters;
}

// Sends an object to the maker for its kind. Null is returned for ground, decorations, clouds and
// failures alike, so madeGround is what tells the caller that ground was made.
BodyNode* GameNode::makeObject(b2Body* body, const std::string& value, bool& madeGround)
{
    using Kind = LevelObjectFactory::Kind;
    const Kind kind = LevelObjectFactory::kindForValue(value);
    switch (kind) {
    case Kind::TexturedPath:
        makeGround(body, value);
        madeGround = true;
        return nullptr;
    case Kind::SpriteBackground:
        makeDecoration(body, value, -1, 1);
        return nullptr;
    case Kind::SpriteForeground:
        // Foreground sprites are drawn in front at order 100 and twice as large; background ones
        // go behind at -1 in normal size.
        makeDecoration(body, value, 100, 2);
        return nullptr;
    case Kind::None:
    case Kind::Cloud:
        return nullptr;
    default:
        return makeBodyObject(body, static_cast<int>(kind), value);
    }
}

void GameNode::makeGround(b2Body* body, const std::string& value)
{
    // Added even if drawing the ground fails below, so the list keeps one entry for each ground
    // object.
    terrainBodies_.push_back(body);
    body->SetAwake(false);
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    Texturedpath* ground = new Texturedpath();
    if (ground->initWithBody(body, static_cast<int>(m_Level), value)) {
        addNodeToLevel(ground, 15, true);
    } else {
        engine::log("GameNode: no ground drawn for %s", value.c_str());
    }
    // Gives up the reference from new: the parent keeps its own, and a ground that failed to
    // initialise is freed here.
    ground->release();
}

std::string GameNode::levelFilePath() const
{
    const bool highResolution =
        engine::Director::shared()->getContentScaleFactor() > 1 || RaceMetrics::tabletScale() > 1;
    // The resolution is part of the name, so paths stored for one resolution aren't read on a
    // device with the other.
    return engine::FileUtils::shared()->getWritablePath() + LevelPathCache::fileName(m_Level, highResolution);
}

bool GameNode::writeLevelFile()
{
    if (!SaveFileIO::writeFileAtomically(levelFilePath(), LevelPathCache::encode(pathRecords_, pathNames_))) {
        engine::log("GameNode: the level file could not be written");
        return false;
    }
    return true;
}

bool GameNode::readLevelFile()
{
    std::vector<unsigned char> data;
    if (!engine::FileUtils::shared()->getFileData(levelFilePath(), data)) {
        engine::log("ERROR reading binary data.  Missing level file perhaps?  DID YOU RUN WRITE WITH THIS LEVEL?");
        return false;
    }
    engine::log("OK reading binary data.");
    if (!LevelPathCache::decode(data, pathRecords_, pathNames_)) {
        engine::log("GameNode: the level file is damaged; nothing taken from it");
        return false;
    }
    return true;
}

// Draws the ground from stored records instead of triangulating it. Record i belongs to terrain
// body i, so loadTrack() must have filled terrainBodies_ in the same order as when the records
// were made.
void GameNode::createPathsFromTextureArray()
{
    if (pathRecords_.size() > terrainBodies_.size()) {
        engine::log("GameNode: %zu cached paths for %zu terrain bodies; the extra ones are skipped",
                    pathRecords_.size(), terrainBodies_.size());
    }
    // Stops at the shortest of the three lists, so no index runs past its end.
    const size_t count = std::min({pathRecords_.size(), pathNames_.size(), terrainBodies_.size()});
    for (size_t i = 0; i < count; ++i) {
        Texturedpath* ground = new Texturedpath();
        if (ground->initWithTexturedPathObject(pathRecords_[i], pathNames_[i], static_cast<int>(m_Level),
                                               terrainBodies_[i])) {
            addNodeToLevel(ground, 15, true);
        }
        ground->release();
    }
}

void GameNode::makeDecoration(b2Body* body, const std::string& value, int zOrder, float scale)
{
    // A factory set on this race takes the place of the shared one.
    const LevelObjectFactory& factory = objectFactory_ ? *objectFactory_ : LevelObjectFactory::shared();
    engine::Node* decoration = factory.makeDecoration(body, this, value);
    if (!decoration) {
        return;
    }
    addNodeToLevel(decoration, zOrder, false);
    // At 1 nothing is set, so a scale already given by the factory survives.
    if (scale != 1) {
        decoration->setScale(scale);
    }
}

BodyNode* GameNode::makeBodyObject(b2Body* body, int kindNumber, const std::string& value)
{
    using Kind = LevelObjectFactory::Kind;
    const Kind kind = static_cast<Kind>(kindNumber);
    const LevelObjectFactory& factory = objectFactory_ ? *objectFactory_ : LevelObjectFactory::shared();
    BodyNode* node = factory.makeBody(kind, body, this);
    if (!node) {
        engine::log("GameNode: nothing made for %s", value.c_str());
        return nullptr;
    }
    // The goal becomes a direct child of the race layer instead of going into a sprite batch, and
    // its x in metres replaces the placeholder distance from init().
    if (kind == Kind::Goal) {
        addNodeToLevel(node, 1, false);
        m_Goal = node;
        m_GoalDistance = node->getPositionX() / RaceMetrics::pointsPerMetre();
        return node;
    }
    addBodyNode(node, 0);
    if (kind == Kind::Boost) {
        // getAngleFromString() overwrites its argument, and value is const.
        std::string text = value;
        // The track's angle has the opposite sign to a node's rotation. The default of -45 gives
        // rotation 45, for which Boost::directionForRotation() pushes at 90 - 45 = 45 degrees, up
        // and to the right.
        node->setRotation(-getAngleFromString(text, "Boost"));
    }
    // The first hero in the track is the one driven; a later one is still added as a node but
    // doesn't replace it.
    if (kind == Kind::Hero && !m_Hero) {
        m_Hero = dynamic_cast<Hero*>(node);
    }
    return node;
}

// Preferred parent 1 names no parent of its own and goes with 2, the hidden batch.
void GameNode::addBodyNode(BodyNode* node, int zOrder)
{
    if (!node) {
        return;
    }
    engine::Node* parent = nullptr;
    switch (node->getPreferredParent()) {
    case BodyNode::kParentBatch:
        parent = firstBatch_;
        break;
    case 1:
    case BodyNode::kParentHiddenBatch:
        parent = secondBatch_;
        break;
    default:
        break;
    }
    if (parent) {
        parent->addChild(node, zOrder);
    }
    // Also catches an addChild() call that didn't take the node.
    if (!parent || node->getParent() != parent) {
        // A node without a parent is released with this frame: its body must
        // not keep pointing at it.
        engine::log("GameNode: no parent for a physics node (preferred parent %d)", node->getPreferredParent());
        BodyUserData::clearNode(node->getBody(), node);
    }
}

void GameNode::addNodeToLevel(engine::Node* node, int zOrder, bool inParallax)
{
    if (!node) {
        return;
    }
    if (inParallax && m_Parallax) {
        // With ratio (1, 1) and no offset the node moves exactly with the race layer, so drawn
        // ground stays on its physics body.
        m_Parallax->addChild(node, zOrder, engine::Point(1, 1), engine::Point(0, 0));
    } else {
        addChild(node, zOrder);
    }
}

// ---------------------------------------------------------------------------
// Sprite batches and scenery

void GameNode::initCommonGraphics()
{
    engine::SpriteFrameCache::shared()->addSpriteFramesWithFile("vornsprites.plist");
    makeSpriteBatches();
    m_B2node = nullptr;
    // Must exist before addLevelScenery(), because addScenery() uses it without a check.
    m_Parallax = RaceParallaxNode::node();
    addLevelScenery();
    // Objects in this batch take part in the physics and get updates but are not drawn.
    secondBatch_->setVisible(false);
    addChild(firstBatch_, 10);
    addChild(secondBatch_, 10);
    addChild(m_Parallax, 0);
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
}

// Without the atlas the objects still get parents, plain nodes that draw nothing.
void GameNode::makeSpriteBatches()
{
    engine::SpriteBatchNode* first = engine::SpriteBatchNode::create("vornsprites.png", kFirstBatchCapacity);
    engine::SpriteBatchNode* second = engine::SpriteBatchNode::create("vornsprites.png", kSecondBatchCapacity);
    firstBatch_ = first ? static_cast<engine::Node*>(first) : engine::Node::create();
    secondBatch_ = second ? static_cast<engine::Node*>(second) : engine::Node::create();
}

engine::TMXTiledMap* GameNode::loadMap(const std::string& file)
{
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(file);
    if (!map) {
        engine::log("GameNode: scenery map %s is missing; skipped", file.c_str());
        return nullptr;
    }
    for (engine::TMXLayer* layer : map->getLayers()) {
        layer->releaseMap();
        // Smooths the tiles, which addScenery() draws at scales other than their own.
        layer->setLinearFiltering(true);
    }
    return map;
}

void GameNode::addScenery(engine::Node* node, int referenceZ, const engine::Point& ratio, const engine::Point& offset,
                          int backgroundZ, float scale)
{
    if (!node || !m_ParaiPadScale) {
        return;
    }
    // The parallax node moves the scenery through this reference, while the background layer is
    // its actual parent and draws it. That is why it is given two z orders, and why
    // swapBackgrounds() has to remove it in two places.
    m_Parallax->addReference(node, referenceZ, ratio, offset);
    m_ParaiPadScale->addChild(node, backgroundZ);
    node->setScale(scale);
}

// Loads sky and hills for the level's group and places them from back to front. Maps that fail to
// load come back null and are skipped by addScenery().
void GameNode::addLevelScenery()
{
    const float s = RaceMetrics::tabletScale();
    const float retina = RaceMetrics::retinaScale();
    const unsigned level = m_Level;
    const bool lowMemory = CommonGameManager::sharedManager()->deviceIsLowMemory();
    // Group of the level: 0 for 1-3, 1 for 4-6, 2 for 7-9, 3 from 10 on.
    const int group = level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : 3;
    static const char* const skies[] = {"ss-sky.tmx", "sky-w2.tmx", "sky-w3.tmx", "sky-w4.tmx"};
    static const char* const farHills[] = {"ss-hillsbg.tmx", "hillsbg-w2.tmx", "hillsbg-w3.tmx", "hillsbg-w4.tmx"};
    static const char* const nearHills[] = {"ss-hills.tmx", "hills-w2.tmx", "hills-w3.tmx", "hills-w4.tmx"};
    static const float farHillsY[] = {100, 150, 75, 75};

    // The default format is global and applies to textures loaded afterwards, so it is changed
    // around each load and put back below. The sky can do with RGB565, which has no alpha, because
    // nothing is drawn behind it; the hills need transparency.
    engine::Texture2D::setDefaultPixelFormat(s == 1 || lowMemory ? engine::PixelFormat::RGB565
                                                                  : engine::PixelFormat::RGBA8888);
    engine::TMXTiledMap* sky = loadMap(skies[group]);
    engine::Texture2D::setDefaultPixelFormat(lowMemory ? engine::PixelFormat::RGBA4444 : engine::PixelFormat::RGBA8888);
    engine::TMXTiledMap* far = loadMap(farHills[group]);
    engine::TMXTiledMap* near = loadMap(nearHills[group]);
    // Levels from 10 on get the near hills a second time as a closer layer, which moves a little
    // faster: 0.11 against 0.08.
    engine::TMXTiledMap* secondNear = group == 3 ? loadMap("hills-w4.tmx") : nullptr;
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::RGBA8888);

    // The ratio is the share of the race's movement: at 0.02 the sky shifts 20 points while the
    // race moves 1000.
    addScenery(sky, -100, engine::Point(0.02f, 0.08f / s), engine::Point(-200 * s, 0), -60, retina);
    nukeFlash_ = engine::Sprite::create("nuc.png");
    nukeFlash_->setAnchorPoint(engine::Point(0.5f, 0));
    nukeFlash_->setOpacity(0);
    // Order -37 puts the flash in front of the sky at -60 and behind the far hills at -35. Ratio 0
    // keeps it in place while the race scrolls.
    addScenery(nukeFlash_, -37, engine::Point(0, 0), engine::Point(winSize_.width * 0.5f, 150 * s), -37, 1.3f);
    addScenery(near, -31, engine::Point(0.08f, 0.15f), engine::Point(-200 * s, -150 * s), -31, retina * 0.8f);
    addScenery(far, -35, engine::Point(group == 3 ? 0.035f : 0.05f, 0.15f), engine::Point(-200 * s, farHillsY[group] * s),
               -35, retina * 0.5f);
    addScenery(secondNear, -30, engine::Point(0.11f, 0.15f), engine::Point(-500 * s, -190 * s), -30, retina * 0.8f);
}

// Takes down the current swapped map, if there is one, and loads the next after half a second. The
// level's own sky and hills stay.
void GameNode::swapBackgrounds()
{
    if (swappedMap_) {
        // The reference goes before the child, because removing the child can free a map to which
        // the parallax node still points.
        m_Parallax->removeReference(swappedMap_);
        if (m_ParaiPadScale) {
            m_ParaiPadScale->removeChild(swappedMap_, true);
        }
        swappedMap_ = nullptr;
    }
    scheduleOnce([this](float) { finishSwapBackgrounds(); }, "finishSwapBackgrounds", 0.5f);
}

void GameNode::finishSwapBackgrounds()
{
    struct Backdrop {
        const char* map;
        int particle;
        bool showsParticle;
    };
    // Backdrops 1 to 10 of the cycle, with the weather each one starts.
    static const Backdrop backdrops[] = {
        {"flinder-bldgs.tmx", -1, true}, {"flinder-bldgs2.tmx", 0, false}, {"flinder-ocean.tmx", 0, false},
        {"duskwater.tmx", 0, false},     {"nightsky.tmx", 0, true},        {"flinder-bldgs.tmx", 1, true},
        {"flinder-bldgs2.tmx", 2, true}, {"flinder-ocean.tmx", 3, true},   {"duskwater.tmx", 4, true},
        {"nightsky.tmx", 5, true},
    };
    // Steps through 1 to 10 and round again: 3 becomes 4, and both 10 and 0 become 1.
    backgroundNumber_ = backgroundNumber_ % 10 + 1;
    engine::log("background num %d", backgroundNumber_);
    // The cycle counts from 1 and the table from 0.
    const Backdrop& backdrop = backdrops[backgroundNumber_ - 1];
    if (backdrop.showsParticle && m_Hud) {
        m_Hud->showParticle(backdrop.particle);
    }
    if (backgroundNumber_ == 10) {
        backgroundNumber_ = 0;
    }
    swappedMap_ = loadMap(backdrop.map);
    // Order -50 lies in front of the sky at -60 and behind the flash and the hills, so the new map
    // covers just the sky.
    addScenery(swappedMap_, -75, engine::Point(0.1f, 0.1f), engine::Point(0, 0), -50, RaceMetrics::retinaScale());
}
