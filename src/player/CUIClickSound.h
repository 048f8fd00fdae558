#pragma once
// Plays a sound when a UI control is clicked, chosen by where the control
// sits: its window root's name followed by the control's own name without
// digits and copy marker, looked up in the click sound table.

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CClickSoundTable;
class UIButtonMessage;
class UIEventListener;

class CUIClickSound : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUIClickSound, engine::MonoBehaviour)
public:
    // A window root is the object right under the object of this name.
    static constexpr std::string_view kContainerName = "UI Root";
    static constexpr std::string_view kMarker = "(Clone)";
    static constexpr char kSeparator = '_';
    // The one key whose sound the session information window may play later.
    static constexpr std::string_view kDeferredKey = "SessionInfo_btn_close";

    void RegisterHooks();
    // The component's own click plays this component's sound; a listener on
    // an object that has a button message is left alone.
    void AttachTo(UIButtonMessage* component);
    void AttachTo(UIEventListener* component);
    // Plays the control's sound; returns the sound played or handed over (empty for none).
    std::string OnClick(engine::GameObject* clicked);

    static CClickSoundTable* GetSoundTable();
    static bool TryDeferSound(std::string_view key, std::string_view sound);
    // The key of a clicked control.
    static std::string KeyOf(engine::GameObject* clicked);

protected:
    void Awake() override { RegisterHooks(); }

private:
    std::function<void(engine::GameObject*)> ClickCallback();

    engine::Ref<CClickSoundTable> table_;
};
