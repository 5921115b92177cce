#pragma once
// The pay configuration in force for this distribution (its values: PayConfig). One JSON object
// per distribution, named after its pay version ("LiBaoBai"):
//   - the shipped copy, resource "Data/PayVersionData/" + name, also kept as the reference copy;
//   - the working copy, a file of the same name in the data directory, encrypted with the
//     record cipher (DesCode), made from the shipped copy on first use and changed only by
//     configuration updates that pass their checks.
// A working copy that is missing, not JSON or wrongly encrypted reads as absent: every offer is.
//
//   const PayJsonData& pay = PayJsonData::Instance();
//   if (pay.GetIsActivedState(PayType::CharactersGift)) ...;
//   for (const auto& item : pay.GetGiftItems(PayType::CoinGift)) record.AddItemNum(item.type, item.count);
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PayConfig.h"
#include "data/SingletonBase.h"

class PayJsonData : public SingletonBase<PayJsonData>, public PayConfig {
    friend class SingletonBase<PayJsonData>;

public:
    /// The shipped configuration of the same distribution (empty when it is missing).
    nlohmann::json originalJsonData = nlohmann::json::object();

    /// Loads the configuration of the record's pay version: the working copy, or on first use the
    /// shipped copy, which then becomes the working copy. Keys that the shipped copy has and the
    /// working copy lacks (added by a later game version) are taken from the shipped copy.
    void RefreshJsonData();
    /// A configuration update from the platform. Accepted only when it is a non-empty JSON object
    /// whose entries are well formed (pay entries and switches are objects of texts, numbers or
    /// switches; "Version" is a text) and that holds "Version"; then every value that differs, at
    /// the top level and one level down, replaces the stored one, and the working copy is saved.
    /// False (logged, nothing changed) otherwise.
    bool UpdateJsonData(std::string_view json);
    /// Writes the working copy; false (the old copy kept) when it cannot be encrypted or written.
    bool SaveData() const;

    /// The configuration a working copy's text holds: the text itself when it is a JSON object,
    /// else its decryption under `password`. None when it is neither.
    static std::optional<nlohmann::json> ReadWorkingCopy(std::string_view text, std::string_view password);
    /// Why an update is refused, or "" when it is acceptable.
    static std::string CheckUpdate(const nlohmann::json& update);

private:
    PayJsonData() { RefreshJsonData(); }
    /// The stored configuration of this distribution: the working copy, else the shipped one. A
    /// damaged working copy is set aside; one this user may not read is left alone.
    std::optional<nlohmann::json> ReadStored(bool& fromWorkingCopy) const;
    /// Whether a working copy stands there that this user may not read (it is never written over).
    bool WorkingCopyLocked() const;
};
