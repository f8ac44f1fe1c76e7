/*
 * Decides whether a board carries a key and where, from the number of keys held. Both the count
 * and the next key level are read from the store at each question; the public fields only mirror
 * the last value read or set.
 */
#include "economy/KeyManager.h"

#include "economy/CommonEvent.h"
#include "economy/CommonEventField.h"
#include "engine/Random.h"
#include "foundation/PrefKeys.h"

namespace economy {

KeyManager* KeyManager::Instance = nullptr;

int KeyManager::KeyAmount() {
    keyAmount = Get(store_, PrefKeys::KeyAcountCommon);
    return keyAmount;
}

void KeyManager::SetKeyAmount(int value) {
    keyAmount = value;
    Set(store_, PrefKeys::KeyAcountCommon, value);
}

int KeyManager::NextKeyLevel() {
    nextKeyLevel = Get(store_, PrefKeys::NextKeyLevelCommon);
    return nextKeyLevel;
}

void KeyManager::SetNextKeyLevel(int value) {
    nextKeyLevel = value;
    Set(store_, PrefKeys::NextKeyLevelCommon, value);
}

bool KeyManager::GenerateKey(int _level, double _money) {
    switch (KeyAmount()) {
        case 0:
            if (_money < 299.0) return false;
            // Sent each time this is asked with no key held and enough money, not just once.
            events_.Dispatch(CommonEventField::ShowKey);
            return true;
        case 1:
            return _money >= 299.95;
        case 2:
            return _money >= 299.99;
        case 3:
        case 4:
        case 5:
        case 6:
            // Only the exact level matches; a higher one gives no key.
            return _level == NextKeyLevel();
        default:
            return false;
    }
}

// The gap grows with the count: a fourth key collected on level 50 sets level 80.
void KeyManager::RefreshNextKey(int _level) {
    switch (KeyAmount()) {
        case 4:
            SetNextKeyLevel(_level + 30);
            break;
        case 5:
            SetNextKeyLevel(_level + 60);
            break;
        case 6:
            SetNextKeyLevel(_level + 100);
            break;
        default:
            break;
    }
}

int KeyManager::PlaceKey(int level, double money, int blockCount, bool keyMode, engine::Random& random) {
    // GenerateKey stands first so that its ShowKey event goes out even outside key mode.
    if (!GenerateKey(level, money) || !keyMode) return -1;
    return random.Range(0, blockCount - 1);
}

}  // namespace economy
