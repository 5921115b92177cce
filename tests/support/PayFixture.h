#pragma once
// A fresh player record (RecordTest) and a pay configuration read afresh from it: the shipped
// configuration of the record's distribution becomes the working copy in the test's directory.
#include "services/PayJsonData.h"
#include "support/RecordFixture.h"

namespace kr_test {

class PayTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        PayJsonData::ResetInstance();
    }
    void TearDown() override {
        PayJsonData::ResetInstance();
        RecordTest::TearDown();
    }
};

}  // namespace kr_test
