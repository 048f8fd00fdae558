/*
 * Binds the label and close button once, from Start or SetText, whichever runs first. BindParts
 * empties the label, so SetText has to bind before it writes; it also sets noticeSet_, which stops
 * a later Start from hiding the panel.
 */
#include "screens/notices/CNoticePanel.h"

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CNoticePanel);

void CNoticePanel::Start() {
    try {
        BindParts();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Stands outside the try block, so a panel without a notice is hidden even when binding threw.
    if (!noticeSet_) Close();
}

void CNoticePanel::BindParts() {
    if (bound_) return;
    // Set before the lookups, so a missing child or an exception is not retried: later calls
    // return at once and work with the parts found so far.
    bound_ = true;
    engine::Transform* content = transform()->Find(kContentName);
    if (!content) return;
    if (content->Find(kLabelName)) {
        label_ = CCommonUtil::FindChildComponent<UILabel>(content->gameObject(), kLabelName);
        if (UILabel* label = label_.get()) label->set_text(std::string());
    }
    if (engine::Transform* close = content->Find(kCloseName)) {
        CImageButton* button = close->gameObject()->GetComponent<CImageButton>();
        if (!button) throw engine::NullReferenceError("notice panel: the close child has no image button");
        closeButton_ = button;
        button->SetClickAction([this] { Close(); });
    }
}

void CNoticePanel::Close() {
    try {
        gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNoticePanel::SetText(std::string_view text) {
    try {
        BindParts();
        noticeSet_ = true;
        if (UILabel* label = label_.get()) label->set_text(std::string(text));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
