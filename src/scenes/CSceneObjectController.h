/*
 * Holds the state that battle code sets on a scene object's figure, as plain values that are
 * stored and read back. Setters change nothing beyond their own field, so they can be called in
 * any order and the last value wins. RestartAnimations differs, counting its calls instead of
 * replacing a value. Of the fields here, a copied controller carries over only the mode and side
 * flags.
 */
#pragma once
// Drives a scene object's animated figure (modes, sides, freeze, highlight,
// frames). So far it keeps what the battle views hand it; its per-frame
// animation comes with the scene tools.
// joins: CSceneObjectController

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UISprite;
namespace engine {
class GameObject;
}

class CSceneObjectController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSceneObjectController, engine::MonoBehaviour)
public:
    CSceneObjectController() = default;
    CSceneObjectController(const CSceneObjectController& other);

    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode) noexcept { mode_ = mode; }
    bool GetSideFlagA() const noexcept { return sideFlagA_; }
    void SetSideFlagA(bool on) noexcept { sideFlagA_ = on; }
    bool GetSideFlagB() const noexcept { return sideFlagB_; }
    void SetSideFlagB(bool on) noexcept { sideFlagB_ = on; }

    bool IsActive() const noexcept { return active_; }
    // Changes only this flag; the game object's own active state is not touched.
    void SetActive(bool on) noexcept { active_ = on; }
    bool IsFreezeRequested() const noexcept { return freezeRequested_; }
    void RequestFreeze(bool on) noexcept { freezeRequested_ = on; }
    bool GetLayerFlag() const noexcept { return layerFlag_; }
    void SetLayerFlag(bool on) noexcept { layerFlag_ = on; }
    bool GetHighlight() const noexcept { return highlight_; }
    void SetHighlight(bool on) noexcept { highlight_ = on; }
    bool GetAltFrame() const noexcept { return altFrame_; }
    void SetAltFrame(bool on) noexcept { altFrame_ = on; }
    bool GetAltFrame2() const noexcept { return altFrame2_; }
    void SetAltFrame2(bool on) noexcept { altFrame2_ = on; }

    const std::string& GetAnimationNameA() const noexcept { return animationA_; }
    void SetAnimationNameA(std::string name) { animationA_ = std::move(name); }
    const std::string& GetAnimationNameB() const noexcept { return animationB_; }
    void SetAnimationNameB(std::string name) { animationB_ = std::move(name); }
    // A count rather than a flag lets a reader that remembers the last value notice each request:
    // going from 2 to 4 means two restarts were asked for.
    void RestartAnimations() noexcept { ++restarts_; }
    int GetRestartCount() const noexcept { return restarts_; }

    UISprite* GetBodySprite() const noexcept { return bodySprite_.get(); }
    // Defined in the .cpp, where UISprite's own header is included; here the type is only forward
    // declared.
    void SetBodySprite(UISprite* sprite);
    float GetScale() const noexcept { return scale_; }
    void SetScale(float scale) noexcept { scale_ = scale; }
    std::int32_t GetModelCode() const noexcept { return modelCode_; }
    void SetModelCode(std::int32_t code) noexcept { modelCode_ = code; }
    const engine::Vector3& GetHomePosition() const noexcept { return home_; }
    void SetHomePosition(const engine::Vector3& position) noexcept { home_ = position; }

    // The last action asked of the figure (1: back to its rest pose).
    void ApplyAction(engine::GameObject* target, std::int32_t action);
    // Reads 0 until the first ApplyAction; of 4 followed by 9 only 9 remains.
    std::int32_t GetLastAction() const noexcept { return lastAction_; }

private:
    // The copy constructor lists the fields it copies, so a field added here takes its default in
    // a copy until it is listed there too.
    std::int32_t mode_ = 0;
    bool sideFlagA_ = false;
    bool sideFlagB_ = false;
    bool active_ = false;
    bool freezeRequested_ = false;
    bool layerFlag_ = false;
    bool highlight_ = false;
    bool altFrame_ = false;
    bool altFrame2_ = false;
    std::string animationA_;
    std::string animationB_;
    int restarts_ = 0;
    engine::Ref<UISprite> bodySprite_;
    float scale_ = 1.0f;
    std::int32_t modelCode_ = 0;
    engine::Vector3 home_{};
    std::int32_t lastAction_ = 0;
};
