#include "battle/CFloatingNumberLayer.h"

#include "core/CScreenLogger.h"

ENGINE_REGISTER(CFloatingNumberLayer);

CFloatingNumberLayer::CFloatingNumberLayer(const CFloatingNumberLayer& other) : MonoBehaviour(other) {}

void CFloatingNumberLayer::Awake() { numbers_.clear(); }

void CFloatingNumberLayer::Spawn(std::int32_t value, std::int32_t motionType, std::int32_t mode, float x, float y) {
    try {
        auto number = std::make_unique<CFloatingNumber>();
        number->Init(index_, motionType, mode, x, y);
        ++index_;
        number->SetTimeLeft(CFloatingNumber::kLifetime);
        number->Show(value);
        numbers_.push_back(std::move(number));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CFloatingNumberLayer::Update() {
    try {
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            numbers_[i]->Tick();
            if (numbers_[i]->GetTimeLeft() <= 0.0f) {
                numbers_[i]->Destroy();
                numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
