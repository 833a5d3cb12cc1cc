/*
 * Feeds chat lines to a live manager wired to a test application, clock and channel, and checks
 * what signed and unsigned reports change. The fixture points the shared file utilities at a
 * temporary folder, where the tests place the key files that verifying and signing depend on. A
 * line goes in through liveData and its effect is read back from the application as coins, ban
 * level or reported names, while outgoing reports are collected in the services object. The
 * derived fixture also puts the engine's clock on the test's time, so that replays can be tried
 * later and across a restart.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/ChatModeration.h"
#include "Classes/app/CheckpointStore.h"
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/ModerationKeys.h"
#include "Classes/app/ModerationSignature.h"
#include "Classes/app/SettingsStore.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/GameLiveServices.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/VornLiveManager.h"
#include "engine/FileUtils.h"
#include "engine/TimeOfDay.h"
#include "tests/support/TempFolder.h"

namespace {

// The game's live services around a test's own application, clock and channel.
class ChatLiveServices : public GameLiveServices {
public:
    explicit ChatLiveServices(GameApplication& app) : app_(app) {}
    GameApplication* application() override { return &app_; }
    void publish(const std::string& message, const std::string& channel) override {
        published.push_back(channel + " " + message);
    }
    // Hands out the settable time, so a test can age a proof by moving now instead of waiting.
    bool secondsNow(long& seconds) override {
        seconds = now;
        return true;
    }
    long now = 1800000000;
    std::vector<std::string> published;

private:
    GameApplication& app_;
};

std::string hex(const std::vector<unsigned char>& bytes) {
    // sodium_bin2hex writes two digits per byte and a terminating zero, so the buffer needs one
    // extra character, which pop_back removes again. A 32-byte key fills 65 characters and returns
    // 64.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(&text[0], text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

struct SignedReports : ::testing::Test {
    void SetUp() override {
        ASSERT_GE(sodium_init(), 0);
        CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
        // The file utilities are shared by the whole process, so the old path is kept for TearDown
        // to put back.
        previousWritable = engine::FileUtils::shared()->getWritablePath();
        engine::FileUtils::shared()->setWritablePath(folder.path());
        // Reports built by the helpers name "Me", so they are about this player. The 1000 coins
        // are the baseline that a refused command must leave untouched.
        app.setMyFacebookName("Me");
        app.setCoins(1000);
    }
    void TearDown() override { engine::FileUtils::shared()->setWritablePath(previousWritable); }

    void installPublicKey() { folder.write(ModerationKeys::kPublicKeyFile, hex(publicKey) + "\n"); }

    // The special sender's command about the player, with an optional proof field.
    void receiveCommand(int code, const std::string& proof) {
        std::string message = LiveMessageFormat::report("Me", ChatModeration::kSpecialSender, code);
        if (!proof.empty()) message += "," + proof;
        manager.liveData(message, "world");
    }
    std::string proofFor(int code, long sentAt) {
        // Signs the report without its proof field, the same text receiveCommand builds before
        // appending one. Passing another code or time here than the one sent gives a proof that
        // doesn't belong to the command.
        return ModerationSignature::sign(LiveMessageFormat::report("Me", ChatModeration::kSpecialSender, code),
                                         sentAt, secretKey);
    }

    testing_support::TempFolder folder;
    std::string previousWritable;
    std::vector<unsigned char> publicKey;
    std::vector<unsigned char> secretKey;
    // The order of these three matters: services holds a reference to app, and manager is built
    // from services. Members are constructed in this order and destroyed in reverse, so each
    // outlives what uses it.
    GameApplication app;
    ChatLiveServices services{app};
    VornLiveManager manager{services};
};

TEST_F(SignedReports, ACommandActsOnlyWithAValidFreshSignature) {
    installPublicKey();
    receiveCommand(130418, "");
    EXPECT_EQ(app.getCoins(), 1000) << "no signature";
    std::string bad = proofFor(130418, services.now);
    // Swaps the last digit for a different one that is still valid hex, so the proof keeps its
    // form and length and only the signature is wrong.
    bad[bad.size() - 1] = bad[bad.size() - 1] == '0' ? '1' : '0';
    receiveCommand(130418, bad);
    EXPECT_EQ(app.getCoins(), 1000) << "bad signature";
    // One second past the age limit, the nearest time that has to be refused.
    receiveCommand(130418, proofFor(130418, services.now - ModerationSignature::kMaxAgeSeconds - 1));
    EXPECT_EQ(app.getCoins(), 1000) << "stale signature";
    receiveCommand(130418, proofFor(130419, services.now));
    EXPECT_EQ(app.getCoins(), 1000) << "signature of another command";
    // A minute-old proof is still fresh. The coins go from 1000 to 1400, which also shows that
    // none of the refused attempts above had paid anything.
    receiveCommand(130418, proofFor(130418, services.now - 60));
    EXPECT_EQ(app.getCoins(), 1400) << "valid signature";
}

TEST_F(SignedReports, WithoutAPublicKeyNothingActs) {
    receiveCommand(130418, proofFor(130418, services.now));
    EXPECT_EQ(app.getCoins(), 1000);
    folder.write(ModerationKeys::kPublicKeyFile, "not a key");
    receiveCommand(130418, proofFor(130418, services.now));
    EXPECT_EQ(app.getCoins(), 1000);
}

TEST_F(SignedReports, ASignedBanOfThePlayerRaisesTheLevel) {
    installPublicKey();
    app.setChatBanLevel(3);  // the top level sends no chat line of its own
    const std::string report = LiveMessageFormat::report("Me", "Mod Mia", VornLiveManager::kModeratorMarker);
    manager.liveData(report, "world");
    // The unsigned report is still counted among the reported names; acting on the ban is what
    // needs the proof.
    EXPECT_EQ(app.getReportedNames()->size(), 1u);
    // Lowered by one so that the signed report has a level to raise, from 2 to 3.
    app.setChatBanLevel(2);
    manager.liveData(report + "," + ModerationSignature::sign(report, services.now, secretKey), "world");
    EXPECT_EQ(app.getChatBanLevel(), 3);
    EXPECT_TRUE(app.getSkinBacon());
}

// The game's clock reads the test's, as the live manager's does; the
// state is saved in the test's folder.
class ReplayedReports : public SignedReports {
protected:
    void SetUp() override {
        SignedReports::SetUp();
        // Purged after the base set-up has moved the writable path, so stores opened for an
        // earlier test are not carried into this one.
        purgeStores();
        installPublicKey();
        engine::setTimeOfDaySource([this](struct timeval* out) {
            out->tv_sec = services.now;
            out->tv_usec = 0;
            return true;
        });
    }
    void TearDown() override {
        // The clock source captures this fixture, so it is removed before the fixture goes away.
        // The stores are purged while the writable path still points at the test's folder.
        engine::setTimeOfDaySource(nullptr);
        purgeStores();
        SignedReports::TearDown();
    }
    static void purgeStores() {
        SettingsStore::purgeSharedUserDefault();
        CheckpointStore::purgeSharedUserDefault();
    }
    // Signs at the current test time. Ed25519 signatures are deterministic, so two calls at the
    // same second give the same line, and a test wanting a new proof has to move the clock first.
    std::string signedBan() {
        const std::string report = LiveMessageFormat::report("Me", "Mod Mia", VornLiveManager::kModeratorMarker);
        return report + "," + ModerationSignature::sign(report, services.now, secretKey);
    }
};

TEST_F(ReplayedReports, AReplayedBanChangesNothing) {
    const std::string ban = signedBan();
    manager.liveData(ban, "world");
    ASSERT_EQ(app.getChatBanLevel(), 1);
    // Thirty seconds keeps the proof well within its age limit, so staleness can't be what stops
    // the second delivery. The ban time must stay that of the first one, now 30 seconds back.
    services.now += 30;
    manager.liveData(ban, "world");
    EXPECT_EQ(app.getChatBanLevel(), 1);
    EXPECT_EQ(app.getBanTime(), services.now - 30);
    EXPECT_EQ(app.getReportedNames()->size(), 1u) << "nor is it counted again";

    // This proof carries the later time, so it differs from the replayed one and lifts the level
    // from 1 to 2.
    manager.liveData(signedBan(), "world");
    EXPECT_EQ(app.getChatBanLevel(), 2) << "a new ban still counts";
}

TEST_F(ReplayedReports, AReplayedCommandActsOnceAcrossARestart) {
    app.setPlays(5);  // not a first run, whose defaults replace the coins
    const std::string command = LiveMessageFormat::report("Me", ChatModeration::kSpecialSender, 130418);
    const std::string signedCommand = command + "," + proofFor(130418, services.now);
    manager.liveData(signedCommand, "world");
    ASSERT_EQ(app.getCoins(), 1400);

    // Dropping the shared stores makes the second application read its state from the saved files
    // rather than from memory.
    purgeStores();
    GameApplication restarted;
    restarted.loadItemsFromFile();
    ChatLiveServices restartedServices{restarted};
    // The proof is only 60 seconds old and still fresh. Coins of 1400 rather than 1800 therefore
    // show that the used proof was remembered across the restart.
    restartedServices.now = services.now + 60;
    VornLiveManager restartedManager{restartedServices};
    restartedManager.liveData(signedCommand, "world");
    EXPECT_EQ(restarted.getCoins(), 1400);
}

TEST_F(ReplayedReports, ProofsPastTheirAgeAreForgotten) {
    manager.liveData(signedBan(), "world");
    // One second more than proofs are remembered, so the first may be dropped when the second ban
    // arrives.
    services.now += ChatModeration::kProofMemorySeconds + 1;
    manager.liveData(signedBan(), "world");
    const std::string proofs = app.getModerationProofs();
    // A proof has one colon, between its time and its signature, so a single colon means that one
    // proof is left.
    EXPECT_EQ(std::count(proofs.begin(), proofs.end(), ':'), 1) << proofs;
}

TEST_F(SignedReports, AModeratorSignsReportsWithTheKeyOfTheWritableFolder) {
    installPublicKey();
    app.setIsMod(true);
    manager.reportName("Troll");
    ASSERT_EQ(services.published.size(), 1u);
    EXPECT_EQ(services.published[0], "world e,3,Troll,Me,314159") << "no signing key: unsigned";

    folder.write(ModerationKeys::kSigningKeyFile, hex(secretKey));
    manager.reportName("Troll");
    ASSERT_EQ(services.published.size(), 2u);
    // Cuts the six characters of "world " that the test's publish puts before the message.
    const std::string sent = services.published[1].substr(6);
    const std::string head = "e,3,Troll,Me,314159";
    // The signed report is the unsigned text plus a comma and the proof. The proof is therefore
    // checked against the text before that comma.
    ASSERT_EQ(sent.substr(0, head.size() + 1), head + ",");
    EXPECT_TRUE(ModerationSignature::verify(head, sent.substr(head.size() + 1), publicKey, services.now));
}

TEST_F(SignedReports, TheEchoOfTheOwnReportHidesTheNameAndASpoofDoesNot) {
    // The line names the player as reporter, but no report of Ann was made here, so it must not
    // hide her. Bob is reported first, and the same kind of line then takes effect.
    manager.liveData("e,3,Ann,Me,5000", "world");
    EXPECT_FALSE(app.shouldIgnore("Ann"));
    manager.reportName("Bob");
    manager.liveData("e,3,Bob,Me,5000", "world");
    EXPECT_TRUE(app.shouldIgnore("Bob"));
}

}  // namespace

namespace {

TEST_F(SignedReports, TheSupportAddressIsASetting) {
    EXPECT_EQ(ModerationKeys::supportAddress(), ModerationKeys::kFallbackSupportAddress);
    // The trailing newline is not part of the address read back.
    folder.write(ModerationKeys::kSupportAddressFile, "care@vorn.example\n");
    EXPECT_EQ(ModerationKeys::supportAddress(), "care@vorn.example");
}

}  // namespace
