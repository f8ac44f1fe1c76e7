/*
 * Lets a bare vector pass through code that converts records with nlohmann's to_json and
 * from_json, which are found as friends by argument-dependent lookup.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

// Carries a list as a top-level JSON object: {"Data": [ ... ]}.
template <class T>
class Serialization {
  public:
    Serialization() = default;
    explicit Serialization(std::vector<T> data) : Data(std::move(data)) {}

    const std::vector<T>& ToList() const { return Data; }

    friend void to_json(nlohmann::ordered_json& j, const Serialization& s) { j = {{"Data", s.Data}}; }
    friend void from_json(const nlohmann::ordered_json& j, Serialization& s) {
        // at() throws if "Data" is missing, before s is changed.
        s.Data = j.at("Data").template get<std::vector<T>>();
    }

  private:
    std::vector<T> Data;
};
