#include "screens/module31/CModule31NodeView.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

// The component on the root's direct child of that name.
template <class T>
T* Child(engine::GameObject* root, std::string_view name) {
    engine::GameObject* child = CCommonUtil::FindChild(root, name);
    return child ? child->GetComponent<T>() : nullptr;
}

template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject()->SetActive(shown);
}

}  // namespace

CModule31NodeView::CModule31NodeView(engine::GameObject* root, std::int32_t index) {
    if (!root) return;
    try {
        Clear();
        root_ = root;
        Bind(index);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule31NodeView::Bind(std::int32_t index) {
    index_ = index;
    engine::GameObject* root = root_.get();
    const auto bindButton = [&](engine::Ref<CImageButton>& field, std::string_view name, bool first) {
        field = Child<CImageButton>(root, name);
        CImageButton* button = field.get();
        if (!button) return;
        button->id = index;
        // Clear and the destructor take these handlers back: they never outlive the view.
        button->SetOnClick([this, first](std::int32_t id) {
            if (first)
                OnFirstButton(id);
            else
                OnSecondButton(id);
        });
        button->gameObject()->SetActive(false);
    };
    bindButton(firstButton_, kFirstButtonName, true);
    bindButton(secondButton_, kSecondButtonName, false);
    nameLabel_ = Child<UILabel>(root, kNameLabelName);
    countLabel_ = Child<UILabel>(root, kCountLabelName);
    background_ = Child<UISprite>(root, kBackgroundName);
    lockMarker_ = Child<UISprite>(root, kLockMarkerName);
    countIcon_ = Child<UISprite>(root, kCountIconName);
    openMarker_ = Child<UISprite>(root, kOpenMarkerName);
}

CModule31NodeView::~CModule31NodeView() { ReleaseButtons(); }

void CModule31NodeView::ReleaseButtons() {
    for (engine::Ref<CImageButton>* field : {&firstButton_, &secondButton_}) {
        if (CImageButton* button = field->get()) button->SetOnClick({});
        *field = nullptr;
    }
}

void CModule31NodeView::SetRow(const CDataTable07Row* row) {
    try {
        if (!row) return;
        row_ = row->GetData();
        const TDataTable07Row& data = *row_;
        if (UILabel* label = nameLabel_.get()) label->set_text(data.name);
        Show(countLabel_, false);
        Show(countIcon_, false);
        CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) throw engine::NullReferenceError("module 31 node: no local player");
        const CUnlockTree& tree = session->GetUnlockTree();
        const std::int32_t id = static_cast<std::uint16_t>(data.id);
        const bool learned = tree.IsChainUnlocked(id, true);
        Show(openMarker_, !learned);
        Show(firstButton_, !learned);
        Show(secondButton_, learned);
        // The row's hidden flag keeps the count away; so does a marked node.
        if (!learned && data.closed == 0 && !tree.IsMarked(id) && data.thresholdA != 0) {
            if (UILabel* label = countLabel_.get()) {
                label->set_text(std::to_string(data.thresholdA));
                label->gameObject()->SetActive(true);
            }
            Show(countIcon_, true);
        }
        const bool met = CUnlockTree::CheckLevel(session->GetLevel(), id, false);
        Show(lockMarker_, !met);
        if (CImageButton* button = firstButton_.get(); button && button->gameObject()->activeSelf())
            button->SetEnabled(met);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule31NodeView::Clear() {
    row_.reset();
    ReleaseButtons();
    nameLabel_ = nullptr;
    countLabel_ = nullptr;
    background_ = nullptr;
    lockMarker_ = nullptr;
    openMarker_ = nullptr;
    countIcon_ = nullptr;
    root_ = nullptr;
    selected_ = false;
}

void CModule31NodeView::Reset() {
    try {
        Clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

UISprite* CModule31NodeView::GetBackground() const { return background_.get(); }
