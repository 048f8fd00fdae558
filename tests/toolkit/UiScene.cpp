/*
 * Builds a repeatable UI load: panels at successive depths, each with the same grid of alternating
 * sprites and labels.
 */
#include "UiScene.h"

#include <string>

#include "toolkit/UITools.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

using namespace engine;

namespace toolkit_testing {

void BuildUiScene(int panels, int widgets) {
    // The division is whole, so `panels` must not be zero and `widgets` should be a multiple of
    // it: 10 widgets over 3 panels give 3 each.
    const int perPanel = widgets / panels;
    for (int p = 0; p < panels; ++p) {
        GameObject* panelGo = GameObject::Create("Panel" + std::to_string(p));
        UIPanel* panel = panelGo->AddComponent<UIPanel>();
        panel->set_clipping(UIPanel::kAlphaClip);
        panel->set_clipRange(Vector4(0, 0, 800, 600));
        panelGo->transform()->set_position(Vector3(0, 0, static_cast<float>(p)));
        for (int i = 0; i < perPanel; ++i) {
            GameObject* go = UITools::AddChild(panelGo);
            // Ten columns 60 apart and rows 40 apart; widget 23 sits in column 3, row 2, at (-120,
            // -120).
            go->transform()->set_localPosition(Vector3(static_cast<float>(i % 10) * 60 - 300,
                                                       static_cast<float>(i / 10) * 40 - 200, 0));
            go->transform()->set_localScale(Vector3(50, 30, 1));
            if (i % 2 == 0) go->AddComponent<UISprite>()->set_spriteName("button");
            else go->AddComponent<UILabel>()->set_text("label " + std::to_string(i));
            // Multiples of ten are even, so the colliders land on sprites in the first column.
            if (i % 10 == 0) UITools::AddWidgetCollider(go);
        }
    }
}

}  // namespace toolkit_testing
