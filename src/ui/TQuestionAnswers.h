#pragma once
// What a two-button question does with its answer: a callback for each
// button, or a message by name sent to a target for each button.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/objects/GameObject.h"
#include "engine/objects/MessageArg.h"
#include "engine/objects/Object.h"

struct TQuestionAnswers {
    // The options value that sends a button's message without requiring a receiver.
    static constexpr std::int32_t kNoReceiverRequired = 1;

    struct TAnswer {
        std::function<void()> callback;
        engine::Ref<engine::GameObject> target;
        std::string method;
        engine::MessageArg arg;
        std::int32_t options = kNoReceiverRequired;
    };

    bool byMessage = false;
    TAnswer confirm;
    TAnswer cancel;

    void SetCallbacks(std::function<void()> onConfirm, std::function<void()> onCancel) {
        byMessage = false;
        confirm.callback = std::move(onConfirm);
        cancel.callback = std::move(onCancel);
    }

    void SetMessages(engine::GameObject* confirmTarget, std::string_view confirmMethod, engine::MessageArg confirmArg,
                     std::int32_t confirmOptions, engine::GameObject* cancelTarget, std::string_view cancelMethod,
                     engine::MessageArg cancelArg, std::int32_t cancelOptions) {
        byMessage = true;
        confirm = {nullptr, confirmTarget, std::string(confirmMethod), std::move(confirmArg), confirmOptions};
        cancel = {nullptr, cancelTarget, std::string(cancelMethod), std::move(cancelArg), cancelOptions};
    }

    void Clear() {
        byMessage = false;
        confirm.callback = nullptr;
        cancel.callback = nullptr;
    }

    // Runs one button's answer. The callback is moved out first: an answer
    // that asks a new question stores new callbacks, which must survive.
    void Report(bool confirmed) {
        TAnswer& answer = confirmed ? confirm : cancel;
        if (byMessage) {
            if (engine::GameObject* go = answer.target.get(); go && !answer.method.empty())
                go->SendMessage(answer.method, answer.arg,
                                answer.options == kNoReceiverRequired ? engine::SendMessageOptions::DontRequireReceiver
                                                                      : engine::SendMessageOptions::RequireReceiver);
            return;
        }
        std::function<void()> callback = std::move(answer.callback);
        if (callback) callback();
    }
};
