// A return route keeps the callbacks of its source window by kind; the
// hub's list takes only routes whose two windows exist and tells which
// windows a route leaves from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/CReturnRoute.h"
#include "ui/CReturnRouteList.h"
#include "ui/CWindowBase.h"

namespace {

class ReturnRouteTest : public UiFixture {
protected:
    CWindowBase* Window(const char* name) { return engine::GameObject::Create(name)->AddComponent<CWindowBase>(); }
};

TEST_F(ReturnRouteTest, CallbacksRunByKindAndOnlyRoutesBetweenTwoWindowsAreListed) {
    CWindowBase* source = Window("Source");
    CWindowBase* target = Window("Target");
    std::vector<std::string> ran;
    auto route = std::make_shared<CReturnRoute>(source, target);
    route->AddCallback([&] { ran.push_back("show"); }, CReturnRoute::kShowKind);
    route->AddCallback([&] { ran.push_back("close"); }, CReturnRoute::kCloseKind);
    route->AddCallback([&] { ran.push_back("other"); }, 3);
    route->AddCallback(nullptr, CReturnRoute::kShowKind);
    EXPECT_EQ(route->GetKinds(), (std::vector<std::int32_t>{1, 2}));
    route->Run(CReturnRoute::kCloseKind);
    route->Run(CReturnRoute::kShowKind);
    EXPECT_EQ(ran, (std::vector<std::string>{"close", "show"}));

    CReturnRouteList routes;
    routes.Push(std::make_shared<CReturnRoute>(source, nullptr));
    routes.Push(nullptr);
    EXPECT_TRUE(routes.GetRoutes().empty());
    EXPECT_FALSE(routes.HasRouteFrom(source));
    routes.Push(route);
    EXPECT_TRUE(routes.HasRouteFrom(source));
    EXPECT_FALSE(routes.HasRouteFrom(target));
    EXPECT_FALSE(routes.HasRouteFrom(nullptr));
}

}  // namespace
