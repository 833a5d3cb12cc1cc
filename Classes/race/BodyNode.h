#pragma once

#include "Classes/race/Box2dCollisionProtocol.h"
#include "engine/Sprite.h"

#include <map>
#include <string>

class b2Body;
class GameNode;
class LivePlayer;

// A race object with a physics body and a picture. The body's user data
// points back to the node; the race scene keeps the sprite on the body
// (properties bit 0) and hands it the contact events its report mask asks
// for. The node owns neither the body nor the race.
class BodyNode : public engine::Sprite, public Box2dCollisionProtocol {
public:
    using Parameters = std::map<std::string, std::string>;

    // Bits of the contact-report mask.
    static constexpr unsigned kReportBegin = 1;
    static constexpr unsigned kReportEnd = 2;
    static constexpr unsigned kReportPreSolve = 4;
    static constexpr unsigned kReportPostSolve = 8;
    // Bit of the properties: the sprite follows its body every frame.
    static constexpr unsigned kPropertyFollowsBody = 1;
    // Preferred parents of GameNode::addBodyNode.
    static constexpr int kParentBatch = 0;
    static constexpr int kParentHiddenBatch = 2;

    BodyNode() = default;

    virtual bool initWithBody(b2Body* body, GameNode* game);
    // The object's "objectparams" from the track; ignored here.
    virtual void setParameters(const Parameters& parameters);

    void beginContact(b2Contact* contact) override;
    void endContact(b2Contact* contact) override;
    void preSolveContact(b2Contact* contact, const b2Manifold* oldManifold) override;
    void postSolveContact(b2Contact* contact, const b2ContactImpulse* impulse) override;
    // Once a frame while a part of the player's car (or of a ghost) touches it.
    virtual void touchedByHero();
    virtual void touchedByGhost(LivePlayer* player);
    // Destroys every fixture of the body.
    virtual void destroyAllFixturesFromBody(b2Body* body);

    virtual b2Body* getBody() const { return body_; }
    virtual void setBody(b2Body* body) { body_ = body; }
    virtual GameNode* getGame() const { return game_; }
    virtual void setGame(GameNode* game) { game_ = game; }
    virtual unsigned getReportContacts() const { return reportContacts_; }
    virtual void setReportContacts(unsigned mask) { reportContacts_ = mask; }
    virtual bool getIsTouchable() const { return isTouchable_; }
    virtual void setIsTouchable(bool touchable) { isTouchable_ = touchable; }
    virtual int getPreferredParent() const { return preferredParent_; }
    virtual void setPreferredParent(int parent) { preferredParent_ = parent; }
    virtual unsigned getProperties() const { return properties_; }
    virtual void setProperties(unsigned properties) { properties_ = properties; }
    virtual int getBodyCatagory() const { return bodyCatagory_; }
    virtual void setBodyCatagory(int category) { bodyCatagory_ = category; }

    // Drops the links between the node and its body both ways: a body that
    // outlives the node (queued for removal, or left in the world) never
    // points at freed memory, nor the node at a body its world destroyed.
    void cleanup() override;

private:
    b2Body* body_ = nullptr;
    GameNode* game_ = nullptr;
    unsigned reportContacts_ = 0;
    bool isTouchable_ = false;
    int preferredParent_ = kParentHiddenBatch;
    unsigned properties_ = kPropertyFollowsBody;
    int bodyCatagory_ = 0;
};
