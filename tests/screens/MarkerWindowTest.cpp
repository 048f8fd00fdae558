// The hub's marker window: a show loads the prefab at the position in front
// (z -54) with its frames playing, a second show closes it, and a hide with
// nothing loaded changes nothing.

#include <gtest/gtest.h>

#include "features/FeatureFixture.h"
#include "screens/hints/CMarkerWindow.h"
#include "services/CCommonUtil.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CWindowHost.h"

namespace {

class MarkerWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        marker = CMarkerWindow::Find();
        ASSERT_NE(marker, nullptr);
    }
    CMarkerWindow* marker = nullptr;
};

TEST_F(MarkerWindowTest, AShowPlacesTheMarkerInFrontAndASecondShowClosesIt) {
    marker->Hide();  // nothing loaded: nothing to close
    EXPECT_EQ(marker->GetRoot(), nullptr);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);

    marker->Open(true, 40.0f, -30.0f, 5.0f);
    engine::GameObject* root = marker->GetRoot();
    ASSERT_NE(root, nullptr) << testing::PrintToString(Lines());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->transform()->localPosition(), engine::Vector3(40.0f, -30.0f, CMarkerWindow::kDepth));
    engine::GameObject* anim = CCommonUtil::FindChild(root, CMarkerWindow::kAnimChildName);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetComponent<CSpriteFrameAnim>(), nullptr);
    EXPECT_EQ(anim->GetComponent<CSpriteFrameAnim>()->GetFramesPerSecond(), CMarkerWindow::kFramesPerSecond);
    EXPECT_TRUE(marker->GetShown());

    marker->Open(true, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(marker->GetRoot(), nullptr);
    Frame();
    marker->Open(true, 1.0f, 2.0f, 3.0f);  // and the next show loads it again
    ASSERT_NE(marker->GetRoot(), nullptr);
    marker->Hide();
    EXPECT_EQ(marker->GetRoot(), nullptr);
    EXPECT_FALSE(marker->GetShown());
}

}  // namespace
