#pragma once
#include "foundation/RecordStorage.h"

// The worker behind JsonManager: the same file operations as QUtil, with its own cipher
// (same key and settings).
class JsonHelper : public RecordStorage {
  public:
    using Crypto = RecordCipher;

    explicit JsonHelper(const engine::Files& files, RecordCipher cipher = RecordCipher())
        : RecordStorage(files, std::move(cipher)) {}
};
