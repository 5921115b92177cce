#pragma once
// The store bridge: the pay entries' product ids, and the purchases handed to the platform's
// billing component, whose answers come back as messages to the object "GoogleIAP".
#include <string>
#include <vector>

class GoogleIAP {
public:
    /// The store product id of a pay entry, "" for an entry the store does not sell.
    static std::string GetProductId(int payIndex);
    /// The pay entry of a product id, 0 for none.
    static int GetPayIndex(const std::string& productId);
    /// The products handed to the store at start-up, in the store's order.
    static std::vector<std::string> ProductIds();
};
