/*
 * Turns the clip table's text into clips indexed by name and hands out copies of them. Load picks
 * the source: a local file when there is no main controller, the registry's text when there is
 * one. Both ways pass through ToClip, which settles the frame count, and Index, which fills the
 * clip map and the effect name map together so that they match. GetClip gives a copy that its
 * caller may change, FindRow the stored row itself.
 */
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

BOOST_DESCRIBE_STRUCT(CClipFrame, (),
                      (x, y, z, extraA, extraB, speed, hold, share, spriteName, effectName, followMode, anchor,
                       soundName, shake))

namespace {

// The table's JSON rows, column for field; a frame row is read straight
// into the frame record.
struct TClipRow {
    std::string name;
    std::string secondName;
    std::string effectNames;
    bool flash = false;
    std::int32_t frameCount = 0;
    float value = 0.0f;
    std::vector<CClipFrame> frames;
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
    for (CClipFrame& f : row.frames) clip->frames.push_back(std::make_shared<CClipFrame>(std::move(f)));
    // A downloaded row may count more frames than it holds: copies of it
    // would read past its list, so only the frames it has are used.
    const auto held = static_cast<std::int32_t>(clip->frames.size());
    // After this the count lies within 0 and the frames held, which CClip::CopyFrom needs in order
    // not to throw: a row that counts 8 with 5 frames becomes 5, and one that counts -1 becomes 0.
    if (clip->frameCount < 0 || clip->frameCount > held) {
        CScreenLogger::LogError(std::string(CClipTable::kShortRowText) + clip->name + " (" +
                                std::to_string(clip->frameCount) + " of " + std::to_string(held) + ")");
        clip->frameCount = clip->frameCount < 0 ? 0 : held;
    }
    return clip;
}

bool Usable(std::string_view name) { return !name.empty() && !CClipTable::IsNoneName(name); }

}  // namespace

// The maps are copied but their clips are shared pointers, so both tables refer to the same clip
// objects. A change made to a stored row would show in both.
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
    // The rows are parsed into a local list first, so a text that cannot be read leaves the
    // present index as it was.
    if (!CTableReader::TryParseBody(text, CTableReader::IsOneRowCount(CTableText::ReadRowCount(text)), rows))
        return false;
    std::vector<CClipPtr> clips;
    clips.reserve(rows.size());
    for (TClipRow& row : rows) clips.push_back(ToClip(row));
    Index(std::move(clips));
    return true;
}

void CClipTable::Index(std::vector<CClipPtr> rows) {
    // An empty list keeps the clips already indexed; otherwise the new rows replace the old ones
    // as a whole.
    if (rows.empty()) return;
    Clear();
    for (CClipPtr& row : rows) {
        if (byName_.contains(row->name)) {
            engine::Debug::Log(std::string(kDuplicateBefore) + row->name + std::string(kDuplicateAfter));
            continue;
        }
        // The key is a copy of its own, taken before the row's pointer is moved into the map, and
        // the clip keeps its name for those who copy it.
        std::string key = row->name;
        byName_.emplace(std::move(key), std::move(row));
    }
    for (const auto& [name, clip] : byName_) {
        const CClip::TEffectNames names = clip->SplitEffectNames();
        std::vector<std::string> list;
        // The clip's own effects come first, then those of its frames, with repeats kept. With
        // "hit;none" and two frames that both use "spark", the list is hit, spark, spark.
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
    // The frames are copied as well, so a figure can change speeds and offsets in its clip without
    // touching the stored row.
    copy->CopyFrom(*it->second);
    return copy;
}

const CClip* CClipTable::FindRow(std::string_view name) const {
    auto it = byName_.find(name);
    // The pointer belongs to the table and is valid until Clear or the next indexing drops the
    // row, so it is for use at once.
    return it == byName_.end() ? nullptr : it->second.get();
}

void CClipTable::Clear() {
    byName_.clear();
    resourcesByClip_.clear();
}

// ---- for the clip authoring tool

std::vector<CClipPtr> CClipTable::LoadClipRows(std::string_view resourcePath) {
    std::vector<TClipRow> rows;
    std::vector<CClipPtr> clips;
    if (!CTableReader::LoadTable(CTableText::kSourceResource, resourcePath, rows)) return clips;
    clips.reserve(rows.size());
    for (TClipRow& row : rows) clips.push_back(ToClip(row));
    return clips;
}
