package org.vornrace;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** Test stand-in for the host activity: records every host call with its arguments. */
public class VornActivity {
    static {
        System.loadLibrary("vornjnitest");
    }

    private static final List<String> calls = new ArrayList<>();

    public static boolean loggedIn;
    public static String uuid;
    public static double serverTime;
    /** When set, every host method throws after recording its call. */
    public static boolean throwFromHost;

    public static int callCount() {
        return calls.size();
    }

    public static String callAt(int index) {
        return calls.get(index);
    }

    /** The last text handed over either way, held weakly to see that native code released it. */
    private static WeakReference<String> lastText = new WeakReference<>(null);

    public static boolean lastTextReleased() {
        for (int i = 0; i < 10 && lastText.get() != null; ++i) {
            System.gc();
        }
        return lastText.get() == null;
    }

    public static void clearCalls() {
        calls.clear();
    }

    /**
     * When set, the activity also answers as a phone's services would for a whole run: the live
     * service echoes every message to its subscribers (the sender included) and confirms joins,
     * the matchmaking timers fire after their delay, and the name dialog is answered with
     * {@link #nickname}. Answers arrive through {@link #advance}, as the next frames' callbacks.
     */
    public static boolean answersAsPhone;
    public static String nickname = "Ann";

    private static final class Answer {
        final double due;
        final Runnable callback;

        Answer(double due, Runnable callback) {
            this.due = due;
            this.callback = callback;
        }
    }

    private static double clock;
    private static final Set<String> channels = new HashSet<>();
    private static final List<Answer> answers = new ArrayList<>();

    private static void answerAfter(double seconds, Runnable callback) {
        if (answersAsPhone) answers.add(new Answer(clock + seconds, callback));
    }

    /** Moves the activity's clock on and delivers, in order, every answer due by then. */
    public static void advance(double seconds) {
        clock += seconds;
        List<Answer> due = new ArrayList<>();
        answers.removeIf(answer -> answer.due <= clock && due.add(answer));
        for (Answer answer : due) answer.callback.run();
    }

    /** The renderer got its drawing surface. */
    public static void surfaceCreated(int width, int height) {
        new VornActivity().nativeInit(width, height);
    }

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (args[i] instanceof String) lastText = new WeakReference<>((String) args[i]);
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
        if (throwFromHost) throw new IllegalStateException("host failure in " + method);
    }

    public static void showMessageBoxRateGame(boolean flag) {
        record("showMessageBoxRateGame", flag);
    }

    public static void purchaseItem(int pack, boolean flag) {
        record("purchaseItem", pack, flag);
    }

    public static void checkinHeyZap() {
        record("checkinHeyZap");
    }

    public static void showTapjoy() {
        record("showTapjoy");
    }

    public static void showTapjoyFeatured() {
        record("showTapjoyFeatured");
    }

    public static void openURL(String address) {
        record("openURL", address);
    }

    public static void submitAchievement(String achievement) {
        record("submitAchievement", achievement);
    }

    public static void reportScore(int score, int board) {
        record("reportScore", score, board);
    }

    public static void showEnterName() {
        record("showEnterName");
        answerAfter(0, () -> nativeSetGameCenterName(nickname, false));
    }

    public static void showEnterText() {
        record("showEnterText");
    }

    public static void showLeaderboard() {
        record("showLeaderboard");
    }

    public static void showAchievements() {
        record("showAchievements");
    }

    public static void share(String text) {
        record("share", text);
    }

    public static void logEvent(String name) {
        record("logEvent", name);
    }

    public static void logEvent(String name, String key, String value) {
        record("logEvent", name, key, value);
    }

    public static void challengeFriendsScore(int score, String text) {
        record("challengeFriendsScore", score, text);
    }

    public static void challengeFriendsTrick(String trick, int score, String text) {
        record("challengeFriendsTrick", trick, score, text);
    }

    public static boolean fbIsLoggedIn() {
        record("fbIsLoggedIn");
        return loggedIn;
    }

    public static void fbLogout() {
        record("fbLogout");
    }

    public static void fbLoginOnly() {
        record("fbLoginOnly");
    }

    public static void fbLoginLike() {
        record("fbLoginLike");
    }

    public static void fbGetFriends() {
        record("fbGetFriends");
    }

    public static void postToWall(String text, int a, int b) {
        record("postToWall", text, a, b);
    }

    public static void setupABTesting() {
        record("setupABTesting");
    }

    public static void liveRandSendTimer(double seconds, boolean complete) {
        record("liveRandSendTimer", seconds, complete);
        answerAfter(seconds, complete ? VornActivity::nativeCallRandComplete : VornActivity::nativeCallRandSend);
    }

    /** No player alias on this phone: the game asks for a name. */
    public static void liveGetGameCenterName() {
        record("liveGetGameCenterName");
        answerAfter(0, () -> nativeSetGameCenterName("", false));
    }

    public static String liveGetUUID() {
        record("liveGetUUID");
        lastText = new WeakReference<>(uuid);
        return uuid;
    }

    public static void livePublish(String message, String channel) {
        record("livePublish", message, channel);
        if (channels.contains(channel)) answerAfter(0, () -> nativeLiveData(message, channel));
    }

    public static void liveJoinChannel(String channel) {
        record("liveJoinChannel", channel);
        if (answersAsPhone) channels.add(channel);
        answerAfter(0, () -> nativeConnectedToChannel(channel));
    }

    public static void liveLeaveChannel(String channel) {
        record("liveLeaveChannel", channel);
        channels.remove(channel);
    }

    public static double liveCheckTime() {
        record("liveCheckTime");
        return serverTime;
    }

    public static void showLeaderboardLive() {
        record("showLeaderboardLive");
    }

    public static void showReport(String nickname) {
        record("showReport", nickname);
    }

    public static void showGameInvite(String name, String idOrRoom, boolean isRevenge) {
        record("showGameInvite", name, idOrRoom, isRevenge);
    }

    public static void inviteFriends(String friendId) {
        record("inviteFriends", friendId);
    }

    public native void nativeInit(int width, int height);
    public static native void nativeCallRandSend();
    public static native void nativeCallRandComplete();
    public static native void nativeLiveData(String message, String channel);
    public static native void nativeConnectedToChannel(String channel);
    public static native void nativeSetGameCenterName(String name, boolean flag);
    public static native void nativeSetChatText(String text);
    public static native void nativeGiveCrystals(int amount, boolean isPurchase);
    public static native void nativeTapPoints(int total);
    public static native boolean nativeFacebookLoggedIn();
    public static native void nativeSetMatch(String name, String id, int scoreB, int scoreA, String text);
    public static native void nativeSubmitRace(String name, String id, String textA, String textB, int raceId, float valueC, float valueB);
    public static native void nativeFriendResult(int count, String[] ids, String[] names);
    public static native void nativeReport();
    public static native void nativeAcceptInvite(boolean isRevenge, String id);
    public static native void nativeIgnoreInvite(boolean isRevenge, String id);
    public static native void nativeSetFBNameAndID(String nickname, String id, String fullName);
    public static native void nativeABBotPercent(double share);
    public static native void nativeABMinPlaysForAd(int count);
    public static native void nativeABRaceCostWin(String values);
    public static native void nativeABShopPricing(String values);
    public static native void nativeABLevelLocking(String values);
    public static native int nativeABGetUserID();
    public static native void nativeABSetUserID(int id);
    public static native void nativeABLoadCache();
}
