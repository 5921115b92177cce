#pragma once
// The game's native layer on the phone: the activity that hosts the game and the billing
// component. The game calls them by method name; they answer with messages, each a method name
// and one text, addressed to a game object by its name ("PlatformSetting", "GoogleIAP").
//
//   platform::NativePlatform::Get().CallActivity("OnAboutInfo");
//   std::string device = platform::NativePlatform::Get().CallActivityForString("GetPhoneInfoJsonData");
//   platform::NativePlatform::Get().Pay("com.example.coins.1");
//   // ... later, on the main thread: GoogleIAP's OnNativeMessage("JavaCallPaySuccess", "...")
//
// Messages may be posted from any thread (a phone's layer answers from its own threads); they are
// handed to their object on the game's main thread, in the order posted, at the start of a frame.
// The layer reports the window's safe area the same way (NativeSafeArea::Report).
// The desktop layer is DesktopNativePlatform; NativeAndroid.md says how a phone's fills the same
// interface.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NativePlatform {
public:
    virtual ~NativePlatform() = default;

    /// A call of the activity without a result: "OnExitGame", "OnMoreGame", "OnAboutInfo", and the
    /// level notices "StartLevel", "FinishLevel", "FailLevel" with the level number as `arg`.
    /// Unknown methods are logged and ignored.
    virtual void CallActivity(std::string_view method, std::string_view arg = {}) = 0;
    /// A call of the activity that returns a text: "GetPhoneInfoJsonData" (a JSON object
    /// describing the device). "" for unknown methods.
    virtual std::string CallActivityForString(std::string_view method) = 0;

    // The billing component. Each purchase is answered on "GoogleIAP" with JavaCallPaySuccess,
    // JavaCallPayFailed or JavaCallPayCanceled (a message text), and a consumed purchase with
    // JavaCallConsumePurchase.
    /// The component's static test call ("TestFun").
    virtual void TestFun() = 0;
    /// Connects the store with the products the game sells.
    virtual void InitIAP(const std::vector<std::string>& productIds, bool debugBuild) = 0;
    virtual void Pay(std::string_view productId) = 0;
    /// Asks for purchases not yet consumed (answered like Pay).
    virtual void QueryPurchases() = 0;
    /// The goods of a paid purchase are granted and saved: the store may consume it (answered
    /// with JavaCallConsumePurchase). Until then the store keeps answering it on QueryPurchases.
    virtual void ConsumePurchase(std::string_view purchaseToken) = 0;
    /// Whether the store holds a paid purchase of `productId` under this token that is not yet
    /// consumed: a success naming anything else did not come from the store.
    virtual bool IsPurchaseOwned(std::string_view purchaseToken, std::string_view productId) = 0;

    /// The object `objectName` now exists and takes messages (the game tells the layer when its
    /// settings object and its store object start; the desktop layer then sends what a phone's
    /// sends at start-up).
    virtual void OnReceiverReady(std::string_view /*objectName*/) {}

    /// The layer of this build (the desktop one until another is set).
    static NativePlatform& Get();
    static void Set(std::unique_ptr<NativePlatform> layer);
};

/// A component that takes the layer's messages sent to its object's name.
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    /// False when `method` is not one this receiver knows (the message is then logged as unknown).
    virtual bool OnNativeMessage(std::string_view method, std::string_view arg) = 0;
};

/// The window's insets as the phone reports them: pixels of the drawable at each edge that the
/// system covers (the camera's cut-out, rounded corners, the status bar, the gesture or home
/// bar). The HUD and the boxes keep inside the rest; backgrounds and the race fill the window.
struct SafeAreaInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class NativeSafeArea {
public:
    /// The layer reports the insets at start and whenever they change (the phone turned, a bar
    /// shown or hidden). Safe from any thread; negative values read as 0.
    static void Report(SafeAreaInsets insets);
    /// The insets last reported, when they changed since the last call (main thread: the window
    /// takes them with its events, before each frame).
    static bool TakeChange(SafeAreaInsets& out);
};

class NativeMessages {
public:
    /// Longest text a message may carry; a longer one is refused (logged) and dropped.
    static constexpr size_t kMaxArgumentBytes = 256 * 1024;
    /// Messages waiting beyond this are refused (the oldest stay).
    static constexpr size_t kMaxPending = 1024;

    /// Queues a message for the object named `objectName`. Safe from any thread. False when it
    /// was refused.
    static bool Post(std::string objectName, std::string method, std::string arg);
    /// Hands every waiting message to its object (main thread; the loop calls it before each
    /// frame). A message for an object that does not exist, or that no receiver on it knows, is
    /// logged and dropped. Returns the number delivered.
    static int Deliver();
    static size_t pendingCount();
    /// Drops every waiting message.
    static void Clear();
    /// How a text that came from the layer reads in the log: at most `max` bytes, control
    /// characters shown as "?".
    static std::string ForLog(std::string_view text, size_t max = 80);
};

}  // namespace platform
