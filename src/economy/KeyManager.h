#pragma once

class PrefStore;
namespace engine {
class Random;
}

namespace economy {

class CommonEvent;

// Keys are the currency of the key cash-out mode: the first three come with the balance
// near the threshold, the next ones on scheduled levels.
class KeyManager {
  public:
    static KeyManager* Instance;

    KeyManager(PrefStore& store, CommonEvent& events) : store_(store), events_(events) {}

    int KeyAmount();
    void SetKeyAmount(int value);
    int NextKeyLevel();
    void SetNextKeyLevel(int value);

    // Whether the board of _level carries a key, given the balance in local currency.
    bool GenerateKey(int _level, double _money);
    // After a key was collected on _level (KeyAmount already counts it).
    void RefreshNextKey(int _level);

    // The board build's question: the block (0 .. blockCount - 2) that carries the key, or
    // -1 for none. GenerateKey is asked at every build; the key is placed only in key mode.
    int PlaceKey(int level, double money, int blockCount, bool keyMode, engine::Random& random);

    int keyAmount = 0;
    int nextKeyLevel = 0;

  private:
    PrefStore& store_;
    CommonEvent& events_;
};

}  // namespace economy
