#pragma once

#include <string>

class LivePlayer;
class VornLiveManager;

// Drives the opponents' ghost cars on this client: reads their position
// samples (position messages or bot run lines) into the racer records and
// steers each ghost body toward where its racer was last reported, with the
// same pushes and limits as a car on the track.
class GhostDriver {
public:
    // One position sample: the head body's state of the sending car.
    struct Sample {
        float x = 0;
        float y = 0;
        float vx = 0;
        float vy = 0;
        int frame = 0;
        float gravity = 0;
        float angle = 0;
        float angularVelocity = 0;
        int liveID = 0;
    };

    static constexpr float kTiltLimit = 1.3962634f;
    static constexpr float kPi = 3.14159265358979f;

    GhostDriver(float botPace, float goalDistance, float tabletScale);

    // Parses a whole position message; false for one with too few fields,
    // a non-number, a non-finite value or a value no car can reach.
    static bool parse(const std::string& text, Sample& sample);
    // "p,x,y,vx,vy,frame,gravity,angle,angularVelocity" and, when asked, ",liveID".
    static std::string format(const Sample& sample, bool withLiveID);
    // The angle as sent: a car tipped past the tilt limit reads half a turn less.
    static float sentAngle(float angle);

    // Applies a received message to its racer's record; answers the record,
    // or null when the message is malformed, the local car's or unknown.
    LivePlayer* receive(const std::string& text, VornLiveManager& live, float now, bool raceStarted) const;
    // One sample into a record: before the start it parks the target just
    // above the reported place; after it, it becomes the steering target.
    void applySample(LivePlayer& player, const Sample& sample, float now, bool raceStarted) const;

    // Steers one ghost for a frame; true when it drove on (not finished, not
    // knocked out, not righting itself), so its effects should follow.
    // raceClock times a bot whose ghost crosses the goal.
    bool steer(LivePlayer& player, float now, float raceClock) const;
    // Lifts a ghost and its wheels and torso straight up to right itself.
    void lift(LivePlayer& player) const;
    // A bot that loaded a weapon fires it two seconds later.
    static bool weaponDue(const LivePlayer& player, float now);

    float getBotPace() const { return botPace_; }
    float getGoalDistance() const { return goalDistance_; }
    // The race learns its goal line while the track is read, after the car.
    void setGoalDistance(float metres) { goalDistance_ = metres; }

private:
    bool finishIfPastGoal(LivePlayer& player, float raceClock) const;
    bool handleTilt(LivePlayer& player, float now) const;
    void placeEffects(LivePlayer& player) const;
    void burnOnGround(LivePlayer& player, float now) const;
    void holdKnockedOut(LivePlayer& player) const;
    void drive(LivePlayer& player, float now) const;
    void push(LivePlayer& player, float force, float now) const;

    float botPace_;
    float goalDistance_;
    float tabletScale_;
};
