/*
 * Holds the data of one ranking entry and ties it to a row object that the list window reuses. Set
 * stores the values, SetView binds the object's labels, button and sprite and writes the values
 * into them, and a click passes player and rank on to CRankingPlayerLink. Since the button's
 * handler captures the row, each way of letting go of the button passes through ReleaseButton.
 */
#include "screens/ranking/CModule42ListRow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CItemIcon.h"

CModule42ListRow::~CModule42ListRow() { ReleaseButton(); }

void CModule42ListRow::ReleaseButton() {
    // The handler points at this row; the pooled object outlives it.
    if (CImageButton* button = button_.get()) button->SetClickAction({});
    button_ = nullptr;
}

// Clears the entry and the view binding. The icon object and its panel are not touched here;
// BindView drops them itself when there is no view.
void CModule42ListRow::Reset() {
    rank_ = 0;
    playerId_ = 0;
    iconId_ = 0;
    value_ = 0;
    name_.clear();
    view_ = nullptr;
    nameLabel_ = nullptr;
    rankLabel_ = nullptr;
    valueLabel_ = nullptr;
    ReleaseButton();
    sprite_ = nullptr;
}

// Stores values without touching the labels. Call it before SetView, which writes them out, or
// call UpdateLabels afterwards.
void CModule42ListRow::Set(std::int32_t rank, std::int32_t playerId, std::uint16_t iconId, std::string name,
                           std::int32_t value) {
    rank_ = rank;
    playerId_ = playerId;
    iconId_ = iconId;
    name_ = std::move(name);
    value_ = value;
}

void CModule42ListRow::SetView(engine::GameObject* view) {
    view_ = view;
    BindView();
}

void CModule42ListRow::BindView() {
    engine::GameObject* view = view_.get();
    if (!view) {
        Reset();
        iconObject_ = nullptr;
        iconPanel_ = nullptr;
        return;
    }
    // The old button loses its handler before another view is bound, otherwise a click on the
    // earlier object would still reach this row.
    ReleaseButton();
    // A label that is not found leaves its field as it was, whereas the sprite field below is
    // overwritten even with null.
    if (auto* label = CCommonUtil::FindChildComponent<UILabel>(view, kNameLabelName)) nameLabel_ = label;
    if (auto* label = CCommonUtil::FindChildComponent<UILabel>(view, kRankLabelName)) rankLabel_ = label;
    if (auto* label = CCommonUtil::FindChildComponent<UILabel>(view, kValueLabelName)) valueLabel_ = label;
    if (auto* button = CCommonUtil::FindChildComponent<CImageButton>(view, kButtonName)) {
        button_ = button;
        button->SetClickAction([this] { OnClick(); });
    }
    sprite_ = CCommonUtil::FindChildComponent<UISprite>(view, kSpriteName);
    UpdateLabels();
}

void CModule42ListRow::UpdateLabels() {
    if (UILabel* label = nameLabel_.get()) label->set_text(name_);
    if (UILabel* label = rankLabel_.get()) label->set_text(std::to_string(rank_));
    if (UILabel* label = valueLabel_.get()) label->set_text(std::to_string(value_));
}

void CModule42ListRow::SetIconObject(engine::GameObject* object) { iconObject_ = object; }

CItemIcon* CModule42ListRow::GetIconPanel() const { return iconPanel_.get(); }

void CModule42ListRow::SetIconPanel(CItemIcon* panel) { iconPanel_ = panel; }

void CModule42ListRow::OnClick() {
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        // Rank and player id are read at the time of the click, so later setter calls count.
        // Without a hub the window is passed as null.
        CRankingPlayerLink::Tap(hub ? hub->GetModule42ListWindow() : nullptr, playerId_, rank_, kModule23Mode);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}
