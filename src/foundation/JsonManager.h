#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DataExistPath.h"
#include "foundation/JsonHelper.h"

// One named record file (by default the order book "Order.json" in the save directory).
// Arguments left out (nullopt, DataExistPath::None) take the manager's fields.
class JsonManager {
  public:
    explicit JsonManager(const engine::Files& files, RecordCipher cipher = RecordCipher())
        : jsonHelper(files, std::move(cipher)), files_(files) {}

    // Save directory: the enciphered record. Elsewhere: plain JSON (UTF-8, no byte-order
    // mark) in the data directory. The whole file is replaced atomically.
    template <class T>
    bool Save(const T& data, std::optional<std::string_view> jsonFileName = std::nullopt,
              std::optional<std::string_view> jsonFileFolder = std::nullopt,
              DataExistPath location = DataExistPath::None);

    // Save directory: nothing (and nothing created) when the file does not exist, nothing
    // when it is unreadable (it is then kept aside). Elsewhere: the packaged table.
    template <class T>
    std::optional<T> Read(std::optional<std::string_view> jsonFileName = std::nullopt,
                          std::optional<std::string_view> jsonFileFolder = std::nullopt,
                          DataExistPath location = DataExistPath::None) const;

    // A file that does not exist is no error.
    void Remove(std::optional<std::string_view> jsonFileName = std::nullopt,
                std::optional<std::string_view> jsonFileFolder = std::nullopt,
                DataExistPath location = DataExistPath::None) const;

    JsonHelper jsonHelper;
    DataExistPath dataExistPath = DataExistPath::PersistentDataPath;
    std::string jsonFileFolder;
    std::string jsonFileName = "Order";

  private:
    struct Target {
        std::string relative;  // folder + name + ".json"
        bool persistent;
    };
    Target Resolve(std::optional<std::string_view> name, std::optional<std::string_view> folder,
                   DataExistPath location) const;
    bool WritePackaged(const std::string& relative, const std::string& json) const;

    const engine::Files& files_;
};

template <class T>
bool JsonManager::Save(const T& data, std::optional<std::string_view> name,
                       std::optional<std::string_view> folder, DataExistPath location) {
    const Target target = Resolve(name, folder, location);
    if (target.persistent) return jsonHelper.WriteToPersistentData(target.relative, data);
    return WritePackaged(target.relative, JsonRecord::ToText(data));
}

template <class T>
std::optional<T> JsonManager::Read(std::optional<std::string_view> name,
                                   std::optional<std::string_view> folder, DataExistPath location) const {
    const Target target = Resolve(name, folder, location);
    if (!target.persistent) return jsonHelper.ReadFromStreamAssets<T>(target.relative);
    if (!jsonHelper.IsFileExistInPersistentDataPath(target.relative)) return std::nullopt;
    return jsonHelper.ReadFromPersistentData<T>(target.relative);
}
