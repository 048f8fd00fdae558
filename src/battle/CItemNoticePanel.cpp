/*
 * Fills and plays a notice made of tweened parts, an icon and two lines of text. Bind looks the
 * parts up at Start, and the other methods work on those references. SetLines and CopySprite fill
 * in the content, ShowAndPlay shows the root and starts the tweens, LiftIcon brings out the labels
 * and shifts the icon, and HideAndReset rewinds the tweens and puts the icon back. PlayAll and
 * ResetAll share one walk over the tweens, ForEachTween, so both cover the same set.
 */
#include "battle/CItemNoticePanel.h"

#include <exception>
#include <string>
#include <vector>

#include "battle/TNoticeEntry.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/math/Quaternion.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CLabelGroup.h"

ENGINE_REGISTER(CItemNoticePanel, ENGINE_METHOD(ShowAndPlay), ENGINE_METHOD(HideAndReset), ENGINE_METHOD(LiftIcon),
                ENGINE_METHOD(Clear));

namespace {

// The text with its one placeholder "{0}" replaced (appended when it has none).
std::string WithArgument(std::string text, std::int32_t value) {
    const std::string number = std::to_string(value);
    // With 3, "x{0} pcs" becomes "x3 pcs" and "x" becomes "x3"; a second mark would stay in the
    // text.
    const std::size_t mark = text.find("{0}");
    if (mark == std::string::npos) text += number;
    else text.replace(mark, 3, number);
    return text;
}

// The object's `index`-th tween of that kind (0 the first); one that is not there fails the play.
template <class T>
T& TweenOf(const engine::GameObject* go, std::size_t index) {
    if (!go) throw engine::NullReferenceError("item notice: a tweened part is missing");
    // The index counts in the order GetComponents returns them, so two tweens of one kind on an
    // object are told apart by that order alone.
    const std::vector<T*> tweens = go->GetComponents<T>();
    if (index >= tweens.size())
        throw engine::NullReferenceError("item notice: " + go->name() + " lacks tween " + std::to_string(index + 1));
    return *tweens[index];
}

// Every tween of the notice in its order; `pair` is handed both of a pair
// at once, so a reset can take the second first.
template <class Single, class Pair>
void ForEachTween(const std::array<engine::Ref<engine::GameObject>, 5>& parts, const engine::GameObject* first,
                  const engine::GameObject* second, const engine::GameObject* third, const UISprite* icon,
                  Single&& single, Pair&& pair) {
    // Slots 1 to 4 match the number at the end of the child's name in Bind; slot 0 stays empty.
    for (std::size_t k = 1; k <= 4; ++k) {
        const engine::GameObject* part = parts[k].get();
        pair(TweenOf<TweenAlpha>(part, 0), TweenOf<TweenAlpha>(part, 1));
        single(TweenOf<TweenScale>(part, 0));
        single(TweenOf<TweenPosition>(part, 0));
    }
    pair(TweenOf<TweenAlpha>(first, 0), TweenOf<TweenAlpha>(first, 1));
    pair(TweenOf<TweenPosition>(second, 0), TweenOf<TweenPosition>(second, 1));
    pair(TweenOf<TweenPosition>(third, 0), TweenOf<TweenPosition>(third, 1));
    // A throw here or in TweenOf ends the walk, with the tweens before it already handled.
    if (!icon) throw engine::NullReferenceError("item notice: no icon");
    // The pair of scale tweens sits on the icon's parent, the single alpha tween on the icon
    // itself.
    const engine::Transform* parent = icon->transform()->parent();
    const engine::GameObject* iconParent = parent ? parent->gameObject() : nullptr;
    pair(TweenOf<TweenScale>(iconParent, 0), TweenOf<TweenScale>(iconParent, 1));
    single(TweenOf<TweenAlpha>(icon->gameObject(), 0));
}

}  // namespace

// A copy binds its own parts when it starts.
CItemNoticePanel::CItemNoticePanel(const CItemNoticePanel& other) : MonoBehaviour(other) {}

void CItemNoticePanel::Start() {
    try {
        Bind();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Stores whatever it finds before checking, so a missing icon, label group or root is reported
// while the parts that were found stay bound.
void CItemNoticePanel::Bind() {
    engine::GameObject* self = gameObject();
    if (!self) return;
    root_ = CCommonUtil::FindChild(self, kRootName);
    for (int k = 1; k <= 4; ++k)
        if (engine::GameObject* part = CCommonUtil::FindChild(self, std::string(kPartPrefix) + std::to_string(k)))
            parts_[static_cast<std::size_t>(k)] = part;
    firstExtra_ = CCommonUtil::FindChild(self, kFirstExtraName);
    secondExtra_ = CCommonUtil::FindChild(self, kSecondExtraName);
    thirdExtra_ = CCommonUtil::FindChild(self, kThirdExtraName);
    icon_ = CCommonUtil::FindChildComponent<UISprite>(self, kIconName);
    // Taken before LiftIcon can move the icon; HideAndReset returns it to this position.
    if (UISprite* icon = icon_.get()) iconHome_ = icon->transform()->localPosition();
    if (engine::GameObject* holder = CCommonUtil::FindChild(self, kLabelsName)) {
        CLabelGroup* group = holder->GetComponent<CLabelGroup>();
        if (!group) group = holder->AddComponent<CLabelGroup>();
        group->SetNamePrefix(kLabelPrefix);
        labels_ = group;
    }
    if (!icon_) throw engine::NullReferenceError("item notice: no icon");
    if (!labels_) throw engine::NullReferenceError("item notice: no label group");
    if (!root_) throw engine::NullReferenceError("item notice: no root");
    // Both start hidden: LiftIcon or ShowLabels brings out the labels, ShowAndPlay the root.
    labels_->gameObject()->SetActive(false);
    root_->SetActive(false);
}

void CItemNoticePanel::SetLines(const TNoticeEntry& entry) {
    try {
        CLabelGroup* group = labels_.get();
        if (!group) return;
        // The line is the item text, an opening text, the amount text with its number, and a
        // closing text. If these texts were "(", "x{0}" and ")", an amount of 3 would add "(x3)".
        std::string first = entry.itemText;
        first += CTextManager::GetText(kAmountOpenText);
        first += WithArgument(CTextManager::GetText(kAmountText), entry.amount);
        first += CTextManager::GetText(kAmountCloseText);
        const std::string second = CTextManager::GetText(kValueText) + std::to_string(entry.value);
        group->SetLine(first, 1);
        group->SetLine(second, 2);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemNoticePanel::CopySprite(const UISprite* source) {
    try {
        UISprite* icon = icon_.get();
        // An icon that already has the source's atlas is left as it is, rotation included.
        if (!source || !icon || icon->atlasAsset() == source->atlasAsset()) return;
        const std::shared_ptr<UIAtlas>& atlas = source->atlasAsset();
        icon->set_atlas(atlas);
        // The icon takes the atlas's first sprite, not the one the source shows; with an empty
        // list the sprite name is not changed.
        if (atlas && !atlas->spriteList().empty()) icon->set_spriteName(atlas->spriteList().front().name);
        icon->MakePixelPerfect();
        // Handed to the engine as it stands, then half a turn about the icon's own vertical axis.
        icon->transform()->set_localRotation(engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
        icon->transform()->Rotate(0.0f, 180.0f, 0.0f);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemNoticePanel::PlayAll() {
    ForEachTween(
        parts_, firstExtra_.get(), secondExtra_.get(), thirdExtra_.get(), icon_.get(),
        [](UITweener& t) { t.Play(true); },
        [](UITweener& a, UITweener& b) {
            a.Play(true);
            b.Play(true);
        });
}

void CItemNoticePanel::ResetAll() {
    ForEachTween(
        parts_, firstExtra_.get(), secondExtra_.get(), thirdExtra_.get(), icon_.get(), [](UITweener& t) { t.Reset(); },
        [](UITweener& a, UITweener& b) {
            // In reverse of their order, so the last reset to touch the object is that of the
            // pair's first tween.
            b.Reset();
            a.Reset();
        });
}

void CItemNoticePanel::ShowAndPlay() {
    try {
        engine::GameObject* root = root_.get();
        // With no root bound this throws, but the handler below logs it, so the caller gets no
        // error.
        if (!root) throw engine::NullReferenceError("item notice: no root");
        if (!root->activeSelf()) root->SetActive(true);
        PlayAll();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemNoticePanel::HideAndReset() {
    try {
        engine::GameObject* root = root_.get();
        if (!root) throw engine::NullReferenceError("item notice: no root");
        ResetAll();
        if (root->activeSelf()) root->SetActive(false);
        // Takes back what LiftIcon added to z. The label group's own shown state is not touched
        // here; ShowLabels changes that.
        if (UISprite* icon = icon_.get()) icon->transform()->set_localPosition(iconHome_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemNoticePanel::LiftIcon() {
    try {
        CLabelGroup* group = labels_.get();
        UISprite* icon = icon_.get();
        if (!group || !icon) return;
        group->gameObject()->SetActive(true);
        engine::Vector3 p = icon->transform()->localPosition();
        // Added to the present z, so two calls without HideAndReset between them lift the icon by
        // twice kIconLift.
        p.z += kIconLift;
        icon->transform()->set_localPosition(p);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemNoticePanel::ShowLabels(bool shown) {
    if (CLabelGroup* group = labels_.get()) group->gameObject()->SetActive(shown);
}

void CItemNoticePanel::Clear() {
    try {
        if (CLabelGroup* group = labels_.get()) group->ClearLines();
        // With no atlas left on the icon, the next CopySprite sees a difference and sets the icon
        // up again, even for the atlas used last.
        if (UISprite* icon = icon_.get()) icon->set_atlas(nullptr);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
