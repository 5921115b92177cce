// The native platform layer: messages handed to their object on the main thread in the order
// posted (from any thread), the safe area the layer reports, what the desktop layer does for each
// activity call, and its billing reaching the store that answers on "GoogleIAP".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/SimulatedPhone.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using platform::DesktopNativePlatform;
using platform::NativeMessages;

/// What a receiving object heard, and on which thread.
class Listener final : public engine::Component, public platform::NativeMessageReceiver {
public:
    // One "method=arg" entry for each message accepted, in the order of arrival, so one comparison
    // checks names, arguments and order.
    std::vector<std::string> heard;
    bool offMainThread = false;
    // Set when the component is created. Tests create their listeners on the thread that also runs
    // the frames, so this is the thread on which messages must arrive.
    std::thread::id mainThread = std::this_thread::get_id();
    bool OnNativeMessage(std::string_view method, std::string_view arg) override {
        // Returning false tells the caller that the method is not known here. Nothing is recorded,
        // so a refused message never shows up in `heard`.
        if (method == "Unknown") return false;
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        heard.push_back(std::string(method) + "=" + std::string(arg));
        return true;
    }
};

class NativePlatformTest : public kr_test::EngineTest {
protected:
    // The message queue and the data path are static and outlive a test. One test leaves the queue
    // full, and another points the path at a temporary folder that is gone by now; both must be
    // reset before the next test.
    void TearDown() override {
        NativeMessages::Clear();
        engine::Application::persistentDataPath.clear();
        EngineTest::TearDown();
    }
    // Messages are addressed by object name, so `name` must equal the first argument of Post.
    Listener& Receiver(const char* name) {
        return *engine::GameObject::Create(name)->AddComponent<Listener>();
    }
    // Runs one engine frame of a thirtieth of a second; queued messages are handed over during it.
    static void Frame() { engine::Engine::Frame(1.0f / 30.0f); }
};

TEST_F(NativePlatformTest, MessagesFromAnyThreadArriveOnTheMainThreadInOrder) {
    Listener& iap = Receiver("GoogleIAP");
    std::thread layer([] {
        for (int i = 0; i < 200; ++i)
            NativeMessages::Post("GoogleIAP", "JavaCallPayFailed", std::to_string(i));
    });
    // Joined before the first check, so all 200 messages are queued by then and an empty list
    // proves that posting alone delivers nothing.
    layer.join();
    EXPECT_TRUE(iap.heard.empty()) << "nothing is handed over outside the frame";
    Frame();
    ASSERT_EQ(iap.heard.size(), 200u);
    // A single frame empties the whole queue, in order: entry 0 is "JavaCallPayFailed=0" and entry
    // 199 ends in 199.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(iap.heard[static_cast<size_t>(i)], "JavaCallPayFailed=" + std::to_string(i));
    EXPECT_FALSE(iap.offMainThread);
}

TEST_F(NativePlatformTest, TheSafeAreaReportedFromAnyThreadIsTakenOnceItChanges) {
    using platform::NativeSafeArea;
    using platform::SafeAreaInsets;
    SafeAreaInsets taken;
    // Takes whatever change an earlier test may have left in the static state. The result does not
    // matter; from here on only new reports count.
    NativeSafeArea::TakeChange(taken);
    // The phone turns twice before the next frame: the newest insets count, negatives read as 0.
    std::thread layer([] {
        // Replaced by the next report before anyone takes it, so it must never be seen.
        NativeSafeArea::Report({110, 60, 0, 0});
        NativeSafeArea::Report({0, 40, 110, -5});
    });
    layer.join();
    ASSERT_TRUE(NativeSafeArea::TakeChange(taken));
    // The -5 of the second report has become 0, and nothing of the first is mixed in.
    EXPECT_EQ(taken, (SafeAreaInsets{0, 40, 110, 0}));
    EXPECT_FALSE(NativeSafeArea::TakeChange(taken)) << "taken once";
    // A report is compared with the insets in force, so repeating them raises no new change.
    NativeSafeArea::Report({0, 40, 110, 0});
    EXPECT_FALSE(NativeSafeArea::TakeChange(taken)) << "the same insets again are no change";
    // All zeros is a real report too: it differs from the insets last taken and has to come
    // through, as when a cutout is no longer in the way.
    NativeSafeArea::Report({});
    ASSERT_TRUE(NativeSafeArea::TakeChange(taken));
    EXPECT_EQ(taken, SafeAreaInsets{});
}

TEST_F(NativePlatformTest, TheDesktopSimulatesPhonesOfEveryShapeAndReadsInsets) {
    for (const platform::SimulatedPhone& p : platform::SimulatedPhones()) {
        SCOPED_TRACE(p.shape);
        // The window has the shape's aspect ("9:19.5" is 720 x 1560).
        const std::string shape = p.shape;
        // The text on each side of the colon is read as a float, because a side may have a
        // fraction, as in "9:19.5".
        const float a = std::stof(shape.substr(0, shape.find(':'))),
                    b = std::stof(shape.substr(shape.find(':') + 1));
        // The tolerance leaves room for sizes rounded to whole pixels.
        EXPECT_NEAR(static_cast<float>(p.width) / static_cast<float>(p.height), a / b, 0.01f);
        // The shorter side is 720 whichever way round the shape is given.
        EXPECT_EQ(std::min(p.width, p.height), 720);
        const platform::SafeAreaInsets& in = p.insets;
        EXPECT_GT(in.top + in.bottom + in.left + in.right, 0);
        EXPECT_EQ(platform::FindSimulatedPhone(p.shape)->width, p.width);
    }
    EXPECT_FALSE(platform::FindSimulatedPhone("4:3"));
    EXPECT_EQ(platform::ParseSafeAreaInsets("110,60,0,0"), (platform::SafeAreaInsets{110, 60, 0, 0}));
    // The whole text must be four plain whole numbers split by commas. Refused are a missing
    // number, a trailing comma, another separator, signs, blanks at either end, letters, and a
    // number too large for a 32-bit int.
    for (const char* bad : {"", "110,60,0", "110,60,0,0,", "110;60;0;0", "-1,0,0,0", "+1,0,0,0", " 1,0,0,0",
                            "1,0,0,0 ", "a,b,c,d", "99999999999,0,0,0"})
        EXPECT_FALSE(platform::ParseSafeAreaInsets(bad)) << "\"" << bad << "\"";
}

TEST_F(NativePlatformTest, MessagesNoOneTakesAreDroppedAndFloodsRefused) {
    Listener& settings = Receiver("PlatformSetting");
    kr_test::LogCapture log;
    // Three messages, of which one arrives: the first has no object to go to, the second reaches a
    // listener that returns false, and the third is taken. Deliver() counts only the last.
    NativeMessages::Post("Nobody", "SetShowMoreGame", "true");
    NativeMessages::Post("PlatformSetting", "Unknown", "x");
    NativeMessages::Post("PlatformSetting", "SetShowMoreGame", "true");
    EXPECT_EQ(NativeMessages::Deliver(), 1);
    EXPECT_TRUE(log.Contains("no object of that name"));
    EXPECT_TRUE(log.Contains("does not know it"));
    EXPECT_EQ(settings.heard, std::vector<std::string>{"SetShowMoreGame=true"});

    // One byte over the limit. It is refused when posted and takes no place in the queue, since
    // the loop below still fits in the full kMaxPending messages.
    EXPECT_FALSE(NativeMessages::Post("PlatformSetting", "UpdatePayVersionData",
                                      std::string(NativeMessages::kMaxArgumentBytes + 1, 'x')));
    for (size_t i = 0; i < NativeMessages::kMaxPending; ++i)
        ASSERT_TRUE(NativeMessages::Post("PlatformSetting", "SetShowMoreGame", "false"));
    // A full queue refuses the newcomer and keeps what it holds, so the count stays at the limit.
    EXPECT_FALSE(NativeMessages::Post("PlatformSetting", "SetShowMoreGame", "false"));
    EXPECT_EQ(NativeMessages::pendingCount(), NativeMessages::kMaxPending);
}

TEST_F(NativePlatformTest, TheDesktopActivityQuitsOpensTheAboutPageAndLogsLevels) {
    kr_test::TempDir dir;
    // The analytics log lies in this folder, so the path has to be set before the first level call
    // writes to it.
    engine::Application::persistentDataPath = dir.root();
    engine::PlayerPrefs::DeleteAll();
    std::vector<bool> abouts;
    bool quit = false;
    // The first argument is the start messages, left at their defaults; the second holds the hooks
    // for quitting and for the about page.
    DesktopNativePlatform layer({},
                                {[&] { quit = true; }, [&](bool moreGames) { abouts.push_back(moreGames); }});
    layer.CallActivity("OnAboutInfo");
    layer.CallActivity("OnMoreGame");
    // Both calls use the same hook, and the flag tells them apart: false for the about page, true
    // for more games.
    EXPECT_EQ(abouts, (std::vector<bool>{false, true}));
    layer.CallActivity("OnExitGame");
    EXPECT_TRUE(quit);
    // Built without hooks, so its exit call has to go to the engine itself.
    DesktopNativePlatform plain;
    plain.CallActivity("OnExitGame");
    EXPECT_TRUE(engine::Engine::quitRequested()) << "without a hook the engine quits";

    layer.CallActivity("StartLevel", "12");
    layer.CallActivity("FailLevel", "12");
    layer.CallActivity("FinishLevel", "13");
    kr_test::LogCapture log;
    layer.CallActivity("NoSuchCall");
    EXPECT_TRUE(log.Contains("has no call NoSuchCall"));
    std::ifstream in(platform::AnalyticsLog::Path());
    std::vector<std::string> levels;
    // The log holds one JSON object to a line. Only those of kind "level" are kept, and name and
    // level are joined, as in "StartLevel12".
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e.value("kind", "") == "level")
            levels.push_back(e["name"].get<std::string>() + e["fields"]["level"].get<std::string>());
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"StartLevel12", "FailLevel12", "FinishLevel13"}));
}

TEST_F(NativePlatformTest, ThePhoneInfoDescribesThisMachineWithoutNamingIt) {
    DesktopNativePlatform layer;
    const std::string text = layer.CallActivityForString("GetPhoneInfoJsonData");
    const auto info = nlohmann::json::parse(text);
    ASSERT_TRUE(info.is_object());
    EXPECT_EQ(info["platform"], "Linux");
    EXPECT_GT(info["cpuCount"].get<int>(), 0);
    EXPECT_GT(info["systemMemoryMB"].get<int>(), 0);
    EXPECT_FALSE(info["os"].get<std::string>().empty());
    EXPECT_TRUE(info.contains("appVersion"));
    std::ifstream id("/etc/machine-id");
    std::string machineId;
    // Skipped where the machine has no id or an empty one: searching for an empty string finds a
    // match at position 0, which would fail the check for no reason.
    if (id && std::getline(id, machineId) && !machineId.empty()) {
        EXPECT_EQ(text.find(machineId), std::string::npos) << "the machine's id stays private";
    }
    // A call that is not known gives an empty string.
    EXPECT_EQ(layer.CallActivityForString("NoSuchCall"), "");
}

TEST_F(NativePlatformTest, BillingReachesTheStoreWhichAnswersOnGoogleIAP) {
    // A store that answers by posting messages, so its answers arrive in the next frame and not
    // inside the call.
    struct Store final : platform::DesktopStore {
        std::vector<std::string> products;
        void InitIAP(const std::vector<std::string>& ids, bool) override { products = ids; }
        void Pay(const std::string& id) override {
            NativeMessages::Post("GoogleIAP", id == "coins" ? "JavaCallPaySuccess" : "JavaCallPayCanceled",
                                 id);
        }
        void QueryPurchases() override {
            NativeMessages::Post("GoogleIAP", "JavaCallConsumePurchase", "none");
        }
        void ConsumePurchase(const std::string&) override {}
        bool IsOwned(const std::string&, const std::string&) const override { return false; }
    };
    Listener& iap = Receiver("GoogleIAP");
    DesktopNativePlatform layer;
    kr_test::LogCapture log;
    layer.Pay("coins");
    Frame();
    EXPECT_TRUE(iap.heard.empty()) << "with no store a purchase stays unanswered";
    EXPECT_TRUE(log.Contains("stays unanswered"));

    auto store = std::make_unique<Store>();
    // Kept because the layer takes ownership below; it stays usable as long as the layer holds
    // this store.
    Store* s = store.get();
    layer.SetStore(std::move(store));
    layer.InitIAP({"coins", "gems"}, true);
    EXPECT_EQ(s->products, (std::vector<std::string>{"coins", "gems"}));
    layer.Pay("coins");
    layer.Pay("gems");
    layer.QueryPurchases();
    Frame();
    // Three answers in the order of the calls. The earlier purchase, made without a store, is not
    // answered late.
    EXPECT_EQ(iap.heard, (std::vector<std::string>{"JavaCallPaySuccess=coins", "JavaCallPayCanceled=gems",
                                                   "JavaCallConsumePurchase=none"}));
}

TEST_F(NativePlatformTest, AtStartTheDesktopLayerSendsItsDistribution) {
    Listener& settings = Receiver("PlatformSetting");
    DesktopNativePlatform::StartMessages start;
    start.payVersionType = 3;
    start.extra.push_back({"PlatformSetting", "SetTelephoneNumber", "12345"});
    // Meant for another object, so it must not turn up in what "PlatformSetting" hears.
    start.extra.push_back({"GoogleIAP", "JavaCallPayFailed", "later"});
    DesktopNativePlatform layer(start, {});
    // The start messages are sent when their receiver reports ready, not when the layer is built,
    // and they arrive in the next frame.
    layer.OnReceiverReady("PlatformSetting");
    Frame();
    // The layer's own settings come first in a fixed order, then the extra message for this
    // receiver. Only the pay version was set here; the other values are defaults.
    EXPECT_EQ(settings.heard,
              (std::vector<std::string>{"SetPlatformType=0", "SetChannelType=1", "SetPayVersionType=3",
                                        "SetShowMoreGame=false", "SetShowAboutInfo=true",
                                        "SetTelephoneNumber=12345"}));
}

}  // namespace
