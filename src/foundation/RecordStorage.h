#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Files.h"
#include "foundation/JsonRecord.h"
#include "foundation/RecordCipher.h"

// The file operations behind QUtil and JsonHelper: packaged JSON tables read from the
// data directory, enciphered JSON records in the save directory.
//
// Record file, byte for byte: UTF-8 byte-order mark EF BB BF, then the Base64 of the
// AES-256-ECB/PKCS#7 ciphertext of the record's compact JSON text, nothing after it.
// Writes replace the whole file atomically. A record file that cannot be deciphered or
// parsed is moved aside under a new name (logged) so that the next write cannot destroy it.
class RecordStorage {
  public:
    explicit RecordStorage(const engine::Files& files, RecordCipher cipher = RecordCipher());

    std::string streamingAssetsPath() const { return files_.DataDir().string(); }
    std::string persistentDataPath() const { return files_.SaveDir().string(); }
    // Where the application is installed: the directory holding the data directory.
    std::string dataPath() const { return files_.DataDir().parent_path().string(); }
    std::string GetPathsInfo() const;
    std::string GetFilePathOfStreamingAssetsPath(std::string_view relative) const;
    std::string GetFilePathOfPersistentDataPath(std::string_view relative) const;

    // The whole packaged file; empty text (logged "error : " + path) when it cannot be read.
    std::string ReadTextFromStreamAssets(std::string_view relative) const;
    // The packaged file parsed as T; nothing when it is missing or does not parse.
    template <class T>
    std::optional<T> ReadFromStreamAssets(std::string_view relative) const;

    bool IsFileExistInPersistentDataPath(std::string_view relative) const;
    // A missing file only logs "File {0} is not Exist in {1}!".
    void RemoveFile(std::string_view relative) const;

    // The record, or nothing when the file is missing (logged) or unreadable (logged and
    // moved aside).
    template <class T>
    std::optional<T> ReadFromPersistentData(std::string_view relative) const;
    // The file always ends up holding exactly this one record; `append` has no effect.
    template <class T>
    bool WriteToPersistentData(std::string_view relative, const T& record, bool append = false) const;

    const RecordCipher& cipher() const { return cipher_; }

    // The file content for a record's JSON text, and back (BOM skipped). Also used by the
    // file inspector.
    static std::optional<std::string> EncodeFile(const RecordCipher& cipher, std::string_view json);
    static std::optional<std::string> DecodeFile(const RecordCipher& cipher, std::string_view bytes);

  private:
    // The deciphered JSON text, or nothing; an undecipherable file is set aside.
    std::optional<std::string> ReadRecordText(std::string_view relative) const;
    bool WriteRecordText(std::string_view relative, std::string_view json) const;
    void SetAside(std::string_view relative, std::string_view reason) const;

    const engine::Files& files_;
    RecordCipher cipher_;
};

template <class T>
std::optional<T> RecordStorage::ReadFromStreamAssets(std::string_view relative) const {
    const std::string text = ReadTextFromStreamAssets(relative);
    if (text.empty()) return std::nullopt;
    std::string error;
    auto record = JsonRecord::FromText<T>(text, &error);
    if (!record)
        engine::Log::Error("JSON of " + GetFilePathOfStreamingAssetsPath(relative) +
                           " does not fit: " + error);
    return record;
}

template <class T>
std::optional<T> RecordStorage::ReadFromPersistentData(std::string_view relative) const {
    const auto text = ReadRecordText(relative);
    if (!text) return std::nullopt;
    std::string error;
    auto record = JsonRecord::FromText<T>(*text, &error);
    if (!record) SetAside(relative, error);
    return record;
}

template <class T>
bool RecordStorage::WriteToPersistentData(std::string_view relative, const T& record, bool /*append*/) const {
    return WriteRecordText(relative, JsonRecord::ToText(record));
}
