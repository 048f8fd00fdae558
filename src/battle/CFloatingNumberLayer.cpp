/*
 * Owns the floating numbers in two lists: numbers_ holds those being shown, spare_ the released
 * ones. Spawn takes a spare or makes a new number, prepares it and moves it into numbers_; Update
 * ticks these and moves an expired one back. Spawn wakes the frame updates, and Update puts them
 * to sleep when numbers_ is empty.
 */
#include "battle/CFloatingNumberLayer.h"

#include "core/CScreenLogger.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CFloatingNumberLayer);

CFloatingNumberLayer::CFloatingNumberLayer(const CFloatingNumberLayer& other) : MonoBehaviour(other) {}

void CFloatingNumberLayer::Awake() { numbers_.clear(); }

void CFloatingNumberLayer::OnDestroy() {
    for (auto& number : spare_) number->Destroy();
    spare_.clear();
}

void CFloatingNumberLayer::Spawn(std::int32_t value, std::int32_t motionType, std::int32_t mode, float x, float y) {
    try {
        std::unique_ptr<CFloatingNumber> number;
        while (!number && !spare_.empty()) {
            number = std::move(spare_.back());
            spare_.pop_back();
            // Gone with its parent since it was put back: not usable.
            if (engine::GameObject* root = number->GetRoot()) root->transform()->SetAsLastSibling();
            else number.reset();
        }
        if (!number) number = std::make_unique<CFloatingNumber>();
        // Init comes before Show, whose path starts at the position set here; the time left must
        // also be set before Show reads it.
        number->Init(index_, motionType, mode, x, y);
        // Wraps from 65535 to 0, so names can repeat in a long run.
        ++index_;
        number->SetTimeLeft(CFloatingNumber::kLifetime);
        number->Show(value);
        numbers_.push_back(std::move(number));
        WakeUpdate();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CFloatingNumberLayer::Update() {
    try {
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            numbers_[i]->Tick();
            if (numbers_[i]->GetTimeLeft() <= 0.0f) {
                std::unique_ptr<CFloatingNumber> done = std::move(numbers_[i]);
                numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
                // One whose instance went with its parent is dropped.
                if (done->Release()) spare_.push_back(std::move(done));
                // The erase moved later numbers down one place, so the walk ends here; of two that
                // expire together, the second goes on the next frame.
                break;
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // No number rising: nothing to move until the next spawn.
    if (numbers_.empty()) SleepUpdate(engine::kWakeNone);
}
