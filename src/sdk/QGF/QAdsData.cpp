/*
 * Converts the ads configuration from JSON text into the Ads records. Load fetches the text and
 * Parse checks the root, then small readers fill one field, object or list at a time. The readers
 * change their output only when the value fits, so the defaults in the structs survive absent or
 * bad fields. Problems below the root are logged as warnings and parsing goes on; an unreadable
 * file or a bad root gives no configuration at all.
 */
#include "sdk/QGF/QAdsData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace QGF {

namespace {

using nlohmann::json;

void Problem(const std::string& what) {
    engine::Log::Warning(std::string("QAdsConfig: ") + what);
}

// Handles strings and int only: every T other than std::string takes the integer branch. An absent
// key or a JSON null keeps the default silently, while a wrong type keeps it with a warning. A
// number such as 30.5 is not an integer and counts as a wrong type.
template <class T>
void Read(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            out = it->get<std::string>();
            return;
        }
    } else {
        // Large positive values are compared unsigned, so they cannot wrap to a negative number
        // and pass. For example 3000000000 is above 2147483647, so the default stays and the
        // warning names it.
        if (it->is_number_integer()) {
            // Compared wide: the library would cut 4294967297 down to 1.
            const bool fits = it->is_number_unsigned()
                                  ? it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                  : it->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                        it->get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                out = it->get<int>();
            } else {
                Problem(std::string("\"") + key + "\" is out of range: " + engine::JsonText(*it) +
                        "; the default " + std::to_string(out) + " is kept");
            }
            return;
        }
    }
    Problem(std::string("\"") + key + "\" has the wrong type: " + engine::JsonExcerpt(*it));
}

// Skipped entries leave no gap, so an index in the result can be lower than the index in the JSON
// list. QAds builds its positions from this result, which keeps the two aligned.
template <class T, class ParseOne>
void ReadList(const json& object, const char* key, std::vector<T>& out, ParseOne parseOne) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) {
        Problem(std::string("\"") + key + "\" is not a list");
        return;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            Problem(std::string("an entry of \"") + key +
                    "\" is not an object: " + engine::JsonExcerpt(entry));
            continue;
        }
        out.push_back(parseOne(entry));
    }
}

AdsFilter ParseFilter(const json& j) {
    AdsFilter f;
    Read(j, "type", f.type);
    Read(j, "abKey", f.abKey);
    Read(j, "defaultValue", f.defaultValue);
    return f;
}

AdsInfo ParseInfo(const json& j) {
    AdsInfo info;
    Read(j, "adsName", info.adsName);
    Read(j, "adsId", info.adsId);
    Read(j, "adsServerId", info.adsServerId);
    ReadList(j, "adsFiletr", info.adsFiletr, ParseFilter);
    return info;
}

void ReadInfo(const json& object, const char* key, AdsInfo& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_object()) {
        Problem(std::string("\"") + key + "\" is not an object");
        return;
    }
    out = ParseInfo(*it);
}

}  // namespace

// ParseJson reports bad syntax through a discarded value, so that is tested along with the root's
// type before any field is read. The parser's message is added to the log only if there is one.
std::optional<Ads> QAdsData::Parse(const std::string& text) {
    std::string problem;
    auto root = engine::ParseJson(text, &problem);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string("QAdsConfig: ") + Path + " is not a JSON object" +
                           (problem.empty() ? "" : " (" + problem + ")") + "; no ad placements");
        return std::nullopt;
    }
    Ads ads;
    Read(root, "serverIdKey", ads.serverIdKey);
    Read(root, "adsIntervalKey", ads.adsIntervalKey);
    ReadInfo(root, "bannerAds", ads.bannerAds);
    ReadInfo(root, "openAds", ads.openAds);
    ReadList(root, "fullAds", ads.fullAds, ParseInfo);
    ReadList(root, "rewardAds", ads.rewardAds, ParseInfo);
    return ads;
}

std::optional<Ads> QAdsData::Load(const engine::Files& files) {
    auto text = files.ReadData(Path);
    if (!text) {
        engine::Log::Error(std::string("QAdsConfig: ") + Path + " cannot be read; no ad placements");
        return std::nullopt;
    }
    return Parse(*text);
}

}  // namespace QGF
