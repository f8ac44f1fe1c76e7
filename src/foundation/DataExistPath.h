#pragma once

// Where a record file lives. None as an argument means the manager's default location.
enum class DataExistPath : int {
    None = 0,
    PersistentDataPath = 1,
    StreamingAssetsPath = 2,
};
