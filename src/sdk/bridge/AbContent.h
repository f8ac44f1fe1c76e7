#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdk::bridge {

// Reads values from the SDK's A/B contents (JSON objects as text). A content is asked for
// many values many times a level and changes rarely, so the parse of each server's last
// content is kept until the text differs.
class AbContents {
  public:
    AbContents();
    ~AbContents();
    AbContents(const AbContents&) = delete;
    AbContents& operator=(const AbContents&) = delete;

    // One value of the server's content. Numbers may arrive as JSON numbers or as text.
    // Answers nothing when the key is missing or its value is empty; sets *problem when the
    // content or the value cannot be read as T.
    template <class T>
    std::optional<T> Read(const std::string& serverName, const std::string& content, const std::string& key,
                          std::string* problem);

  private:
    struct Parsed;
    std::map<std::string, std::unique_ptr<Parsed>, std::less<>> parsed_;
};

}  // namespace sdk::bridge
