/*
 * Supplies the fixed lists of content names that the content tests loop over. Single names are
 * written out, while numbered series are generated by numbered() and joined on with append(). No
 * state is shared: each call builds a fresh vector and returns it by value, so callers may change
 * their copy and call in any order. For frames, a caller takes an atlas name from atlases() and
 * passes it to framesOf(), which picks the list by exact name; the start-up atlas joins the two
 * helper lists of the unnamed namespace.
 */
#include "tests/content/ContentNames.h"

#include <cstdio>

namespace {

// Copies the names to the end, keeping their order and any duplicates. The two arguments must be
// different vectors, because inserting a vector's own range into itself is undefined.
void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// First half of the list for "vornsprites.plist"; framesOf() joins it with shopAndLiveFrames(). It
// starts from the single names and then appends the numbered series, so a new series needs only
// one more append() call.
std::vector<std::string> raceFrames() {
    std::vector<std::string> frames = {
        "blank.png", "boost_1.png", "boost_9.png", "mysterybox2.png", "mine.png", "wood.png",
        "finish.png", "bubble.png", "super.png", "missilelock.png", "greenarrow.png", "missle.png",
        "stinger.png", "nuke.png", "portal.png", "firefly_a.png", "firefly_b.png",
        // overlay, weapon buttons, standings, pause menu, level badges
        "coinback.png", "cashback.png", "starback.png", "starbacktint.png", "levelprog.png",
        "transbutton.png", "transbutton-r.png", "superbutton.png", "bubblebutton.png",
        "btn-pause-normal.png", "gravbutton.png", "weaponbutton.png", "line28px.png", "restart.png",
        "resume.png", "shop_button.png", "levelbig.png", "closebutton.png", "trophy.png",
        "bluestar.png", "silver_name.png", "gold_name.png", "blankstar.png", "blackstar.png"};
    // Both ends are included and %d adds no leading zeros, so this gives car1.png to car19.png,
    // not car01.png.
    append(frames, ContentNames::numbered("car%d.png", 1, 19));
    append(frames, ContentNames::numbered("wheel%d.png", 1, 18));
    append(frames, ContentNames::numbered("torso%d.png", 1, 9));
    append(frames, ContentNames::numbered("head%d.png", 1, 9));
    // The explosion: even numbers 2 to 50, four digits.
    append(frames, ContentNames::numbered("explosion1_000%d.png", 2, 8, 2));
    // The zeros sit in the format because %d does not pad, hence one call per digit count. The
    // call above turns 2 into explosion1_0002.png and this one turns 10 into explosion1_0010.png;
    // one format for both ranges would give 10 a fifth digit. Together they yield 4 + 21 = 25
    // names.
    append(frames, ContentNames::numbered("explosion1_00%d.png", 10, 50, 2));
    // Track decorations and their world variants.
    for (const char* stem : {"tree", "bush", "rock", "grass"}) {
        // The first variant has no number, so there is no "-1" name. For "tree" the names are
        // tree.png, tree-2.png, tree-3.png and tree-4.png, which makes 16 for the four stems.
        frames.push_back(std::string(stem) + ".png");
        for (int variant = 2; variant <= 4; ++variant) {
            frames.push_back(std::string(stem) + "-" + std::to_string(variant) + ".png");
        }
    }
    return frames;
}

// Second half of the list for "vornsprites.plist". Some names, such as okButton.png and
// liveloadback.png, are also in looseImages(): they are expected both as a frame here and as a
// file of their own, so removing one entry does not cover the other.
std::vector<std::string> shopAndLiveFrames() {
    std::vector<std::string> frames = {
        "carsbutton.png", "carsbutton-on.png", "wheelsbutton.png", "wheelsbutton-on.png",
        "driversbutton.png", "driversbutton-on.png", "firebutton.png", "firebutton-on.png",
        "buybutton.png", "buybutton-on.png", "usebutton.png", "usebutton-on.png", "clawback.png",
        "clawback_pinch.png", "clawfront.png", "joystick.png", "joystickbase.png", "panel.png",
        "addmoney.png", "vorncash.png", "vorncoin.png", "yes-button.png", "no-button.png",
        "arrowyellow.png", "iap_button.png", "cashstack.png", "coinstack.png", "lock-shadow.png",
        "friendsGame.png", "chatbutton.png", "chatexpand.png", "badgechat.png", "div.png",
        "report.png", "revenge.png", "liveloadback.png", "grad-green.png", "grad-outline.png",
        "share.png", "fblogin.png", "fblogout.png", "friendswith.png", "invite.png", "nudge.png",
        "playmatch.png", "spinner.png", "trophysmall.png", "testtube-black.png",
        "testtube-redbig.png", "bigfoot-shop.png", "cop-shop-yellow.png", "btn-back-normal.png",
        "btn-back-selected.png", "smallBack.png", "okButton.png", "badge.png", "worldlock.png",
        "cancelButton.png", "greencheck.png", "shopButton.png"};
    // This series starts at 0, unlike the other numbered ones, and so gives seven names, stat0.png
    // to stat6.png.
    append(frames, ContentNames::numbered("stat%d.png", 0, 6));
    append(frames, ContentNames::numbered("chardrop%d.png", 1, 9));
    append(frames, ContentNames::numbered("Poof%d.png", 1, 5));
    return frames;
}

}  // namespace

// Formats each number from first up to and including last. The format must hold exactly one
// conversion that takes an int, since n is the only argument passed. The step must be positive:
// with 0 the loop would never end. When first is greater than last the result is empty.
std::vector<std::string> ContentNames::numbered(const char* format, int first, int last, int step) {
    std::vector<std::string> names;
    // The last number is included only if the steps land on it: 2 to 8 by 2 gives 2, 4, 6, 8, and
    // 2 to 9 by 2 gives the same four.
    for (int n = first; n <= last; n += step) {
        char buffer[128];
        // The size limit makes snprintf cut a name after 127 characters, leaving room for the
        // closing null, instead of writing past the buffer.
        std::snprintf(buffer, sizeof buffer, format, n);
        // Copies the text into a string of its own, so the buffer can go out of scope after each
        // number.
        names.push_back(buffer);
    }
    return names;
}

// Each name here has its own branch in framesOf(). Add both together: a name without a branch gets
// an empty frame list, and a loop over that list checks nothing.
std::vector<std::string> ContentNames::atlases() {
    return {"vornsprites.plist", "vorn-main.plist", "main-menu.plist",
            "sprites.plist",     "flindersprites.plist", "cutscene.plist"};
}

// Images expected as separate files. ImageContentTest decodes all of them and also checks the
// pixel size of some backdrops, which it names in a list of its own.
std::vector<std::string> ContentNames::looseImages() {
    std::vector<std::string> names = {
        "sDefault-Landscape.png", "sDefault-568h@2x.png", "sDefault@2x.png", "sDefault.png",
        "shopframe.png", "shopback.png", "IAP_back.png", "vornwinners.png", "silver.png", "gold.png",
        "vornmatchback.png", "shopbutton-thin.png", "okButton.png", "nuc.png", "liveloadback.png",
        "background.png", "main-back.png", "main-ground.png", "store_back.png", "buy-back-50.png"};
    append(names, numbered("iapcash%d.png", 1, 3));
    append(names, numbered("iap%d.png", 1, 3));
    append(names, numbered("select-level-w%d.png", 1, 4));
    // This range ends at 5 while the select-level series above ends at 4, so the two cannot share
    // one loop bound.
    append(names, numbered("world%d.png", 1, 5));
    return names;
}

// ImageContentTest requires both sides of these images to be powers of two, so an image of any
// other size belongs in looseImages() instead.
std::vector<std::string> ContentNames::textures() {
    return {"testvorn6.png",     "testvorn7.png",     "testvorn8.png",   "beachfill.png",
            "testvornedge1.png", "testvornedge2.png", "vornsand2.png",   "beachedge.png",
            "stars-grayscale.png", "fire.png",        "dot.png",         "square.png",
            "cp3.png",           "dirtsnow.png"};
}

// FontContentTest keeps a separate table of the sizes it expects, so a font added only here has
// its page and glyphs checked but not its size.
std::vector<std::string> ContentNames::fonts() {
    return {"ba-24.fnt", "ba-24-plain.fnt", "ba-chat.fnt", "count.fnt",  "tip.fnt",
            "gc-16.fnt", "gc-24.fnt",       "gc-24-plain.fnt", "gc-32.fnt"};
}

// The spelling matters: TileMapContentTest treats a name containing "sky" as a sky map and the
// rest as scenery. nightsky.tmx therefore must have no empty cell in its first layer, while
// duskwater.tmx, which lacks those three letters in a row, must leave its top row empty.
std::vector<std::string> ContentNames::tileMaps() {
    return {"ss-sky.tmx",      "sky-w2.tmx",     "sky-w3.tmx",     "sky-w4.tmx",
            "ss-hillsbg.tmx",  "ss-hills.tmx",   "hillsbg-w2.tmx", "hillsbg-w3.tmx",
            "hillsbg-w4.tmx",  "hills-w2.tmx",   "hills-w3.tmx",   "hills-w4.tmx",
            "flinder-bldgs.tmx", "flinder-bldgs2.tmx", "flinder-ocean.tmx", "duskwater.tmx",
            "nightsky.tmx"};
}

std::vector<std::string> ContentNames::particlePresets() {
    std::vector<std::string> names = {
        "coins10.plist",  "coins20.plist",   "coins40.plist",  "coins80.plist",
        "dirt.plist",     "firewall-flinder.plist", "firework.plist", "firework2.plist",
        "firework3.plist", "flame.plist",    "flinder-mist.plist", "flinder-mistgreen.plist",
        "gravity.plist",  "laser.plist",     "leaflevel.plist", "missle.plist",
        "missle-p.plist", "rain.plist",      "snow.plist",     "sparkler.plist"};
    append(names, numbered("vornThrust%d.plist", 1, 12));
    return names;
}

// The names must stand for different recordings. SoundContentTest compares the sample data, so
// listing a name twice, or a copy of a file under a new name, fails there.
std::vector<std::string> ContentNames::soundEffects() {
    std::vector<std::string> names = {
        "pickup_coin.wav", "teleport2.wav", "kabloom.wav",  "whoosh.wav",    "fanfare.wav",
        "reward.wav",      "splat.wav",     "splash.wav",   "rolling.wav",   "rocket.wav",
        "fireworks.wav",   "airhorn.wav",   "feet.wav",     "cash.wav",      "trick.wav",
        "whip.wav",        "cashwin.wav",   "deflect.wav",  "fuse.wav",      "mine.wav",
        "nuke.wav",        "explosion.wav", "missle.wav",   "idlenew.wav",   "idle.wav",
        "rev.wav",         "pop.wav",       "truckbeep.wav", "misslebeep.wav", "misslealert.wav",
        "crowd.wav",       "snd-tap-button.wav", "arm.wav", "fix.wav"};
    append(names, numbered("ouch%d.wav", 1, 6));
    return names;
}

std::vector<std::string> ContentNames::music() {
    return {"vorn-title.mp3",     "music-title.mp3",    "bluegrass1.mp3",     "forestSFX.mp3",
            "music-world2-1.mp3", "music-world3-1.mp3", "music-world4-1.mp3", "music-world5-1.mp3"};
}

// Matches the whole name, case included, and returns a new list. The lists are independent of each
// other, so one frame name may be expected in several atlases: hero1.png is in both
// "vorn-main.plist" and "cutscene.plist".
std::vector<std::string> ContentNames::framesOf(const std::string& atlas) {
    if (atlas == "vornsprites.plist") {
        std::vector<std::string> frames = raceFrames();
        append(frames, shopAndLiveFrames());
        return frames;
    }
    if (atlas == "vorn-main.plist") {
        std::vector<std::string> frames = {
            "background.png", "cliff.png", "play-large.png", "friends.png", "help.png", "info.png",
            "settings.png", "music.png", "music-off.png", "sound.png", "sound-off.png", "tilt-on.png",
            "tilt-off.png", "leaderboards.png", "shop.png", "title.png", "tutback.png", "tutcar.png",
            "tutwheel.png", "thumb-up1.png", "thumb-down1.png", "nextbutton.png", "hero1.png",
            "truck.png", "truck2.png", "box.png", "boxflaps.png", "boxbutton4x.png", "sign-on.png",
            "sign-off.png", "timesign.png", "coinstack-main.png"};
        append(frames, numbered("food%d.png", 1, 18));
        return frames;
    }
    if (atlas == "main-menu.plist") {
        return {"main-back.png", "main-ground.png", "title.png", "whiteglow.png", "burnTitle.png",
                "play.png", "fbmatch.png", "music.png", "music-off.png", "sound.png",
                "sound-off.png", "achievements.png", "leaderboards.png", "shop.png", "heyzap.png",
                "main-smallBack.png", "fbenable.png", "fbnothanks.png"};
    }
    if (atlas == "sprites.plist") {
        std::vector<std::string> frames = {"smallstar-on.png", "smallstar-off.png", "gift1.png"};
        append(frames, numbered("levbutton%d.png", 1, 5));
        return frames;
    }
    if (atlas == "cutscene.plist") {
        return {"sky.png", "volcano.png", "fatman.png", "fatman-open.png",
                "fatman-ouch.png", "arm.png", "arm2.png", "fingers.png", "hero1.png", "hero2.png",
                "hero3.png", "crystal.png", "crystal_nofingers.png", "nextlevel-big.png"};
    }
    // The first two names also appear in looseImages(), so they are expected as frames here as
    // well as files.
    if (atlas == "flindersprites.plist") {
        return {"store_back.png", "buy-back-50.png", "black.png", "largeBack.png",
                "cancelButtonSmall.png", "turnOn.png", "turnOff.png", "saveItem.png", "buyButton.png",
                "crystal-on.png", "redx.png", "lock-big.png", "balance.png", "getmorecoins39.png",
                "levelselect.png", "nextlevel-big.png", "racedeal.png", "shop_bacon.png", "wall1shop.png",
                "key.png", "radar.png", "crystalball.png", "lifesaver.png", "shop_boost.png",
                "shopBurnCap1.png", "burnTutorial.png", "aBurnTutorial.png", "vBurnTutorial.png",
                "boostTutorial.png", "buysack.png", "buybucket.png", "buycrate.png", "buybarrel.png",
                "buychest.png", "earncoins.png", "videobutton.png"};
    }
    // An unknown or misspelt atlas name is no error; it gives an empty list, which a caller must
    // not take as proof that frames were checked.
    return {};
}
