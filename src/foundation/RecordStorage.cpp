/*
 * Moves records between JSON text and files in the save directory, and reads packaged text. A
 * write goes from WriteRecordText through EncodeFile to the file layer; a read takes the reverse
 * path through ReadRecordText and DecodeFile. The header's templates add the JSON conversion on
 * top. Text that cannot be deciphered here, or parsed there, ends in SetAside. The object keeps a
 * reference to the Files it was given, which must outlive it.
 */
#include "foundation/RecordStorage.h"

#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

RecordStorage::RecordStorage(const engine::Files& files, RecordCipher cipher)
    : files_(files), cipher_(std::move(cipher)) {}

std::string RecordStorage::GetPathsInfo() const {
    return "streamingAssetsPath: " + streamingAssetsPath() + " persistentDataPath: " + persistentDataPath() +
           " dataPath: " + dataPath() + " ";
}

std::string RecordStorage::GetFilePathOfStreamingAssetsPath(std::string_view relative) const {
    return files_.DataPath(relative).string();
}

std::string RecordStorage::GetFilePathOfPersistentDataPath(std::string_view relative) const {
    return files_.SavePath(relative).string();
}

std::string RecordStorage::ReadTextFromStreamAssets(std::string_view relative) const {
    auto text = files_.ReadData(relative);
    if (!text) {
        engine::Log::Error("error : " + GetFilePathOfStreamingAssetsPath(relative));
        // ReadFromStreamAssets takes empty text as no record, so a missing file and an empty one
        // both end as nothing there.
        return {};
    }
    return std::move(*text);
}

bool RecordStorage::IsFileExistInPersistentDataPath(std::string_view relative) const {
    return files_.ExistsInSave(relative);
}

void RecordStorage::RemoveFile(std::string_view relative) const {
    if (!files_.ExistsInSave(relative)) {
        engine::Log::Info("File " + std::string(relative) + " is not Exist in " + persistentDataPath() + "!");
        return;
    }
    files_.RemoveSave(relative);
}

std::optional<std::string> RecordStorage::EncodeFile(const RecordCipher& cipher, std::string_view json) {
    auto base64 = cipher.Encrypt(json);
    if (!base64) return std::nullopt;
    return std::string(kByteOrderMark) + *base64;
}

std::optional<std::string> RecordStorage::DecodeFile(const RecordCipher& cipher, std::string_view bytes) {
    // The mark is optional when reading; substr shortens itself on input under three bytes, so the
    // test cannot throw.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    return cipher.Decrypt(bytes);
}

std::optional<std::string> RecordStorage::ReadRecordText(std::string_view relative) const {
    const auto bytes = files_.ReadSave(relative);
    if (!bytes) {
        engine::Log::Error("Record " + GetFilePathOfPersistentDataPath(relative) + " cannot be read");
        return std::nullopt;
    }
    auto text = DecodeFile(cipher_, *bytes);
    // Only a file that was read but not deciphered is moved; a failed read above leaves it in
    // place.
    if (!text) SetAside(relative, "cannot be deciphered");
    return text;
}

bool RecordStorage::WriteRecordText(std::string_view relative, std::string_view json) const {
    const auto bytes = EncodeFile(cipher_, json);
    // When encryption fails, && skips the write and the previous file stays.
    return bytes && files_.WriteSave(relative, *bytes);
}

void RecordStorage::SetAside(std::string_view relative, std::string_view reason) const {
    const auto aside = engine::Files::MoveAside(files_.SavePath(relative));
    engine::Log::Error("Record " + GetFilePathOfPersistentDataPath(relative) + " is unreadable (" +
                       std::string(reason) + "); kept as " +
                       (aside ? aside->string() : std::string("(not moved)")));
}
