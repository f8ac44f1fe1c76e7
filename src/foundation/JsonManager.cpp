/*
 * Works out which file a call means and carries out the plain-file side of the manager, while
 * files in the save directory go through jsonHelper.
 */
#include "foundation/JsonManager.h"

JsonManager::Target JsonManager::Resolve(std::optional<std::string_view> name,
                                         std::optional<std::string_view> folder,
                                         DataExistPath location) const {
    const DataExistPath where = location == DataExistPath::None ? dataExistPath : location;
    // Folder and name are joined without a separator, so a folder must bring its own: "a/" and "b"
    // give "a/b.json".
    std::string relative(folder.value_or(jsonFileFolder));
    relative += name.value_or(jsonFileName);
    relative += ".json";
    return {std::move(relative), where == DataExistPath::PersistentDataPath};
}

bool JsonManager::WritePackaged(const std::string& relative, const std::string& json) const {
    return engine::Files::WriteAtomic(files_.DataPath(relative), json);
}

void JsonManager::Remove(std::optional<std::string_view> name, std::optional<std::string_view> folder,
                         DataExistPath location) const {
    const Target target = Resolve(name, folder, location);
    if (target.persistent) {
        if (jsonHelper.IsFileExistInPersistentDataPath(target.relative))
            jsonHelper.RemoveFile(target.relative);
        return;
    }
    // The error code keeps remove from throwing; a failure here goes unreported.
    std::error_code ec;
    std::filesystem::remove(files_.DataPath(target.relative), ec);
}
