#pragma once
// A native layer for tests: it notes every call the game makes and sends nothing by itself
// (tests post the layer's messages with NativeMessages::Post).
#include <string>
#include <vector>

#include "platform/NativePlatform.h"

namespace kr_test {

class RecordingNativePlatform final : public platform::NativePlatform {
public:
    /// "Method(arg)" per call, in order.
    std::vector<std::string> calls;
    std::string phoneInfo = "{}";

    void CallActivity(std::string_view method, std::string_view arg) override { Note(method, arg); }
    std::string CallActivityForString(std::string_view method) override {
        Note(method, {});
        return phoneInfo;
    }
    void TestFun() override { Note("TestFun", {}); }
    void InitIAP(const std::vector<std::string>& ids, bool debug) override {
        Note("InitIAP", std::to_string(ids.size()) + (debug ? ",debug" : ""));
    }
    void Pay(std::string_view productId) override { Note("Pay", productId); }
    void QueryPurchases() override { Note("QueryPurchases", {}); }
    void ConsumePurchase(std::string_view token) override { Note("ConsumePurchase", token); }
    bool IsPurchaseOwned(std::string_view, std::string_view) override { return false; }

private:
    void Note(std::string_view method, std::string_view arg) {
        calls.push_back(std::string(method) + "(" + std::string(arg) + ")");
    }
};

}  // namespace kr_test
