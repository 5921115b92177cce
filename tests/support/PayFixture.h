#pragma once
// A fresh player record (RecordTest) and a pay configuration read afresh from it: the shipped
// configuration of the record's distribution becomes the working copy in the test's directory.
#include "services/PayJsonData.h"
#include "support/RecordFixture.h"

namespace kr_test {

/// The pay configuration is one of the singletons that every test starts without
/// (support/GameState.h): its first use reads it from the test's record.
class PayTest : public RecordTest {};

}  // namespace kr_test
