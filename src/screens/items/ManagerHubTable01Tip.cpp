// The hub's placement of the table 01 tip beside the UI object that asks
// for it.

#include <exception>

#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "screens/items/CTable01TipWindow.h"
#include "toolkit/UICamera.h"

void CManagerHub::ShowTable01Tip(engine::GameObject* object, std::int32_t rowId) {
    try {
        CTable01TipWindow* tip = GetTable01TipWindow();
        if (!tip || !object) return;
        // Added up the parent chain, the local positions give the object's
        // place in the UI root's space, where the tip stands.
        engine::Vector3 at{};
        for (const engine::Transform* t = object->transform(); t; t = t->parent()) at += t->localPosition();
        engine::Camera* camera = UICamera::FindCameraForLayer(object->layer());
        if (!camera) throw engine::NullReferenceError("no UI camera draws the object under the table 01 tip");
        const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform()->position());
        // The tip's size is its background's, known once the tip is made.
        if (!tip->GetRoot()) tip->ShowItem(rowId);
        const float width = tip->GetSize().x;
        const float height = tip->GetHeight().y;
        // The tip's place is its top-left corner; UI units are screen pixels.
        float x = at.x + kTable01TipRight;
        if (screen.x + kTable01TipRight + width > static_cast<float>(engine::Screen::width()))
            x = at.x - width - kTable01TipMargin;
        float y = at.y - kTable01TipDown;
        const float bottom = screen.y - kTable01TipDown - height;
        if (bottom < 0.0f) y -= bottom;
        tip->ShowAt(rowId, x, y, at.z - kTable01TipFront);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
