/*
 * Decides which one-time prompt a button press triggers and marks it as shown. due() is a pure
 * choice from the counters and flags; show() acts on it and saves when there was something to
 * show.
 */
#include "Classes/live/WinnersRatePrompt.h"

#include "Classes/app/CommonGameManager.h"
#include "Classes/app/GameApplication.h"
#include "engine/Log.h"

WinnersRatePrompt::Prompt WinnersRatePrompt::due(int plays, bool likedFacebook, bool ratedGame, bool likeShownHere) {
    if (plays >= kLikeUsFromPlays && !likedFacebook) {
        return Prompt::LikeUs;
    }
    // At 20 plays with neither flag set, the like-us step comes first, and likeShownHere then
    // holds the rate prompt back for the rest of that screen.
    if (plays >= kRateFromPlays && !ratedGame && !likeShownHere) {
        return Prompt::RateGame;
    }
    return Prompt::None;
}

WinnersRatePrompt::Prompt WinnersRatePrompt::show(GameApplication& app, bool likeShownHere) {
    const Prompt prompt = due(app.getPlays(), app.getLikedFacebook(), app.getRatedGame(), likeShownHere);
    switch (prompt) {
    case Prompt::LikeUs:
        app.setLikedFacebook(true);
        // The like-us page has no host call on this platform.
        engine::log("Results: like-us step");
        break;
    case Prompt::RateGame:
        app.setRatedGame(true);
        CommonGameManager::sharedManager()->rateGame();
        break;
    case Prompt::None:
        return prompt;
    }
    app.saveItemsToFile();
    return prompt;
}
