/*
 * Answers a press according to the mode, either recording the target's name or adding a figure
 * whose kind and direction follow from the number made so far.
 */
#include "widgets/CPressPanel.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UITools.h"
#include "widgets/CPixelPressTarget.h"
#include "widgets/CWalkingFigure.h"

ENGINE_REGISTER(CPressPanel);

void CPressPanel::OnTargetPressed(CPixelPressTarget* target) {
    if (!target) return;
    if (mode == kModeNames) {
        pressedName_ = target->Name;
        return;
    }
    if (mode != kModeFigures) return;
    engine::GameObject* prefab = figurePrefab.get();
    if (!prefab) return;
    engine::GameObject* figure = UITools::AddChild(gameObject(), prefab);
    if (!figure) return;
    figure->SetActive(true);
    const engine::Vector3 pointer = CCommonUtil::GetMouseLocalPoint();
    figure->transform()->set_localScale(engine::Vector3(kFigureScale, kFigureScale, kFigureScale));
    figure->transform()->set_localPosition(pointer);
    // Kinds run from 1 to 5 and repeat, while the direction alternates: count 0 gives kind 1
    // forward, 4 gives kind 5 forward, 5 gives kind 1 again but not forward.
    const std::int32_t kind = figures_ % kKinds + 1;
    const bool forward = figures_ % 2 == 0;
    CWalkingFigure::Create(figure, kind, figures_, forward, pointer.x, pointer.y, pointer.z);
    ++figures_;
}
