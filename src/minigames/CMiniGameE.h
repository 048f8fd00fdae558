#pragma once
// Mini-game kind 2: a picture cut into 20 pieces (5 columns of 4) dealt in
// random order beside the board; each piece dragged inside its own cell
// snaps there. All 20 within 60 seconds win; when the clock runs out the
// pieces freeze and the solution comes to the front.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "minigames/IMiniGame.h"

class UILabel;
class UISprite;

class CMiniGameE : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CMiniGameE, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kPieceCount = 20;
    static constexpr float kPlaySeconds = 60.0f;
    // The music and start sound of the arcade games C, D and E.
    static constexpr std::string_view kMusic = "minigame_arcade";
    static constexpr std::string_view kStartSound = "arcade_go";
    static constexpr std::string_view kCloseLine = "picture puzzle game: closed";
    static constexpr std::string_view kBoardName = "Board";
    static constexpr std::string_view kPictureChild = "Picture";
    static constexpr std::string_view kPiecePrefix = "Piece_";
    static constexpr std::string_view kLinePrefix = "Line";

    // The picture names in board order: index k is column k / 4, row k % 4.
    static const std::array<std::string, kPieceCount>& PictureNames();

    // Restart goes back to the dealt state before play; TogglePause (the
    // panel's call before it destroys the game) and the begin button start play.
    void TogglePause() override { Begin(); }
    void Restart() override { Reset(); }
    void Close() override;
    void CloseButton();
    void Reset();
    void Begin();
    // A dropped piece: inside its own cell it moves to the cell's centre.
    bool TryPlace(std::string_view pictureName, engine::Vector3& position);
    float GetPieceScaleX() const noexcept { return pieceScaleX_; }
    float GetPieceScaleY() const noexcept { return pieceScaleY_; }

    bool IsPlaying() const noexcept { return playing_; }
    float GetTimeLeft() const noexcept { return timeLeft_; }
    std::int32_t GetPlaced() const noexcept { return placed_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetPieces() const noexcept { return pieces_; }
    // The cell's centre of picture k (board order).
    engine::Vector3 CellCentre(std::int32_t k) const;
    float GetCellWidth() const noexcept { return cellWidth_; }
    float GetCellHeight() const noexcept { return cellHeight_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Deal();
    void DestroyPieces();
    void PlaceOverlay(float z);
    void CountPlaced();
    void ShowTime();
    void SetDepth(std::string_view name, int depth);
    engine::GameObject* Find(std::string_view name) const;
    engine::Transform* PieceParent() const;

    bool playing_ = false;
    float timeLeft_ = kPlaySeconds;
    engine::Ref<UILabel> timeLabel_;
    engine::Ref<UISprite> frameSprite_;
    std::vector<engine::Ref<engine::GameObject>> pieces_;
    std::vector<engine::Ref<engine::GameObject>> lines_;
    float boardLeft_ = 0.0f;
    float boardTop_ = 0.0f;
    float cellWidth_ = 0.0f;
    float cellHeight_ = 0.0f;
    std::int32_t placed_ = 0;
    std::string savedMusic_;
    engine::Ref<engine::GameObject> countdown_;
    float phaseTimer_ = 4.0f;
    engine::Ref<engine::GameObject> playArea_;
    float pieceScaleX_ = 1.0f;
    float pieceScaleY_ = 1.0f;
};
