/*
 * Fills one list row with an item, a question and an answer, binding the row's children on the
 * first fill. The labels are optional except the name label, whose absence stops the fill.
 */
#include "screens/progress/CProgressStageRow.h"

#include "data/tables/CItemRow.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CProgressStageRow);

void CProgressStageRow::Init() {
    panelPosition = engine::Vector3(-178.0f, 148.0f, -1.0f);
    engine::GameObject* row = gameObject();
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kNameLabel);
    questionLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kQuestionLabel);
    answerObject_ = CCommonUtil::FindChild(row, kAnswerObject);
    // The answer label is searched below the answer object, so hiding that object hides the text
    // with it.
    if (engine::GameObject* answer = answerObject_.get())
        answerLabel_ = CCommonUtil::FindChildComponent<UILabel>(answer, kAnswerLabel);
    AttachItemPanel();
}

void CProgressStageRow::Fill(const CItemRow* item, const std::string& question, const std::string& answer) {
    // The name label doubles as the mark that Init has run, so callers need not call Init
    // themselves.
    if (!nameLabel_) Init();
    UILabel* name = nameLabel_.get();
    if (!name) return;
    // Without an item row the item's parts keep what they showed.
    if (item) name->set_text(item->Data().name);
    if (UILabel* q = questionLabel_.get()) q->set_text(question);
    if (UILabel* a = answerLabel_.get()) a->set_text(answer);
    // An empty answer hides its part, which also clears away the answer of a record shown earlier
    // in a reused row.
    if (engine::GameObject* object = answerObject_.get()) object->SetActive(!answer.empty());
    if (CItemIcon* panel = itemPanel_.get(); panel && item) panel->ShowItem(item);
}
