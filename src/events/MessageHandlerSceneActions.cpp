// The action handlers of the event table that act on routes, sounds, labels,
// effects, named scene objects, models, mini-games, links and movies.

#include "events/CMessageHandlerTable.h"

#include <filesystem>
#include <map>
#include <string>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/math/Vector2.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Handheld.h"
#include "events/TEventContent.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CGameResultReporter.h"
#include "minigames/CMiniGamePanel.h"
#include "scenes/CAnimPopupPlayer.h"
#include "scenes/CHudLabel.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"
#include "services/CCommonUtil.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "scenes/CModelViewer.h"

namespace {

// Passes event fields on to the sound, route, label, effect, model and movie managers, with null
// checks along the way from AppGlobals to each. Steps that finish at once answer 1. Steps whose
// target reports back later answer kHandedOn, after giving that target Next1 or the successor
// NextForBranch picks. The named object handlers all go through PutNamedObject and differ only in
// mode number and two flags. Names that reach the platform, such as addresses and movie files, are
// checked first.
CSoundManager* SoundManager() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetSoundManager() : nullptr;
}

// Returns a view into the caller's text, so that text must outlive it. In "\t door \n" the first
// kept index is 2 and the last 5, giving length 4 and "door". Text of blanks alone is caught
// before the subtraction and gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::int32_t CMessageHandlerTable::ActionGoToRoute(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return 1;
    if (CLoadingController* loading = hub->GetLoadingController()) loading->GoTo(event.Text1);
    // Refreshes after GoTo, so the state is worked out with the new route already requested; it
    // also runs when there is no loading controller.
    hub->RefreshGameState();
    return 1;
}

std::int32_t CMessageHandlerTable::ActionPlaySound(TEventContent& event, std::int32_t branch) {
    (void)branch;
    // Text1 is a sound spec that ParseSoundSpec takes apart, not simply a clip name.
    if (CSoundManager* sound = SoundManager()) sound->Play(CSoundManager::ParseSoundSpec(event.Text1));
    return 1;
}

std::int32_t CMessageHandlerTable::ActionStopSound(TEventContent& event, std::int32_t branch) {
    (void)branch;
    AppGlobals::StopSound(event.Text1);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionStopSoundByName(TEventContent& event, std::int32_t branch) {
    (void)branch;
    AppGlobals::StopSoundByName(event.Text1);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionShowLabel(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CHudLabel* labels = hub ? hub->GetHudLabel() : nullptr)
        labels->Show(event.Text2, event.ParamC, event.ParamD, event.ParamE, event.Text3);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionPlayEffect(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CEffectSpot* spot = hub ? hub->GetEffectSpot() : nullptr) spot->PlayEffect(event);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionHideLabels(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CHudLabel* labels = hub ? hub->GetHudLabel() : nullptr) labels->HideByName(event.Text3, true);
    return 1;
}

// Switches off the object named in Text3, optionally only if its direct parent bears the name in
// Text4. Both names are trimmed before use, and a failed lookup or parent test leaves the scene
// unchanged and still answers 1.
std::int32_t CMessageHandlerTable::ActionDeactivateObject(TEventContent& event, std::int32_t branch) {
    (void)branch;
    const std::string_view name = Trimmed(event.Text3);
    // A blank name is caught here, so Find is not called with empty text.
    engine::GameObject* object = name.empty() ? nullptr : engine::GameObject::Find(name);
    if (!object) return 1;
    const std::string_view parentName = Trimmed(event.Text4);
    if (!IsAbsent(parentName)) {
        engine::Transform* parent = object->transform()->parent();
        // Only the immediate parent counts, not a higher ancestor. An object at the root of the
        // scene has no parent and so fails when one is asked for.
        if (!parent || parent->gameObject()->name() != parentName) return 1;
    }
    object->SetActive(false);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionStopMusic(TEventContent& event, std::int32_t branch) {
    (void)branch;
    if (event.Text1.empty()) return 1;
    if (CSoundManager* sound = SoundManager()) sound->StopMusicIfPlaying(event.Text1);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionEffectByKeyword(TEventContent& event, std::int32_t branch) {
    (void)branch;
    // Built once on first use. Code 0 places an object and 1 removes it; a Text3 outside the two
    // keywords ends the action with nothing done.
    static const std::map<std::string, std::int32_t, std::less<>> kKeywordCodes = {{std::string(kKeyword1), 0},
                                                                                   {std::string(kKeyword2), 1}};
    const auto code = kKeywordCodes.find(event.Text3);
    if (code == kKeywordCodes.end()) return 1;
    CManagerHub* hub = AppGlobals::GetHub();
    CEffectSpot* spot = hub ? hub->GetEffectSpot() : nullptr;
    if (!spot) return 1;
    if (code->second == 0) spot->PlaceObject(event.Text2);
    else spot->RemoveObject(event.Text2);
    return 1;
}

// The viewer receives the whole event, so it can read the fields it needs, the successor included;
// the answer is kHandedOn, whereas ActionRemoveModel answers 1.
std::int32_t CMessageHandlerTable::ActionShowModel(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModelViewer* viewer = hub ? hub->GetModelViewer() : nullptr) viewer->ShowModel(event);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionRemoveModel(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModelViewer* viewer = hub ? hub->GetModelViewer() : nullptr) viewer->StopModel(event.Text1);
    return 1;
}

// Shared body of the named object actions: it updates the object named in Text1 if the registry
// knows it and adds it otherwise. takeOwner decides whether the registry receives Next1 as its
// pending token. It returns false only without a registry, and then nothing has changed.
bool CMessageHandlerTable::PutNamedObject(TEventContent& event, std::int32_t mode, bool findStatic,
                                          bool takeOwner) {
    CManagerHub* hub = AppGlobals::GetHub();
    CNamedObjectRegistry* registry = hub ? hub->GetNamedObjectRegistry() : nullptr;
    if (!registry) return false;
    // The lookup keeps names from being added twice. The static sound call belongs to the update
    // path alone, so findStatic has no effect on a first appearance.
    if (registry->Contains(event.Text1)) {
        registry->Update(event, mode, true);
        if (findStatic) registry->PlayObjectSoundStatic(event.Text1, event.Text2);
    } else {
        registry->Add(event, mode, true);
    }
    hub->ResetStatusDisplays();
    // The token follows the add or update and the display reset. Modes 1, 2 and 7 set it; modes 3,
    // 4, 5 and 8 leave the registry's token as it was.
    if (takeOwner) registry->SetPendingToken(event.Next1);
    return true;
}

std::int32_t CMessageHandlerTable::ActionNamedObjectMode4(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 4, false, false);
    return kHandedOn;
}

// Unlike most actions here this one uses the branch: the successor is chosen by NextForBranch and
// handed to the hub, not taken straight from Next1.
std::int32_t CMessageHandlerTable::ActionScreenEffectMode4(TEventContent& event, std::int32_t branch) {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetScreenEffectMode4(NextForBranch(event, branch));
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionOpenMiniGame(TEventContent& event, std::int32_t branch) {
    CManagerHub* hub = AppGlobals::GetHub();
    CMiniGamePanel* panel = hub ? hub->GetMiniGamePanel() : nullptr;
    if (!panel) return kHandedOn;
    std::int32_t number = 0;
    CCommonUtil::TryParseDigits(event.Text1, number);
    // The report code goes in before Open, so the panel already holds the successor for this
    // branch when the game starts.
    panel->SetReportCode(NextForBranch(event, branch));
    panel->Open(number);
    return kHandedOn;
}

// Answers 1 whether the address was opened or refused, so the event does not wait on the browser.
// The warning carries the event id but not the refused text.
std::int32_t CMessageHandlerTable::ActionOpenAddress(TEventContent& event, std::int32_t branch) {
    (void)branch;
    // Event data is outside input: only a well-formed web address goes to
    // the platform's opener, as one argument.
    if (!engine::Application::IsOpenableUrl(event.Text1)) {
        CScreenLogger::LogWarning("event " + std::to_string(event.Id) + ": address refused, only http and https open");
        return 1;
    }
    engine::Application::OpenURL(event.Text1);
    return 1;
}

// Looks for a registered sprite animation first and falls back to the popup player. Only the popup
// path looks at Text2: with kKeyword3 the event waits for the popup, otherwise it answers 1 while
// the animation plays.
std::int32_t CMessageHandlerTable::ActionPlayAnimation(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CSpriteFrameAnim* anim = nullptr;
    // The pointer is tested as well as the lookup, so an entry registered with null also falls
    // through to the popup.
    if (GetSpriteAnimRegistry().TryGet(event.Text1, anim) && anim) {
        anim->Play(event.ParamA);
        return 1;
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return 1;
    CAnimPopupPlayer* host = hub->GetAnimPopupPlayer();
    if (!host) return 1;
    host->Play(event.Text1, 1);
    if (event.Text2 != kKeyword3) return 1;
    hub->ResetStatusDisplays();
    // Gives the popup the successor to report, which is what makes the kHandedOn answer below
    // fitting.
    host->SetReportId(event.Next1);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionGoToRouteWithTexts(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr)
        loading->GoToRoute(event.Text1, event.Text2, event.Text3);
    return 1;
}

// The one mode that sets both flags: a known object has its static sound call made, and the
// registry takes over Next1.
std::int32_t CMessageHandlerTable::ActionNamedObjectMode1(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 1, true, true);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionHideNamedObject(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    CNamedObjectRegistry* registry = hub ? hub->GetNamedObjectRegistry() : nullptr;
    // An unknown name is skipped before Hide; the step still answers 1.
    if (registry && registry->Contains(event.Text1)) registry->Hide(event);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionNamedObjectMode2(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 2, false, true);
    return kHandedOn;
}

// Accepts a single path component and nothing that could lead out of the folder. Separators,
// colons, control characters and any ".." are refused, even inside a name such as "a..b", while
// "intro" and "part.one" pass.
bool CMessageHandlerTable::IsPlainMovieName(std::string_view name) noexcept {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // The unsigned cast matters for bytes above 0x7f: 0xC3 in a signed char is -61 and would
        // count as a control character, refusing names with accented letters in UTF-8.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::int32_t CMessageHandlerTable::ActionPlayMovie(TEventContent& event, std::int32_t branch) {
    (void)branch;
    // The movie name comes from event data: only a plain file name inside
    // the movie folder is played.
    if (!IsPlainMovieName(event.Text1)) {
        CScreenLogger::LogWarning("event " + std::to_string(event.Id) + ": movie name refused");
        return kHandedOn;
    }
    // The suffix is added here, so Text1 must come without it, and the name check above covers
    // everything the event contributes to the path.
    const std::filesystem::path path =
        std::filesystem::path(kMovieFolder) / (event.Text1 + std::string(kMovieSuffix));
    // kKeyword2 in Text2 hides the controls and leaves the viewer no way to cancel by input; any
    // other text lets input end the movie.
    const auto control = event.Text2 == kKeyword2 ? engine::FullScreenMovieControlMode::Hidden
                                                  : engine::FullScreenMovieControlMode::CancelOnInput;
    // The opaque black background fills the area that AspectFit leaves free when movie and screen
    // differ in shape.
    engine::Handheld::PlayFullScreenMovie(path.generic_string(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f), control,
                                          engine::FullScreenMovieScalingMode::AspectFit);
    // Stays empty unless ParamE is 1 and a sound manager exists, so the reporter can tell that no
    // music was stopped.
    std::string keptMusic;
    if (event.ParamE == 1)
        if (CSoundManager* sound = SoundManager()) {
            // The name is copied before the stop, because it is needed both to stop the music and
            // to tell the reporter what was playing.
            keptMusic = sound->GetCurrentMusicName();
            sound->StopByName(keptMusic);
        }
    // Playback is over when the player returns; the reporter carries the chain on.
    CManagerHub* hub = AppGlobals::GetHub();
    // The reporter gets Next1 along with the movie name. ParamC and ParamD form the first vector
    // and ParamA and ParamB the second, so the order differs from the numbering of the fields.
    if (CGameResultReporter* reporter = hub ? hub->GetGameResultReporter() : nullptr)
        reporter->Report(event.Text1, event.Next1, keptMusic, event.Text2 == kKeyword1, 0,
                         engine::Vector2(static_cast<float>(event.ParamC), static_cast<float>(event.ParamD)),
                         engine::Vector2(static_cast<float>(event.ParamA), static_cast<float>(event.ParamB)));
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionClickSound(TEventContent& event, std::int32_t branch) {
    (void)event;
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr) loading->PlayClickSound();
    return 1;
}

std::int32_t CMessageHandlerTable::ActionNamedObjectMode3(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 3, false, false);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionNamedObjectMode5(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 5, true, false);
    return kHandedOn;
}

// The picture and the successor for this branch go over in a single call, so the effects object
// holds both from the start.
std::int32_t CMessageHandlerTable::ActionShowScreenEffect(TEventContent& event, std::int32_t branch) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr)
        effects->ShowPicture(event.Text1, NextForBranch(event, branch));
    return kHandedOn;
}

// Like mode 2, passes Next1 to the registry but makes no static sound call.
std::int32_t CMessageHandlerTable::ActionNamedObjectMode7(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 7, false, true);
    return kHandedOn;
}

// Same flags as mode 5, so only the mode number sets the two apart.
std::int32_t CMessageHandlerTable::ActionNamedObjectMode8(TEventContent& event, std::int32_t branch) {
    (void)branch;
    PutNamedObject(event, 8, true, false);
    return kHandedOn;
}
