/*
 * Plays a registered race by feeding the policy's decisions into the same controls a player uses.
 * Each frame update finds the race, keeps its clock and, while it is running, calls drive, which
 * gathers the car's state, asks the policy and passes the answer to the joystick and the tilt
 * handler. The single installed driver lives in a static reference, since no scene holds it.
 */
#include "Classes/race/VornAutopilotDriver.h"

#include <box2d/box2d.h>

#include "Classes/app/GameApplication.h"
#include "Classes/hud/JoystickTouch.h"
#include "Classes/hud/VornHUD.h"
#include "Classes/race/GameNode.h"
#include "Classes/race/HeroVorn.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"

VornAutopilotDriver* VornAutopilotDriver::driver()
{
    VornAutopilotDriver* node = new VornAutopilotDriver();
    return engine::autoreleased(node, node->init());
}

namespace {

engine::RefPtr<VornAutopilotDriver>& installedDriver()
{
    static engine::RefPtr<VornAutopilotDriver> driver;
    return driver;
}

}  // namespace

VornAutopilotDriver* VornAutopilotDriver::install()
{
    if (!installedDriver()) {
        installedDriver() = driver();
        // Not in any scene, so its update is resumed by hand.
        engine::Director::shared()->getScheduler()->resumeTarget(installedDriver().get());
    }
    return installedDriver().get();
}

void VornAutopilotDriver::uninstall()
{
    if (installedDriver()) {
        // The scheduler lets go of the node first, while the static reference still holds it.
        engine::Director::shared()->getScheduler()->unscheduleUpdate(installedDriver().get());
        installedDriver() = nullptr;
    }
}

VornAutopilotDriver* VornAutopilotDriver::installed()
{
    return installedDriver().get();
}

bool VornAutopilotDriver::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

GameNode* VornAutopilotDriver::currentRace()
{
    GameApplication* app = GameApplication::sharedApplication();
    return app ? app->getGame() : nullptr;
}

void VornAutopilotDriver::update(float dt)
{
    GameNode* race = currentRace();
    // The stored pointer is only compared, never followed. A different race restarts the clock,
    // while raceEnded_ stays set once it has become true.
    if (race != race_) {
        race_ = race;
        racingTime_ = 0;
    }
    HeroVorn* hero = race ? dynamic_cast<HeroVorn*>(race->getHero()) : nullptr;
    if (!hero) {
        return;
    }
    const GameState state = race->getGameState();
    // Requiring some racing time leaves out a race that was already over when the driver first saw
    // it.
    if (racingTime_ > 0 && (state == GameStateFinished || state == GameStateGaveUp)) {
        raceEnded_ = true;
    }
    if (race->isRacePaused() || state != GameStateRacing) {
        return;
    }
    drive(race, hero, dt);
}

void VornAutopilotDriver::drive(GameNode* race, HeroVorn* hero, float dt)
{
    racingTime_ += dt;
    // Until thrust is on, nothing but the clock moves; from 0.5 s on, doStart is called each frame
    // until the car reports thrust.
    if (!hero->getThrustEnabled()) {
        if (racingTime_ >= kStartDelay) {
            hero->doStart();
        }
        return;
    }
    const VornDriveRules* rules = hero->getDriveRules();
    b2Body* chassis = hero->getChassisBody();
    if (!rules || !chassis) {
        return;
    }
    VornAutopilot::Car car;
    car.angle = rules->chassisAngle();
    car.angularVelocity = chassis->GetAngularVelocity();
    car.onGround = hero->touchingGround();
    VornHUD* hud = race->getHud();
    car.holdsWeapon = hud && hud->getCurrentWeapon() != VornHUD::kWeaponNone;

    const VornAutopilot::Input input = policy_.decide(car);
    if (JoystickTouch* joystick = hero->getJoystick()) {
        // Written every frame, false included, so the button is released once the weapon is gone.
        joystick->setButtonPressed(0, input.fire);
    }
    // At an angle of 0.5 the policy gives (-0.1 - 0.5) * 0.35 = -0.21, a turn of -2.1 rad/s. On
    // the ground no reading is sent.
    if (input.tilt) {
        engine::Acceleration tilt;
        tilt.x = input.tiltX;
        hero->didAccelerate(tilt);
    }
}
