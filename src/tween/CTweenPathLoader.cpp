/*
 * Turns a text file into CNamedTweenPath components by walking its lines block by block: a name, a
 * relative flag, a node count, then one "x,y,z" line per node. LoadFile keeps the split lines in
 * `lines` and moves an index from block to block, with ParseNumber checking each count and
 * coordinate. `referenceTransform` has to be set before a file with relative paths is loaded, as
 * their nodes pass through it.
 */
#include "tween/CTweenPathLoader.h"

#include <charconv>
#include <system_error>

#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"
#include "tween/CNamedTweenPath.h"

using engine::Vector3;

ENGINE_REGISTER(CTweenPathLoader);

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one number: " 12 " gives 12, while "12a" stops at the 'a' and
// throws, as do empty and out-of-range text. The plus sign is skipped by hand because from_chars
// does not accept one.
template <class N>
N ParseNumber(std::string_view text, const char* what) {
    text = Trim(text);
    N value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (!text.empty() && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw engine::FormatError(std::string("Tween path file: ") + what + " is not a number: '" +
                                  std::string(text) + "'");
    return value;
}

}  // namespace

void CTweenPathLoader::Awake() { lines.clear(); }

void CTweenPathLoader::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Returning here leaves `lines` as the previous load filled it.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    std::string text = engine::FileIO::ReadAll(file, kMaxFileBytes);
    // A UTF-8 byte order mark would otherwise become part of the first path's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

    lines.clear();
    std::size_t start = 0;
    // A newline at the very end adds no empty line, but blank lines elsewhere are kept and count
    // as block lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    if (lines.size() < 4) return;

    std::size_t d = 0;
    while (d < lines.size()) {
        if (lines.size() - d < 3) throw engine::FormatError("Tween path file: a path block ends before its node count");
        const int count = ParseNumber<int>(lines[d + 2], "a node count");
        // A negative count would never move on to the next block.
        if (count < 0) throw engine::FormatError("Tween path file: a node count is negative");
        // At least three lines are left here, so the unsigned subtraction cannot wrap.
        if (static_cast<std::size_t>(count) > lines.size() - d - 3)
            throw engine::FormatError("Tween path file: a path block has fewer node lines than its count");

        auto* path = gameObject()->AddComponent<CNamedTweenPath>();
        path->referenceTransform = referenceTransform;
        path->routeName = lines[d];
        // Any text other than the exact marker makes the path relative.
        path->relative = lines[d + 1] != CNamedTweenPath::kNotRelativeText;
        path->storedNodeCount = count;
        // The path holds exactly the nodes its block gives.
        path->nodeList().assign(static_cast<std::size_t>(count), Vector3{});
        for (int i = 0; i < count; ++i) {
            std::string_view line = lines[d + 3 + static_cast<std::size_t>(i)];
            float xyz[3];
            for (int k = 0; k < 3; ++k) {
                const std::size_t comma = line.find(',');
                if (comma == std::string_view::npos && k < 2)
                    throw engine::FormatError("Tween path file: a node line has fewer than three parts");
                xyz[k] = ParseNumber<float>(line.substr(0, comma), "a node coordinate");
                // After the third part the rest of the line is ignored: "1,2,3,9" reads as 1, 2,
                // 3.
                line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
            }
            Vector3 p(xyz[0], xyz[1], xyz[2]);
            if (path->relative) {
                if (!referenceTransform)
                    throw engine::NullReferenceError("Tween path file: a relative path needs a reference transform");
                p = referenceTransform->TransformPoint(p);
            }
            path->nodeList()[static_cast<std::size_t>(i)] = p;
        }
        // A block at 0 with two nodes puts the next one at 5.
        d += 3 + static_cast<std::size_t>(count);
    }
}
