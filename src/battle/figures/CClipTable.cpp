#include "battle/figures/CClipTable.h"

#include <boost/describe/class.hpp>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableReader.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/objects/Debug.h"
#include "engine/platform/Application.h"

ENGINE_REGISTER(CClipTable);

namespace {

// The table's JSON rows, column for field.
struct TClipFrameRow {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t extraA = 0;
    std::int32_t extraB = 0;
    float speed = 0.0f;
    float hold = 0.0f;
    float share = 0.0f;
    std::string spriteName;
    std::string effectName;
    std::int32_t followMode = 0;
    std::int32_t anchor = 0;
    std::string soundName;
    bool shake = false;
};
BOOST_DESCRIBE_STRUCT(TClipFrameRow, (),
                      (x, y, z, extraA, extraB, speed, hold, share, spriteName, effectName, followMode, anchor,
                       soundName, shake))

struct TClipRow {
    std::string name;
    std::string secondName;
    std::string effectNames;
    bool flash = false;
    std::int32_t frameCount = 0;
    float value = 0.0f;
    std::vector<TClipFrameRow> frames;
};
BOOST_DESCRIBE_STRUCT(TClipRow, (), (name, secondName, effectNames, flash, frameCount, value, frames))

CClipPtr ToClip(TClipRow& row) {
    auto clip = std::make_shared<CClip>();
    clip->name = std::move(row.name);
    clip->secondName = std::move(row.secondName);
    clip->effectNames = std::move(row.effectNames);
    clip->flash = row.flash;
    clip->frameCount = row.frameCount;
    clip->value = row.value;
    clip->frames.reserve(row.frames.size());
    for (TClipFrameRow& f : row.frames) {
        auto frame = std::make_shared<CClipFrame>();
        frame->SetOffset(f.x, f.y, f.z);
        frame->extraA = f.extraA;
        frame->extraB = f.extraB;
        frame->speed = f.speed;
        frame->hold = f.hold;
        frame->share = f.share;
        frame->spriteName = std::move(f.spriteName);
        frame->effectName = std::move(f.effectName);
        frame->followMode = f.followMode;
        frame->anchor = f.anchor;
        frame->soundName = std::move(f.soundName);
        frame->shake = f.shake;
        clip->frames.push_back(std::move(frame));
    }
    // A downloaded row may count more frames than it holds: copies of it
    // would read past its list, so only the frames it has are used.
    const auto held = static_cast<std::int32_t>(clip->frames.size());
    if (clip->frameCount < 0 || clip->frameCount > held) {
        CScreenLogger::LogError(std::string(CClipTable::kShortRowText) + clip->name + " (" +
                                std::to_string(clip->frameCount) + " of " + std::to_string(held) + ")");
        clip->frameCount = clip->frameCount < 0 ? 0 : held;
    }
    return clip;
}

bool Usable(std::string_view name) { return !name.empty() && !CClipTable::IsNoneName(name); }

}  // namespace

CClipTable::CClipTable(const CClipTable& other)
    : CTableLoader(other), byName_(other.byName_), resourcesByClip_(other.resourcesByClip_),
      intValue_(other.intValue_), loaded_(other.loaded_) {}

bool CClipTable::Load() {
    loaded_ = false;
    try {
        if (!AppGlobals::GetMainController()) {
            const std::string path = engine::Application::dataPath() + std::string(kLocalFolder) +
                                     GetTableName() + std::string(kLocalExtension);
            std::vector<TClipRow> rows;
            if (CTableReader::LoadTable(0, path, rows)) {
                std::vector<CClipPtr> clips;
                clips.reserve(rows.size());
                for (TClipRow& row : rows) clips.push_back(ToClip(row));
                Index(std::move(clips));
            }
        } else {
            CMainController* main = AppGlobals::GetMainController();
            CTableRegistry* registry = main->GetTableRegistry();
            if (!registry) throw engine::NullReferenceError("Clip table: the table registry is missing");
            std::optional<std::string> text = registry->FetchTableText(GetTableName());
            if (text && !text->empty()) LoadFromText(*text);
        }
        loaded_ = true;
        LogLoading();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

bool CClipTable::LoadFromText(std::string_view text) {
    std::vector<TClipRow> rows;
    if (!CTableReader::TryParseBody(text, CTableReader::IsOneRowCount(CTableText::ReadRowCount(text)), rows))
        return false;
    std::vector<CClipPtr> clips;
    clips.reserve(rows.size());
    for (TClipRow& row : rows) clips.push_back(ToClip(row));
    Index(std::move(clips));
    return true;
}

void CClipTable::Index(std::vector<CClipPtr> rows) {
    if (rows.empty()) return;
    Clear();
    for (CClipPtr& row : rows) {
        if (byName_.contains(row->name)) {
            engine::Debug::Log(std::string(kDuplicateBefore) + row->name + std::string(kDuplicateAfter));
            continue;
        }
        std::string key = row->name;
        byName_.emplace(std::move(key), std::move(row));
    }
    for (const auto& [name, clip] : byName_) {
        const CClip::TEffectNames names = clip->SplitEffectNames();
        std::vector<std::string> list;
        if (Usable(names.first)) list.push_back(names.first);
        if (names.hasSecond && Usable(names.second)) list.push_back(names.second);
        for (const CClipFramePtr& frame : clip->frames)
            if (frame && !frame->effectName.empty()) list.push_back(frame->effectName);
        if (!list.empty()) resourcesByClip_[name] = std::move(list);
    }
}

CClipPtr CClipTable::GetClip(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        engine::Debug::Log(std::string(kUnknownBefore) + std::string(name) + std::string(kUnknownAfter));
        return nullptr;
    }
    auto copy = std::make_shared<CClip>();
    copy->CopyFrom(*it->second);
    return copy;
}

void CClipTable::Clear() {
    byName_.clear();
    resourcesByClip_.clear();
}
