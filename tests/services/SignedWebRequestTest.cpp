#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "services/CSignedWebRequest.h"
#include "support/WorldFixture.h"

namespace {

class SignedWebRequestTest : public testing_support::WorldFixture {};

TEST_F(SignedWebRequestTest, SetIdentityKeepsTheAccountAndBothValueTexts) {
    auto* service = engine::GameObject::Create("hub")->AddComponent<CSignedWebRequest>();
    service->SetIdentity("player01", 12345);
    EXPECT_EQ(service->accountParam(), "player01");
    EXPECT_EQ(service->valueHundredsText(), "123");
    EXPECT_EQ(service->valueText(), "12345");
    service->SetIdentity("p2", 99);
    EXPECT_EQ(service->valueHundredsText(), "0");
    EXPECT_EQ(service->valueText(), "99");
    service->SetIdentity("", 65535);
    EXPECT_EQ(service->accountParam(), "");
    EXPECT_EQ(service->valueHundredsText(), "655");
}

TEST(SignedWebRequest, Md5HexIsUpperCaseOverTheUtf8Bytes) {
    EXPECT_EQ(CSignedWebRequest::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CSignedWebRequest::Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Chinese text is digested as UTF-8, not as code-page bytes.
    EXPECT_EQ(CSignedWebRequest::Md5Hex("中文"), "A7BAC2239FCDCB3A067903D8077C4A07");
}

}  // namespace
