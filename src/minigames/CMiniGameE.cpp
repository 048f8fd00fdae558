/*
 * Runs a timed jigsaw: lays out the board grid, deals shuffled pieces, counts the right drops and
 * closes itself after a win or a timeout. Start measures the board and deals, Begin sets playing_,
 * and from then on Update runs the countdown, the clock and the end phase. A dropped piece goes
 * through TryPlace, which raises placed_, and Update reads that count to stop the clock.
 * phaseTimer_ serves the countdown first and the closing delay later. Close has the panel hide the
 * object; OnDisable reports the result and OnDestroy clears the pieces and lines.
 */
#include "minigames/CMiniGameE.h"

#include <cmath>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "minigames/CJigsawPiece.h"
#include "minigames/CMiniGameFrame.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CMiniGameE, ENGINE_METHOD(CloseButton), ENGINE_METHOD(Begin), ENGINE_METHOD(Reset));

const std::array<std::string, CMiniGameE::kPieceCount>& CMiniGameE::PictureNames() {
    static const std::array<std::string, kPieceCount> names = [] {
        std::array<std::string, kPieceCount> n;
        // Two digits throughout: k = 7 gives puzzle_07. Deal uses these strings as sprite names
        // and TryPlace compares a piece's name with them, so the padding must match the sprites.
        for (std::int32_t k = 0; k < kPieceCount; ++k)
            n[static_cast<std::size_t>(k)] = (k < 10 ? "puzzle_0" : "puzzle_") + std::to_string(k);
        return n;
    }();
    return names;
}

engine::GameObject* CMiniGameE::Find(std::string_view name) const {
    auto* t = CCommonUtil::FindChildComponent<engine::Transform>(gameObject(), name);
    return t ? t->gameObject() : nullptr;
}

// Pieces and lines are siblings of the game rather than children, so destroying the game doesn't
// take them along; pieces_ and lines_ hold them for that.
engine::Transform* CMiniGameE::PieceParent() const {
    return transform()->parent();
}

// The order matters: the piece scale is read before the board is resized, the cell sizes come from
// the resized board, and countdown_ is found before Deal, which starts its loop. Without a board
// the cell sizes stay 0, and the strict bounds in TryPlace refuse every drop.
void CMiniGameE::Start() {
    try {
        if (AppGlobals::GetMainController()) CMiniGameFrame::StartMusic(savedMusic_, kMusic);
        CMiniGameFrame::BindClick(gameObject(), "ExitButton", [this] { CloseButton(); });
        CMiniGameFrame::BindClick(gameObject(), "BeginButton", [this] { Begin(); });
        playArea_ = engine::Ref<engine::GameObject>(Find("PlayArea"));
        if (engine::GameObject* area = playArea_.get()) {
            area->SetActive(false);
            timeLeft_ = kPlaySeconds;
            timeLabel_ = engine::Ref<UILabel>(
                CCommonUtil::FindChildComponent<UILabel>(gameObject(), "TimeLabel"));
            if (CMainController* mc = AppGlobals::GetMainController(); mc && timeLabel_)
                timeLabel_->set_font(mc->GetDefaultFont());
            ShowTime();
            frameSprite_ = engine::Ref<UISprite>(
                CCommonUtil::FindChildComponent<UISprite>(gameObject(), "Frame"));
            if (engine::GameObject* board = Find(kBoardName)) {
                if (engine::GameObject* piece = Find("PieceTemplate")) {
                    if (engine::Transform* picture = piece->transform()->Find(kPictureChild)) {
                        // The factor brings the picture to 101 by 96 units: a picture scaled to
                        // 202 wide gives 0.5. With no template or picture child the factors keep
                        // their default of 1.
                        pieceScaleX_ = 101.0f / picture->localScale().x;
                        pieceScaleY_ = 96.0f / picture->localScale().y;
                    }
                }
                engine::Transform* b = board->transform();
                const engine::Vector3 s = b->localScale();
                b->set_localScale({s.x * pieceScaleX_, s.y * pieceScaleY_, s.z});
                if (frameSprite_) frameSprite_->transform()->set_localScale(b->localScale());
                const engine::Vector3 bs = b->localScale();
                const engine::Vector3 bp = b->localPosition();
                boardLeft_ = bp.x - bs.x * 0.5f;
                boardTop_ = bp.y + bs.y * 0.5f;
                cellWidth_ = bs.x / 5.0f;
                cellHeight_ = bs.y * 0.25f;
                const auto line = [&](std::string_view templateName, std::int32_t number,
                                      engine::Vector3 position, engine::Vector3 scale) {
                    engine::GameObject* source = Find(templateName);
                    if (!source) return;
                    auto* copy = engine::Object::Instantiate(source);
                    copy->set_name(std::string(kLinePrefix) + std::to_string(number));
                    copy->transform()->SetParent(PieceParent(), false);
                    copy->transform()->set_localPosition(position);
                    copy->transform()->set_localScale(scale);
                    lines_.emplace_back(copy);
                };
                for (std::int32_t i = 1; i <= 4; ++i)
                    line("ColumnLine", i,
                         {boardLeft_ + cellWidth_ * static_cast<float>(i), bp.y, 0},
                         {3.1f, bs.y, 0});
                for (std::int32_t i = 1; i <= 3; ++i)
                    line("RowLine", i + 5,
                         {bp.x, boardTop_ - static_cast<float>(i) * cellHeight_, 0},
                         {bs.x, 3.1f, 0});
            }
        }
        pieces_.clear();
        countdown_ = engine::Ref<engine::GameObject>(Find("Countdown"));
        Deal();
        if (engine::GameObject* title = Find("Title"))
            title->transform()->set_localScale({1.28f, 1.28f, 1.0f});
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Appends a new set to pieces_, so the caller must have emptied that list first, as Start and
// Reset do. With no template there are no pieces, and placed_ can't reach 20.
void CMiniGameE::Deal() {
    if (engine::GameObject* countdown = countdown_.get())
        if (auto* anim = countdown->GetComponent<CSpriteFrameAnim>()) anim->PlayLoop();
    std::array<std::string, kPieceCount> shuffled = PictureNames();
    for (std::int32_t j = 0; j < kPieceCount; ++j)
        std::swap(shuffled[static_cast<std::size_t>(j)],
                  shuffled[static_cast<std::size_t>(engine::Random::Range(0, kPieceCount))]);
    engine::GameObject* source = Find("PieceTemplate");
    if (!source) return;
    // The pieces share the game's parent with the windows the game was opened
    // over; standing at the game's own depth there, a press finds them and
    // not the buttons of the window behind.
    const float gameZ = transform()->localPosition().z;
    for (std::int32_t g = 0; g < kPieceCount; ++g) {
        auto* piece = engine::Object::Instantiate(source);
        piece->AddComponent<CJigsawPiece>()->SetGame(this);
        piece->transform()->SetParent(PieceParent(), false);
        const auto fg = static_cast<float>(g);
        const float zig = static_cast<float>(g % 2) * 30.0f;
        // Pieces 0 to 9 form the left stack and 10 to 19 the right, odd ones shifted by 30. Piece
        // 3 lies at x -315, y 80; piece 12 at x 310, y 135. Within a stack z falls by 1 per piece,
        // so no two share a depth.
        piece->transform()->set_localPosition(
            g <= 9 ? engine::Vector3(zig - 345.0f, 245.0f - 55.0f * fg, gameZ - fg)
                   : engine::Vector3(zig + 310.0f, 245.0f - 55.0f * (fg - 10.0f), gameZ + 10.0f - fg));
        piece->transform()->set_localScale({1, 1, 0});
        const std::string& name = shuffled[static_cast<std::size_t>(g)];
        engine::Transform* picture = piece->transform()->Find(kPictureChild);
        if (UISprite* sprite =
                picture ? picture->gameObject()->GetComponent<UISprite>() : nullptr) {
            sprite->set_spriteName(name);
            // Depths 5 to 24 keep the pieces below the 40 that Solution and Completion get at the
            // end.
            sprite->set_depth(g + 5);
            piece->transform()->set_localScale(
                {101.0f / picture->localScale().x, 96.0f / picture->localScale().y, 0.0f});
        }
        piece->set_name(std::string(kPiecePrefix) + name);
        // Stays hidden until Update switches it on after the countdown.
        piece->SetActive(false);
        pieces_.emplace_back(piece);
    }
}

void CMiniGameE::DestroyPieces() {
    for (auto& piece : pieces_)
        if (engine::GameObject* go = piece.get()) engine::Object::Destroy(go);
    pieces_.clear();
}

void CMiniGameE::SetDepth(std::string_view name, int depth) {
    if (UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(gameObject(), name))
        sprite->set_depth(depth);
}

// The cast drops the fraction, so 59.9 shows as 59 and the last second shows as 0.
void CMiniGameE::ShowTime() {
    if (timeLabel_) timeLabel_->set_text(std::to_string(static_cast<std::int32_t>(timeLeft_)));
}

// phaseTimer_ goes back to 4 for the countdown, timeLeft_ to exactly kPlaySeconds because Update
// tests for equality with it, and the old pieces are destroyed before Deal appends new ones.
void CMiniGameE::Reset() {
    playing_ = false;
    PlaceOverlay(-1.0f);
    CCommonUtil::SetObjectActive(playArea_.get(), false);
    phaseTimer_ = 4.0f;
    DestroyPieces();
    timeLeft_ = kPlaySeconds;
    ShowTime();
    placed_ = 0;
    SetDepth("Solution", -1);
    if (UISprite* completion =
            CCommonUtil::FindChildComponent<UISprite>(gameObject(), "Completion")) {
        completion->set_depth(-1);
        if (UISprite* frame = frameSprite_.get()) {
            engine::Color c = frame->color();
            c.a = 0.0f;
            frame->set_color(c);
        }
    }
    Deal();
}

void CMiniGameE::PlaceOverlay(float z) {
    if (engine::GameObject* countdown = countdown_.get()) {
        if (auto* anim = countdown->GetComponent<CSpriteFrameAnim>()) {
            anim->PlayLoop();
            anim->Play(0);
        }
    }
    if (engine::GameObject* overlay = Find("Overlay")) {
        const engine::Vector3 p = overlay->transform()->localPosition();
        overlay->transform()->set_localPosition({p.x, p.y, z});
    }
}

void CMiniGameE::Begin() {
    PlaceOverlay(10.0f);
    playing_ = true;
    CCommonUtil::SetObjectActive(playArea_.get(), true);
}

void CMiniGameE::Close() {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(kCloseLine);
    CMiniGameFrame::Close(savedMusic_);
}

void CMiniGameE::CloseButton() {
    Close();
}

// Closing early reports 0, since only a full count of 20 is a win.
void CMiniGameE::OnDisable() {
    CMiniGameFrame::ReportResult(placed_ == kPieceCount ? 1 : 0);
}

// The pieces and lines live beside the game's object: they go with it.
void CMiniGameE::OnDestroy() {
    DestroyPieces();
    for (auto& line : lines_)
        if (engine::GameObject* go = line.get()) engine::Object::Destroy(go);
    lines_.clear();
}

void CMiniGameE::Update() {
    if (!playing_) return;
    try {
        const float dt = engine::Time::deltaTime();
        if (engine::GameObject* countdown = countdown_.get()) {
            auto* anim = countdown->GetComponent<CSpriteFrameAnim>();
            if (anim && !anim->IsFinished()) {
                phaseTimer_ -= dt;
                // True one frame before the timer would pass 0: with phaseTimer_ now 0.01 and dt
                // 0.02, the difference is negative and the sound plays. At a steady rate the next
                // frame is already below 0.
                if (phaseTimer_ >= 0.0f && phaseTimer_ - dt < 0.0f)
                    AppGlobals::PlaySound(kStartSound, false);
                return;
            }
        }
        // Equal only until the first nonzero dt is taken off, so this runs as play starts. Setting
        // phaseTimer_ to 0 prepares it for the delays at the end, whatever the countdown left in
        // it.
        if (timeLeft_ == kPlaySeconds) {
            CCommonUtil::SetObjectActive(countdown_.get(), false);
            for (auto& piece : pieces_) CCommonUtil::SetObjectActive(piece.get(), true);
            phaseTimer_ = 0.0f;
        }
        // With all 20 placed the clock stands still, so a win can't turn into a timeout during the
        // closing delay.
        const float newTime = placed_ == kPieceCount ? timeLeft_ : timeLeft_ - dt;
        if (timeLeft_ >= 0.0f && newTime < 0.0f) {
            for (auto& piece : pieces_)
                if (engine::GameObject* go = piece.get())
                    if (auto* jigsaw = go->GetComponent<CJigsawPiece>()) jigsaw->Freeze();
            SetDepth("Solution", 40);
        }
        // timeLeft_ is held at 0, which TryPlace and CountPlaced read as the end of play. The next
        // newTime is negative again, so this branch repeats until 3 seconds have passed or a key
        // is down.
        if (newTime < 0.0f) {
            phaseTimer_ -= dt;
            timeLeft_ = 0.0f;
            if (phaseTimer_ < -3.0f || engine::Input::anyKey()) Close();
            return;
        }
        timeLeft_ = newTime;
        if (placed_ <= kPieceCount - 1) ShowTime();
        if (placed_ == kPieceCount) {
            if (UISprite* frame = frameSprite_.get()) {
                engine::Color c = frame->color();
                // Starting from 0, the frame is opaque after 3 seconds; the game closes after 8.
                c.a += dt / 3.0f;
                frame->set_color(c);
            }
            phaseTimer_ -= dt;
            if (phaseTimer_ < -8.0f) Close();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Uses the same column and row split as TryPlace, so the two must change together. Picture 6 has
// its centre 1.5 cells right of the board's left edge and 2.5 cells below its top.
engine::Vector3 CMiniGameE::CellCentre(std::int32_t k) const {
    const float left = boardLeft_ + static_cast<float>(k / 4) * cellWidth_;
    const float top = boardTop_ - static_cast<float>(k % 4) * cellHeight_;
    return {left + cellWidth_ / 2.0f, top - cellHeight_ / 2.0f, 0.0f};
}

// Finds the piece's own cell from the index of its name: puzzle_06 has k = 6, so column 1 and row
// 2. A drop on a grid line, an unknown name or a clock at 0 returns false and leaves position as
// it was. Each success is counted, so a placed piece must not be offered again.
bool CMiniGameE::TryPlace(std::string_view pictureName, engine::Vector3& position) {
    if (timeLeft_ == 0.0f) return false;
    const auto& names = PictureNames();
    std::int32_t k = -1;
    for (std::int32_t i = 0; i < kPieceCount; ++i)
        if (names[static_cast<std::size_t>(i)] == pictureName) {
            k = i;
            break;
        }
    if (k < 0) return false;
    const float left = boardLeft_ + static_cast<float>(k / 4) * cellWidth_;
    const float right = left + cellWidth_;
    const float top = boardTop_ - static_cast<float>(k % 4) * cellHeight_;
    const float bottom = top - cellHeight_;
    if (!(left < position.x && position.x < right && bottom < position.y && position.y < top))
        return false;
    position = {(left + right) / 2.0f, (top + bottom) / 2.0f, 0.0f};
    CountPlaced();
    return true;
}

void CMiniGameE::CountPlaced() {
    if (timeLeft_ == 0.0f) return;
    ++placed_;
    // Completion at 40 covers the pieces and the frame at 41 lies over it, ready for Update to
    // fade it in.
    if (placed_ == kPieceCount) {
        SetDepth("Completion", 40);
        if (UISprite* frame = frameSprite_.get()) frame->set_depth(41);
    }
}
