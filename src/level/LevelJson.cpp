/*
 * Converts between a level's JSON text and its record. Reading parses the text once, then a Reader
 * fetches the keys one by one, storing good values and adding a fault for a missing or ill-typed
 * one, so a single pass reports them all. Text that does not parse, or is not an object, ends the
 * reading with one fault and a default record. Writing builds the document from the record in a
 * fixed key order.
 */
#include "level/LevelJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace game {
namespace {

using nlohmann::ordered_json;

// Accepts integers that fit an int and leaves out untouched otherwise; 6.0 is refused because the
// parser stores it as a floating-point number.
bool AsInt(const ordered_json& value, int& out) {
    // Unsigned values also count as integers in this library, so they are handled first: read as
    // int64_t, one above its maximum would wrap negative and could pass the range test.
    if (value.is_number_unsigned()) {
        const auto wide = value.get<uint64_t>();
        if (wide > uint64_t(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(wide);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto wide = value.get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

// The offset as its shortest float text, so 0.1f is written 0.1 rather than 0.100000001490116.
double FloatAsWritten(float value) {
    if (value == 0) return 0;  // no "-0.0" in files
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double widened = value;
    // Parsing the short text "0.1" as a double gives the double nearest 0.1, which dump then
    // prints as 0.1.
    std::from_chars(buffer, end, widened);
    return widened;
}

class Reader {
  public:
    Reader(const ordered_json& object, LevelJsonResult& result) : object_(object), result_(result) {}

    void Int(const char* key, int& field) {
        const ordered_json* value = Find(key);
        if (value && !AsInt(*value, field)) WrongType(key, "an integer");
    }

    void Float(const char* key, float& field) {
        const ordered_json* value = Find(key);
        if (!value) return;
        // NAN stands in for a non-number, so one finiteness test rejects both that and an infinite
        // result.
        const float number = value->is_number() ? value->get<float>() : NAN;
        if (std::isfinite(number))
            field = number;
        else
            WrongType(key, "a finite number");
    }

    void IntList(const char* key, std::vector<int>& field) {
        const ordered_json* value = Find(key);
        if (!value) return;
        // Filled apart from the field, so a bad element, such as the string in [1, "a", 3], leaves
        // the default list whole.
        std::vector<int> list;
        bool ok = value->is_array();
        for (std::size_t i = 0; ok && i < value->size(); ++i) {
            int element = 0;
            ok = AsInt((*value)[i], element);
            list.push_back(element);
        }
        if (ok)
            field = std::move(list);
        else
            WrongType(key, "an array of integers");
    }

  private:
    // Null means the key is absent and its fault is already recorded, so callers just skip it; a
    // key holding JSON null is found and ends as a wrong type.
    const ordered_json* Find(const char* key) {
        const auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        result_.faults.push_back(
            {LevelJsonProblem::MissingKey, key, std::string("key \"") + key + "\" is missing"});
        return nullptr;
    }

    void WrongType(const char* key, const char* wanted) {
        result_.faults.push_back(
            {LevelJsonProblem::WrongType, key, std::string("key \"") + key + "\" is not " + wanted});
    }

    const ordered_json& object_;
    LevelJsonResult& result_;
};

}  // namespace

bool LevelJsonResult::Usable() const {
    for (const auto& fault : faults)
        if (fault.problem != LevelJsonProblem::MissingKey) return false;
    return true;
}

LevelJsonResult ReadLevelJson(std::string_view text) {
    LevelJsonResult result;
    std::string problem;
    const ordered_json doc = engine::ParseJson<ordered_json>(text, &problem);
    if (doc.is_discarded()) {
        result.faults.push_back({LevelJsonProblem::NotJson, "", problem});
        return result;
    }
    if (!doc.is_object()) {
        result.faults.push_back({LevelJsonProblem::NotObject, "", "the document is not a JSON object"});
        return result;
    }
    Reader reader(doc, result);
    reader.Int("level", result.msg.level);
    reader.Int("col", result.msg.col);
    reader.Int("row", result.msg.row);
    reader.Int("destIndex", result.msg.destIndex);
    reader.IntList("blockIndex", result.msg.blockIndex);
    reader.Float("xOffset", result.msg.xOffset);
    reader.Float("yOffset", result.msg.yOffset);
    return result;
}

std::string WriteLevelJson(const LevelDataMsg& msg) {
    // ordered_json keeps insertion order, so the assignments below fix the order of the keys in
    // the text.
    ordered_json doc;
    doc["level"] = msg.level;
    doc["col"] = msg.col;
    doc["row"] = msg.row;
    doc["destIndex"] = msg.destIndex;
    doc["blockIndex"] = msg.blockIndex;
    doc["xOffset"] = FloatAsWritten(msg.xOffset);
    doc["yOffset"] = FloatAsWritten(msg.yOffset);
    return doc.dump();
}

const char* ProblemName(LevelJsonProblem problem) {
    switch (problem) {
        case LevelJsonProblem::NotJson:
            return "not-json";
        case LevelJsonProblem::NotObject:
            return "not-object";
        case LevelJsonProblem::MissingKey:
            return "missing-key";
        case LevelJsonProblem::WrongType:
            return "wrong-type";
    }
    return "unknown";
}

}  // namespace game
