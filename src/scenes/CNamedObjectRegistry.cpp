#include "scenes/CNamedObjectRegistry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "events/TEventContent.h"
#include "net/CRequestThrottle.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CSceneTokens.h"
#include "screens/hints/CMarkerWindow.h"
#include "services/CStringUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CNamedObjectRegistry, ENGINE_METHOD(OnMoveFinished));

namespace {

bool IsSet(std::string_view text) { return !text.empty(); }
bool IsUsable(std::string_view text) { return IsSet(text) && text != CNamedObjectRegistry::kNoneText; }

std::uint8_t ParseByte(std::string_view text) {
    const std::string_view digits = CStringUtil::Trim(text);
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || value > 255)
        throw engine::FormatError(fmt::format("frame number is not a byte: {:?}", std::string(text)));
    return static_cast<std::uint8_t>(value);
}

float ParseFloat(std::string_view text) {
    const std::string_view digits = CStringUtil::Trim(text);
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
        throw engine::FormatError(fmt::format("point value is not a number: {:?}", std::string(text)));
    return value;
}

// A frame text: a sprite name with its frame number after the separator.
void TakeFrameText(CNamedObjectRecord& record, std::string_view text) {
    std::string rest(text);
    const std::uint8_t number = ParseByte(CStringUtil::TakeTail(rest, CNamedObjectRegistry::kFrameSeparator));
    record.frameName = std::string(CStringUtil::Trim(text));
    record.firstFrame = number;
    record.currentFrame = number;
}

// A point text "x,y", halved into the UI's units.
engine::Vector3 PointOf(std::string_view text) {
    std::string rest(text);
    const float x = ParseFloat(CStringUtil::TakeHead(rest, CNamedObjectRegistry::kPointSeparator));
    const float y = ParseFloat(rest);
    return engine::Vector3(x, y, 0.0f) * 0.5f;
}

bool IsTrueText(std::string_view text) {
    std::string lowered(CStringUtil::Trim(text));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered == CNamedObjectRegistry::kTrueText;
}

void PlaySpec(const TSoundSpec& spec) {
    CMainController* mc = AppGlobals::GetMainController();
    if (CSoundManager* sound = mc ? mc->GetSoundManager() : nullptr) sound->Play(spec);
}

}  // namespace

TNamedObjectContent TNamedObjectContent::FromEvent(const TEventContent& event) {
    TNamedObjectContent content;
    content.ObjectName = event.Text1;
    content.Token = event.Next1;
    content.ValueA = event.ParamA;
    content.ValueB = event.ParamB;
    content.Text1 = event.Text2;
    content.Text2 = event.Text3;
    content.Text3 = event.Text4;
    content.Text4 = event.Text5;
    return content;
}

CNamedObjectRegistry* CNamedObjectRegistry::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetNamedObjectRegistry() : nullptr;
}

void CNamedObjectRegistry::Awake() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->gameObject() != gameObject()) return;
    hub->SetSlot(CManagerHub::ESlot::NamedObjectRegistry, this);
    hub->AddUIVeto(this, [this] { return HasVisibleObject() || GetPendingToken() > 0; });
}

void CNamedObjectRegistry::OnDestroy() {
    ReleaseAll(true);
    records_.clear();
}

bool CNamedObjectRegistry::Contains(std::string_view name) const { return records_.find(name) != records_.end(); }

const CNamedObjectRecord* CNamedObjectRegistry::Find(std::string_view name) const {
    const auto found = records_.find(name);
    return found == records_.end() ? nullptr : found->second.get();
}

CNamedObjectRecord* CNamedObjectRegistry::FindRecord(std::string_view name) {
    const auto found = records_.find(name);
    return found == records_.end() ? nullptr : found->second.get();
}

CRequestThrottle* CNamedObjectRegistry::ModeController() const {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetRequestLimiter() : nullptr;
}

float CNamedObjectRegistry::AutoWait() const {
    CDialogueWindow* window = AppGlobals::GetDialogueWindow();
    return window && window->IsShown() ? window->GetLineDuration() : kAutoWaitWithoutWindow;
}

// ---- commands

void CNamedObjectRegistry::Add(const TNamedObjectContent& content, std::int32_t mode, bool visible) {
    // The name comes from the server's event and names both a prefab and a
    // bundle: only a plain asset name is taken.
    if (!AppGlobals::IsSafeBundleName(content.ObjectName)) {
        CScreenLogger::LogWarning(fmt::format("named object refused: {:?}", content.ObjectName));
        return;
    }
    EnforceLimit();
    auto record = std::make_unique<CNamedObjectRecord>();
    record->objectName = content.ObjectName;
    record->visible = visible;
    record->mode = mode;
    ApplyParams(*record, content);
    CNamedObjectRecord& kept = *record;
    records_.insert_or_assign(content.ObjectName, std::move(record));
    WakeLateUpdate();
    if (AppGlobals::IsFlagC()) CScreenLogger::Log(fmt::format("{}{}", kRecordCountText, records_.size()));
    if (engine::GameObject* object = InstantiateObject(content.ObjectName)) {
        kept.object = object;
        OnObjectReady(kept);
        return;
    }
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !mc->OpenWaitingBundle(content.ObjectName, kBundleCode, kBundleWaitMode, 0)) {
        // Nothing will arrive: the object's line is shown without it.
        CScreenLogger::LogWarning(fmt::format("named object {} cannot be loaded", content.ObjectName));
        OnObjectBundleFailed(content.ObjectName);
    }
}

void CNamedObjectRegistry::EnforceLimit() {
    while (records_.size() >= kMaxRecords) {
        auto first = records_.begin();
        first->second->Release(true);
        records_.erase(first);
    }
}

engine::GameObject* CNamedObjectRegistry::InstantiateObject(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, kObjectZ, 0, 1);
    return AppGlobals::InstantiateUIAt(name, 1, options, false);
}

void CNamedObjectRegistry::OnObjectReady(CNamedObjectRecord& record) {
    if (engine::GameObject* object = record.object.get()) object->transform()->set_localScale({1, 1, 1});
    record.ApplySpriteName(record.frameName, true);
    if (record.visible) PlayObjectSound(record.objectName, record.frameName);
    Update(TNamedObjectContent::NamedOnly(record.objectName), 0, true);
}

void CNamedObjectRegistry::OnObjectBundleLoaded(std::string_view bundleName) {
    if (bundleName.empty()) return;
    CNamedObjectRecord* record = FindRecord(bundleName);
    if (!record) return;
    if (engine::GameObject* object = InstantiateObject(bundleName)) {
        record->object = object;
        OnObjectReady(*record);
    }
}

void CNamedObjectRegistry::OnObjectBundleFailed(std::string_view bundleName) {
    CNamedObjectRecord* record = FindRecord(bundleName);
    if (record && record->lineId > 0) ShowPendingLine(*record);
}

CNamedObjectRecord* CNamedObjectRegistry::Restate(const TNamedObjectContent& content, std::int32_t mode,
                                                  bool visible) {
    CNamedObjectRecord* record = FindRecord(content.ObjectName);
    if (!record) return nullptr;
    record->visible = visible;
    if (!record->object) return nullptr;
    if (mode != 0) {
        record->mode = mode;
        ApplyParams(*record, content);
    } else {
        record->firstShownTime = 0.0f;
    }
    return record;
}

void CNamedObjectRegistry::Update(const TNamedObjectContent& content, std::int32_t mode, bool visible) {
    CNamedObjectRecord* record = Restate(content, mode, visible);
    if (!record) return;
    StartMove(*record);
    ApplyRecord(record);
    ToggleChildren(*record);
    if (record->lineId > 0) ShowPendingLine(*record);
}

void CNamedObjectRegistry::ShowPendingLine(CNamedObjectRecord& record) {
    if (CDialogueWindow* window = AppGlobals::GetDialogueWindow())
        window->ShowLine(static_cast<std::uint16_t>(record.lineSpeakerId), record.lineId);
    record.lineShown = true;
    record.lineId = 0;
}

void CNamedObjectRegistry::Hide(const TNamedObjectContent& content, std::int32_t mode) {
    CNamedObjectRecord* record = Restate(content, mode, false);
    if (!record) return;
    HideChildren(*record);
    ApplyRecord(record);
}

void CNamedObjectRegistry::HideAll() {
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& [name, record] : records_) names.push_back(name);
    for (const std::string& name : names) Update(TNamedObjectContent::NamedOnly(name), 0, false);
}

void CNamedObjectRegistry::RefreshAll() {
    for (const auto& entry : records_) ApplyRecord(entry.second.get());
}

void CNamedObjectRegistry::HideChildren(CNamedObjectRecord& record) {
    engine::Transform* t = record.object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        const std::string& name = child->name();
        if (name.find(kKeptChildPart1) == std::string::npos && name.find(kKeptChildPart2) == std::string::npos)
            child->SetActive(false);
    }
}

void CNamedObjectRegistry::ApplyRecord(CNamedObjectRecord* record) {
    if (!record || !record->object) return;
    engine::GameObject* object = record->object.get();
    if (record->visible) {
        record->ApplySpriteName(record->frameName, false);
        record->releaseWhenHidden = true;
        UISprite* sprite = record->sprite.get();
        if (auto* box = object->GetComponent<engine::BoxCollider>(); box && sprite)
            box->set_size(sprite->transform()->localScale());
    }
    if (object->activeSelf() != record->visible) object->SetActive(record->visible);
    object->transform()->set_localScale(record->mode == kHighlightMode
                                            ? engine::Vector3(kHighlightScale, kHighlightScale, 1.0f)
                                            : engine::Vector3(1.0f, 1.0f, 1.0f));
    if (!record->soundSpec.name.empty()) {
        PlaySpec(record->soundSpec);
        record->soundSpec = TSoundSpec{};
    }
    record->StampShown();
    if (record->firstShownTime < 1.0f) record->firstShownTime = AppGlobals::GetGameClock();
    // The hub re-decides whether the game interface shows.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CNamedObjectRegistry::ToggleChildren(CNamedObjectRecord& record) {
    engine::Transform* t = record.object->transform();
    if (!record.toggleChildName.empty()) {
        if (engine::Transform* child = t->Find(record.toggleChildName)) {
            engine::GameObject* go = child->gameObject();
            if (go->activeSelf() != record.toggleChildState) go->SetActive(record.toggleChildState);
        }
        record.toggleChildName.clear();
    }
    if (!record.hiddenChildName.empty()) {
        if (engine::Transform* child = t->Find(record.hiddenChildName))
            if (child->gameObject()->activeSelf()) child->gameObject()->SetActive(false);
        record.hiddenChildName.clear();
    }
}

void CNamedObjectRegistry::StartMove(CNamedObjectRecord& record) {
    engine::GameObject* object = record.object.get();
    const float z = object->transform()->localPosition().z;
    const engine::Vector3 from(record.moveStart.x, record.moveStart.y, z);
    const engine::Vector3 to(record.moveEnd.x, record.moveEnd.y, z);
    TweenPosition* tween = TweenPosition::Begin(object, record.moveDuration, to);
    if (!tween) return;
    tween->from = from;
    tween->eventReceiver = gameObject();
    tween->callWhenFinished = std::string(kMoveFinishedMethod);
}

void CNamedObjectRegistry::OnMoveFinished() {
    for (auto& [name, record] : records_) {
        if (record->moveDelay > 0) {
            if (!IsInvoking(kMoveFinishedMethod)) Invoke(kMoveFinishedMethod, static_cast<float>(record->moveDelay));
            record->moveDelay = 0;
        } else if (record->moveToken > 0) {
            const std::int32_t token = record->moveToken;
            record->moveToken = 0;
            record->ResetMove();
            CSceneTokens::Report(token);
        }
    }
}

// ---- parameters

void CNamedObjectRegistry::ApplyParams(CNamedObjectRecord& record, const TNamedObjectContent& content) {
    switch (record.mode) {
        case 1:
        case 6:
            if (IsUsable(content.Text1)) {
                TakeFrameText(record, content.Text1);
                record.lastFrame = record.firstFrame;
            }
            if (IsUsable(content.Text2)) record.soundSpec = CSoundManager::ParseSoundSpec(content.Text2);
            record.playing = false;
            if (record.mode == 1) {
                markerArmed_ = true;
                markerObjectName_ = content.ObjectName;
                WakeLateUpdate();
            }
            break;
        case 2:
        case 3: {
            TakeFrameText(record, content.Text1);
            std::string last = content.Text2;
            record.lastFrame = ParseByte(CStringUtil::TakeTail(last, kFrameSeparator));
            record.frameRate = static_cast<float>(content.ValueA);
            record.playing = true;
            record.loopsDone = 0;
            record.ClearLoop();
            if (record.mode == 3) {
                record.loopLimit = content.ValueB;
                record.loopToken = content.Token;
            }
            if (IsUsable(content.Text3)) record.soundSpec = CSoundManager::ParseSoundSpec(content.Text3);
            break;
        }
        case 4:
            if (IsUsable(content.Text3)) {
                TakeFrameText(record, content.Text3);
                record.lastFrame = record.firstFrame;
            }
            if (IsUsable(content.Text1)) record.moveStart = PointOf(content.Text1);
            if (IsUsable(content.Text2)) record.moveEnd = PointOf(content.Text2);
            record.moveDuration = static_cast<float>(content.ValueA) * 0.5f;
            record.moveDelay = content.ValueB;
            record.moveToken = content.Token;
            record.playing = false;
            break;
        case 5:
        case 8:
            if (IsUsable(content.Text1)) {
                TakeFrameText(record, content.Text1);
                record.lastFrame = record.firstFrame;
            }
            record.lineShown = false;
            record.lineSpeakerId = content.ValueA;
            record.lineId = content.ValueB;
            record.lineToken = content.Token;
            if (record.mode == 8) {
                if (IsSet(content.Text2)) {
                    record.toggleChildName = std::string(CStringUtil::Trim(content.Text2));
                    record.toggleChildState = IsTrueText(content.Text3);
                }
                if (IsUsable(content.Text4))
                    record.hiddenChildName = std::string(CStringUtil::Trim(content.Text4));
            }
            break;
        case 7:
            if (IsSet(content.Text1)) {
                record.toggleChildName = std::string(CStringUtil::Trim(content.Text1));
                record.toggleChildState = IsTrueText(content.Text2);
            }
            break;
        default:
            break;
    }
    record.firstShownTime = 0.0f;
}

// ---- tokens, marker and the frame

bool CNamedObjectRegistry::HasVisibleObject() const {
    return std::any_of(records_.begin(), records_.end(), [](const auto& entry) { return entry.second->visible; });
}

void CNamedObjectRegistry::ReportPendingToken() {
    const std::int32_t token = pendingToken_;
    pendingToken_ = 0;
    CSceneTokens::Report(token);
    HideMarker();
}

void CNamedObjectRegistry::ReportLineToken(CNamedObjectRecord& record) {
    if (record.lineToken <= 0) return;
    const std::int32_t token = record.lineToken;
    record.lineToken = 0;
    CSceneTokens::Report(token);
    HideMarker();
}

void CNamedObjectRegistry::Flush() {
    if (pendingToken_ > 0) ReportPendingToken();
    CheckObjectTokens(true);
}

void CNamedObjectRegistry::ReportPendingTokenIfDue() {
    if (pendingToken_ <= 0) return;
    CRequestThrottle* modes = ModeController();
    const std::int32_t mode = modes ? modes->GetMode() : 0;
    if (mode == 2) ReportPendingToken();
    else if (mode == 1 && modes->Allow(pendingToken_, AutoWait())) ReportPendingToken();
}

void CNamedObjectRegistry::CheckObjectTokens(bool force) {
    CRequestThrottle* modes = ModeController();
    const std::int32_t mode = modes ? modes->GetMode() : 0;
    for (auto& [name, record] : records_) {
        if (!record->lineShown) continue;
        if (mode == 1) {
            if (modes->Allow(record->lineToken, AutoWait())) {
                ReportLineToken(*record);
            } else if (force) {
                modes->Stamp();
                ReportLineToken(*record);
            }
        } else {
            ReportLineToken(*record);
        }
    }
}

void CNamedObjectRegistry::HideMarker() {
    if (CMarkerWindow* marker = CMarkerWindow::Find(); marker && marker->GetShown()) marker->Hide();
    markerArmed_ = false;
}

void CNamedObjectRegistry::UpdateMarker() {
    if (!markerArmed_) return;
    const CNamedObjectRecord* record = Find(markerObjectName_);
    if (!record || record->firstShownTime <= 1.0f) return;
    if (!AppGlobals::HasElapsed(record->firstShownTime, kMarkerDelay)) return;
    if (AppGlobals::GetHub()) {
        CDialogueWindow* window = AppGlobals::GetDialogueWindow();
        engine::GameObject* root = window ? window->GetRoot() : nullptr;
        if (!root || !root->activeSelf())
            if (CMarkerWindow* marker = CMarkerWindow::Find())
                marker->Open(true, kMarkerPosition.x, kMarkerPosition.y, kMarkerPosition.z);
    }
    markerArmed_ = false;
    markerObjectName_.clear();
}

void CNamedObjectRegistry::SweepHidden() {
    if (records_.empty() || !AppGlobals::HasElapsed(lastSweepTime_, kSweepInterval)) return;
    lastSweepTime_ = AppGlobals::GetGameClock();
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& [name, record] : records_) names.push_back(name);
    for (const std::string& name : names) {
        auto found = records_.find(name);
        if (found != records_.end() && found->second->CheckExpired(true)) records_.erase(found);
    }
}

void CNamedObjectRegistry::AnimateFrames() {
    const float dt = engine::Time::deltaTime();
    for (auto& [name, entry] : records_) {
        CNamedObjectRecord& record = *entry;
        if (!record.visible) continue;
        record.frameTimer += dt;
        const float interval = record.frameRate > 0.0f ? 1.0f / record.frameRate : 0.0f;
        if (!(record.frameTimer > interval)) continue;
        record.frameTimer = interval > 0.0f ? record.frameTimer - interval : 0.0f;
        if (record.currentFrame > record.lastFrame) {
            if (!record.playing) {
                record.currentFrame = record.lastFrame;
                continue;
            }
            if (record.loopLimit > 0) {
                ++record.loopsDone;
                if (record.loopsDone >= record.loopLimit) {
                    record.playing = false;
                    const std::int32_t token = record.loopToken;
                    record.loopToken = 0;
                    CSceneTokens::Report(token);
                }
            }
            record.currentFrame = record.firstFrame;
        }
        record.frameName = CNamedObjectRecord::FrameName(record.currentFrame);
        ApplyRecord(&record);
        ++record.currentFrame;
    }
}

void CNamedObjectRegistry::FrameUpdate() {
    // Every step below works on one of these; without them the frame has
    // nothing to look at, and the registry sleeps until a record is added, a
    // token pends or the marker is armed.
    if (records_.empty() && pendingToken_ <= 0 && !markerArmed_) {
        SleepLateUpdate(engine::kWakeNone);
        return;
    }
    ReportPendingTokenIfDue();
    if (CRequestThrottle* modes = ModeController(); modes && modes->GetMode() != 0) CheckObjectTokens(false);
    UpdateMarker();
    SweepHidden();
    AnimateFrames();
}

void CNamedObjectRegistry::ReleaseAll(bool unregister) {
    for (auto& [name, record] : records_) record->Release(unregister);
}

// ---- object sounds

void CNamedObjectRegistry::PlayObjectSound(std::string_view objectName, std::string_view part) {
    if (objectName.empty() || part.empty()) return;
    objectSoundName_ = fmt::format("{}{}{}{}", kSoundPrefix, objectName, kFrameSeparator, part);
    AppGlobals::PlaySoundIfOn(objectSoundName_);
}

void CNamedObjectRegistry::PlayObjectSoundStatic(std::string_view objectName, std::string_view part) {
    if (CNamedObjectRegistry* registry = Find()) registry->PlayObjectSound(objectName, part);
}

void CNamedObjectRegistry::StopObjectSound() {
    if (!objectSoundName_.empty()) AppGlobals::StopSoundByName(objectSoundName_);
}
