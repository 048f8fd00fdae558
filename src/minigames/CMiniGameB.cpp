/*
 * Runs the odd-one-out game as a state machine stepped from Update: countdown, picking, a short
 * show of marks, then a new deal or the end. Start finds the scene's widgets by name, wires the
 * buttons and deals the first cards; taps come back through Select, which acts only while picking.
 * oddPosition_ ties the parts together: Deal draws it, Select compares the tapped card with it and
 * SetMarks uses it to place the marks. Missing widgets are tolerated in most places, as the refs
 * are tested before use. OnDisable reports the result from the score and the state at that moment.
 */
#include "minigames/CMiniGameB.h"

#include <algorithm>
#include <cmath>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "minigames/CMiniGameFrame.h"
#include "minigames/CThrowingGame.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UISprite.h"

// Start gives the buttons method names as text, "Close" and "Select1" to "Select4", so the names
// registered here must stay equal to those strings.
ENGINE_REGISTER(CMiniGameB, ENGINE_METHOD(Close), ENGINE_METHOD(Begin), ENGINE_METHOD(Select1),
                ENGINE_METHOD(Select2), ENGINE_METHOD(Select3), ENGINE_METHOD(Select4));

namespace {

// Builds the scene and sprite names: ("Card", 2, "Picture") gives "Card2Picture", and ("digit_",
// 7) gives "digit_7".
std::string Numbered(std::string_view prefix, std::int32_t n, std::string_view suffix = {}) {
    std::string name(prefix);
    name += std::to_string(n);
    name += suffix;
    return name;
}

// The name is set before MakePixelPerfect, which sizes the widget to the sprite it currently
// shows. A null sprite is skipped, so callers can pass a ref's pointer untested.
void Show(UISprite* sprite, std::string_view name) {
    if (!sprite) return;
    sprite->set_spriteName(std::string(name));
    sprite->MakePixelPerfect();
}

}  // namespace

// Looks for a Transform because a game object has one whatever else it carries, so objects without
// a sprite are found too. Gives null when there is no such child.
engine::GameObject* CMiniGameB::Find(std::string_view name) const {
    auto* t = CCommonUtil::FindChildComponent<engine::Transform>(gameObject(), name);
    return t ? t->gameObject() : nullptr;
}

UISprite* CMiniGameB::FindSprite(std::string_view name) const {
    return CCommonUtil::FindChildComponent<UISprite>(gameObject(), name);
}

// Reads the name from the scene on each call instead of remembering the deal. A card without a
// picture widget gives an empty string.
std::string CMiniGameB::GetPicture(std::int32_t card) const {
    const UISprite* picture = FindSprite(Numbered("Card", card, "Picture"));
    return picture ? picture->spriteName() : std::string();
}

void CMiniGameB::Start() {
    try {
        // The same music as the throwing game.
        CMiniGameFrame::StartMusic(savedMusic_, CThrowingGame::kMusic);
        timeTens_ = engine::Ref<UISprite>(FindSprite("TimeTens"));
        timeUnits_ = engine::Ref<UISprite>(FindSprite("TimeUnits"));
        scoreHundreds_ = engine::Ref<UISprite>(FindSprite("ScoreHundreds"));
        scoreTens_ = engine::Ref<UISprite>(FindSprite("ScoreTens"));
        scoreUnits_ = engine::Ref<UISprite>(FindSprite("ScoreUnits"));
        countdownSprite_ = engine::Ref<UISprite>(FindSprite("Countdown"));
        result_ = engine::Ref<UISprite>(FindSprite("Result"));
        CCommonUtil::SetComponentActive(result_.get(), false);
        // Points a button at this object and names the method to call. A button the scene lacks is
        // skipped.
        const auto bind = [this](std::string_view button, std::string_view function) {
            engine::GameObject* go = Find(button);
            if (!go) return;
            auto* message = go->AddComponent<UIButtonMessage>();
            message->target = engine::Ref<engine::GameObject>(gameObject());
            message->functionName = function;
        };
        bind("ExitButton", "Close");
        for (std::int32_t i = 1; i <= kCardCount; ++i)
            bind(Numbered("CardButton", i), Numbered("Select", i));
        for (std::int32_t i = 1; i <= kCardCount; ++i) {
            // Card numbers start at 1 and the array at 0, so card 4 is entry 3. A missing mark
            // stays as an empty ref, which the later loops skip.
            marks_[static_cast<std::size_t>(i - 1)] =
                engine::Ref<UISprite>(FindSprite(Numbered("Card", i, "Mark")));
            if (UISprite* mark = marks_[static_cast<std::size_t>(i - 1)].get())
                mark->set_spriteName(std::string(kMarkNeutral));
        }
        // With an intro, the countdown waits until its begin button calls Begin; without one, the
        // countdown starts with the first Update.
        if (Find(kIntroName)) {
            CMiniGameFrame::BindClick(Find(kIntroName), "IntroExit1", [this] { Close(); });
            CMiniGameFrame::BindClick(Find(kIntroName), "IntroExit2", [this] { Close(); });
            CMiniGameFrame::BindClick(Find(kIntroName), "IntroBegin", [this] { Begin(); });
            begun_ = false;
        } else {
            begun_ = true;
        }
        popup_ = engine::Ref<engine::GameObject>(Find("Popup"));
        popupSign_ = engine::Ref<UISprite>(FindSprite("PopupSign"));
        popupFirst_ = engine::Ref<UISprite>(FindSprite("PopupDigit1"));
        popupSecond_ = engine::Ref<UISprite>(FindSprite("PopupDigit2"));
        // Comes after the lookups because Reset switches the countdown sprite and the popup, and
        // before Deal because Reset sets oddPosition_ to 0.
        Reset();
        Deal();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Sets the flag that Update checks during the countdown, so the count starts with the next Update.
void CMiniGameB::Begin() {
    begun_ = true;
    CCommonUtil::SetObjectActive(Find(kIntroName), false);
}

// Marks and result may still show the last round, so they go back to their opening look. begun_ is
// left alone, so the intro does not return. Deal comes last, since Reset clears the odd position.
void CMiniGameB::Restart() {
    Reset();
    for (auto& mark : marks_) {
        if (UISprite* sprite = mark.get()) {
            Show(sprite, kMarkNeutral);
            CCommonUtil::SetComponentActive(sprite, true);
        }
    }
    CCommonUtil::SetComponentActive(result_.get(), false);
    Deal();
}

void CMiniGameB::Close() {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(kCloseLine);
    CMiniGameFrame::Close(savedMusic_);
}

// Reports 1 only for a finished game with at least 50 points. Leaving during play reports 0 even
// if the score is already high enough.
void CMiniGameB::OnDisable() {
    CMiniGameFrame::ReportResult(score_ >= kWinScore && state_ == kGameOver ? 1 : 0);
}

void CMiniGameB::Reset() {
    score_ = 0;
    // Four seconds give the digits 3, 2 and 1 for about a second each, then the go sign for the
    // last one.
    countdown_ = 4.0f;
    markTime_ = 0.5f;
    playTime_ = 30.0f;
    oddPosition_ = 0;
    CCommonUtil::SetComponentActive(countdownSprite_.get(), true);
    state_ = kCountdown;
    goPlayed_ = false;
    endDelay_ = 3.0f;
    CCommonUtil::SetObjectActive(popup_.get(), false);
    popupTime_ = 0.5f;
}

void CMiniGameB::Deal() {
    // The upper bound of the integer Range is exclusive, so + 1 is needed to reach card 4. In the
    // same way Range(1, 10) gives categories 1 to 9, one for each entry of kVariantCounts.
    oddPosition_ = engine::Random::Range(1, kCardCount + 1);
    const std::int32_t category = engine::Random::Range(1, 10);
    std::int32_t odd = 0;
    std::int32_t common = 0;
    if (category >= 1 && category <= static_cast<std::int32_t>(kVariantCounts.size())) {
        const std::int32_t count = kVariantCounts[static_cast<std::size_t>(category - 1)];
        odd = engine::Random::Range(1, count + 1);
        // Draws again until the two variants differ, or no card would be odd. The loop can end
        // because the smallest variant count is 5.
        do common = engine::Random::Range(1, count + 1);
        while (common == odd);
    }
    for (std::int32_t i = 1; i <= kCardCount; ++i) {
        UISprite* picture = FindSprite(Numbered("Card", i, "Picture"));
        if (!picture) continue;
        // With category 2, odd variant 3, common variant 6 and odd position 4, card 4 shows
        // "pic_2-3" and the other three show "pic_2-6".
        std::string name = Numbered(kPicturePrefix, category, kSeparator);
        name += std::to_string(i == oddPosition_ ? odd : common);
        Show(picture, name);
    }
}

// Gives the odd card rightName and the others otherName, going by the current oddPosition_; it
// must run before the next Deal moves that position. With active false it serves to hide the
// marks, and the resizing is left out.
void CMiniGameB::SetMarks(std::string_view rightName, std::string_view otherName, bool active) {
    for (std::int32_t i = 1; i <= kCardCount; ++i) {
        UISprite* mark = marks_[static_cast<std::size_t>(i - 1)].get();
        if (!mark) continue;
        mark->set_spriteName(std::string(i == oddPosition_ ? rightName : otherName));
        if (active) mark->MakePixelPerfect();
        CCommonUtil::SetComponentActive(mark, active);
    }
}

// Unlike Show, this leaves the widget's size alone, so the digits keep the size the scene gave
// them.
void CMiniGameB::ShowDigit(UISprite* sprite, std::int32_t digit) {
    if (sprite) sprite->set_spriteName(Numbered(kDigitPrefix, digit));
}

void CMiniGameB::Update() {
    try {
        const float dt = engine::Time::deltaTime();
        if (state_ == kCountdown) {
            // Returns before StepDisplays, so the clock and score digits stay untouched while the
            // intro is open.
            if (!begun_) return;
            StepCountdown(dt);
        } else if (state_ == kPicking) {
            // Tests before subtracting, so the frame that takes the clock below zero still counts
            // as picking and the game ends on the next one. The marks state subtracts first and
            // can end in the same frame.
            if (playTime_ < 0.0f)
                state_ = kGameOver;
            else
                playTime_ -= dt;
        } else if (state_ == kMarks) {
            // The clock keeps running while the marks are shown, so each answer also costs about
            // half a second of the 30.
            playTime_ -= dt;
            if (playTime_ < 0.0f) {
                state_ = kGameOver;
            } else if (markTime_ >= 0.0f) {
                markTime_ -= dt;
            } else {
                // Both names are alike because the marks are being hidden; Select sets the proper
                // ones for the next answer.
                SetMarks(kMarkWrong, kMarkWrong, false);
                Deal();
                state_ = kPicking;
                markTime_ = 0.5f;
            }
        }
        StepDisplays(dt);
        if (state_ == kGameOver) {
            // With whole scores, above 49 is the same test as the at least 50 used in OnDisable,
            // so the sign and the reported result agree.
            Show(result_.get(), score_ > kWinScore - 1 ? kWinName : kLoseName);
            CCommonUtil::SetComponentActive(result_.get(), true);
            endDelay_ -= dt;
            // A mouse release ends the result screen early; otherwise it stays for the three
            // seconds of endDelay_.
            if (engine::Input::GetMouseButtonUp(0) || endDelay_ <= 0.0f) Close();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameB::StepCountdown(float dt) {
    if (countdown_ >= 0.0f) countdown_ -= dt;
    if (UISprite* sprite = countdownSprite_.get()) {
        // Truncation picks the digit: 2.7 shows 2. From just under 1 down to 0 the go sign is
        // shown instead of a zero.
        if (countdown_ >= 1.0f) {
            Show(sprite,
                 Numbered(kDigitPrefix, static_cast<std::int32_t>(std::fmod(countdown_, 10.0f))));
        } else {
            Show(sprite, kGoName);
            // This branch runs each frame for about a second, so the flag keeps the sound from
            // starting over and over.
            if (!goPlayed_) {
                AppGlobals::PlaySound(kStartSound, false);
                goPlayed_ = true;
            }
        }
        // Hiding the marks here removes the neutral ones that were visible during the countdown.
        if (countdown_ <= 0.0f) {
            CCommonUtil::SetComponentActive(sprite, false);
            state_ = kPicking;
            SetMarks(kMarkWrong, kMarkWrong, false);
        }
    }
}

void CMiniGameB::StepDisplays(float dt) {
    // playTime_ drops a little below zero at the end; without the limit a long last frame could
    // ask for a sprite such as "digit_-1".
    const float time = std::max(playTime_, 0.0f);
    // For 27.6 seconds the tens are 27.6 / 10 cut to 2, and the units are 7.6 cut to 7.
    ShowDigit(timeTens_.get(), static_cast<std::int32_t>(std::fmod(time, 100.0f) / 10.0f));
    ShowDigit(timeUnits_.get(), static_cast<std::int32_t>(std::fmod(time, 10.0f)));
    ShowDigit(scoreHundreds_.get(), score_ % 1000 / 100);
    ShowDigit(scoreTens_.get(), score_ % 100 / 10);
    ShowDigit(scoreUnits_.get(), score_ % 10);
    if (engine::GameObject* popup = popup_.get(); popup && popup->activeSelf()) {
        popupTime_ -= dt;
        if (popupTime_ <= 0.0f) popup->SetActive(false);
    }
}

void CMiniGameB::Select(std::int32_t card) {
    // Taps during the countdown, the marks or the result are ignored, so one deal can be answered
    // only once.
    if (state_ != kPicking || oddPosition_ == 0) return;
    if (card == oddPosition_) {
        score_ += 10;
        ShowPopup(10, true, card);
        AppGlobals::PlaySound(kStartSound, false);
    } else {
        // The limit keeps the score at 0 when the first tap is wrong, and 10 becomes 5.
        score_ = std::max(score_ - 5, 0);
        AppGlobals::PlaySound(kWrongSound, false);
        ShowPopup(5, false, card);
    }
    // The odd card gets the right mark after a wrong tap as well, so the player sees the answer.
    // Update then leaves kMarks once markTime_ has run out.
    SetMarks(kMarkRight, kMarkWrong, true);
    state_ = kMarks;
}

void CMiniGameB::ShowPopup(std::int32_t value, bool plus, std::int32_t card) {
    engine::GameObject* popup = popup_.get();
    if (!popup) return;
    popupTime_ = 0.5f;
    Show(popupSign_.get(), plus ? kPlusName : kSeparator);
    // A value of 10 is split into 1 and 0. A value of 5 goes into the first digit and the second
    // is left blank.
    if (value > 9) {
        Show(popupFirst_.get(), Numbered(kDigitPrefix, value / 10));
        Show(popupSecond_.get(), Numbered(kDigitPrefix, value % 10));
    } else {
        Show(popupFirst_.get(), Numbered(kDigitPrefix, value));
        Show(popupSecond_.get(), kDigitBlank);
    }
    // Places the popup 70 above the tapped card's mark. The local position is taken over as it
    // stands, which needs the popup and the marks to share the same parent space.
    if (UISprite* mark = marks_[static_cast<std::size_t>(card - 1)].get())
        popup->transform()->set_localPosition(mark->transform()->localPosition() +
                                              engine::Vector3(0, 70, 0));
    popup->SetActive(true);
    // Switches off the second digit for one-digit values, and back on for 10 after a 5 was shown.
    CCommonUtil::SetComponentActive(popupSecond_.get(), value > 9);
}
