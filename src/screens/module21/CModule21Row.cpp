/*
 * Fills and runs one list row from stored entry values. SetRow stores the row object and Bind
 * looks up its parts by name, wires both buttons and ends in Refresh, which copies the values into
 * the labels; Set alone changes no label. SetMarkerMode switches the same widgets between the
 * entry's view and the local player's marker, whose sprite and badge come from the session's
 * player record and a level saved in PlayerPrefs. The button handlers send the challenge or ask
 * for the owner's record, and OnChallenge also updates that saved level.
 */
#include "screens/module21/CModule21Row.h"

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module21/CModule21Window.h"
#include "screens/module21/Module21Parts.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"
#include "widgets/CItemIcon.h"

using module21::SetPartActive;

namespace {

constexpr std::string_view kLogContext = "CModule21Row";

// Exceptions derived from std::exception are logged and end the body early, so steps after a throw
// are skipped. As the function is noexcept, anything else thrown ends the program.
template <class TBody>
void RowGuard(TBody&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

CPlayerInfo& LocalRecord() {
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 21 row: no local player record");
    return *player;
}

void ShowTextTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

CModule21Window* HubModule21Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule21Window() : nullptr;
}

}  // namespace

engine::GameObject* CModule21Row::GetRowObject() const { return row_.get(); }
void CModule21Row::SetRowObject(engine::GameObject* row) { row_ = row; }
CImageButton* CModule21Row::GetChallengeButton() const { return challengeButton_.get(); }
UISprite* CModule21Row::GetMarkerSprite() const { return markerSprite_.get(); }
engine::GameObject* CModule21Row::GetNewBadge() const { return newBadge_.get(); }
engine::GameObject* CModule21Row::GetIconObject() const { return iconObject_.get(); }
void CModule21Row::SetIconObject(engine::GameObject* icon) { iconObject_ = icon; }
CItemIcon* CModule21Row::GetIconWidget() const { return iconWidget_.get(); }
void CModule21Row::SetIconWidget(CItemIcon* icon) { iconWidget_ = icon; }

// Drops the references without touching the objects themselves. The icon object and widget are
// left alone; Bind clears those itself when there is no row.
void CModule21Row::Reset() {
    entryId_ = 0;
    ownerId_ = 0;
    iconItemId_ = 0;
    name_.clear();
    extraValue_ = 0.0f;
    gradedCount_ = 0;
    row_ = nullptr;
    nameLabel_ = nullptr;
    idLabel_ = nullptr;
    hiddenLabel_ = nullptr;
    countLabel_ = nullptr;
    challengeButton_ = nullptr;
    ownerButton_ = nullptr;
    markerSprite_ = nullptr;
    newBadge_ = nullptr;
    secondSprite_ = nullptr;
    secondSpriteAnim_ = nullptr;
}

void CModule21Row::Set(std::int32_t entryId, std::int32_t ownerId, std::uint16_t iconItemId, std::string name,
                       std::uint16_t gradedCount, float extraValue) {
    entryId_ = entryId;
    ownerId_ = ownerId;
    iconItemId_ = iconItemId;
    name_ = std::move(name);
    gradedCount_ = gradedCount;
    extraValue_ = extraValue;
}

void CModule21Row::SetRow(engine::GameObject* row) {
    row_ = row;
    Bind();
}

void CModule21Row::Bind() {
    RowGuard([this] {
        engine::GameObject* row = row_.get();
        if (!row) {
            Reset();
            iconObject_ = nullptr;
            iconWidget_ = nullptr;
            return;
        }
        const auto has = [row](std::string_view name) { return CCommonUtil::FindChild(row, name) != nullptr; };
        const auto label = [row, &has](engine::Ref<UILabel>& field, std::string_view name) {
            if (has(name)) field = CCommonUtil::FindChildComponent<UILabel>(row, name);
        };
        // A weak handle, because the row refers to its buttons and they hold these actions: a
        // shared one would keep the row alive. The row must already be owned by a shared_ptr here,
        // or the handle is empty and presses do nothing.
        const std::weak_ptr<CModule21Row> self = weak_from_this();
        const auto button = [row](engine::Ref<CImageButton>& field, std::string_view name, auto action) {
            engine::GameObject* child = CCommonUtil::FindChild(row, name);
            if (!child) return;
            CImageButton* b = child->GetComponent<CImageButton>();
            // Unlike a missing child, a child without the component ends Bind here: later parts
            // are not looked up and Refresh does not run.
            if (!b) throw engine::NullReferenceError(fmt::format("module 21 row: '{}' has no image button", name));
            field = b;
            b->SetClickAction(action);
        };
        label(nameLabel_, kNameLabelName);
        label(idLabel_, kIdLabelName);
        label(hiddenLabel_, kHiddenLabelName);
        SetPartActive(hiddenLabel_, false);
        label(countLabel_, kCountLabelName);
        button(challengeButton_, kChallengeButtonName, [self] {
            if (auto r = self.lock()) r->OnChallenge();
        });
        button(ownerButton_, kOwnerButtonName, [self] {
            if (auto r = self.lock()) r->OnOwner();
        });
        if (engine::GameObject* child = CCommonUtil::FindChild(row, kMarkerSpriteName))
            markerSprite_ = child->GetComponent<UISprite>();
        if (engine::GameObject* child = CCommonUtil::FindChild(row, kNewBadgeName)) {
            newBadge_ = child;
            // Off until UpdateMarker finds a level to announce.
            child->SetActive(false);
        }
        if (engine::GameObject* child = CCommonUtil::FindChild(row, kSecondSpriteName)) {
            secondSprite_ = child->GetComponent<UISprite>();
            if (secondSprite_) secondSpriteAnim_ = CCommonUtil::GetOrAddComponent<CSpriteFrameAnim>(child);
        }
        Refresh();
    });
}

// Each threshold is the first count of the next band: 9 gives 1, 10 and 249 give 2, 250 gives 3.
// The result indexes kBandPrefixes, so bands and prefixes must change together.
std::size_t CModule21Row::CountBand(std::uint16_t count) noexcept {
    if (count == 0) return 0;
    if (count < 10) return 1;
    if (count < 250) return 2;
    if (count < 500) return 3;
    return 4;
}

void CModule21Row::Refresh() {
    RowGuard([this] {
        if (UILabel* l = nameLabel_.get()) l->set_text(name_);
        if (UILabel* l = idLabel_.get()) l->set_text(std::to_string(entryId_));
        SetPartActive(hiddenLabel_, false);
        // A count of 12 falls in band 2 and reads "II 12".
        if (UILabel* l = countLabel_.get())
            l->set_text(std::string(kBandPrefixes[CountBand(gradedCount_)]) + std::to_string(gradedCount_));
    });
}

// The challenge button keeps its state in both modes; only the labels, the owner button and the
// marker's sprite change.
void CModule21Row::SetMarkerMode(bool on) {
    RowGuard([this, on] {
        if (!row_) return;
        if (on) {
            UpdateMarker();
            SetPartActive(nameLabel_, false);
            SetPartActive(idLabel_, false);
            SetPartActive(hiddenLabel_, false);
            SetPartActive(countLabel_, false);
            SetPartActive(ownerButton_, false);
            return;
        }
        if (UISprite* marker = markerSprite_.get()) marker->set_spriteName(std::string(kEntryViewSprite));
        SetPartActive(nameLabel_, true);
        SetPartActive(idLabel_, true);
        SetPartActive(countLabel_, true);
        SetPartActive(ownerButton_, true);
        SetPartActive(hiddenLabel_, false);
    });
}

// Picks the highest sprite the atlas really has, starting one above the level unless that passes
// the cap. Level 3 with cap 5 tries marker_4, then 3, 2 and 1; level 5 with cap 5 starts at
// marker_5. Level 0, a missing atlas or no match gives the default name.
std::string CModule21Row::MarkerName(std::uint8_t level, std::uint8_t cap) const {
    std::string name(kDefaultMarkerSprite);
    if (level == 0) return name;
    const UIAtlas* atlas = markerSprite_ ? markerSprite_->atlas() : nullptr;
    const std::int32_t start = level + 1 <= cap ? level + 1 : level;
    for (std::int32_t k = start; k >= 1; --k) {
        std::string candidate = fmt::format(fmt::runtime(kMarkerPattern), k);
        if (atlas && atlas->GetSprite(candidate)) return candidate;
    }
    return name;
}

void CModule21Row::UpdateMarker() {
    UISprite* marker = markerSprite_.get();
    if (!marker) return;
    const CPlayerInfo& player = LocalRecord();
    const std::uint8_t level = player.GetModule21Mode();
    const std::uint8_t cap = player.GetModule21Flag();
    marker->set_spriteName(MarkerName(level, cap));
    ShowNewBadge(false);
    // With cap 5 and saved level 2, level 3 shows the badge; level 5 does not, being at the cap,
    // and level 2 does not, being already saved.
    if (level != 0 && level < cap && level > GetMarkerSeen()) ShowNewBadge(true);
}

void CModule21Row::ShowNewBadge(bool show) {
    if (engine::GameObject* badge = newBadge_.get()) badge->SetActive(show);
}

std::int32_t CModule21Row::GetMarkerSeen() {
    const CPlayerInfo& player = LocalRecord();
    // The default of 0 makes a first level of 1 count as new.
    return engine::PlayerPrefs::GetInt(fmt::format("{}{}{}", kMarkerSeenPrefix, player.accountId, player.playerId), 0);
}

void CModule21Row::SetMarkerSeen(std::int32_t level) {
    const CPlayerInfo& player = LocalRecord();
    // The key must be built exactly as in GetMarkerSeen, or the saved level is not found again.
    engine::PlayerPrefs::SetInt(fmt::format("{}{}{}", kMarkerSeenPrefix, player.accountId, player.playerId), level);
}

void CModule21Row::OnChallenge() {
    RowGuard([this] {
        const CPlayerInfo& player = LocalRecord();
        // An entry id below 1 goes through only when the player's module 21 value is 1.
        if (player.GetModule21Value() != 1 && entryId_ < 1) return;
        const std::int32_t limit = player.GetStat3();
        CManagerHub* hub = AppGlobals::GetHub();
        // Without a hub the slot checks are skipped and the challenge is still sent.
        if (hub) {
            CSlotListWindow* slots = hub->GetSlotListWindow();
            if (!slots) {
                ShowTextTip(kNoLineUpText);
                return;
            }
            // The landed mark lists save every edit as it is made: there is
            // no pending change to commit here.
            std::int32_t smallest = 0;
            if (slots->SumSlotValues(smallest) <= 0) {
                ShowTextTip(kNoLineUpText);
                return;
            }
            // A value above the player's stat 3 opens the gauge window instead, and nothing is
            // sent: with a limit of 10, a value of 12 is handed to the gauge. If that window is
            // absent or not ready, the challenge goes on.
            if (CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
                smallest > limit && gauge && gauge->IsReady()) {
                gauge->SetValues(kGaugeMode, smallest);
                return;
            }
        }
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) throw engine::NullReferenceError("module 21 row: no connection");
        connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdChallenge) +
                                      CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(entryId_)));
        if (CBattleController* battle = hub ? hub->GetBattleController() : nullptr) battle->ExpectBattle();
        const std::uint8_t level = player.GetModule21Mode();
        // Saved only after the packet was handed to the connection, so a challenge stopped above
        // leaves the badge due. The test is the one in UpdateMarker: level 3 of 5 with 2 saved
        // stores 3, and the next UpdateMarker hides the badge.
        if (level != 0 && level < player.GetModule21Flag() && level > GetMarkerSeen()) SetMarkerSeen(level);
    });
}

void CModule21Row::OnOwner() {
    RowGuard([this] {
        CModule21Window* window = HubModule21Window();
        if (window) window->SetKeepTab(true);
        if (!CRankingPlayerLink::IsLocalPlayer(ownerId_)) {
            // The entry id is noted before the request goes out, so that it is in place when the
            // answer comes.
            if (window) window->SetAskedEntryId(entryId_);
            CRankingPlayerLink::RequestSummary(ownerId_);
            return;
        }
        CRankingPlayerLink::ShowOwnRecord(window, kModule23Mode);
    });
}
