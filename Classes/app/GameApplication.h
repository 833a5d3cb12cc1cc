/*
 * Holds the game's state as generated properties and exposes the operations that must keep several
 * of them consistent. Screens register themselves here as plain pointers, and other code finds
 * them through sharedApplication and the getters. Changes made through setters stay in memory
 * until saveItemsToFile; loadItemsFromFile reads the state back and repairs it. The chat logs and
 * the moderation object are members built on top of the properties, so the order of declarations
 * in the class is part of how it works.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/app/ChatLog.h"
#include "Classes/app/ChatModeration.h"
#include "Classes/app/GameProperty.h"
#include "Classes/app/SaveNotices.h"
#include "engine/Application.h"
#include "engine/Types.h"

namespace engine {
// Forward declarations are enough for these two, since they appear here only as pointers.
class Layer;
class Node;
}

// The screens belong to higher layers and are only pointed to, so this header does not pull theirs
// in and a change to a screen does not rebuild each user of the state.
class VornHUD;
class VornMatch;
class VornShop;
class VornMenu;
class WinnersVorn;
class LoadingLive;
class GameNode;

// The application object: lifecycle handling and the whole game state.
// One exists for the process, created by nativeInit.
class GameApplication : public engine::Application {
public:
    // Compared with MatchType when the application goes to the background: a race of this type is
    // left for the main menu, another one is paused.
    static constexpr int kMatchTypeLive = 13;
    // Length of each of the four stat strings, one character per car or wheel. It must be at least
    // as large as the shop's car and wheel counts, because the strings are filled by index.
    static constexpr int kStatsLength = 29;

    GameApplication();
    // Deletes none of the registered screens; the pointers do not own them.
    ~GameApplication() override;

    // The running application object (null before nativeInit made it).
    static GameApplication* sharedApplication();

    // Needs the facade's routes in place, as it ends by running the intro and joining the world.
    // It loads the state twice with a save in between, so the file exists in its repaired form
    // before the first screen opens.
    bool applicationDidFinishLaunching() override;
    // Leaves the world and any live session, then pauses the director and the music;
    // applicationWillEnterForeground is its counterpart.
    void applicationDidEnterBackground() override;
    // Reloads the state before anything resumes, so changes made in memory must have been saved by
    // the time the application was suspended.
    void applicationWillEnterForeground() override;

    // Brings the object to a known start without touching the save file: empties the chat and
    // report lists, clears the screen pointers and works out the tablet scale from the window, so
    // the director must already know its window size.
    virtual bool initInstance();
    void initSounds();

    // Set by the load when it applied the first-run defaults.
    bool isFirstRun() const { return firstRun_; }

    // False when the state could not be written (the player is told once).
    bool saveItemsToFile();
    // Can replace values in memory with stored ones, so save pending changes first. It may also
    // write: on a first run the defaults are saved before it returns.
    void loadItemsFromFile();
    // Packs the levels in the shop tables into digit strings: levels 3, 0 and 5 become "305",
    // followed by zeros up to kStatsLength. saveItemsToFile calls it, so a separate call is needed
    // only when the strings are wanted without a save.
    void saveStatsToString();
    // The reverse of saveStatsToString, writing into the shared shop tables and not into this
    // object. Levels changed in the tables since the strings were last written are lost.
    void loadStatsFromString();

    // Ownership by index; out-of-range queries are false, sets do nothing.
    bool isCarOwned(int car) const;
    // Like the other three ownership setters it changes the flag without calling saveItemsToFile,
    // so the caller has to save.
    void setCarOwned(int car);
    bool isWheelOwned(int wheel) const;
    // Takes the zero-based index, not the number in the property name: 0 grants OwnsVornWheel1,
    // the wheel given on a first run.
    void setWheelOwned(int wheel);
    bool isFireOwned(int fire) const;
    // Zero-based as well, so 3 grants OwnsVornFire4.
    void setFireOwned(int fire);
    bool isDriverOwned(int driver) const;
    // Uses the numbering of CurrentSkin, so a selected skin can be passed on as it is.
    void setDriverOwned(int driver);

    // Currency deliveries from the store, the offer wall and sharing.
    void addCrystals(int amount, bool isPurchase);
    // The sign keeps the meaning it has in addCrystals and ends up in the event name: 20 Bucks are
    // logged as "ver IAP -20".
    void logIAP(int amount);
    // Expects the running total and not an increment. With 500 credited, 530 pays 30 coins, while
    // passing just the 30 would look like a smaller total and pay nothing.
    void updateTapPoints(int total);
    // n coins earned on the offer wall, paid after a reload of the state.
    void updateTapPointsEarned(int n);
    // The event is logged for each call; Bucks are added only while ShareBonuses says that a
    // reward is waiting.
    void didShareRace();

    // Level badge colours and number.
    static void setColorForLevel(engine::Node* sprite, int level);
    // Uses another scale than the badge colours, with steps at 2000, 3000 and 4000. As
    // getDisplayLevel drops the thousands, the colour is what tells 2345 from 3345, both shown as
    // 345.
    static void setColorForLevelText(engine::Node* label, int level);
    static int getDisplayLevel(int level);

    // Each VORN_PROPERTY gives a member m_Name with getName and setName; the ownership tables and
    // the stat code rely on exactly these names, so renaming a property means changing its users
    // as well. Screen pointers are null while the screen is not registered and have to be tested
    // before use.
    VORN_PROPERTY(VornHUD*, Hud)
    VORN_PROPERTY(VornMatch*, FlinderMatch)
    VORN_PROPERTY(VornShop*, PVornShop)
    VORN_PROPERTY(VornMenu*, PVornMenu)
    VORN_PROPERTY(WinnersVorn*, PVornWinners)
    VORN_PROPERTY(LoadingLive*, PLoadingLive)
    VORN_PROPERTY(GameNode*, Game)
    VORN_PROPERTY(bool, TutorialMode)
    VORN_PROPERTY(bool, RecordTutorial)
    VORN_PROPERTY(bool, IsPaused)
    VORN_PROPERTY(bool, IsPlaying)
    // The race scene's background layer behind the race layer.
    VORN_PROPERTY(engine::Layer*, Paralayer)
    VORN_PROPERTY(int, Coins)
    VORN_PROPERTY(int, BurnCapacity)
    VORN_PROPERTY(int, ABurnCapacity)
    VORN_PROPERTY(int, VBurnCapacity)
    VORN_PROPERTY(int, MagicCapacity)
    VORN_PROPERTY(int, RollGravity)
    VORN_PROPERTY(int, UserGroup)
    VORN_PROPERTY(bool, ItemBurn)
    VORN_PROPERTY(bool, ItemAngledBurn)
    VORN_PROPERTY(bool, ItemVerticalBurn)
    VORN_PROPERTY(int, InstantBoosts)
    VORN_PROPERTY(int, Lifesavers)
    VORN_PROPERTY(bool, Radar)
    VORN_PROPERTY(bool, CrystalBall)
    VORN_PROPERTY(bool, RadarOn)
    VORN_PROPERTY(bool, SkinChocolate)
    VORN_PROPERTY(bool, SkinSprinkles)
    VORN_PROPERTY(bool, SkinSpecial)
    VORN_PROPERTY(bool, SkinPowder)
    VORN_PROPERTY(bool, SkinClassic)
    VORN_PROPERTY(bool, SkinUltimate)
    VORN_PROPERTY(bool, SkinBacon)
    VORN_PROPERTY(bool, SkinChrome)
    VORN_PROPERTY(bool, UnlockAllWorlds)
    VORN_PROPERTY(bool, RemoveAds)
    VORN_PROPERTY(int, CurrentSkin)
    VORN_PROPERTY(bool, Wallpaper1)
    VORN_PROPERTY(bool, NoTilt)
    VORN_PROPERTY(bool, MusicIsMutedByAd)
    VORN_PROPERTY(bool, ShopHelpShowed)
    VORN_PROPERTY(int, Multiplier)
    VORN_PROPERTY(bool, UsedDash)
    VORN_PROPERTY(bool, UsedFly)
    VORN_PROPERTY(bool, UsedFloat)
    VORN_PROPERTY(bool, PerfectLandingRoll)
    VORN_PROPERTY(bool, AmazingLandingRoll)
    VORN_PROPERTY(bool, LiftoffInstantBoost)
    VORN_PROPERTY(bool, ShowedTip)
    VORN_PROPERTY(int, SelectWorldItem)
    VORN_PROPERTY(bool, ShowedFeature)
    VORN_PROPERTY(int, TapPointsCredited)
    VORN_PROPERTY(bool, TapjoyReported)
    VORN_PROPERTY(bool, LikedFacebook)
    VORN_PROPERTY(bool, RatedGame)
    VORN_PROPERTY(bool, InviteAsked)
    VORN_PROPERTY(bool, InviteBonus)
    VORN_PROPERTY(bool, RaceTipShown)
    VORN_PROPERTY(bool, friendInviteAsked)
    VORN_PROPERTY(bool, friendInviteBonus)
    VORN_PROPERTY(bool, facebookLoginBonus)
    VORN_PROPERTY(int, LastLevelPlayed)
    VORN_PROPERTY(int, Plays)
    VORN_PROPERTY(int, Wins)
    VORN_PROPERTY(int, MaxComboSubmitted)
    VORN_PROPERTY(bool, TutorialModeBoost)
    VORN_PROPERTY(bool, OwnsTailgrab)
    VORN_PROPERTY(bool, OwnsNosegrab)
    VORN_PROPERTY(bool, OwnsAirwalk)
    VORN_PROPERTY(bool, OwnsSuperman)
    VORN_PROPERTY(bool, OwnsKickflip)
    VORN_PROPERTY(bool, OwnsIndygrab)
    VORN_PROPERTY(bool, Owns360)
    VORN_PROPERTY(bool, OwnsManual)
    VORN_PROPERTY(bool, OwnsNosemanual)
    VORN_PROPERTY(bool, OwnsHandstand)
    VORN_PROPERTY(bool, OwnsPogo)
    VORN_PROPERTY(bool, OwnsAerial)
    VORN_PROPERTY(bool, OwnsImpossible)
    VORN_PROPERTY(bool, OwnsSlick)
    VORN_PROPERTY(bool, OwnsBigfoot)
    VORN_PROPERTY(bool, OwnsNymph)
    VORN_PROPERTY(bool, OwnsZombie)
    VORN_PROPERTY(bool, OwnsCop)
    VORN_PROPERTY(bool, OwnsMedKit)
    VORN_PROPERTY(bool, OwnsTrainingBoard)
    VORN_PROPERTY(bool, OwnsPoweredBoard)
    VORN_PROPERTY(bool, OwnsProBoard)
    VORN_PROPERTY(bool, OwnsSuicideBoard)
    VORN_PROPERTY(bool, OwnsBigWheelsBoard)
    VORN_PROPERTY(bool, OwnsSnowBoard)
    VORN_PROPERTY(bool, OwnsDiscoBoard)
    VORN_PROPERTY(int, CurrentBoard)
    VORN_PROPERTY(int, CoinDoubler)
    VORN_PROPERTY(float, PriceDoubler)
    VORN_PROPERTY(float, Price50k)
    VORN_PROPERTY(float, Price250k)
    VORN_PROPERTY(float, Price1m)
    VORN_PROPERTY(float, Price20)
    VORN_PROPERTY(float, Price50)
    VORN_PROPERTY(float, Price200)
    VORN_PROPERTY(float, Price500)
    VORN_PROPERTY(float, Price2000)
    VORN_PROPERTY(std::string, priceCash1)
    VORN_PROPERTY(std::string, priceCash2)
    VORN_PROPERTY(std::string, priceCash3)
    VORN_PROPERTY(std::string, priceCash4)
    VORN_PROPERTY(std::string, priceCash5)
    VORN_PROPERTY(std::string, priceCash6)
    VORN_PROPERTY(std::string, priceCoin1)
    VORN_PROPERTY(std::string, priceCoin2)
    VORN_PROPERTY(std::string, priceCoin3)
    VORN_PROPERTY(std::string, priceCoin4)
    VORN_PROPERTY(std::string, priceCoin5)
    VORN_PROPERTY(std::string, priceCoin6)
    VORN_PROPERTY(bool, PricesUpdated)
    VORN_PROPERTY(engine::Point, TabletRatio)
    VORN_PROPERTY(float, TabletScale)
    VORN_PROPERTY(float, RetinaScale)
    VORN_PROPERTY(int, MatchType)
    VORN_PROPERTY(int, LastWinMatchType)
    VORN_PROPERTY(int, MatchScore)
    VORN_PROPERTY(int, MatchTrickScore)
    VORN_PROPERTY(std::string, MatchTrick)
    VORN_PROPERTY(std::string, MatchFriendID)
    VORN_PROPERTY(std::string, MatchFriendName)
    VORN_PROPERTY(bool, FacebookLoggedIn)
    VORN_PROPERTY(int, LastGameDistance)
    VORN_PROPERTY(int, LastGameTrickScore)
    VORN_PROPERTY(std::string, LastGameTrick)
    VORN_PROPERTY(std::string, RecordedXPos)
    VORN_PROPERTY(std::string, RecordedYPos)
    VORN_PROPERTY(float, MatchTime)
    VORN_PROPERTY(float, HeroTime)
    VORN_PROPERTY(int, MultiplayerRetries)
    VORN_PROPERTY(int, MultiplayerLivesUsed)
    VORN_PROPERTY(int, MatchLevel)
    VORN_PROPERTY(std::string, MyFacebookID)
    VORN_PROPERTY(std::string, MyFacebookName)
    VORN_PROPERTY(std::string, MyFullName)
    VORN_PROPERTY(int, Ranking)
    VORN_PROPERTY(int32_t, LastAppCloseTime)
    VORN_PROPERTY(int32_t, SaleStart)
    VORN_PROPERTY(bool, ShowedSale)
    VORN_PROPERTY(bool, SaleOver)
    VORN_PROPERTY(bool, RaceShop)
    VORN_PROPERTY(bool, UsedV4VC)
    VORN_PROPERTY(float, BotGamePercentage)
    VORN_PROPERTY(bool, OwnsVornCarCoupe)
    VORN_PROPERTY(bool, OwnsVornCarRedRace)
    VORN_PROPERTY(bool, OwnsVornCarBullet)
    VORN_PROPERTY(bool, OwnsVornCarIceCreme)
    VORN_PROPERTY(bool, OwnsVornCarTractor)
    VORN_PROPERTY(bool, OwnsVornCarMil)
    VORN_PROPERTY(bool, OwnsVornCarSchoolBus)
    VORN_PROPERTY(bool, OwnsVornCarMini)
    VORN_PROPERTY(bool, OwnsVornCarSpeedster)
    VORN_PROPERTY(bool, OwnsVornCarAmb)
    VORN_PROPERTY(bool, OwnsVornCarCaddy)
    VORN_PROPERTY(bool, OwnsVornCarCoaster)
    VORN_PROPERTY(bool, OwnsVornCarVorner)
    VORN_PROPERTY(bool, OwnsVornCarBMW)
    VORN_PROPERTY(bool, OwnsVornCarForklift)
    VORN_PROPERTY(bool, OwnsVornCarConstruction)
    VORN_PROPERTY(bool, OwnsVornCarMini2)
    VORN_PROPERTY(bool, OwnsVornCarHotRod)
    VORN_PROPERTY(bool, OwnsVornCarDeath)
    VORN_PROPERTY(bool, OwnsVornWheel1)
    VORN_PROPERTY(bool, OwnsVornWheel2)
    VORN_PROPERTY(bool, OwnsVornWheel3)
    VORN_PROPERTY(bool, OwnsVornWheel4)
    VORN_PROPERTY(bool, OwnsVornWheel5)
    VORN_PROPERTY(bool, OwnsVornWheel6)
    VORN_PROPERTY(bool, OwnsVornWheel7)
    VORN_PROPERTY(bool, OwnsVornWheel8)
    VORN_PROPERTY(bool, OwnsVornWheel9)
    VORN_PROPERTY(bool, OwnsVornWheel10)
    VORN_PROPERTY(bool, OwnsVornWheel11)
    VORN_PROPERTY(bool, OwnsVornWheel12)
    VORN_PROPERTY(bool, OwnsVornWheel13)
    VORN_PROPERTY(bool, OwnsVornWheel14)
    VORN_PROPERTY(bool, OwnsVornWheel15)
    VORN_PROPERTY(bool, OwnsVornWheel16)
    VORN_PROPERTY(bool, OwnsVornWheel17)
    VORN_PROPERTY(bool, OwnsVornWheel18)
    VORN_PROPERTY(bool, OwnsVornFire1)
    VORN_PROPERTY(bool, OwnsVornFire2)
    VORN_PROPERTY(bool, OwnsVornFire3)
    VORN_PROPERTY(bool, OwnsVornFire4)
    VORN_PROPERTY(bool, OwnsVornFire5)
    VORN_PROPERTY(bool, OwnsVornFire6)
    VORN_PROPERTY(bool, OwnsVornFire7)
    VORN_PROPERTY(bool, OwnsVornFire8)
    VORN_PROPERTY(bool, OwnsVornFire9)
    VORN_PROPERTY(bool, OwnsVornFire10)
    VORN_PROPERTY(bool, OwnsVornFire11)
    VORN_PROPERTY(bool, OwnsVornFire12)
    VORN_PROPERTY(bool, OwnsCopRed)
    VORN_PROPERTY(bool, OwnsCopBlack)
    VORN_PROPERTY(bool, OwnsCopYellow)
    VORN_PROPERTY(bool, OwnsBigfootWhite)
    VORN_PROPERTY(int, CurrentCar)
    VORN_PROPERTY(int, CurrentWheel)
    VORN_PROPERTY(int, CurrentFire)
    VORN_PROPERTY(int, Cash)
    VORN_PROPERTY(double, PubNubTimeDiff)
    VORN_PROPERTY(int, LastBoxClaimedPubNubTime)
    VORN_PROPERTY(int, CashForWin)
    VORN_PROPERTY(int, BonusesClaimed)
    VORN_PROPERTY(int, NewLevelUp)
    VORN_PROPERTY(int, RaceCost)
    VORN_PROPERTY(int, IAPView)
    VORN_PROPERTY(bool, ShowCoinMenu)
    VORN_PROPERTY(bool, ShowCashMenu)
    VORN_PROPERTY(bool, TruckClicked)
    VORN_PROPERTY(int, ABUserID)
    VORN_PROPERTY(int, MinPlaysForAd)
    VORN_PROPERTY(std::string, LevelLockCache)
    VORN_PROPERTY(std::string, PricingCache)
    VORN_PROPERTY(std::string, IAPViewCache)
    VORN_PROPERTY(int, LastCarBuyTime)
    VORN_PROPERTY(int, LastWheelBuyTime)
    VORN_PROPERTY(int, LastDriverBuyTime)
    VORN_PROPERTY(int, LastFireBuyTime)
    VORN_PROPERTY(int, LastCarBuyItem)
    VORN_PROPERTY(int, LastWheelBuyItem)
    VORN_PROPERTY(int, LastDriverBuyItem)
    VORN_PROPERTY(int, LastFireBuyItem)
    VORN_PROPERTY(int, MyRandomNumberRoom)
    VORN_PROPERTY(bool, RevengeRace)
    VORN_PROPERTY(int, AvailableForRevenge)
    VORN_PROPERTY(bool, ShowShopTutorial)
    VORN_PROPERTY(std::string, SpeedStats)
    VORN_PROPERTY(std::string, AccelStats)
    VORN_PROPERTY(std::string, TractionStats)
    VORN_PROPERTY(std::string, GravityStats)
    VORN_PROPERTY(int, Stingers)
    VORN_PROPERTY(int, Supers)
    VORN_PROPERTY(int, ShopHardSell)
    VORN_PROPERTY(std::string, LastNameRejectedBy)
    VORN_PROPERTY(int, SessionPlays)
    VORN_LIST_PROPERTY(ChatTexts)
    VORN_LIST_PROPERTY(ChatNames)
    VORN_LIST_PROPERTY(RaceChatTexts)
    VORN_LIST_PROPERTY(RaceChatNames)
    VORN_LIST_PROPERTY(ReportedNames)
    VORN_LIST_PROPERTY(ReportedBy)
    VORN_PROPERTY(bool, SendChatToWorld)
    VORN_PROPERTY(bool, IsMod)
    VORN_PROPERTY(int, ChatBanLevel)
    VORN_PROPERTY(int, BanTime)
    // The proofs of the signed moderation reports seen lately, so a replay
    // acts on nothing, after a restart too (ChatModeration::firstSight).
    VORN_PROPERTY(std::string, ModerationProofs)
    VORN_PROPERTY(int, UpgradedXMLEnc)
    VORN_PROPERTY(int, ShareBonuses)

    // The world and post-race chat logs and the received reports.
    void addChatText(const std::string& text, const std::string& name, int ranking, int skin);
    // Adds to the race log without asking a screen to redraw, unlike addChatText.
    void addRaceChatText(const std::string& text, const std::string& name, int ranking, int skin);
    void clearChat();
    void clearRaceChat();
    // race selects the log that index refers to. A negative index gives 0, so a caller may pass a
    // "not found" value of -1.
    int getSkinForChat(int index, bool race) const;
    // Follows the same rules as getSkinForChat and must be given the same index and race flag to
    // describe the same message.
    int getLevelForChat(int index, bool race) const;
    bool shouldIgnore(const std::string& name) const;
    // Passes the report on unchanged, including whether a moderator signed it; the decision on
    // what it leads to is left to the moderation object.
    void addReportedName(const std::string& reported, const std::string& reporter, int value,
                         bool moderatorSigned);
    // Gives out the member itself, so the reference is good for as long as the application object
    // lives and must not be kept beyond that.
    ChatModeration& chatModeration() { return chatModeration_; }
    SaveNotices& saveNotices() { return saveNotices_; }

private:
    // Called from the initialiser of chatModeration_, while this object is still being built. It
    // may therefore only create the callbacks and must not read members that are declared further
    // down.
    ChatModeration::Hooks gameModerationHooks();
    void refreshWorldChatScreen();
    // Called by loadItemsFromFile alone, when the loaded state is empty.
    void applyFirstRunDefaults();
    // Has to come after the first-run defaults, some of which it replaces.
    void forceValuesAtLoad();
    // Has to follow the read of the file, so that no stored selection outside the shop's tables
    // remains.
    void checkIndexRanges();
    void leaveScreensForBackground();

    // Cleared at launch and set by a load, never cleared by one, so it keeps its answer for the
    // rest of the process.
    bool firstRun_ = false;
    // Built from two list properties, which must stay declared above it: members are initialised
    // in the order of declaration, not in the order they are used.
    ChatLog worldChat_{m_ChatTexts, m_ChatNames, "Be respectful. Do not give out any personal info.", true};
    // Has its own pair of lists, so clearing one chat leaves the other as it is.
    ChatLog raceChat_{m_RaceChatTexts, m_RaceChatNames,
                      "Welcome to Post Race Chat! Be respectful. Do not give out any personal info.", false};
    // Receives this object before its constructor body has run. Being declared after the
    // properties and both logs, it can rely on those already existing.
    ChatModeration chatModeration_{*this, gameModerationHooks()};
    // Initialised last, so the constructor of chatModeration_ must not reach it through the
    // application object.
    SaveNotices saveNotices_;
};
