/*
 * Runs one player of an invite test against the real live manager. Bus events go into the manager
 * through frame(), and what the manager asks for in return is kept in plain vectors for the tests
 * to read. Nothing arrives until frame() is called.
 */
#include "tests/friends/InviteClient.h"

InviteClient::InviteClient(std::shared_ptr<host::LocalLiveHub> hub, const std::string& nickname,
                           const std::string& facebookId)
    : bus(std::move(hub)), manager(*this), lobby(new InviteLobby()) {
    app.setMyFacebookName(nickname);
    app.setMyFacebookID(facebookId);
    app.setMyFullName(nickname + " Lee");
    // Joins last, once the names and the id are set.
    manager.joinWorld(false);
}

InviteClient::~InviteClient() {
    // The manager lets go of the lobby before the reference taken in the constructor is released.
    manager.setLoadingScreenNULL();
    lobby->release();
}

void InviteClient::frame() {
    for (const host::LiveEvent& event : bus.takeEvents()) {
        if (event.kind == host::LiveEvent::Kind::Connected) {
            manager.connectedToChannel(event.channel);
        } else {
            manager.liveData(event.message, event.channel);
        }
    }
}

void InviteClient::acceptLastInvite() {
    // Needs at least one recorded invite, as back() on an empty vector is undefined.
    const Invite invite = invites.back();
    manager.leaveGameChannel();
    manager.joinPrivateGame(invite.id, lobby, invite.revenge);
}

std::vector<std::string> InviteClient::sentOn(const std::string& channel) const {
    std::vector<std::string> messages;
    for (const auto& s : sent) {
        if (s.first == channel) {
            messages.push_back(s.second);
        }
    }
    return messages;
}

void InviteClient::publish(const std::string& message, const std::string& channel) {
    sent.emplace_back(channel, message);
    bus.publish(channel, message);
}

bool InviteClient::secondsNow(long& seconds) {
    // Server time counts ten-millionths of a second, so 25000000 gives 2; the fraction is cut off.
    seconds = static_cast<long>(bus.serverTime() / 1e7);
    return true;
}

void InviteClient::showNativeGameInvite(const std::string& name, const std::string& id, bool revenge) {
    invites.push_back({name, id, revenge});
}

void InviteClient::messageBox(const std::string& text, const std::string& title) {
    boxes.push_back({text, title});
}
