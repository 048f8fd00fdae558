/*
 * Looks up its label and close button by child name, in Awake and again from SetText while the
 * label is still missing, so a text set before Awake has run can still find its label.
 */
#include "screens/notices/CMessagePopup.h"

#include <string>

#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CMessagePopup, ENGINE_METHOD(Close));

void CMessagePopup::Awake() { FindParts(); }

void CMessagePopup::FindParts() {
    if (!label_) label_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kLabelChild);
    // Not skipped when the label is already held: each call looks the button up and sets its
    // action again.
    if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kCloseButtonChild))
        button->SetClickAction([this] { Close(); });
}

void CMessagePopup::SetText(std::string_view text) {
    try {
        if (!label_) FindParts();
        if (UILabel* label = label_.get()) label->set_text(std::string(text));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMessagePopup::Close() { gameObject()->SetActive(false); }
