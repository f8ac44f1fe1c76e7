#pragma once
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Tween.h"
#include "foundation/RecordStorage.h"

namespace QGF {

// The framework's process-wide utility object: paths, packaged-file reads, enciphered
// record reads and writes, a keyed cache of packaged configuration records and the typed
// value store LocalStorage. The composition root creates it and sets Instance.
class QUtil : public RecordStorage {
  public:
    using Crypto = RecordCipher;

    // Wraps a plain value so that it can be stored as a record: {"data": value}.
    template <class T>
    struct LocalStorageTypeData {
        T data{};
        friend void to_json(nlohmann::ordered_json& j, const LocalStorageTypeData& v) {
            j = {{"data", v.data}};
        }
        friend void from_json(const nlohmann::ordered_json& j, LocalStorageTypeData& v) {
            v.data = j.at("data").template get<T>();
        }
    };

    // Values kept in "ls_" + key + ".json" files, cached for the life of the process.
    // Value mode wraps the value in LocalStorageTypeData; object mode stores the record.
    class LocalStorage {
      public:
        explicit LocalStorage(const QUtil& util) : util_(util) {}

        static std::string JsonFilePath(std::string_view key) { return "ls_" + std::string(key) + ".json"; }

        template <class T>
        T GetItem(std::string_view key, const T& def, bool isObject);
        // Replaces a cached value; a key not yet cached stays uncached. Always writes the file.
        template <class T>
        void SetItem(std::string_view key, const T& value, bool isObject);
        // The file's value; a missing (or unreadable, set-aside) file gets the default written.
        template <class T>
        T ReadItem(std::string_view key, const T& def, bool isObject);
        template <class T>
        void WriteItem(std::string_view key, const T& value, bool isObject);

      private:
        const QUtil& util_;
        std::map<std::string, std::any, std::less<>> m_Cache;
    };

    static QUtil* Instance;

    // `tweens` drives Delay2Do; `networkReachable` asks the platform (desktop: reachable).
    explicit QUtil(const engine::Files& files, engine::TweenManager* tweens = nullptr,
                   std::function<bool()> networkReachable = {}, RecordCipher cipher = RecordCipher());

    // Packaged read cached under a caller-chosen key, also when it yielded nothing.
    template <class T>
    std::optional<T> GetConfig(std::string_view path, std::string_view key);

    // string, int, double and bool are stored wrapped (value mode); any other type is
    // stored as the record itself (object mode).
    template <class T>
    T GetItem(std::string_view key, const T& def) {
        return localStorage.GetItem(key, def, !IsPlainValue<T>());
    }
    std::string GetItem(std::string_view key, const char* def) { return GetItem(key, std::string(def)); }
    template <class T>
    void SetItem(std::string_view key, const T& value) {
        localStorage.SetItem(key, value, !IsPlainValue<T>());
    }
    void SetItem(std::string_view key, const char* value) { SetItem(key, std::string(value)); }

    bool IsNetworkReachability() const;

    // The vibrator's operations, forwarded to the installed vibrator; nothing (logged) when
    // none is installed. A pattern alternates off and on lengths (see Vibration).
    void Vibrate() const;
    void Vibrate(long milliseconds) const;
    void Vibrate(std::span<const long> pattern, int repeat) const;
    void Cancel() const;
    // Whether the game runs on an Android device.
    static bool isAndroid();

    // A timer: a linear tween of a number from `seconds` to 0 over `seconds`; `onStep`
    // runs at every step, `onComplete` at the end. Invalid without a tween manager.
    engine::Tween Delay2Do(float seconds, std::function<void()> onComplete,
                           std::function<void()> onStep = {});

    LocalStorage localStorage{*this};

  private:
    template <class T>
    static constexpr bool IsPlainValue() {
        return std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
               std::is_same_v<T, bool>;
    }

    engine::TweenManager* tweens_;
    std::function<bool()> networkReachable_;
    std::map<std::string, std::any, std::less<>> m_ConfigDataDictionary;
};

template <class T>
std::optional<T> QUtil::GetConfig(std::string_view path, std::string_view key) {
    if (const auto it = m_ConfigDataDictionary.find(key); it != m_ConfigDataDictionary.end()) {
        if (const auto* cached = std::any_cast<std::optional<T>>(&it->second)) return *cached;
        engine::Log::Error("QUtil: config key " + std::string(key) + " was cached as another type");
        return std::nullopt;
    }
    auto record = ReadFromStreamAssets<T>(path);
    m_ConfigDataDictionary.emplace(std::string(key), record);
    return record;
}

template <class T>
T QUtil::LocalStorage::GetItem(std::string_view key, const T& def, bool isObject) {
    if (const auto it = m_Cache.find(key); it != m_Cache.end()) {
        if (const T* cached = std::any_cast<T>(&it->second)) return *cached;
        engine::Log::Error("LocalStorage: key " + std::string(key) + " holds another type");
        return def;
    }
    T value = ReadItem(key, def, isObject);
    m_Cache.emplace(std::string(key), value);
    return value;
}

template <class T>
void QUtil::LocalStorage::SetItem(std::string_view key, const T& value, bool isObject) {
    if (const auto it = m_Cache.find(key); it != m_Cache.end()) it->second = value;
    WriteItem(key, value, isObject);
}

template <class T>
T QUtil::LocalStorage::ReadItem(std::string_view key, const T& def, bool isObject) {
    const std::string file = JsonFilePath(key);
    if (util_.IsFileExistInPersistentDataPath(file)) {
        if (isObject) {
            if (auto record = util_.ReadFromPersistentData<T>(file)) return std::move(*record);
        } else if (auto wrapped = util_.ReadFromPersistentData<LocalStorageTypeData<T>>(file)) {
            return std::move(wrapped->data);
        }
    }
    WriteItem(key, def, isObject);
    return def;
}

template <class T>
void QUtil::LocalStorage::WriteItem(std::string_view key, const T& value, bool isObject) {
    if (isObject) {
        util_.WriteToPersistentData(JsonFilePath(key), value);
    } else {
        util_.WriteToPersistentData(JsonFilePath(key), LocalStorageTypeData<T>{value});
    }
}

}  // namespace QGF
