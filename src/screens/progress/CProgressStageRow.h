#pragma once
// One stage of the selected progress record on the progress list's detail
// page: the item, the stage's question and the player's answer, whose part
// shows only when there is one.

#include <string>
#include <string_view>

#include "screens/progress/CListRowBase.h"

class CItemRow;
class UILabel;
namespace engine {
class GameObject;
}

class CProgressStageRow : public CListRowBase {
    ENGINE_COMPONENT(CProgressStageRow, CListRowBase)
public:
    static constexpr std::string_view kNameLabel = "Name";
    static constexpr std::string_view kQuestionLabel = "Question";
    static constexpr std::string_view kAnswerObject = "Answer";
    static constexpr std::string_view kAnswerLabel = "Text";

    void Init();
    void Fill(const CItemRow* item, const std::string& question, const std::string& answer);
    UILabel* GetQuestionLabel() const { return questionLabel_.get(); }
    UILabel* GetAnswerLabel() const { return answerLabel_.get(); }
    engine::GameObject* GetAnswerObject() const { return answerObject_.get(); }

private:
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> questionLabel_;
    engine::Ref<engine::GameObject> answerObject_;
    engine::Ref<UILabel> answerLabel_;
};
