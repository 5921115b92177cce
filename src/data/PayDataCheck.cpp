/*
 * Gathers faults from the shipped pay configurations, the pay table and the shop table into one
 * list instead of stopping at the first. CheckPayData parses one configuration per distribution,
 * then runs the two table checks, which share a Faults collector. The shop check also takes the
 * parsed configurations, so they must be loaded before it runs. Reads that may throw go through
 * Faults::Try, which turns the error into an entry of the list.
 */
#include "data/PayDataCheck.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

#include "data/ConvertTool.h"
#include "data/PayConfig.h"
#include "data/PayData.h"
#include "data/PayProducts.h"
#include "data/ShopData.h"
#include "engine/Resources.h"

namespace {

/// The distributions a build can be made for (the pay versions).
constexpr const char* kDistributions[] = {"LiBaoBai",     "LiBaoHei",       "ShenHe",   "ChangWan",
                                          "XiaoMiShenHe", "XiaoMiTuiGuang", "GuangDian"};

// Entries stay in the order they were found. An empty row or column marks a fault of the whole
// file or row.
struct Faults {
    std::vector<DataCheck::Fault> list;
    void Add(std::string file, std::string row, std::string column, std::string what) {
        list.push_back({std::move(file), std::move(row), std::move(column), std::move(what)});
    }
    /// Runs `read`; an error it throws becomes a fault.
    template <typename Read>
    bool Try(const std::string& file, const std::string& row, const std::string& column, Read&& read) {
        // True means `read` ran to its end, so a variable it assigns may be used; after false that
        // variable still holds its initial value. Only exceptions derived from std::exception are
        // caught.
        try {
            read();
            return true;
        } catch (const std::exception& e) {
            Add(file, row, column, e.what());
            return false;
        }
    }
};

// Walks the PayType names, not the table's rows, so a row whose id matches no entry goes
// unreported.
void CheckPayTable(Faults& f, const PayData& pay) {
    for (const auto& member : kPayTypeNames.members) {
        // (Named copies, not a structured binding: clang does not let lambdas capture those.)
        const PayType t = member.first;
        const auto& name = member.second;
        const std::string row = std::to_string(static_cast<int>(t));
        if (!pay.HasCell("PayType", row)) {
            f.Add(pay.FileName, row, "", "no row for the pay entry " + std::string(name));
            continue;
        }
        if (pay.GetPayTypeStr(t) != name) f.Add(pay.FileName, row, "PayType", "must be " + std::string(name));
        f.Try(pay.FileName, row, "PayCode", [&] { pay.GetPayCode(t); });
        float cost = 0.0f;
        if (f.Try(pay.FileName, row, "Cost", [&] { cost = pay.GetCost(t); })) {
            if (cost < 0.0f) f.Add(pay.FileName, row, "Cost", "must not be below 0");
            // A cost of 0 passes for an entry without a product id, such as Reborn. A negative
            // cost on a sold entry yields two faults, this one and the one above.
            if (!PayProducts::ProductId(static_cast<int>(t)).empty() && cost <= 0.0f)
                f.Add(pay.FileName, row, "Cost", "an entry the store sells needs a price above 0");
        }
        if (pay.GetPayBtName(t).empty()) f.Add(pay.FileName, row, "BuyBtName", "is empty");
    }
}

void CheckShopTable(Faults& f, const ShopData& shop, const std::vector<nlohmann::json>& configs) {
    for (const std::string& row : shop.RowIds()) {
        int id = 0;
        if (!f.Try(shop.FileName, row, "Id", [&] { id = ConvertTool::ParseInt(row); })) continue;
        PayType t{};
        ItemType kind{};
        // Both cells are read before the row is given up, so one pass can report a bad type and a
        // bad kind together.
        const bool typed = f.Try(shop.FileName, row, "PayJsonType", [&] { t = shop.GetPayJsonType(id); });
        const bool kinded = f.Try(shop.FileName, row, "ItemType", [&] { kind = shop.GetItemType(id); });
        if (shop.GetIconName(id).empty()) f.Add(shop.FileName, row, "IconName", "is empty");
        if (shop.GetGiftIcon(id).empty()) f.Add(shop.FileName, row, "GiftIcon", "is empty");
        // Without both values, t or kind would still be zero and the comparisons below would blame
        // the wrong entry.
        if (!typed || !kinded) continue;
        if (PayProducts::ProductId(static_cast<int>(t)).empty())
            f.Add(shop.FileName, row, "PayJsonType", "the store does not sell this entry");
        // The slot shows one count of its kind, and a purchase grants the entry's goods: they must
        // be that one item.
        const std::string name(PayTypeName(t));
        for (size_t i = 0; i < configs.size(); ++i) {
            const auto entry = configs[i].find(name);
            // Skipped here because an absent entry is for PayConfig::CheckConfiguration to report.
            if (entry == configs[i].end() || !entry->is_object()) continue;
            const std::string content = entry->value("Content", std::string());
            std::optional<std::vector<std::string>> items;
            f.Try(shop.FileName, row, "PayJsonType",
                  [&] { items = ConvertTool::StringToAnyTypeArray<std::string>(content, '|'); });
            // The "*" in the prefix keeps kind numbers apart: for kind 1, "1*500" matches but
            // "11*500" does not. "1*500|2*3" splits into two items and fails on size.
            if (!items || items->size() != 1 ||
                !(*items)[0].starts_with(std::to_string(static_cast<int>(kind)) + "*"))
                f.Add(shop.FileName, row, "ItemType",
                      std::string("the goods of ") + name + " in " + kDistributions[i] +
                          " are not one item of this kind");
        }
    }
}

}  // namespace

std::vector<DataCheck::Fault> CheckPayData() {
    Faults f;
    std::vector<nlohmann::json> configs;
    for (const char* name : kDistributions) {
        const std::string path = PayConfig::ResourcePath(name);
        auto text = engine::Resources::LoadText(path);
        // With exceptions turned off, malformed text gives a discarded value, which the branch
        // below reports.
        nlohmann::json config = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!text) {
            f.Add(path, "", "", "the pay configuration is missing");
        } else if (config.is_discarded() || !config.is_object()) {
            f.Add(path, "", "", "is not a JSON object");
        } else {
            for (const std::string& what : PayConfig::CheckConfiguration(config))
                f.Add(path, "", "", what);
        }
        // Pushed even when loading failed, since CheckShopTable pairs configs[i] with
        // kDistributions[i]; skipping one would put later faults under the wrong distribution's
        // name.
        configs.push_back(config.is_object() ? config : nlohmann::json::object());
    }
    PayData::ResetInstance();
    ShopData::ResetInstance();
    // Instance() is called inside the lambda, so an error while getting the table becomes a fault
    // too. An error that escapes the inner checks ends only this table's pass: faults already
    // added stay, and the shop table is still checked.
    f.Try("Data/PayData", "", "", [&] { CheckPayTable(f, PayData::Instance()); });
    f.Try("Data/ShopData", "", "", [&] { CheckShopTable(f, ShopData::Instance(), configs); });
    return f.list;
}
