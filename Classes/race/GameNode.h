#pragma once

#include "Classes/app/GameProperty.h"
#include "Classes/hud/RaceOverlayHost.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/race/AdaptiveTimeStep.h"
#include "Classes/race/GameState.h"
#include "Classes/race/LevelPathCache.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class b2Body;
class b2World;
class BodyNode;
class CameraFollow;
class Hero;
class LevelObjectFactory;
class MyContactListener;
class MyDestructionListener;
class RaceParallaxNode;
class VornHUD;
class VornWeapons;

namespace engine {
class LayerColor;
class Scene;
class Sprite;
class TMXTiledMap;
}  // namespace engine

// The race: a layer that owns the physics world of one track, builds it
// from the track drawing, steps it every frame with an adaptive time step,
// keeps the sprites on their bodies, removes bodies and nodes outside the
// world step and feeds the camera. Each level class derives from it and
// supplies its number, world, pars, track file and camera bounds.
class GameNode : public engine::Layer, public SVGParserDelegate, public RaceOverlayHost {
public:
    static constexpr int kVelocityIterations = 16;
    static constexpr int kPositionIterations = 6;
    static constexpr int kCameraTag = 1;
    // Sprites placed by a BodyNode's preferred parent go into these batches.
    static constexpr unsigned kFirstBatchCapacity = 20;
    static constexpr unsigned kSecondBatchCapacity = 10;
    static constexpr int kDefaultScorePar = 10000;
    static constexpr int kDefaultTimePar = 80;
    // The time a racer sends when giving up.
    static constexpr double kGaveUpTime = 999;
    static constexpr size_t kFormatCommasSize = 15;
    static constexpr float kFullBurn = 100;

    ~GameNode() override;

    // Builds the scene around this (zero-filled, not yet initialised) layer:
    // background layer, init(), overlay, white and colour layers, the layer.
    virtual void finalizeScene(engine::Scene* scene);
    bool init() override;
    virtual bool inLoopArea(const engine::Point& point);
    // Sprite batches, parallax node and the tile-map scenery of the level.
    virtual void initCommonGraphics();
    // Adds a physics node to the parent its preferred parent names.
    virtual void addBodyNode(BodyNode* node, int zOrder);
    // Adds a node to the race layer, or to the parallax node moving with the world.
    virtual void addNodeToLevel(engine::Node* node, int zOrder, bool inParallax);
    virtual void blackoutScreen();
    virtual void gotoNextLevel();
    // The level's ground cache in the writable folder (see LevelPathCache):
    // write saves the records and names below, read appends the file's, and
    // create builds ground nodes from them on the terrain bodies by index.
    virtual bool writeLevelFile();
    virtual bool readLevelFile();
    void createPathsFromTextureArray();
    std::vector<LevelPathCache::Record>& getPathRecords() { return pathRecords_; }
    std::vector<std::string>& getPathNames() { return pathNames_; }
    virtual void runWhiteout();
    virtual void initGraphics();
    virtual void initPhysics();
    virtual std::string SVGFileName();
    virtual engine::Rect contentRect();
    // Queues a body for destruction after the world step (any number a frame).
    virtual void removeB2Body(b2Body* body);
    virtual void removeB2Bodies();
    virtual void updateCamera();
    virtual void updateSprites();
    // The number after prefix plus one character, up to ";"; -45 when none.
    virtual float getAngleFromString(std::string& text, const std::string& prefix);
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override;
    void pathRead(const std::vector<Edge>& worldEdges, const std::string& gameData) override;
    virtual void pause();
    virtual void unpause();
    virtual void runWhiteoutSlow();

    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Queues a node to leave the race layer at the start of the next frame.
    void removeNodeCallback(engine::Node* node);
    void followHero();
    void followSprite(engine::Node* sprite);
    // The vehicle crossed the finish line.
    void gameOverWin();
    // The give-up button (both arguments unused).
    void increaseLife(int amount, bool flag);
    void perfectLanding();
    void liveData(const std::string& text);
    void shakeScreen(bool on);
    void runNuke();
    void runWhiteoutNuke();
    void swapBackgrounds();
    void finishSwapBackgrounds();
    // Fuel gauges of the earlier game: false when the gauge ran dry.
    bool decreaseBurn(float amount);
    bool decreaseBurnA(float amount);
    bool decreaseBurnV(float amount);
    bool decreaseMagic(int amount);
    // Refills the burn gauge, at most to kFullBurn.
    void increaseBurn(float amount);
    void increaseScore(unsigned points);
    void increaseFireflies(unsigned count);
    void destroyAllFixturesFromBody(b2Body* body);

    // Shared text operations of the game.
    // Writes |value| in groups of three with commas, minus sign first.
    static void format_commas(long long value, char* buffer, size_t size = kFormatCommasSize);
    static std::string format_commas(long long value);
    // The pieces between separators; empty pieces are dropped.
    static std::vector<std::string> componentsSeparatedByChar(char separator, const std::string& text);
    // A "key=value" piece of game data: the key lower-cased, the value as written.
    static std::pair<std::string, std::string> keyAndValue(const std::string& piece);
    static bool hasPrefix(const std::string& prefix, const std::string& text);
    static char easytolower(char character);

    // The overlay's view of the race.
    int getLevelNumber() const override { return static_cast<int>(m_Level); }
    float getVehicleX() const override;
    float getElapsedTime() const override;
    void setVehicleJoystick(JoystickTouch* joystick) override;
    bool fireStingers() override;
    bool fireSuper() override;
    int getLocalStandingsPlace() const override;
    bool getLocalGotNuke() const override { return localGotNuke_; }
    void setLocalGotNuke(bool got) override { localGotNuke_ = got; }
    bool isRacerAheadOfMe() const override;
    static constexpr int kLastPlace = 4;

    // Where the race takes its object kinds from (the shared registry by default).
    void setObjectFactory(const LevelObjectFactory* factory) { objectFactory_ = factory; }

    // State for the camera, tests and the benchmark.
    bool isRacePaused() const { return paused_; }
    bool didTrackLoad() const { return trackLoaded_; }
    const AdaptiveTimeStep& getTimeStep() const { return timeStep_; }
    size_t queuedBodyCount() const { return bodyQueue_.size(); }
    size_t queuedNodeCount() const { return nodeQueue_.size(); }
    CameraFollow* getCamera() const { return camera_.get(); }
    engine::Node* getFirstBatch() const { return firstBatch_; }
    engine::Node* getSecondBatch() const { return secondBatch_; }
    engine::Sprite* getNukeFlash() const { return nukeFlash_; }
    const std::vector<b2Body*>& getTerrainBodies() const { return terrainBodies_; }
    int getBackgroundNumber() const { return backgroundNumber_; }
    // The world steps taken in the last frame.
    const AdaptiveTimeStep::Steps& getLastSteps() const { return lastSteps_; }

    VORN_PROPERTY(engine::TMXTiledMap*, WaterTiled)
    VORN_PROPERTY(RaceParallaxNode*, Parallax)
    VORN_PROPERTY(engine::Layer*, ParaiPadScale)
    VORN_PROPERTY(GameState, GameState)
    VORN_PROPERTY(engine::Point, CameraOffset)
    VORN_PROPERTY(unsigned, Score)
    VORN_PROPERTY(int, TimeBonus)
    VORN_PROPERTY(unsigned, Lives)
    VORN_PROPERTY(float, GoalDistance)
    VORN_PROPERTY(int, TimePar)
    VORN_PROPERTY(int, ScorePar)
    VORN_PROPERTY(unsigned, Level)
    VORN_PROPERTY(unsigned, LevelWorld)
    VORN_PROPERTY(unsigned, Stars)
    VORN_PROPERTY(unsigned, Fireflies)
    VORN_PROPERTY(bool, InLevelEndAnimation)
    VORN_PROPERTY(float, BurnCapacity)
    VORN_PROPERTY(float, BurnRemaining)
    VORN_PROPERTY(float, ABurnCapacity)
    VORN_PROPERTY(float, ABurnRemaining)
    VORN_PROPERTY(float, VBurnCapacity)
    VORN_PROPERTY(float, VBurnRemaining)
    VORN_PROPERTY(int, MagicCapacity)
    VORN_PROPERTY(int, MagicRemaining)
    VORN_PROPERTY(bool, GotoLevelSelect)
    VORN_PROPERTY(bool, NextLevelGoNow)
    VORN_PROPERTY(bool, UsedDash)
    VORN_PROPERTY(bool, UsedFly)
    VORN_PROPERTY(bool, UsedFloat)
    VORN_PROPERTY(engine::Node*, B2node)
    VORN_PROPERTY(int, BurnType)
    VORN_PROPERTY(Hero*, Hero)
    VORN_PROPERTY(VornHUD*, Hud)
    VORN_PROPERTY(engine::Sprite*, Train)
    // The finish line (a GoalLine).
    VORN_PROPERTY(BodyNode*, Goal)
    VORN_PROPERTY(engine::LayerColor*, Whiteout)
    VORN_PROPERTY(engine::LayerColor*, Disco)

public:
    virtual b2World* getWorld() const { return world_.get(); }

protected:
    GameNode();
    // The scene of a new level layer: finalizeScene, then the layer autoreleased.
    static engine::Scene* sceneWithLayer(GameNode* layer);

private:
    void stepWorld(float dt);
    void removeQueuedNodes();
    void readFuelGauges();
    void loadTrack();
    void leaveForMainMenu();
    void startRace();
    void startCamera(engine::Node* followed);
    VornWeapons* vehicleWeapons() const;

    // Object factory pieces.
    BodyNode* makeObject(b2Body* body, const std::string& value, bool& madeGround);
    void makeGround(b2Body* body, const std::string& value);
    std::string levelFilePath() const;
    void leaveFading(engine::Scene* scene);
    void makeDecoration(b2Body* body, const std::string& value, int zOrder, float scale);
    BodyNode* makeBodyObject(b2Body* body, int kind, const std::string& value);
    static std::map<std::string, std::string> readParameters(const std::string& text);

    // Scenery.
    void addScenery(engine::Node* map, int referenceZ, const engine::Point& ratio, const engine::Point& offset,
                    int backgroundZ, float scale);
    engine::TMXTiledMap* loadMap(const std::string& file);
    void addLevelScenery();
    void makeSpriteBatches();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<MyContactListener> contactListener_;
    std::unique_ptr<MyDestructionListener> destructionListener_;
    const LevelObjectFactory* objectFactory_ = nullptr;
    AdaptiveTimeStep timeStep_;
    AdaptiveTimeStep::Steps lastSteps_;
    engine::Size winSize_;
    bool paused_ = false;
    bool trackLoaded_ = false;
    bool localGotNuke_ = false;
    bool perfectFlag_ = false;
    bool amazingFlag_ = false;
    int backgroundNumber_ = 1;
    engine::TMXTiledMap* swappedMap_ = nullptr;
    std::vector<engine::RefPtr<engine::Node>> nodeQueue_;
    std::vector<b2Body*> bodyQueue_;
    engine::RefPtr<CameraFollow> camera_;
    engine::Node* followed_ = nullptr;
    engine::Node* firstBatch_ = nullptr;
    engine::Node* secondBatch_ = nullptr;
    engine::Sprite* nukeFlash_ = nullptr;
    std::vector<b2Body*> terrainBodies_;
    std::vector<LevelPathCache::Record> pathRecords_;
    std::vector<std::string> pathNames_;
};
