#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Insertion-ordered text pairs with the SDK's wire form: key + "," + value + "#" per pair.
// Ad events and analytics events both travel this way.
class PairList {
  public:
    // An empty key is refused; a key already present keeps its place and takes the new value.
    void Set(const std::string& key, std::string value);
    void Remove(const std::string& key);
    const std::string* Find(const std::string& key) const;
    bool Empty() const { return pairs_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }
    std::string WireText() const;

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace sdk
