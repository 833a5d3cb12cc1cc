// Hands arbitrary reports, signed with this run's moderator key, to the live
// manager as received report messages, so that they pass the signature check
// and reach the chat ban ladder and the special sender's commands on the
// player's own state. The first line sets the player's coins, Bucks and
// trophies ("coins bucks trophies"); every further line is a report
// "reported|reporter|value", signed and sent on the world channel. Fails on a
// crash or undefined behaviour, or a ban level outside the ladder.
#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "Classes/app/ModerationKeys.h"
#include "Classes/app/ModerationSignature.h"
#include "Classes/game/GameFacadeRoutes.h"
#include "Classes/live/LiveMessageFormat.h"
#include "Classes/live/VornLiveManager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "fuzz/support/FuzzLiveServices.h"
#include "fuzz/support/ScratchFolder.h"
#include "tests/support/LivePlayerProfile.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxReports = 16;

// Received reports reach the player's moderation state, as in the game.
class ModeratedServices : public FuzzLiveServices {
public:
    using FuzzLiveServices::FuzzLiveServices;
    void addModerationReport(const std::string& reported, const std::string& reporter, int value,
                             bool moderatorSigned) override {
        application()->addReportedName(reported, reporter, value, moderatorSigned);
    }
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

// A moderator's device: the signing key that the client's public key file trusts.
struct Moderator {
    Moderator() {
        if (sodium_init() < 0) {
            std::abort();
        }
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
        std::vector<char> hex(publicKey.size() * 2 + 1);
        sodium_bin2hex(hex.data(), hex.size(), publicKey.data(), publicKey.size());
        const std::string text(hex.data());
        folder.write(ModerationKeys::kPublicKeyFile, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        engine::FileUtils::shared()->setWritablePath(folder.path());
        // The ban ladder's notices reach the world chat through the game's routes.
        CommonGameManager::sharedManager()->setRoutes(GameFacadeRoutes::shared());
        app = std::make_unique<GameApplication>();
    }

    std::string signedReport(const std::string& reported, const std::string& reporter, int value) const {
        const std::string message = LiveMessageFormat::report(reported, reporter, value);
        return message + "," +
               ModerationSignature::sign(message, testing_support::SilentLiveServices::kFixedSeconds, secretKey);
    }

    ScratchFolder folder;
    std::vector<unsigned char> publicKey;
    std::vector<unsigned char> secretKey;
    std::unique_ptr<GameApplication> app;
};

Moderator& moderator() {
    static Moderator* made = new Moderator();
    return *made;
}

void resetPlayer(GameApplication& app, const std::string& balances) {
    testing_support::LivePlayerProfile::apply(app);
    app.setChatBanLevel(0);
    app.setIsMod(false);
    int coins = 0, bucks = 0, trophies = 0;
    if (std::sscanf(balances.c_str(), "%d %d %d", &coins, &bucks, &trophies) == 3) {
        app.setCoins(coins);
        app.setCash(bucks);
        app.setRanking(trophies);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    moderator();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Moderator& m = moderator();
    const std::vector<std::string> lines = split(std::string(reinterpret_cast<const char*>(data), size), '\n');
    resetPlayer(*m.app, lines[0]);
    ModeratedServices services(m.app.get());
    VornLiveManager manager(services);
    for (size_t i = 1; i < lines.size() && i <= kMaxReports; ++i) {
        const std::vector<std::string> fields = split(lines[i], '|');
        if (fields.size() != 3) {
            continue;
        }
        manager.liveData(m.signedReport(fields[0], fields[1], std::atoi(fields[2].c_str())), "world");
    }
    if (m.app->getChatBanLevel() < 0 || m.app->getChatBanLevel() > 3) {
        std::fprintf(stderr, "ban level %d outside the ladder\n", m.app->getChatBanLevel());
        std::abort();
    }
    return 0;
}
